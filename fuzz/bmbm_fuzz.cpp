// The binary model cache reader: header, mesh and node records, and the tree they link into. What
// reads back is written again, which must succeed for any tree the reader accepts within limits.
#include "model/BmbmFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ModelDescription model;
    if (!DecodeBmbm(data, size, model)) {
        return 0;
    }
    std::vector<uint8_t> again;
    if (!EncodeBmbm(model, 0.5f, again)) {
        std::abort();
    }
    return 0;
}
