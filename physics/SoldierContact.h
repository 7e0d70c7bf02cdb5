#pragma once

class Soldier;
class World;

// Keeps one soldier clear of another: it stands on the other when it comes down onto its head, and
// is pushed aside horizontally otherwise.
void SoldierContact(float dt, Soldier& soldier, Soldier& other);
// The contact with every other live soldier of the world, in the world's order.
void SeparateFromSoldiers(World& world, float dt, Soldier& soldier);
