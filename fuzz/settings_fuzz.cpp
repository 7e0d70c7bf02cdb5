// The settings file's bytes, however many: the words they hold whole read back, and write back to
// the same bytes.
#include "app/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    SettingsRecord record{};
    Settings::FromBytes(record, data, static_cast<int>(size));
    unsigned char bytes[Settings::FileSize];
    Settings::ToBytes(record, bytes);
    const std::size_t whole = size < Settings::FileSize ? size / 4 * 4 : Settings::FileSize;
    if (std::memcmp(bytes, data, whole) != 0) std::abort();
    return 0;
}
