// The profiles file. Whatever list reads back whole is written again, and that text must read back
// whole to as many profiles.
#include "app/Profiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<Profile> profiles;
    if (!Profiles::Parse(in, profiles)) return 0;

    std::ostringstream out;
    Profiles::Write(out, profiles);
    std::istringstream again(out.str());
    std::vector<Profile> reread;
    if (!Profiles::Parse(again, reread) || reread.size() != profiles.size()) std::abort();
    return 0;
}
