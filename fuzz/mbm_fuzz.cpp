// The text model reader: tokens, entries, bone linking, and the normal smoothing of the soldier
// bodies over whatever geometry the text gives.
#include "model/MbmParser.h"

#include <cstddef>
#include <cstdint>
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
    return 0;
}
