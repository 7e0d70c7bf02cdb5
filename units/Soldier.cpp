#include "units/Soldier.h"

#include "world/GrenadeType.h"
#include "world/World.h"

Soldier::Soldier(World* owner, int type) : world(owner), soldierType(type) {}

void Soldier::SetPosition(Vec3 position) {
    matrix.m[3] = position.x;
    matrix.m[7] = position.y;
    matrix.m[11] = position.z;
}

void Soldier::Setup(int type, int teamIndex, int, int) {
    soldierType = type;
    team = teamIndex;
    health = PlaceholderHealth;
    const GrenadeType* grenade = GetGrenadeType(0);
    grenades = grenade ? grenade->startCount : 0;
}

void Soldier::Think(float /*dt*/) {}

void Soldier::Animate(float /*dt*/) {}

void Soldier::Die() {
    for (Weapon* weapon : carriedWeapons) {
        world->AddDroppedWeapon(weapon);
    }
    for (GrenadePickup* pickup : carriedGrenades) {
        world->AddDroppedGrenade(pickup);
    }
    for (ScrapPiece* piece : carriedScrap) {
        world->AddScrap(piece, soldierType, 0.0f);
    }
    carriedWeapons.clear();
    carriedGrenades.clear();
    carriedScrap.clear();
}
