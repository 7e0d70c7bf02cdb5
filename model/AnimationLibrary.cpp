/*
 * Turns names into loaded animation clips through two tables that last as long as the program:
 * name and file pairs parsed from lists, and the clips read so far. A list has to be read before a
 * new clip can be, because Load takes the clip's file from the pairs, then parses it and prepares
 * its tracks before storing it. Faults in the text are reported and do not fail the load.
 */
#include "model/AnimationLibrary.h"

#include "core/DataFault.h"
#include "core/TextUtil.h"
#include "model/ClipFiles.h"
#include "model/FileBytes.h"
#include "model/TrackPlayback.h"

#include <memory>
#include <vector>

namespace {

struct LoadedClip {
    AnimationClip clip;
    std::string listedName;  // the list name it was loaded under
};

std::vector<ClipFileEntry>& ClipFiles() {
    static std::vector<ClipFileEntry> files;
    return files;
}

void Report(const std::string& path, const std::vector<ClipFileFault>& faults) {
    for (const ClipFileFault& fault : faults) ReportDataFault(path, fault.line, fault.reason);
}

// Clips are held by pointer so that growing the vector does not move them: Find hands out
// addresses that playing layers keep.
std::vector<std::unique_ptr<LoadedClip>>& Clips() {
    static std::vector<std::unique_ptr<LoadedClip>> clips;
    return clips;
}

}  // namespace

namespace AnimationLibrary {

bool LoadList(const std::string& listPath) {
    std::string text;
    if (!ReadFileBytes(listPath, text)) {
        return false;
    }
    Report(listPath, ParseClipList(text, ClipFiles()));
    return true;
}

const AnimationClip* Find(const std::string& name) {
    for (const std::unique_ptr<LoadedClip>& loaded : Clips()) {
        if (EqualsIgnoringCase(loaded->clip.name, name) || EqualsIgnoringCase(loaded->listedName, name)) {
            return &loaded->clip;
        }
    }
    return nullptr;
}

bool FileFor(const std::string& name, std::string& path) {
    for (const ClipFileEntry& entry : ClipFiles()) {
        if (EqualsIgnoringCase(entry.name, name)) {
            path = entry.path;
            return true;
        }
    }
    return false;
}

bool Load(const std::string& name) {
    if (Find(name)) {
        return true;
    }
    std::string path;
    std::string text;
    if (!FileFor(name, path) || !ReadFileBytes(path, text)) {
        return false;
    }
    auto loaded = std::make_unique<LoadedClip>();
    Report(path, ParseClipFile(text, loaded->clip));
    for (AnimationTrack& track : loaded->clip.tracks) {
        PrepareSegmentControls(track);
    }
    // Without this, a list name such as run for a file that calls its clip Run01 would miss in
    // Find, and each Load would read the file again.
    loaded->listedName = name;
    Clips().push_back(std::move(loaded));
    return true;
}

bool ClipLength(const std::string& name, float& length) {
    const AnimationClip* clip = Find(name);
    if (!clip) {
        return false;
    }
    length = clip->length;
    return true;
}

void Clear() { Clips().clear(); }

void ClearAll() {
    Clear();
    ClipFiles().clear();
}

}  // namespace AnimationLibrary
