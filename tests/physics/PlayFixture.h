#pragma once

#include "model/Bone.h"
#include "tests/physics/PhysicsWorldFixture.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "world/GrenadePickup.h"
#include "world/GrenadeType.h"

#include <string>
#include <utility>

// A world of soldiers built of small boxes, one per body part, with their collision trees attached,
// two teams that keep statistics, and a grenade table whose lying grenades go off for 80.
class PlayTest : public PhysicsWorldTest {
protected:
    static constexpr float SoldierHealth = 100.0f;
    static constexpr float ChainDamage = 80.0f;
    static constexpr float PartHalf = 0.1f;

    PlayTest() {
        SoldierType row;
        row.maxHealth = SoldierHealth;
        row.speed = 5.0f;
        SoldierTypes.assign(5, row);
        GrenadeType grenade;
        grenade.explosionDamage = ChainDamage;
        GrenadeTypes.push_back(grenade);
        world.teamStats = new TeamStats;
        for (int team = 0; team < 2; ++team) {
            world.AddTeam();
        }
    }
    ~PlayTest() override {
        world.Clear();
        SoldierTypes.clear();
        GrenadeTypes.clear();
    }

    // Every body part as a box at its place relative to the soldier's feet. forearmReach is the half
    // length of the left forearm, which grows outward from the elbow (a mesh and model of its own).
    Soldier* AddSoldier(int team, Vec3 at, bool withCollision = true, float forearmReach = PartHalf) {
        static const struct {
            const char* name;
            const char* parent;
            Vec3 offset;
        } parts[] = {
            {"Hip", nullptr, {0, 0, 1.0f}},
            {"Chest", "Hip", {0, 0, 0.4f}},
            {"Head", "Chest", {0, 0, 0.4f}},
            {"RUpperArm", "Chest", {0, -0.3f, 0.2f}},
            {"RLowerArm", "RUpperArm", {0, -0.3f, 0}},
            {"LUpperArm", "Chest", {0, 0.3f, 0.2f}},
            {"LLowerArm", "LUpperArm", {0, 0.3f, 0}},
            {"RUpperLeg", "Hip", {0, -0.15f, -0.45f}},
            {"RLowerLeg", "RUpperLeg", {0, 0, -0.45f}},
            {"LUpperLeg", "Hip", {0, 0.15f, -0.45f}},
            {"LLowerLeg", "LUpperLeg", {0, 0, -0.45f}},
        };
        Soldier* soldier = world.CreateSoldier(0, team, at, 0.0f);
        soldier->model.CreateEmpty(false);
        soldier->model.Data()->RandomID = 0.25f;
        soldier->model.Root()->SetPosition(at, false);
        for (const auto& part : parts) {
            Bone* bone = NewBone();
            bone->name = part.name;
            const float reach = std::string(part.name) == "LLowerArm" ? forearmReach : PartHalf;
            FillBox(bone->mesh, reach == PartHalf ? "part" : "long part", {0, reach - PartHalf, 0},
                    {PartHalf, reach, PartHalf});
            bone->SetPosition(part.offset, false);
            (part.parent ? soldier->model.FindBone(part.parent) : soldier->model.Root())->AddChild(bone);
        }
        soldier->animator.Bind(soldier->model);
        if (withCollision) {
            EXPECT_TRUE(soldier->collision.Attach(soldier->model, forearmReach == PartHalf ? "trooper" : "striker"));
            Refresh(soldier->collision);
        }
        return soldier;
    }

    // A lying grenade whose box has the half size.
    GrenadePickup* AddGrenade(Vec3 at, float half = 0.05f) {
        GrenadePickup* grenade = world.CreateGrenadePickup();
        grenade->model.CreateEmpty(false);
        grenade->model.Data()->RandomID = 0.5f;
        Bone* shell = NewBone();
        shell->name = "shell";
        FillBox(shell->mesh, "grenade", {0, 0, 0}, {half, half, half});
        grenade->model.Root()->AddChild(shell);
        grenade->model.Root()->SetPosition(at, false);
        grenade->body.position = at;
        EXPECT_TRUE(grenade->collision.Attach(grenade->model, "grenade"));
        Refresh(grenade->collision);
        world.AddDroppedGrenade(grenade);
        return grenade;
    }

    // A model of one box, its root frame, at the centre, with its collision attached.
    static void MakeBox(Model& model, ModelCollision& collision, const std::string& name, Vec3 centre, Vec3 half) {
        model.CreateEmpty(false);
        model.Data()->RandomID = 0.75f;
        FillBox(model.Root()->mesh, name, {0, 0, 0}, half);
        model.Root()->SetPosition(centre, false);
        ASSERT_TRUE(collision.Attach(model, name));
        Refresh(collision);
    }

    static void Refresh(ModelCollision& collision) {
        collision.UpdateTransforms();
        collision.UpdateSphere();
        collision.UpdateBoxes();
    }

    std::pair<int, int> KillsDeaths(int team) const { return {world.GetKills(team), world.GetDeaths(team)}; }
};
