#pragma once

#include "render/Texture.h"

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

class Bone;

// Bones found by name in a tree, kept while the tree keeps its shape: a battle asks each soldier's
// model for the same few bones many times a frame.
struct FoundBones {
    const Bone* root = nullptr;
    uint32_t treeStamp = 0;  // the root's stamp when the bones were found
    std::vector<std::pair<std::string, Bone*>> bones;
};

// The shared record behind Model handles.
struct ModelData {
    int32_t refCount = 1;
    uint8_t keyFlag = 0;     // the key flag of the load: readable buffers on the cache path
    uint8_t isCopy = 0;      // 1 for deep copies and empty models, 0 for the master record of a file
    std::string name;        // the path the model was loaded from
    float RandomID = 0.0f;   // the model file's "RandomID"
    uint8_t normalMaps = 0;  // normal maps were asked for
    Bone* root = nullptr;
    // Its place among the live records, so that the last release takes it out at once however
    // many records a battle keeps.
    std::list<ModelData*>::iterator registered;
    // Its place among the master records, while it is not a copy: loads look masters up by name
    // without walking past every soldier's copy.
    std::list<ModelData*>::iterator registeredMaster;
    FoundBones found;
};

// A handle over a shared, reference-counted model record that owns a tree of pool bones. Every
// successful load gives the handle its own deep copy of the tree; the master record of each file
// stays in the model cache, so a second load of the file copies it without touching the disk and
// shares all mesh data.
class Model {
public:
    Model() = default;
    Model(const Model& other);
    Model& operator=(const Model& other);
    virtual ~Model();

    // Replaces the record with the model at path (extension "mbm", any case). False when both flags
    // are clear (the handle is untouched) or the model cannot be read (the handle is empty).
    bool Load(const std::string& path, bool normalMaps, bool keyFlag, bool weld);
    Bone* Root();
    const Bone* Root() const;
    // The root when its name matches, else the first bone below it depth first; exact names.
    Bone* FindBone(const std::string& name);
    void Draw(bool force);
    // A new record with one empty root bone.
    void CreateEmpty(bool normalMaps);
    // Every bone's mesh draws the given texture (and its normal map) where its chunks use a colour
    // texture of this file name; true when any chunk matched.
    bool SwapTexture(const std::string& textureFileName, const Texture& colourTexture);
    bool HasHiddenBone() const;
    // Empties the override lists of every descendant of bone (of the root when null).
    void ClearTextureOverrides(Bone* bone);
    // Releases the record and takes a new registered one with one reference and no root.
    void AllocateData();
    // One reference less; the last frees the record and its bone tree.
    void Release();
    // Returns the root bone, with every owned descendant, to the pool.
    virtual void FreeData();
    ModelData* Data() const { return data; }

    // Empties the model cache: later loads read their files again.
    static void ClearCache();
    // Load or release the normal maps of every model that asked for them.
    static void LoadNormalMaps();
    static void UnloadNormalMaps();

private:
    // AllocateData for a deep copy or an empty model, which loads never find by name.
    void AllocateCopyData();

    ModelData* data = nullptr;
};

namespace ModelRegistry {

// The first master record (not a copy) of this path, compared ignoring ASCII case, with the same key
// flag; null when none.
ModelData* Find(const std::string& name, bool keyFlag);
std::size_t Count();  // live model records

}  // namespace ModelRegistry
