#include "units/Weapon.h"

Weapon::Weapon(World* owner, int weaponKind, int /*value*/) : world(owner), kind(weaponKind) {}

void Weapon::SetMatrix(const Matrix4& m) {
    matrix = m;
    body.position = m.Translation();
}

void Weapon::Update(float /*dt*/) {}
