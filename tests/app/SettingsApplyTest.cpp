#include "app/GameState.h"
#include "app/Settings.h"
#include "app/StateStack.h"

#include <gtest/gtest.h>

namespace {

class CountingScreen : public GameState {
public:
    explicit CountingScreen(int& changes) : changes(changes) {}
    void Update(float) override {}
    void Draw() override {}
    void OnGraphicsSettingsChanged() override { ++changes; }

private:
    int& changes;
};

TEST(SettingsApply, EveryStackedScreenHearsOfTheChange) {
    int bottom = 0, top = 0;
    StateStack& stack = StateStack::Get();
    stack.Push(new CountingScreen(bottom));
    stack.Push(new CountingScreen(top));
    for (uint32_t quality : {0u, 3u}) {
        Settings::Values().shaderQuality = quality;
        Settings::Apply();
    }
    EXPECT_EQ(bottom, 2);
    EXPECT_EQ(top, 2);
    stack.Shutdown();
}

}  // namespace
