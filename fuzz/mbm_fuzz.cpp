// The text model reader: tokens, entries, bone linking, and the normal smoothing of the soldier
// bodies over whatever geometry the text gives. Then the game's own load of the file: the bones
// built and their meshes made in the device's buffers, the binary cache written, and a second load
// from that cache.
#include "fuzz/LandFuzz.h"
#include "model/MbmParser.h"
#include "model/Model.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    MbmTokenizer tokens(std::string(reinterpret_cast<const char*>(data), size));
    float randomId = 0.0f;
    ReadLeadingRandomId(tokens, randomId);
    MbmParseOptions options;
    options.folder = "data\\models\\characters\\";
    options.smoothNormals = size % 2 == 0;
    ModelDescription model;
    if (ParseMbmEntries(tokens, options, model)) {
        LinkMbmModel(model);
    }

    LandFuzz::FreshFolder();
    LandFuzz::WriteFile("fuzz.mbm", std::string(reinterpret_cast<const char*>(data), size));
    for (int load = 0; load < 2; ++load) {
        Model::ClearCache();
        Model loaded;
        loaded.Load("fuzz.mbm", false, true, false);
    }
    Model::ClearCache();
    return 0;
}
