#pragma once

#include "app/Profile.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// The players' profiles, kept in "profiles.prof" in the user folder: loaded once at start-up,
// saved by the campaign screen whenever it is made or destroyed.
namespace Profiles {

constexpr std::size_t MaxProfiles = 6;     // the list holds no more, through Add or from the file
constexpr std::size_t MaxNameBytes = 499;  // lines are read into a 500-character buffer
constexpr std::size_t MaxLineBytes = MaxNameBytes + 2;
// A mission list is as long as its game type's part of the campaign's mission table, which holds no
// more rows than this. Its line holds the length and, for each mission, " 1 " and a float of six
// significant digits ("-3.40282e+38"): far beyond the other lines' buffer.
constexpr std::size_t MaxMissions = 10000;
constexpr std::size_t MaxMissionLineBytes = 5 + MaxMissions * (3 + 12) + 2;
// The most a file of MaxProfiles profiles can hold: a byte-order mark, the count line, 10 short
// lines and 3 mission lines a profile and the end marker, each with its line end. Load reads no more.
constexpr std::size_t MaxFileBytes = 3 + (2 + MaxProfiles * 10) * MaxLineBytes + MaxProfiles * 3 * MaxMissionLineBytes;

// The one global list.
std::vector<Profile>& List();

// A name the file can hold on its one line: at most MaxNameBytes bytes, no control characters.
bool IsValidName(const std::string& name);
// False when six or more profiles exist or the name is not valid; else appends a fresh profile
// with this name.
bool Add(const std::string& name);
// False when the index is not below the count; else erases that profile, the later ones move up.
bool Remove(unsigned index);

std::string GetPath();
// Replaces the list with the file's profiles (a leading byte-order mark is skipped); a missing file
// leaves the list as it is, and so does one that cannot be read, which is kept aside as
// "profiles.prof.bad". A damaged file gives the profiles read whole before the damage, and a file
// of more than MaxProfiles profiles the first MaxProfiles; either is kept aside too, so that the next
// save writes a new file without losing the old one.
void Load();
// Writes the whole list, replacing the file only once the new one is written whole.
void Save();

// The file's text, one value per line: the count, each profile, then the end marker "shitty".
void Write(std::ostream& out, const std::vector<Profile>& profiles);
// Reads profiles from the text. Counts and list lengths are bounded by what the text holds. False
// when the text is damaged: a count line that is not a whole number, a file that ends before the
// profiles it announces, a line after them that is not the end marker, a line too long, a mission
// line shorter than its length or longer than MaxMissions; profiles then holds those read whole
// before the damage. False too for a count above MaxProfiles, with the first MaxProfiles profiles.
// A number that is not one alone within its type's range ("abc", "12abc", "nan", "inf", "0x1p4",
// "1e999") is held as the game's readers read it (0, 12, 0, 0, 0, the largest float) and told with
// its line in file.
bool Parse(std::istream& in, std::vector<Profile>& profiles, const std::string& file = "profiles.prof");

}  // namespace Profiles
