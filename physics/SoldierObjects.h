#pragma once

class PhysicsSystem;
class Soldier;
class World;

// Keeps a soldier out of the world's generic objects and trees. The player's soldier is pushed out
// of a generic object's triangles, and only when a ray along its motion (or down, while it stands on
// one) meets a wall of that object; bots and every tree use the cheaper shrunken sphere against the
// object's root box.
void PushOutOfObjects(World& world, Soldier& soldier, bool isPlayer);

// Keeps a moved soldier standing on whatever carries it: the land, another soldier, or a generic
// object, vehicle or tree found again under its feet; a falling soldier lands on the first of those
// objects its move crosses, then on the land where the land is higher. False, with the land flags
// cleared, when there is no land under the soldier.
bool FollowGround(PhysicsSystem& physics, float dt, Soldier& soldier, bool isPlayer);
