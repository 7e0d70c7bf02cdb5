// A mission script compiled and run through the script host as the game runs one: resumed once per
// update, suspending through a native function, called by name from native code, restarted.
#include "fuzz/FuzzFiles.h"
#include "tools/ScriptHost.h"

#include <cstddef>
#include <cstdint>

namespace {

ScriptHost* running = nullptr;

int Wait(lua_State*) { return running->Yield(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ScriptHost host;
    running = &host;
    host.RegisterFunction("Wait", &Wait);
    if (host.LoadFile(FuzzFiles::Write("script.lua", data, size))) {
        for (int update = 0; update < 4; ++update) host.Update();
        ScriptHost::CallFunction(&host, "OnEvent", "%f%s", 1.5, "x");
        host.Restart();
        host.Update();
    }
    running = nullptr;
    return 0;
}
