#pragma once

#include "core/Vec3.h"

#include <string>

class Soldier;
class World;

// The body-part bones of a soldier, in the order a dead soldier falls apart.
constexpr int BodyPartCount = 11;
extern const char* const BodyPartNames[BodyPartCount];

// How a hit on a soldier treats its body parts once it is dead.
enum BodyPartHit { BodyPartShot = 1, BodyPartStruck = 2 };

// Counts a soldier's death at the hands of the attacker: a suicide when both are of one team, else a
// kill for the attacker's team and a death for the victim's. Nothing without an attacker or while
// the victim lives.
void CountDeath(World& world, const Soldier* attacker, const Soldier& victim);

// Takes the named bone off the soldier, each child bone first as a piece of its own, and makes it a
// loose scrap piece flying at velocity. A bone the model lacks, or one without a collision node,
// stays where it is.
void DetachLimb(const std::string& name, Vec3 velocity, Soldier& soldier);

// A live soldier loses the named limb once its health is used up (the right arm drops the weapon
// first); a dead one falls apart: shot, away from the point and along push; struck, away from its
// position; otherwise as it moves.
void DamageBodyPart(Soldier& soldier, const char* name, int hitKind, Vec3 push, Vec3 point);

// The four ways of falling apart: every body part still on the model comes off.
void ShedAllLimbs(Soldier& soldier);
void ScatterLimbsFromCentre(Soldier& soldier);
void ScatterLimbsFromPoint(Soldier& soldier, Vec3 push, Vec3 point);
void ScatterLimbsFromPosition(Soldier& soldier);

// The velocities of the scattering pieces: upward and outward at speed 4, from the bone's position
// and the soldier's movement.
Vec3 ScatterFromCentreVelocity(Vec3 bone, Vec3 centre, float radius, Vec3 movement);
Vec3 ScatterFromPointVelocity(Vec3 bone, Vec3 point, Vec3 push, Vec3 movement);
Vec3 ScatterFromPositionVelocity(Vec3 bone, Vec3 position);
