#pragma once

#include "scene/SceneRenderer.h"
#include "units/PlayerController.h"
#include "units/SoldierType.h"
#include "world/GrenadeType.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A scene renderer that keeps the pool requests it is sent, in order.
class RecordingRenderer : public SceneRenderer {
public:
    void RequestPoolRebuild(int categories) override { requests.push_back(categories); }
    void RebuildPoolsNow(int categories) override { rebuilds.push_back(categories); }

    std::vector<int> requests;
    std::vector<int> rebuilds;
};

// A World over a recording renderer, a soldier table of the five types (each with 100 health, speed 5
// and a jump of 1.25) and a fresh folder for the level and table files a test writes. Leaves no
// player soldier and no tables behind.
class WorldTest : public testing::Test {
protected:
    static constexpr float MaxHealth = 100.0f;

    WorldTest() {
        for (const char* name : {"gun", "rocket", "flame", "sword", "grenade"}) {
            SoldierType row;
            row.name = name;
            row.modelPath = std::string("data\\models\\characters\\missing_") + name + ".mbm";
            row.maxHealth = MaxHealth;
            row.speed = 5.0f;
            row.jumpHeight = 1.25f;
            SoldierTypes.push_back(row);
        }
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        folder = "world-test-" + std::to_string(stamp);
        std::filesystem::create_directories(folder);
    }
    ~WorldTest() override {
        PlayerController::Instance().SetSoldier(nullptr);
        PlayerController::Instance().inputEnabled = true;
        GrenadeTypes.clear();
        SoldierTypes.clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Writes a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::string folder;
    RecordingRenderer renderer;
    World world{&renderer};
};
