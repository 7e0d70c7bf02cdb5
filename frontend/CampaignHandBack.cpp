/*
 * Keeps one maker function pointer: a return to the campaign swaps in the screen it builds, or
 * only pops when it is null.
 */
#include "frontend/CampaignHandBack.h"

#include "app/StateStack.h"

namespace {
CampaignScreenMaker campaignMaker = nullptr;
}

void SetCampaignScreenMaker(CampaignScreenMaker maker) { campaignMaker = maker; }

void ReturnToCampaign(int page, int profileIndex, int gameType) {
    if (campaignMaker != nullptr) {
        StateStack::Get().Replace(campaignMaker(page, profileIndex, gameType));
    } else {
        StateStack::Get().Pop();
    }
}
