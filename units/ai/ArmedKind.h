#pragma once

class Soldier;

// The weapon kind a bot fights with: its current weapon's kind, or NoWeapon when it carries none or
// the weapon is spent (nothing loaded and nothing in reserve), so that it fights bare-handed then.
int ArmedKind(const Soldier& soldier);

// True while the soldier holds a spent weapon.
bool HoldsSpentWeapon(const Soldier& soldier);

// A bot whose weapon is spent takes another that still has rounds, else picks up the weapon in its
// reach; true when it started one of these.
bool Rearm(Soldier& soldier);
