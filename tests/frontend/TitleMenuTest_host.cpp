#include "app/DocumentsFolderHost.h"
#include "app/StateStack.h"
#include "frontend/CTitle.h"
#include "frontend/menu/CMenuWidget.h"
#include "frontend/menu/MenuInput.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "tests/SourceRoot.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The title screen on the game's screen stack, over the shipped title layout in a folder of its own,
// worked by a scripted player.
class TitleMenu : public TempFolder {
protected:
    void SetUp() override {
        TempFolder::SetUp();
        const std::filesystem::path menus = ToNativePath(GamePath("data\\menu"));
        std::filesystem::create_directories(menus);
        std::filesystem::copy_file(std::filesystem::path(SourceRoot) / "data" / "menu" / "CTitle.txt",
                                   menus / "CTitle.txt");
        previous = std::filesystem::current_path();
        std::filesystem::current_path(ToNativePath(GamePath("")));
        SetHostDocumentsFolder(ToNativePath(GamePath("")));
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 1024;
        setup.height = 768;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        ScriptMenuInput(&input);
    }
    void TearDown() override {
        StateStack::Get().Shutdown();
        ScriptMenuInput(nullptr);
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
        SetHostDocumentsFolder("");
        std::filesystem::current_path(previous);
        TempFolder::TearDown();
    }

    std::filesystem::path previous;
    MenuInput input;
};

// The player who comes back to the title and clicks a button while its menu is still coming in is
// heard: the click takes effect as soon as the menu has opened.
TEST_F(TitleMenu, AClickWhileTheMenuComesInTakesEffectOnceItHasOpened) {
    auto* title = new CTitle();
    StateStack::Get().Push(title);
    const CMenuWidget* campaign = title->Menu().Find(CTitle::CampaignId);
    ASSERT_NE(nullptr, campaign);
    input.mouseX = static_cast<int>(campaign->x + campaign->w / 2);
    input.mouseY = static_cast<int>(campaign->y + campaign->h / 2);
    StateStack::Get().Tick(0.05f);  // the fresh screen's first update
    StateStack::Get().Tick(0.05f);
    ASSERT_TRUE(title->Menu().IsOpening());
    input.click = true;
    StateStack::Get().Tick(0.05f);
    input.click = false;
    for (int frame = 0; frame < 10 && StateStack::Get().CurrentName() == "CTitle"; ++frame)
        StateStack::Get().Tick(0.05f);
    EXPECT_EQ("CCampaign", StateStack::Get().CurrentName());
}

}  // namespace
