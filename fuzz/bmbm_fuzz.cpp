// The binary model cache reader: header, mesh and node records, and the tree they link into. What
// reads back is written again, which must succeed for any tree the reader accepts within limits.
// Then the cache as the game meets it: beside a model text of the same version (the input's version
// is put right, and the record of the text it stands for written beside it, as the image target puts
// checksums right), loaded with the model, its meshes made in the device's buffers.
#include "fuzz/LandFuzz.h"
#include "model/BmbmFormat.h"
#include "model/CacheSource.h"
#include "model/Model.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr float ModelVersion = 0.25f;
constexpr const char* ModelText = "RandomID { 0.25 }\n"
                                  "Mesh { Name { Tri } Chunk { Indices { 3 0 1 2 }\n"
                                  "  Vertices { PNT2 3 0 0 0 0 0 1 0 0  1 0 0 0 0 1 1 0  0 1 0 0 0 1 0 1 } } }\n"
                                  "Bone { Name { Root } Child { Arm } }\n"
                                  "Bone { Name { Arm } Mesh { Tri } }\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ModelDescription model;
    if (DecodeBmbm(data, size, model)) {
        std::vector<uint8_t> again;
        if (!EncodeBmbm(model, 0.5f, again)) {
            std::abort();
        }
    }

    LandFuzz::FreshFolder();
    LandFuzz::WriteFile("cached.mbm", ModelText);
    std::string cache(reinterpret_cast<const char*>(data), size);
    if (cache.size() >= 8) std::memcpy(&cache[4], &ModelVersion, sizeof ModelVersion);
    LandFuzz::WriteFile("gen/cached.bmbm", cache);
    WriteCacheSource("gen\\cached.bmbm", {"cached.mbm", {MeasureBytes(ModelText)}});
    Model::ClearCache();
    {
        Model loaded;
        loaded.Load("cached.mbm", false, true, false);
    }
    Model::ClearCache();
    return 0;
}
