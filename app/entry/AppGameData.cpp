/*
 * Brings up the game's shared data in one fixed sequence: the image library and settings first,
 * then the pools, sounds and stats tables, and last the animation list, profiles and joystick.
 */
#include "app/DebugPane.h"
#include "app/Joystick.h"
#include "app/Profiles.h"
#include "app/Settings.h"
#include "app/entry/App.h"
#include "core/FileUtil.h"
#include "model/AnimationLibrary.h"
#include "model/BonePool.h"
#include "model/UiModel.h"
#include "physics/collision/BlockPool.h"
#include "render/Image.h"
#include "sound/EventSounds.h"
#include "units/ProjectileType.h"
#include "units/SoldierType.h"
#include "units/VehicleType.h"
#include "units/WeaponType.h"
#include "world/GrenadeType.h"
#include "world/Tree.h"

void App::LoadGameData() {
    // This path and the stats paths below are relative, so the working folder must already be the
    // one that holds the game's data.
    CreateDirectories("gen\\data\\collision\\rar");
    ImageLib::Startup();
    Settings::Load();
    DebugPane::Create();
    BonePool::Create();
    CreateCollisionPools();
    LoadEventSounds();
    Tree::LoadTemplates();
    LoadSoldierStats("data\\stats\\soldiers.txt");
    LoadWeaponStats("data\\stats\\weapons.txt");
    LoadGrenadeStats("data\\stats\\grenades.txt");
    LoadVehicleStats("data\\stats\\vehicles.txt");
    LoadProjectileStats("data\\stats\\projectiles.txt");
    CreateUiGlobals();
    AnimationLibrary::LoadList();
    Profiles::Load();
    Joystick::Start();
}
