// The level editor's model lists read from a file, then put into drop-down lists as the editor
// offers them, drawn.
#include "frontend/menu/CMenu.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/ScreenFuzz.h"
#include "tools/ModelLists.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ScreenFuzz::Prepare();
    const ModelLists lists = ModelLists::Load(FuzzFiles::Write("models.txt", data, size));
    CMenu menu;
    int id = 1;
    for (const std::vector<std::string>* list : {&lists.generic, &lists.terrain, &lists.vehicles, &lists.soldiers}) {
        menu.AddDropDown(1, id++, list->empty() ? std::string() : list->front(), *list, 10, 10, 200, 20, false);
    }
    menu.Update(0.5f);
    ScreenFuzz::DrawFrame([&menu] { menu.Draw(); });
    return 0;
}
