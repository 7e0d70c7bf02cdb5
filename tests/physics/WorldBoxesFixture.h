/*
 * Gives physics tests boxes at chosen points, carried by model objects or soldiers. Both kinds go
 * through Attach, which builds the box, moves its root and ties the collision to it. The fixture
 * owns the models and model objects, while the world's list holds plain pointers to the objects.
 */
#pragma once

#include "tests/physics/PhysicsWorldFixture.h"
#include "units/Soldier.h"
#include "world/ModelObject.h"

#include <memory>
#include <vector>

// Unit boxes placed along x, each attached to an object of some world list.
class WorldBoxesTest : public PhysicsWorldTest {
protected:
    // Runs before the members are destroyed, so the collisions detach while their models still
    // exist. The world comes from the base class and outlives the objects, so its list must drop
    // their pointers here.
    ~WorldBoxesTest() override {
        for (auto& object : objects) {
            object->collision.Detach();
        }
        world.modelObjects.clear();
    }

    // A model object whose box stands at x, or at a point.
    ModelObject* AddModelObject(float x) { return AddModelObject(Vec3{x, 0, 0}); }
    ModelObject* AddModelObject(Vec3 at) {
        objects.push_back(std::make_unique<ModelObject>());
        ModelObject* object = objects.back().get();
        Attach(object->model, object->collision, at);
        world.modelObjects.push_back(object);
        return object;
    }

    Soldier* AddSoldier(float x) { return AddSoldier(Vec3{x, 0, 0}); }
    Soldier* AddSoldier(Vec3 at) {
        Soldier* soldier = world.CreateSoldier(0, 0, {0, 0, 0}, 0.0f);
        soldierModels.push_back(std::make_unique<BoxModel>());
        Attach(soldierModels.back()->model, soldier->collision, at, soldierModels.back().get());
        return soldier;
    }

    // Without an owner a new BoxModel is kept in models. A soldier passes its own, so the
    // assignment below is then to itself.
    void Attach(Model& model, ModelCollision& collision, Vec3 at, BoxModel* owner = nullptr) {
        if (!owner) {
            models.push_back(std::make_unique<BoxModel>());
            owner = models.back().get();
        }
        owner->AddFrame(owner->model.Root(), "Chest", "cube", {0, 0, 0}, {1, 1, 1});
        owner->model.Root()->SetPosition(at, false);
        model = owner->model;
        ASSERT_TRUE(collision.Attach(owner->model, "target"));
    }

    std::vector<std::unique_ptr<BoxModel>> models;
    std::vector<std::unique_ptr<BoxModel>> soldierModels;
    std::vector<std::unique_ptr<ModelObject>> objects;
};
