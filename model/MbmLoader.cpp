/*
 * Turns a model file into a bone tree, from its binary cache where that is accepted and otherwise
 * by parsing the text. Load measures the source first, then tries the cache with the random id
 * from the head of the text. Parsed data must pass linking and the reach checks before collision
 * lists and the tree are built. The tree is then described again and compared with the parsed
 * model, which decides whether a new cache is written.
 */
#include "model/MbmLoader.h"

#include "core/DataFault.h"
#include "core/FileUtil.h"
#include "model/BmbmCache.h"
#include "model/FileBytes.h"
#include "model/MbmParser.h"
#include "model/MeshRecordTools.h"
#include "model/ModelBuilder.h"

#include <map>

namespace MbmLoader {

// Decides which models are parsed with smoothed normals. The comparison is exact, so a path with
// forward slashes or other letter case does not match.
bool IsSmoothedBody(const std::string& path) {
    for (const char* body : {"data\\models\\characters\\heroFT.mbm", "data\\models\\characters\\heroGL.mbm",
                             "data\\models\\characters\\heroMG.mbm", "data\\models\\characters\\heroRL.mbm"}) {
        if (path == body) {
            return true;
        }
    }
    return false;
}

// Every chunk of the built meshes holds the geometry its parsed record gave.
bool UploadedWhole(const ModelDescription& parsed, const ModelDescription& built) {
    std::map<std::string, const MeshRecord*> byName;
    for (const MeshRecord& mesh : parsed.meshes) {
        // With repeated names emplace keeps the first record, and later meshes of that name are
        // compared with it.
        byName.emplace(mesh.name, &mesh);
    }
    // Goes through the built meshes, so a parsed mesh without a built counterpart does not make
    // the result false.
    for (const MeshRecord& mesh : built.meshes) {
        const auto found = byName.find(mesh.name);
        if (found == byName.end() || found->second->chunks.size() != mesh.chunks.size()) {
            return false;
        }
        for (std::size_t i = 0; i < mesh.chunks.size(); ++i) {
            const ChunkGeometry& want = found->second->chunks[i].geometry;
            const ChunkGeometry& have = mesh.chunks[i].geometry;
            // Comparing sizes is enough to find a buffer that was not made: it reads back as empty
            // where the parsed chunk had data.
            if (want.vertices.size() != have.vertices.size() || want.indices.size() != have.indices.size()) {
                return false;
            }
        }
    }
    return true;
}

bool Load(const std::string& path, bool keyFlag, MbmOutput& output, bool weld) {
    const std::string cachePath = BmbmCache::PathFor(path);
    std::string text;
    if (!ReadFileBytes(path, text)) {
        ReportDataFault(path, 0, "the model file cannot be read");
        return false;
    }
    CacheSource source;
    source.path = path;
    // Must be measured before the tokenizer takes the text over by move below.
    source.files = {MeasureBytes(text)};
    MbmTokenizer tokens(std::move(text));
    float randomId = 0.0f;
    // Without a leading id the cache is not tried and the text is parsed in full.
    if (ReadLeadingRandomId(tokens, randomId)) {
        output.RandomID = randomId;
        if (BmbmCache::ReadOwn(cachePath, source, randomId, keyFlag, output)) {
            return true;
        }
    }
    MbmParseOptions options;
    options.folder = GetDirectory(path);
    options.smoothNormals = IsSmoothedBody(path);
    ModelDescription model;
    // The order matters: linking runs only on a whole parse, and root is looked at only after
    // linking has succeeded.
    if (!ParseMbmEntries(tokens, options, model) || !LinkMbmModel(model) || model.root < 0) {
        if (!tokens.fault.empty())
            ReportDataFault(path, tokens.faultLine, tokens.fault);
        else
            ReportDataFault(path, 0, "the model cannot be read: damaged, or without a root bone");
        return false;
    }
    if (!VerticesWithinReach(model)) {
        ReportDataFault(
            path, 0, "a vertex lies farther than 1e18 from the model's origin, or is no number; the model is left out");
        return false;
    }
    if (!BonesWithinReach(model)) {
        ReportDataFault(
            path, 0, "a bone lies farther than 1e18 from the model's origin, or is no number; the model is left out");
        return false;
    }
    for (MeshRecord& mesh : model.meshes) {
        // Welding comes before the collision lists, so that they are built from the same geometry
        // that is uploaded afterwards.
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
    // Nothing has been cached at this point, so a failed build leaves no new cache behind.
    if (!output.root) {
        ReportDataFault(path, 0, "the model's bones or meshes cannot be built");
        return false;
    }
    // A model whose buffers could not all be made (a lost or failing device) is used as it is, but
    // a cache of it would keep it without geometry on every later run.
    ModelDescription built;
    if (DescribeBoneTree(output.root, built) && UploadedWhole(model, built)) {
        BmbmCache::Write(cachePath, output, source);
    }
    return true;
}

}  // namespace MbmLoader
