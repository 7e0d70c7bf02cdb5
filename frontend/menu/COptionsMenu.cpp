/*
 * Runs the options screen as five separate menus, one to a page, of which only the current one is
 * updated and drawn. Changing page takes two steps: LeaveFor or Back starts the closing animation,
 * and Update opens the next page once it has ended. The constructor copies the settings into the
 * widgets; afterwards an activated widget's value goes back through StoreValue, which applies the
 * settings only when the value differs.
 */
#include "frontend/menu/COptionsMenu.h"

#include "app/Settings.h"
#include "core/Random.h"

namespace {

constexpr int BackId = 1;
constexpr int FirstPageButtonId = 2;  // ids 2 to 5 open pages 1 to 4
constexpr int DifficultyId = 101;
// The same number as DifficultyId does not clash: ids are unique within one menu, and the two
// widgets are on different pages.
constexpr int ShownChoiceId = 101;
constexpr int CloudsId = 102;
constexpr int VolumeTerrainId = 103;
constexpr int ReflectionsId = 104;
constexpr int ShaderQualityId = 105;
constexpr int Value2Id = 106;
constexpr int ShownChoiceCount = 3;

void ShowValue(CMenu& menu, int id, uint32_t value) {
    // A page whose layout did not load has no widgets, so a missing one is simply passed over.
    if (CMenuWidget* widget = menu.Find(id)) widget->SetValue(static_cast<int>(value));
}

}  // namespace

const std::array<std::string, COptionsMenu::PageCount>& COptionsMenu::GameLayoutPaths() {
    static const std::array<std::string, PageCount> paths{
        "data\\menu\\Options.txt", "data\\menu\\GameSettings.txt", "data\\menu\\GraphicSettings.txt",
        "data\\menu\\SoundSettings.txt", "data\\menu\\ControlSettings.txt"};
    return paths;
}

COptionsMenu::COptionsMenu() : COptionsMenu(GameLayoutPaths()) {}

COptionsMenu::COptionsMenu(const std::array<std::string, PageCount>& layoutPaths) {
    for (int page = 0; page < PageCount; ++page) {
        menus[page] = std::make_unique<CMenu>();
        menus[page]->Load(layoutPaths[page]);
    }
    const SettingsRecord& settings = Settings::Values();
    CMenu& graphics = *menus[GraphicsPage];
    if (CMenuWidget* widget = graphics.Find(ShownChoiceId)) {
        widget->SetValue(GameRandom() % ShownChoiceCount);
        // Read back from the widget, so that the comparison in UpdateGraphicsPage starts from the
        // value the widget really holds.
        shownChoice = widget->GetValue();
    }
    // Every cloud setting above 0 draws the same clouds, and the box has one item for them.
    ShowValue(graphics, CloudsId, settings.skyClouds != 0 ? 1u : 0u);
    ShowValue(graphics, Value2Id, settings.value2);
    ShowValue(graphics, VolumeTerrainId, settings.volumeTerrain);
    ShowValue(graphics, ReflectionsId, settings.reflections);
    ShowValue(graphics, ShaderQualityId, settings.shaderQuality);
    ShowValue(*menus[GamePage], DifficultyId, settings.difficulty);
}

// Destroying the pages makes each loaded menu write its layout back.
COptionsMenu::~COptionsMenu() = default;

void COptionsMenu::Open() {
    currentPage = MainPage;
    nextPage = MainPage;
    finished = false;
    menus[MainPage]->Open();
}

bool COptionsMenu::IsFinished() const { return finished && menus[currentPage]->HasClosed(); }

void COptionsMenu::Update(float dt) {
    CMenu& current = *menus[currentPage];
    if (current.HasClosed()) {
        // Tested before the page change: after Back on the main page there is no page to go to,
        // and nextPage would open the menu again.
        if (finished) return;
        menus[nextPage]->Open();
        currentPage = nextPage;
        return;
    }
    switch (currentPage) {
    case MainPage: UpdateMainPage(dt); break;
    case GamePage: UpdateGamePage(dt); break;
    case GraphicsPage: UpdateGraphicsPage(dt); break;
    case SoundPage: UpdateSoundPage(dt); break;
    case ControlsPage: UpdateControlsPage(dt); break;
    case PageCount: break;
    }
}

void COptionsMenu::Draw() { menus[currentPage]->Draw(); }

void COptionsMenu::LeaveFor(Page target) {
    menus[currentPage]->Close();
    nextPage = target;
}

void COptionsMenu::Back() {
    // A second call during the animation would set its progress back to the start and delay the
    // change.
    if (menus[currentPage]->IsClosing()) return;
    if (currentPage != MainPage) {
        LeaveFor(MainPage);
        return;
    }
    menus[MainPage]->Close();
    finished = true;
}

// The word is a field of the live settings record, changed in place through the reference. The
// widget is looked up on the current page, so the id must belong to that page.
void COptionsMenu::StoreValue(int id, uint32_t& word) {
    const CMenuWidget* widget = menus[currentPage]->Find(id);
    if (!widget) return;
    const auto value = static_cast<uint32_t>(widget->GetValue());
    if (value == word) return;
    word = value;
    Settings::Apply();
}

void COptionsMenu::UpdateMainPage(float dt) {
    const int id = menus[MainPage]->Update(dt);
    if (id == BackId) {
        Back();
    } else if (id >= FirstPageButtonId && id < FirstPageButtonId + PageCount - 1) {
        // Id 2 gives page 2 - 2 + 1 = 1 and id 5 gives page 4; the upper bound keeps other ids
        // from becoming a page number.
        LeaveFor(static_cast<Page>(id - FirstPageButtonId + 1));
    }
}

void COptionsMenu::UpdateGamePage(float dt) {
    const int id = menus[GamePage]->Update(dt);
    if (id == BackId) Back();
    if (id == DifficultyId) StoreValue(id, Settings::Values().difficulty);
}

void COptionsMenu::UpdateGraphicsPage(float dt) {
    const int id = menus[GraphicsPage]->Update(dt);
    SettingsRecord& settings = Settings::Values();
    switch (id) {
    case BackId: Back(); break;
    case ShownChoiceId: {
        // Find needs no null check here, because Update has just returned this id from the same
        // menu.
        const int value = menus[GraphicsPage]->Find(id)->GetValue();
        if (value == shownChoice) break;
        shownChoice = value;
        Settings::Apply();
        break;
    }
    case CloudsId: StoreValue(id, settings.skyClouds); break;
    case VolumeTerrainId: StoreValue(id, settings.volumeTerrain); break;
    case ReflectionsId: StoreValue(id, settings.reflections); break;
    case ShaderQualityId: StoreValue(id, settings.shaderQuality); break;
    case Value2Id: StoreValue(id, settings.value2); break;
    default: break;
    }
}

void COptionsMenu::UpdateSoundPage(float dt) {
    if (menus[SoundPage]->Update(dt) == BackId) Back();
}

void COptionsMenu::UpdateControlsPage(float dt) {
    if (menus[ControlsPage]->Update(dt) == BackId) Back();
}
