#pragma once

#include "tools/ModelLists.h"

#include <memory>

class CMenu;
class LevelEditorSession;

// The level editor's menu: its buttons act on the editing session, its drop-downs, text boxes and
// value widget choose what is placed next, and its groups follow the editing mode.
class LevelEditorMenu {
public:
    static constexpr const char* LayoutPath = "data\\menu\\CLevelEditor.txt";
    static constexpr const char* ModelListPath = "data\\level editor\\models.txt";
    static constexpr const char* GenericFolder = "data\\models\\objects\\";
    static constexpr const char* TerrainFolder = "data\\models\\land\\";

    // Loads and opens the layout, reads the model lists, fills the model list with soldiers and shows
    // the first mode. The first generic and terrain models become the session's choices.
    explicit LevelEditorMenu(LevelEditorSession& session);
    ~LevelEditorMenu();
    LevelEditorMenu(const LevelEditorMenu&) = delete;
    LevelEditorMenu& operator=(const LevelEditorMenu&) = delete;

    // Runs the menu for a frame and acts on the widget it reports; true when one was reported.
    bool HandleCommand(float dt);
    // What the widget of this id does, read from its text or value as it stands.
    void Act(int id);
    // Shows the mode's group alone (the team box stays with it while soldiers are placed) and the
    // mode's picture.
    void SetMode(int mode);
    // Fills the model list with the models of a kind that has them.
    void SetModelKind(int kind);
    void Draw3D();
    // The whole menu, or only the hint shown while the menu is hidden.
    void Draw(bool shown);

    CMenu& Menu() { return *menu; }
    const ModelLists& Models() const { return models; }

private:
    void ChooseModel(const std::string& entry);

    LevelEditorSession& session;
    std::unique_ptr<CMenu> menu;
    ModelLists models;
};
