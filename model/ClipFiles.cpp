#include "model/ClipFiles.h"

#include "core/WholeNumber.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <locale>
#include <sstream>

namespace {

// A word the faults quote is cut to this many characters: a file may hold a word of any length.
constexpr std::size_t kLongestToldWord = 40;

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A stream over a clip or list text that notes, with their lines, the values it cannot read as
// written.
class ClipText {
public:
    explicit ClipText(const std::string& source) : text(source), in(source) { in.imbue(std::locale::classic()); }

    std::istringstream& Stream() { return in; }

    bool SkipLabel() {
        std::string label;
        return static_cast<bool>(in >> label);
    }

    // A count word; one that is no whole number, or a negative one, is told and read as no bound.
    bool ReadCount(const std::string& what, int& count, bool& counted) {
        const std::streampos at = in.tellg();
        std::string word;
        if (!(in >> word)) return false;
        counted = ReadWholeNumber(word.c_str(), count) && count >= 0;
        if (!counted) {
            Fault(at, "the " + what + " count \"" + word.substr(0, kLongestToldWord) +
                          "\" is no whole number; all that follow are read");
            count = INT_MAX;
        }
        return true;
    }

    void Fault(std::streampos at, const std::string& reason) { faults.push_back({LineAt(at), reason}); }

    std::vector<ClipFileFault> faults;

private:
    // The line of the word at or after a position the stream stood at; past the last word (a failed
    // stream's position, -1, is the end) the line of the last word.
    int LineAt(std::streampos at) const {
        std::size_t end = at < 0 ? text.size() : std::min(text.size(), static_cast<std::size_t>(at));
        while (end < text.size() && IsBlank(text[end])) ++end;
        if (end == text.size()) {
            while (end > 0 && IsBlank(text[end - 1])) --end;
        }
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    }

    const std::string& text;
    std::istringstream in;
};

bool ReadKey(std::istream& in, AnimationKey& key) {
    Quaternion& q = key.rotation;
    Vec3& p = key.position;
    return static_cast<bool>(in >> q.w >> q.x >> q.y >> q.z >> p.x >> p.y >> p.z >> key.time);
}

// which: "track 2 of 3", as the faults name it.
bool ReadTrack(ClipText& clipText, const std::string& which, AnimationTrack& track) {
    std::istringstream& in = clipText.Stream();
    const std::streampos start = in.tellg();
    int keyCount = 0;
    bool counted = true;
    if (!clipText.SkipLabel() || !(in >> track.name) || !clipText.SkipLabel() ||
        !clipText.ReadCount("key", keyCount, counted) || !clipText.SkipLabel()) {
        clipText.Fault(start, which + ": its name and key count do not read whole; the tracks before it are kept");
        return false;
    }
    for (int k = 0; k < keyCount; ++k) {
        const std::streampos keyStart = in.tellg();
        AnimationKey key;
        if (!ReadKey(in, key)) {
            if (!counted) {
                // The word that is no number begins the next track; at the end of the text (where
                // the stream tells no position) there is none.
                in.clear();
                if (keyStart >= 0) in.seekg(keyStart);
                return true;
            }
            clipText.Fault(keyStart, which + " (\"" + track.name + "\"): key " + std::to_string(k + 1) + " of " +
                                         std::to_string(keyCount) +
                                         " is not eight numbers; the keys before it are kept");
            return false;
        }
        track.keys.push_back(key);
    }
    return true;
}

}  // namespace

std::vector<ClipFileFault> ParseClipList(const std::string& text, std::vector<ClipFileEntry>& entries) {
    ClipText clipText(text);
    std::istringstream& in = clipText.Stream();
    int count = 0;
    bool counted = true;
    if (!clipText.SkipLabel() || !clipText.ReadCount("clip", count, counted) || !clipText.SkipLabel()) {
        clipText.Fault(0, "the list's heading does not read whole; no clip is listed");
        return clipText.faults;
    }
    for (int i = 0; i < count; ++i) {
        const std::streampos start = in.tellg();
        ClipFileEntry entry;
        if (!(in >> entry.name >> entry.path)) {
            if (counted) {
                clipText.Fault(start, std::to_string(count) + " clips announced, " + std::to_string(i) + " listed");
            }
            break;
        }
        entries.push_back(std::move(entry));
    }
    return clipText.faults;
}

std::vector<ClipFileFault> ParseClipFile(const std::string& text, AnimationClip& clip) {
    ClipText clipText(text);
    std::istringstream& in = clipText.Stream();
    int trackCount = 0;
    bool counted = true;
    if (!clipText.SkipLabel() || !(in >> clip.name) || !clipText.SkipLabel() || !(in >> clip.length) ||
        !clipText.SkipLabel() || !(in >> clip.playTime) || !clipText.SkipLabel() ||
        !clipText.ReadCount("track", trackCount, counted)) {
        clipText.Fault(in.tellg(), "the clip's name, length, play time and track count do not read whole; the clip "
                                   "has no tracks");
        return clipText.faults;
    }
    for (int t = 0; t < trackCount; ++t) {
        // Without a count the tracks end with the text.
        if (!counted && (in >> std::ws).eof()) break;
        AnimationTrack track;
        const std::string which =
            "track " + std::to_string(t + 1) + (counted ? " of " + std::to_string(trackCount) : "");
        const bool complete = ReadTrack(clipText, which, track);
        if (!track.name.empty()) {
            clip.tracks.push_back(std::move(track));
        }
        if (!complete) break;
    }
    return clipText.faults;
}
