#pragma once

#include "model/Bone.h"
#include "model/BonePool.h"
#include "tests/world/WorldFixture.h"
#include "units/ProjectileType.h"
#include "units/Soldier.h"
#include "units/WeaponType.h"
#include "world/GrenadeType.h"

#include <initializer_list>
#include <string>

// Stats rows the soldier tests use beside the world's soldier table: eight projectile kinds that fly
// straight; every weapon kind with a clip of 10, 30 rounds at
// the start, room for 40 in reserve, a 1.5 s reload and a 0.1 s fire interval; grenades start at 2, at most 3, thrown
// at 20.
class SoldierTest : public WorldTest {
protected:
    static constexpr float ReloadTime = 1.5f;
    static constexpr float FireInterval = 0.1f;

    SoldierTest() {
        for (int kind = 0; kind <= 6; ++kind) {
            WeaponType row;
            row.name = "weapon" + std::to_string(kind);
            row.modelPath = "data\\models\\weapons\\missing.mbm";
            row.clipSize = 10;
            row.startAmmo = 30;
            row.maxReserve = 40;
            row.mass = 1.0f;
            row.reloadTime = ReloadTime;
            row.fireInterval = FireInterval;
            row.damage = 10.0f;
            row.projectileSpeed = 100.0f;
            WeaponTypes.push_back(row);
        }
        GrenadeType grenade;
        grenade.startCount = 2;
        grenade.maxCount = 3;
        grenade.explosionDamage = 80.0f;
        grenade.throwSpeed = 20.0f;
        grenade.fuseTime = 3.0f;
        GrenadeTypes.push_back(grenade);
        ProjectileType projectile;
        projectile.modelPath = "data\\models\\projectiles\\missing.mbm";
        projectile.mass = 1.0f;
        ProjectileTypes.assign(8, projectile);
        world.ai.Init(&world);
    }
    ~SoldierTest() override {
        world.projectiles.Clear();
        WeaponTypes.clear();
        ProjectileTypes.clear();
    }

    Soldier* Make(int type, int team = 0) { return world.CreateSoldier(type, team, {0.0f, 0.0f, 0.0f}, 0.0f); }

    // Gives the soldier the skeleton of the game's soldiers, leaving out the named bones and those
    // below them.
    static void GiveSkeleton(Soldier& soldier, std::initializer_list<const char*> missing = {}) {
        static const std::pair<const char*, const char*> skeleton[] = {
            {"Hip", nullptr},           {"Chest", "Hip"},       {"Head", "Chest"},          {"RUpperArm", "Chest"},
            {"RLowerArm", "RUpperArm"}, {"LUpperArm", "Chest"}, {"LLowerArm", "LUpperArm"}, {"RUpperLeg", "Hip"},
            {"RLowerLeg", "RUpperLeg"}, {"LUpperLeg", "Hip"},   {"LLowerLeg", "LUpperLeg"},
        };
        soldier.model.CreateEmpty(false);
        for (const auto& [name, parentName] : skeleton) {
            Bone* parent = parentName ? soldier.model.FindBone(parentName) : soldier.model.Root();
            const bool left = std::find_if(missing.begin(), missing.end(), [name = name](const char* m) {
                                  return std::string(m) == name;
                              }) != missing.end();
            if (!parent || left) {
                continue;
            }
            Bone* bone = BonePool::Instance().Alloc();
            bone->name = name;
            parent->AddChild(bone);
        }
        soldier.animator.Bind(soldier.model);
    }

    // A loose body piece of that bone and soldier kind lying at the point, ready to be taken.
    ScrapPiece* LoosePiece(const char* boneName, int kind, Vec3 at = {0.0f, 0.0f, 0.0f}) {
        Bone* bone = BonePool::Instance().Alloc();
        bone->name = boneName;
        RigidBody body;
        body.position = at;
        return world.SpawnScrap(bone, body, nullptr, kind, 0.0f);
    }

    // The soldier's pickup sphere.
    static void Reach(Soldier& soldier, float radius) {
        soldier.collision.centre = soldier.GetPosition();
        soldier.collision.radius = radius;
    }
};
