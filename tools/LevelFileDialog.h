#pragma once

#include <functional>
#include <string>

class EditorPicking;
class World;

// The level editor's open and save dialogs. Levels are saved and loaded; script files are only
// chosen.
class LevelFileDialog {
public:
    enum Mode { Open = 0, Save = 1 };
    enum FileKind { Levels = 0, Scripts = 1 };

    // Runs one dialog. A chosen file in the open dialog first stops play (stopPlay); a level that
    // loads becomes levelName. Afterwards nothing is selected, hovered or remembered.
    void Run(Mode mode, World& world, EditorPicking& picking, const std::function<void()>& stopPlay);

    int fileKind = Levels;
    std::string levelName;
};
