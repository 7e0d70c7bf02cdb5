// The campaign's mission table read from a file, then laid out as the campaign page does: a sprite
// for each mission, drawn.
#include "frontend/MissionData.h"
#include "frontend/menu/CMenu.h"
#include "fuzz/ScreenFuzz.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ScreenFuzz::Prepare();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const MissionLists lists = ParseMissionData(in, "mission_data.txt");
    CMenu menu;
    int id = 1000;
    for (const auto& rows : lists) {
        for (const MissionRow& row : rows) {
            menu.AddSprite(1, id, {}, 10.0f * static_cast<float>(id % 7), row.timeLimit, 150, 150, row.title.empty());
            ++id;
        }
    }
    menu.Update(0.5f);
    ScreenFuzz::DrawFrame([&menu] { menu.Draw(); });
    return 0;
}
