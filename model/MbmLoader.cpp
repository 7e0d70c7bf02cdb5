#include "model/MbmLoader.h"

#include "core/FileUtil.h"
#include "model/BmbmCache.h"
#include "model/FileBytes.h"
#include "model/MbmParser.h"
#include "model/MeshRecordTools.h"
#include "model/ModelBuilder.h"

namespace MbmLoader {

bool IsSmoothedBody(const std::string& path) {
    for (const char* body : {"data\\models\\characters\\heroFT.mbm", "data\\models\\characters\\heroGL.mbm",
                             "data\\models\\characters\\heroMG.mbm", "data\\models\\characters\\heroRL.mbm"}) {
        if (path == body) {
            return true;
        }
    }
    return false;
}

bool Load(const std::string& path, bool keyFlag, MbmOutput& output, bool weld) {
    const std::string cachePath = BmbmCache::PathFor(path);
    std::string text;
    if (!ReadFileBytes(path, text)) {
        return false;
    }
    MbmTokenizer tokens(std::move(text));
    float randomId = 0.0f;
    if (ReadLeadingRandomId(tokens, randomId)) {
        output.RandomID = randomId;
        if (BmbmCache::ProbeRandomID(cachePath) == randomId && BmbmCache::Read(cachePath, keyFlag, output)) {
            return true;
        }
    }
    MbmParseOptions options;
    options.folder = GetDirectory(path);
    options.smoothNormals = IsSmoothedBody(path);
    ModelDescription model;
    if (!ParseMbmEntries(tokens, options, model) || !LinkMbmModel(model) || model.root < 0) {
        return false;
    }
    for (MeshRecord& mesh : model.meshes) {
        if (weld) {
            for (ChunkRecord& chunk : mesh.chunks) {
                WeldGeometry(chunk.geometry);
            }
        }
        BuildCollisionLists(mesh);
    }
    MeshUpload upload;
    upload.textureFolder = options.folder;
    output.root = BuildBoneTree(model, upload);
    if (!output.root) {
        return false;
    }
    BmbmCache::Write(cachePath, output);
    return true;
}

}  // namespace MbmLoader
