/*
 * Runs one open or save dialog for the chosen file kind, with the mouse handed to the system
 * meanwhile. Cancelling yields an empty path, which skips the file work but not the cursor and
 * picking cleanup at the end.
 */
#include "tools/LevelFileDialog.h"

#include "app/AppGlobals.h"
#include "app/Mouse.h"
#include "core/FileDialog.h"
#include "tools/EditorPicking.h"
#include "tools/LevelWriter.h"
#include "world/World.h"

void LevelFileDialog::Run(Mode mode, World& world, EditorPicking& picking, const std::function<void()>& stopPlay) {
    const std::string extension = fileKind == Levels ? ".txt" : ".lua";
    const std::string pattern = "*" + extension;
    Mouse::ReleaseIfRequested();
    Mouse::ShowSystemCursor(true);
    if (mode == Save) {
        const std::string path = FileDialog::Save(MainWindow, pattern, extension, "Save As");
        if (!path.empty() && fileKind == Levels) SaveLevel(world, path);
    } else {
        const std::string path = FileDialog::Open(MainWindow, pattern, extension, "Open");
        if (!path.empty()) {
            // Play stops before loading, so the AI is switched off while the old level is still in
            // place. A failed load keeps the earlier levelName.
            if (stopPlay) stopPlay();
            if (fileKind == Levels && world.LoadLevel(path, LevelAll)) levelName = path;
        }
    }
    Mouse::ShowSystemCursor(false);
    picking.ClearAll();
}
