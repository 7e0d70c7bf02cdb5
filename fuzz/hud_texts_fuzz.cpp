// The interface texts (pickup, ammunition, scrap, vehicle and other prompts) read from a file, then
// used as the game uses them: merged feed lines, every prompt shown and drawn where the display draws
// them, the feed aged.
#include "frontend/HudMessages.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/GameTables.h"
#include "fuzz/ScreenFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ScreenFuzz::Prepare();
    GameTables::LoadOnce();
    HudMessages messages;
    messages.LoadTexts(FuzzFiles::Write("ui.txt", data, size));
    for (int kind = -1; kind <= HudMessages::PickupKinds; ++kind) {
        messages.AddAmmo(kind + 2, kind);
        messages.AddAmmo(3, kind);
        messages.ShowPickupPrompt(kind);
    }
    messages.AddPiece(0);
    messages.AddPiece(1);
    for (int type = -1; type <= HudMessages::PromptVehicleTypes; ++type) {
        for (int seat = -1; seat < 4; ++seat) messages.ShowVehiclePrompt(type, seat);
    }
    messages.ShowScrapPrompt(0);
    ScreenFuzz::DrawFrame([&messages] {
        float y = 20.0f;
        if (messages.HasPrompt()) messages.prompt.front().text.Draw(10.0f, y);
        for (const HudMessage& message : messages.feed) message.text.Draw(10.0f, y += 16.0f);
    });
    messages.Update(0.1f);
    messages.Update(100.0f);
    return 0;
}
