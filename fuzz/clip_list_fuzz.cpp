// The animation clip list.
#include "model/ClipFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Copies the input by its length, so embedded zero bytes reach the parser; the entries are
// discarded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<ClipFileEntry> entries;
    ParseClipList(std::string(reinterpret_cast<const char*>(data), size), entries);
    return 0;
}
