#pragma once

#include "model/MbmTokenizer.h"
#include "model/MeshRecord.h"

#include <string>

// The text model format: the top-level "Mesh" and "Bone" entries read into memory, then the bones
// linked into one tree with their meshes bound. Nothing here touches the device.

struct MbmParseOptions {
    std::string folder;          // prefix of texture file names: the model's folder, with its backslash
    bool smoothNormals = false;  // smooth every mesh's normals as it is read
};

// When the first word is "RandomID", reads its braced value into randomId and returns true;
// otherwise the word stays unread.
bool ReadLeadingRandomId(MbmTokenizer& tokens, float& randomId);

// Reads the entries that follow into model. False on a damaged text: a value without its braces,
// an index outside its chunk's vertices, a negative count or over 65535 indices, a counted list that
// ends with the text.
bool ParseMbmEntries(MbmTokenizer& tokens, const MbmParseOptions& options, ModelDescription& model);

// Links every bone under the bones that name it as a child and binds meshes by name. False when
// there are over MaxModelBones bones, a child is unknown or claimed twice, there is not exactly one
// root, a bone is outside the root's tree (a cycle), a mesh has no name, or a bone names a missing
// mesh.
bool LinkMbmModel(ModelDescription& model);

// A texture file name from a model that stays inside the model's folder tree: relative, without a
// drive and without a ".." part.
bool IsContainedTexturePath(const std::string& path);
