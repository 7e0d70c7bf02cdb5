#include "model/ClipFiles.h"

#include <locale>
#include <sstream>

namespace {

void UseCLocale(std::istringstream& in) { in.imbue(std::locale::classic()); }

bool SkipLabel(std::istream& in) {
    std::string label;
    return static_cast<bool>(in >> label);
}

bool ReadKey(std::istream& in, AnimationKey& key) {
    Quaternion& q = key.rotation;
    Vec3& p = key.position;
    return static_cast<bool>(in >> q.w >> q.x >> q.y >> q.z >> p.x >> p.y >> p.z >> key.time);
}

bool ReadTrack(std::istream& in, AnimationTrack& track) {
    int keyCount = 0;
    if (!SkipLabel(in) || !(in >> track.name) || !SkipLabel(in) || !(in >> keyCount) || !SkipLabel(in)) {
        return false;
    }
    for (int k = 0; k < keyCount; ++k) {
        AnimationKey key;
        if (!ReadKey(in, key)) {
            return false;
        }
        track.keys.push_back(key);
    }
    return true;
}

}  // namespace

void ParseClipList(const std::string& text, std::vector<ClipFileEntry>& entries) {
    std::istringstream in(text);
    UseCLocale(in);
    int count = 0;
    if (!SkipLabel(in) || !(in >> count) || !SkipLabel(in)) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        ClipFileEntry entry;
        if (!(in >> entry.name >> entry.path)) {
            return;
        }
        entries.push_back(std::move(entry));
    }
}

void ParseClipFile(const std::string& text, AnimationClip& clip) {
    std::istringstream in(text);
    UseCLocale(in);
    int trackCount = 0;
    if (!SkipLabel(in) || !(in >> clip.name) || !SkipLabel(in) || !(in >> clip.length) || !SkipLabel(in) ||
        !(in >> clip.playTime) || !SkipLabel(in) || !(in >> trackCount)) {
        return;
    }
    for (int t = 0; t < trackCount; ++t) {
        AnimationTrack track;
        const bool complete = ReadTrack(in, track);
        if (!track.name.empty()) {
            clip.tracks.push_back(std::move(track));
        }
        if (!complete) {
            return;
        }
    }
}
