/*
 * Connects the menu widgets to the editing session. Each frame HandleCommand asks the menu for a
 * widget id and passes it to Act, which reads the widget's text or value and either calls the
 * session or stores a choice for the next placement. The object kind steers the rest: it decides
 * which list the model drop-down shows and which choice a picked model changes.
 */
#include "tools/LevelEditorMenu.h"

#include "frontend/menu/CMenu.h"
#include "tools/EditorKinds.h"
#include "tools/LevelEditorSession.h"

#include <cstdlib>

namespace {

// Widget ids of the editor's layout.
enum EditorMenuId {
    PlaceButton = 1,
    OpenButton = 3,
    SaveButton = 4,
    PlayButton = 5,
    HintText = 6,
    ControlButton = 8,
    FollowButton = 9,
    KindList = 101,
    ModelList = 102,
    TeamBox = 103,
    FileKindList = 104,
    GoalMinimumBox = 105,
    DensityBox = 106,
    WeaponTypeValue = 107,
    ModePicture = 302
};

// An entry named crate in the generic folder becomes data\models\objects\crate.mbm.
std::string ModelPath(const char* folder, const std::string& entry) { return std::string(folder) + entry + ".mbm"; }

// Calling front on an empty vector is undefined, so an empty list gives an empty string.
std::string FirstOf(const std::vector<std::string>& list) { return list.empty() ? std::string() : list.front(); }

}  // namespace

// The order matters: the model lists must be loaded before SetModelKind fills the drop-down from
// them, and the object kind must be set before SetMode, which reads it to decide about the team
// box.
LevelEditorMenu::LevelEditorMenu(LevelEditorSession& owner) : session(owner), menu(std::make_unique<CMenu>()) {
    if (menu->Load(LayoutPath)) menu->Open();
    session.choices.objectKind = PlaceSoldier;
    session.files.fileKind = LevelFileDialog::Levels;
    models = ModelLists::Load(ModelListPath);
    SetModelKind(PlaceSoldier);
    session.mode = 0;
    SetMode(0);
    session.choices.genericModelPath = ModelPath(GenericFolder, FirstOf(models.generic));
    session.choices.terrainModelPath = ModelPath(TerrainFolder, FirstOf(models.terrain));
}

// The menu writes its layout back as it goes.
LevelEditorMenu::~LevelEditorMenu() = default;

bool LevelEditorMenu::HandleCommand(float dt) {
    const int id = menu->Update(dt);
    // Zero means that no widget was reported this frame.
    if (id == 0) return false;
    const CMenuWidget* widget = menu->Find(id);
    // A list or an edit acts once it has closed.
    const bool editing =
        widget && (widget->type == WidgetDropDown || widget->type == WidgetTextBox) && widget->HasFocus();
    if (!editing) Act(id);
    // True even while a list or text box still has focus and nothing was acted on, so the caller
    // knows the menu took the input.
    return true;
}

void LevelEditorMenu::Act(int id) {
    const CMenuWidget* widget = menu->Find(id);
    // An id without a widget gives empty text, so the buttons still work when Act is called for
    // them directly.
    const std::string text = widget ? widget->GetText() : std::string();
    PlacementChoices& choices = session.choices;
    switch (id) {
    case PlaceButton: session.PlaceObject(); break;
    case OpenButton: session.OpenOrSave(LevelFileDialog::Open); break;
    case SaveButton: session.OpenOrSave(LevelFileDialog::Save); break;
    case PlayButton: session.SetPlay(!session.play); break;
    case ControlButton: session.playerControl = !session.playerControl; break;
    case FollowButton: session.picking.follow = !session.picking.follow; break;
    case KindList: {
        const int kind = ObjectKindFromText(text);
        // Text that names no kind gives a negative number; the earlier kind then stays and its
        // model list is filled again.
        if (kind >= 0) choices.objectKind = kind;
        SetModelKind(choices.objectKind);
        break;
    }
    case ModelList: ChooseModel(text); break;
    // atoi reads leading digits and gives 0 for text that is no number: 12x becomes 12 and abc
    // becomes 0. Range checks are left to PlaceObject.
    case TeamBox: choices.team = std::atoi(text.c_str()); break;
    case FileKindList:
        // Any other text leaves the file kind as it was. The kind also matters to SetPlay, which
        // consults it before switching the AI.
        if (text == "Levels") session.files.fileKind = LevelFileDialog::Levels;
        if (text == "Scripts") session.files.fileKind = LevelFileDialog::Scripts;
        break;
    case GoalMinimumBox: choices.goalMinimum = std::atoi(text.c_str()); break;
    case DensityBox: choices.areaDensity = static_cast<float>(std::atof(text.c_str())); break;
    case WeaponTypeValue:
        if (widget) choices.weaponType = widget->GetValue();
        break;
    default: break;
    }
}

void LevelEditorMenu::ChooseModel(const std::string& entry) {
    PlacementChoices& choices = session.choices;
    // The same entry text means a soldier type for soldiers but a file name for generic objects
    // and terrain, so the current object kind must be known first.
    switch (choices.objectKind) {
    case PlaceSoldier: choices.soldierType = SoldierTypeFromText(entry); break;
    case PlaceGeneric: choices.genericModelPath = ModelPath(GenericFolder, entry); break;
    case PlaceTerrain: choices.terrainModelPath = ModelPath(TerrainFolder, entry); break;
    default: break;
    }
}

void LevelEditorMenu::SetMode(int mode) {
    // Modes count from 0 and groups from 1, so mode 2 shows group 3.
    menu->ShowGroup(mode + 1, true);
    if (mode == 0 && session.choices.objectKind == PlaceSoldier) {
        if (const CMenuWidget* team = menu->Find(TeamBox)) menu->ShowGroup(team->group, false);
    }
    if (CMenuWidget* picture = menu->Find(ModePicture)) picture->SetFrame(mode);
}

void LevelEditorMenu::SetModelKind(int kind) {
    const std::vector<std::string>* list = nullptr;
    switch (kind) {
    case PlaceSoldier: list = &models.soldiers; break;
    case PlaceGeneric: list = &models.generic; break;
    case PlaceVehicle: list = &models.vehicles; break;
    case PlaceTerrain: list = &models.terrain; break;
    // Kinds without models, such as goals or water, leave the drop-down's items untouched; past
    // the switch the list pointer is never null.
    default: return;
    }
    if (CMenuWidget* modelList = menu->Find(ModelList)) modelList->SetItems(*list);
}

void LevelEditorMenu::Draw3D() { menu->Draw3D(); }

void LevelEditorMenu::Draw(bool shown) {
    if (shown) {
        menu->Draw();
    } else if (CMenuWidget* hint = menu->Find(HintText)) {
        hint->Draw();
    }
}
