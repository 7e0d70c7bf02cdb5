/*
 * Adds and removes the game's font files and tears down the shared resources when the program
 * ends. Shutdown calls RemoveFonts itself, and its one argument tells it whether the settings may
 * be written to disk.
 */
#include "app/DebugPane.h"
#include "app/Joystick.h"
#include "app/Settings.h"
#include "entry/App.h"
#include "model/BonePool.h"
#include "model/Model.h"
#include "model/UiModel.h"
#include "physics/collision/BlockPool.h"
#include "physics/collision/CollisionDebugViews.h"
#include "render/FontFiles.h"
#include "render/Image.h"
#include "render/Text.h"
#include "sound/EventSounds.h"
#include "world/Tree.h"

namespace {

// AddFonts and RemoveFonts walk this same list, so a font entered here is also taken out again at
// shutdown.
constexpr const char* GameFontFiles[] = {"data\\fonts\\font1.ttf", "data\\fonts\\font2.ttf",
                                         "data\\fonts\\Zuvozovaruv.TTF"};

}  // namespace

void App::AddFonts() {
    for (const char* file : GameFontFiles) FontFiles::Add(file);
}

void App::RemoveFonts() {
    for (const char* file : GameFontFiles) FontFiles::Remove(file);
}

void App::Shutdown(bool gameDataLoaded) {
    DestroyUiGlobals();
    Tree::FreeTemplates();
    ReleaseCollisionDebugViews();
    Model::ClearCache();
    FreeEventSounds();
    BonePool::DestroyInstance();
    DestroyCollisionPools();
    DebugPane::Destroy();
    // Settings that were never read from the player's file must not overwrite it.
    if (gameDataLoaded) Settings::Save();
    Text::ReleaseShader();
    RemoveFonts();
    ImageLib::Shutdown();
    Joystick::Release();
}
