#include "app/Profiles.h"

#include "app/UserFolder.h"
#include "core/DataFault.h"
#include "core/NumberPrefix.h"
#include "core/TextLine.h"
#include "core/TextUtil.h"
#include "core/UserFile.h"
#include "core/WholeNumber.h"

#include <algorithm>
#include <locale>
#include <sstream>

namespace {

constexpr const char* EndMarker = "shitty";
constexpr std::size_t MaxLineChars = Profiles::MaxNameBytes;
static_assert(Profiles::MaxLineBytes >= MaxLineChars + 2, "a line and a Windows line end");

std::vector<Profile> profiles;

// The file's lines and their space-separated tokens; each call is false when the line is missing
// or too long. Numbers are read through the game's checked readers: one that is not a number alone
// within its type's range is held as read and told with its line.
class LineReader {
public:
    LineReader(std::istream& in, const std::string& file) : in(in), file(file) {}

    bool Next(std::string& line, std::size_t maxChars = MaxLineChars) {
        ++lineNumber;
        return ReadTextLine(in, line, maxChars);
    }
    int Whole(const std::string& token, const char* what) const {
        int value = 0;
        if (!ReadWholeNumber(token.c_str(), value)) Tell(token, what, std::to_string(value));
        return value;
    }
    float Decimal(const std::string& token, const char* what) const {
        float value = 0.0f;
        if (!ReadDecimal(token, value)) {
            std::ostringstream read;
            read.imbue(std::locale::classic());
            read << value;
            Tell(token, what, read.str());
        }
        return value;
    }
    bool NextTokens(std::vector<std::string>& tokens, std::size_t maxChars = MaxLineChars) {
        std::string line;
        if (!Next(line, maxChars)) return false;
        SplitString(line, tokens, " ");
        return true;
    }
    // The first token of the next line ("" for a line of spaces); false when there is no line.
    bool NextFirstToken(std::string& token) {
        std::vector<std::string> tokens;
        if (!NextTokens(tokens)) return false;
        token = tokens.empty() ? std::string() : tokens[0];
        return true;
    }

private:
    void Tell(const std::string& token, const char* what, const std::string& read) const {
        ReportDataFault(file, lineNumber,
                        std::string("the ") + what + " " + token + " is no number in range and is read as " + read);
    }

    std::istream& in;
    const std::string& file;
    int lineNumber = 0;
};

bool ReadMissions(LineReader& reader, std::vector<MissionFlag>& missions) {
    std::vector<std::string> tokens;
    if (!reader.NextTokens(tokens, Profiles::MaxMissionLineBytes - 2) || tokens.empty()) return false;
    const int length = reader.Whole(tokens[0], "mission count");
    if (length < 0) return false;
    // A longer list than any table gives could be written back longer than the line the reader takes.
    const std::size_t pairs = std::min((tokens.size() - 1) / 2, Profiles::MaxMissions);
    const bool whole = static_cast<std::size_t>(length) <= pairs;
    const std::size_t count = whole ? static_cast<std::size_t>(length) : pairs;
    missions.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        missions.push_back(
            {reader.Whole(tokens[1 + 2 * i], "mission flag") != 0, reader.Decimal(tokens[2 + 2 * i], "mission value")});
    return whole;
}

// Up to six "squad roster" lines; a line that does not begin with a digit ends them early.
bool ReadUnitCounts(LineReader& reader, Profile& profile) {
    for (int k = 0; k < Profile::UnitTypeCount; ++k) {
        std::string line;
        if (!reader.Next(line)) return false;
        if (line.empty() || line[0] < '0' || line[0] > '9') return true;
        std::vector<std::string> tokens;
        SplitString(line, tokens, " ");
        if (tokens.size() < 2) return false;
        profile.squad[k] = reader.Whole(tokens[0], "soldier count");
        profile.roster[k] = reader.Whole(tokens[1], "soldier total");
    }
    return true;
}

bool ReadProfile(LineReader& reader, Profile& profile) {
    // Each number is read before the next line, so that a fault is told with its own line.
    std::string token;
    if (!reader.Next(profile.name) || !reader.NextFirstToken(token)) return false;
    profile.value = reader.Whole(token, "value");
    if (!reader.NextFirstToken(token)) return false;
    profile.playTime = reader.Decimal(token, "play time");
    if (!reader.NextFirstToken(token)) return false;
    profile.complete = reader.Decimal(token, "completion");
    for (std::vector<MissionFlag>& missions : profile.missions)
        if (!ReadMissions(reader, missions)) return false;
    return ReadUnitCounts(reader, profile);
}

}  // namespace

std::vector<Profile>& Profiles::List() { return profiles; }

bool Profiles::IsValidName(const std::string& name) {
    if (name.size() > MaxNameBytes) return false;
    for (char c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

bool Profiles::Add(const std::string& name) {
    if (profiles.size() >= MaxProfiles || !IsValidName(name)) return false;
    Profile profile;
    profile.name = name;
    profiles.push_back(profile);
    return true;
}

bool Profiles::Remove(unsigned index) {
    if (index >= profiles.size()) return false;
    profiles.erase(profiles.begin() + index);
    return true;
}

std::string Profiles::GetPath() { return GetUserFolder("Vezirizo") + "\\profiles.prof"; }

void Profiles::Write(std::ostream& out, const std::vector<Profile>& list) {
    out.imbue(std::locale::classic());
    out << list.size() << '\n';
    for (const Profile& p : list) {
        out << p.name << '\n' << p.value << '\n' << p.playTime << '\n' << p.complete << '\n';
        for (const std::vector<MissionFlag>& missions : p.missions) {
            out << missions.size();
            for (const MissionFlag& m : missions) out << ' ' << (m.unlocked ? 1 : 0) << ' ' << m.value;
            out << '\n';
        }
        for (int k = 0; k < Profile::UnitTypeCount; ++k) out << p.squad[k] << ' ' << p.roster[k] << '\n';
    }
    out << EndMarker << '\n';
}

bool Profiles::Parse(std::istream& in, std::vector<Profile>& list, const std::string& file) {
    list.clear();
    LineReader reader(in, file);
    std::string countLine;
    if (!reader.Next(countLine)) return in.eof();  // an empty file holds no profiles
    int count = 0;
    if (!ReadWholeNumber(countLine.c_str(), count)) return false;
    for (int i = 0; i < count; ++i) {
        // Profiles beyond what the list holds stay in the file, which the caller keeps aside.
        if (list.size() == MaxProfiles) return false;
        Profile profile;
        if (!ReadProfile(reader, profile)) return false;
        list.push_back(profile);
    }
    // Anything but the end marker after the counted profiles means the count is wrong: a save
    // would drop the profiles that follow.
    std::string marker;
    return reader.Next(marker) ? marker == EndMarker : in.eof();
}

void Profiles::Load() {
    const std::string path = GetPath();
    std::string text;
    if (UserFile::ReadText(path, text, MaxFileBytes) != UserFile::ReadResult::Read) return;
    std::istringstream in(text);
    if (!Parse(in, profiles, path)) UserFile::KeepAside(path);
}

void Profiles::Save() {
    std::ostringstream text;
    Write(text, profiles);
    UserFile::WriteText(GetPath(), text.str());
}
