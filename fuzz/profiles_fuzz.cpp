// The profiles file. Whatever list reads back whole is written again, and that text must read back
// whole to as many profiles. What the game keeps of it (a damaged file gives the profiles before the
// damage) is then shown as the campaign shows it: the profiles page and the chosen profile's missions
// page, drawn.
#include "app/DocumentsFolderHost.h"
#include "app/Profiles.h"
#include "frontend/CCampaign.h"
#include "fuzz/ScreenFuzz.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<Profile> profiles;
    if (Profiles::Parse(in, profiles)) {
        std::ostringstream out;
        Profiles::Write(out, profiles);
        std::istringstream again(out.str());
        std::vector<Profile> reread;
        if (!Profiles::Parse(again, reread) || reread.size() != profiles.size()) std::abort();
    }

    ScreenFuzz::Prepare();
    // The campaign saves the profiles as it comes and goes: into the process's own folder.
    static const bool documents = (SetHostDocumentsFolder(FuzzFiles::NativeFolder()), true);
    (void)documents;
    Profiles::List() = profiles;
    for (const int page : {CampaignPage::Profiles, CampaignPage::Missions}) {
        CCampaign campaign(page, 0, 0);
        campaign.Update(0.5f);
        ScreenFuzz::DrawFrame([&campaign] { campaign.Draw(); });
    }
    Profiles::List().clear();
    return 0;
}
