// A mission script compiled and run through the script host as the game runs one: resumed once per
// update, suspending through a native function, called by name from native code, restarted.
#include "fuzz/FuzzFiles.h"
#include "tools/ScriptHost.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

ScriptHost* running = nullptr;

int Wait(lua_State*) { return running->Yield(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ScriptHost host;
    running = &host;
    host.RegisterFunction("Wait", &Wait);
    // The host opens the file as the platform names it, as the mission script's path is given.
    std::string path = FuzzFiles::Write("script.lua", data, size);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (host.LoadFile(path)) {
        for (int update = 0; update < 4; ++update) host.Update();
        ScriptHost::CallFunction(&host, "OnEvent", "%f%s", 1.5, "x");
        host.Restart();
        host.Update();
    }
    running = nullptr;
    return 0;
}
