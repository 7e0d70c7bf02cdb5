// A menu layout file: read into rows and written again, then loaded into a menu that builds its
// widgets from it and writes it back when destroyed.
#include "frontend/menu/CMenu.h"
#include "frontend/menu/MenuLayoutFile.h"
#include "fuzz/FuzzFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<MenuLayoutRow> rows;
    ReadMenuLayout(text, rows);
    std::vector<MenuLayoutRow> again;
    ReadMenuLayout(WriteMenuLayout(rows), again);

    const std::string path = FuzzFiles::Write("menu.txt", data, size);
    CMenu menu;
    menu.Load(path);
    return 0;
}
