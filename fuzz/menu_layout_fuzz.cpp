// A menu layout file: read into rows and written again, then loaded on the game's path (the user
// file read, the menu built from it and drawn, written back when the menu closes). A layout saved over must
// hold every row the reader took and every section of another name: one lost on the way is a finding.
#include "core/UserFile.h"
#include "frontend/menu/CMenu.h"
#include "frontend/menu/MenuLayoutFile.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/ScreenFuzz.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ScreenFuzz::Prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<MenuLayoutRow> rows;
    ReadMenuLayout(text, rows);
    std::vector<MenuLayoutRow> again;
    ReadMenuLayout(WriteMenuLayout(rows), again);

    const std::string path = FuzzFiles::Write("menu.txt", data, size);
    std::string before;
    UserFile::ReadText(path, before);
    std::vector<MenuLayoutRow> read;
    std::string others;
    ReadMenuLayout(before, read, nullptr, &others);
    {
        CMenu menu;
        menu.Load(path);
        for (int frame = 0; frame < 2; ++frame) {
            menu.Update(0.5f);
            ScreenFuzz::DrawFrame([&menu] {
                menu.DrawBackground();
                menu.Draw();
            });
        }
    }
    std::string after;
    if (UserFile::ReadText(path, after) == UserFile::ReadResult::Read && after != before) {
        std::vector<MenuLayoutRow> saved;
        std::string savedOthers;
        if (!ReadMenuLayout(after, saved, nullptr, &savedOthers) || saved.size() != read.size() ||
            savedOthers != others)
            std::abort();
    }
    return 0;
}
