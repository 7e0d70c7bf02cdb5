/*
 * Checks that a screen can be pushed by name only once that name has been registered, with an
 * empty state class as the subject.
 */
#include "app/DeveloperScreens.h"
#include "app/GameState.h"
#include "app/StateStack.h"

#include <gtest/gtest.h>

namespace {

class NamedScreen : public GameState {
public:
    void Update(float) override {}
    void Draw() override {}
    std::string GetName() const override { return "NamedScreen"; }
};

TEST(DeveloperScreensTest, OnlyRegisteredNamesArePushed) {
    StateStack stack;
    EXPECT_FALSE(DeveloperScreens::Push(stack, "NamedScreen"));
    EXPECT_TRUE(stack.IsEmpty());
    DeveloperScreens::Register("NamedScreen", []() -> GameState* { return new NamedScreen(); });
    // A second registration of a name must not add a second entry to Names().
    DeveloperScreens::Register("NamedScreen", []() -> GameState* { return new NamedScreen(); });
    EXPECT_EQ(DeveloperScreens::Names(), "NamedScreen");
    EXPECT_TRUE(DeveloperScreens::Push(stack, "NamedScreen"));
    EXPECT_EQ(stack.CurrentName(), "NamedScreen");
    // Names are matched with their case.
    EXPECT_FALSE(DeveloperScreens::Push(stack, "namedscreen"));
}

}  // namespace
