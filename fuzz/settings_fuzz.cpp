// The settings file's bytes, however many: the words they hold whole read back, and write back to
// the same bytes. Then the file as the game meets it in the user folder: loaded, applied, and shown
// by the options menu, drawn.
#include "app/DocumentsFolderHost.h"
#include "app/Settings.h"
#include "core/UserFile.h"
#include "frontend/menu/COptionsMenu.h"
#include "fuzz/ScreenFuzz.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    SettingsRecord record{};
    Settings::FromBytes(record, data, static_cast<int>(size));
    unsigned char bytes[Settings::FileSize];
    Settings::ToBytes(record, bytes);
    const std::size_t whole = size < Settings::FileSize ? size / 4 * 4 : Settings::FileSize;
    if (std::memcmp(bytes, data, whole) != 0) std::abort();

    ScreenFuzz::Prepare();
    static const bool documents = (SetHostDocumentsFolder(FuzzFiles::NativeFolder()), true);
    (void)documents;
    UserFile::Write(Settings::GetPath(), std::string(reinterpret_cast<const char*>(data), size));
    Settings::Load();
    Settings::Apply();
    {
        COptionsMenu options;
        options.Open();
        options.Update(0.5f);
        ScreenFuzz::DrawFrame([&options] { options.Draw(); });
    }
    Settings::Reset();
    return 0;
}
