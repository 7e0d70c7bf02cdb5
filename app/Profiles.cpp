#include "app/Profiles.h"

#include "app/UserFolder.h"
#include "core/TextLine.h"
#include "core/TextUtil.h"
#include "core/UserFile.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace {

constexpr const char* EndMarker = "shitty";
constexpr std::size_t MaxLineChars = Profiles::MaxNameBytes;
static_assert(Profiles::MaxLineBytes >= MaxLineChars + 2, "a line and a Windows line end");

std::vector<Profile> profiles;

// atoi, kept within int.
int ParseInt(const std::string& token) {
    const long n = std::strtol(token.c_str(), nullptr, 10);
    return n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

// atof as a float; values beyond a float's range are held at its largest, and what is no number
// reads 0, so that every later use of the value is defined.
float ParseFloat(const std::string& token) {
    const double d = std::strtod(token.c_str(), nullptr);
    if (std::isnan(d)) return 0.0f;
    return d > FLT_MAX ? FLT_MAX : d < -FLT_MAX ? -FLT_MAX : static_cast<float>(d);
}

// Spaces, an optional sign, digits and spaces: what atoi reads in full.
bool IsWholeNumber(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i != std::string::npos && (line[i] == '-' || line[i] == '+')) ++i;
    const std::size_t digits = i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    return i > digits && line.find_first_not_of(" \t", i) == std::string::npos;
}

// The file's lines and their space-separated tokens; each call is false when the line is missing
// or too long.
class LineReader {
public:
    explicit LineReader(std::istream& in) : in(in) {}

    bool Next(std::string& line, std::size_t maxChars = MaxLineChars) { return ReadTextLine(in, line, maxChars); }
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
    std::istream& in;
};

bool ReadMissions(LineReader& reader, std::vector<MissionFlag>& missions) {
    std::vector<std::string> tokens;
    if (!reader.NextTokens(tokens, Profiles::MaxMissionLineBytes - 2) || tokens.empty()) return false;
    const int length = ParseInt(tokens[0]);
    if (length < 0) return false;
    // A longer list than any table gives could be written back longer than the line the reader takes.
    const std::size_t pairs = std::min((tokens.size() - 1) / 2, Profiles::MaxMissions);
    const bool whole = static_cast<std::size_t>(length) <= pairs;
    const std::size_t count = whole ? static_cast<std::size_t>(length) : pairs;
    missions.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        missions.push_back({ParseInt(tokens[1 + 2 * i]) != 0, ParseFloat(tokens[2 + 2 * i])});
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
        profile.squad[k] = ParseInt(tokens[0]);
        profile.roster[k] = ParseInt(tokens[1]);
    }
    return true;
}

bool ReadProfile(LineReader& reader, Profile& profile) {
    std::string value, playTime, complete;
    if (!reader.Next(profile.name) || !reader.NextFirstToken(value) || !reader.NextFirstToken(playTime) ||
        !reader.NextFirstToken(complete))
        return false;
    profile.value = ParseInt(value);
    profile.playTime = ParseFloat(playTime);
    profile.complete = ParseFloat(complete);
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

bool Profiles::Parse(std::istream& in, std::vector<Profile>& list) {
    list.clear();
    LineReader reader(in);
    std::string countLine;
    if (!reader.Next(countLine)) return in.eof();  // an empty file holds no profiles
    if (!IsWholeNumber(countLine)) return false;
    const int count = ParseInt(countLine);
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
    if (!Parse(in, profiles)) UserFile::KeepAside(path);
}

void Profiles::Save() {
    std::ostringstream text;
    Write(text, profiles);
    UserFile::WriteText(GetPath(), text.str());
}
