// The console's history file, read as the console reads it: the whole text file without its
// byte-order mark and carriage returns, split into lines. Then the file as the game meets it in the
// user folder: the console made over it, opened, each line recalled with the up arrow into the
// input line and drawn, and the history written back when the console goes.
#include "app/AppGlobals.h"
#include "app/DebugPane.h"
#include "app/DocumentsFolderHost.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "app/TextInput.h"
#include "app/UserFolder.h"
#include "app/WindowsMessages.h"
#include "core/TextUtil.h"
#include "core/UserFile.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/ScreenFuzz.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr intptr_t ExtendedKey = intptr_t(1) << 24;

// One frame of the console with F8 held or not: its update, then the frame drawn.
void ConsoleFrame(bool toggleDown) {
    ScriptedInput::Keyboard().keys[DebugPane::ToggleKey] = toggleDown ? 0x80 : 0;
    Keyboard::Poll();
    DebugPane::Instance()->Update(0.3f);
    ScreenFuzz::DrawFrame([] { DebugPane::Instance()->Draw(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = FuzzFiles::Write("dpane.history", data, size);
    std::string text;
    if (UserFile::ReadText(path, text) != UserFile::ReadResult::Read) std::abort();
    std::vector<std::string> history;
    SplitString(text, history, "\n");
    for (const std::string& line : history)
        if (line.empty() || line.find_first_of("\n\r") != std::string::npos) std::abort();

    ScreenFuzz::Prepare();
    static const bool started = [] {
        SetHostDocumentsFolder(FuzzFiles::NativeFolder());
        ScriptedInput::Reset();
        AppActive = true;
        return Keyboard::Start(nullptr, nullptr, false) && Mouse::Start(nullptr, true);
    }();
    if (!started) std::abort();
    UserFile::Write(GetUserFolder("Vezirizo") + "\\dpane.history",
                    std::string(reinterpret_cast<const char*>(data), size));
    DebugPane::Create();
    ConsoleFrame(true);
    ConsoleFrame(false);
    // The recalls below reach the input line only through the open console.
    if (!DebugPane::Instance()->IsOpen()) std::abort();
    for (std::size_t recall = 0; recall < 3; ++recall) {
        TextInput::Push(nullptr, WindowsMessages::KeyDown, WindowsMessages::VkUp, ExtendedKey);
        ConsoleFrame(false);
    }
    TextInput::Clear();
    DebugPane::Destroy();
    return 0;
}
