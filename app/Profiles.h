#pragma once

#include "app/Profile.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// The players' profiles, kept in "profiles.prof" in the user folder: loaded once at start-up,
// saved by the campaign screen whenever it is made or destroyed.
namespace Profiles {

constexpr std::size_t MaxProfiles = 6;  // through Add; a file may hold more

// The one global list.
std::vector<Profile>& List();

// False when six or more profiles exist; else appends a fresh profile with this name.
bool Add(const std::string& name);
// False when the index is not below the count; else erases that profile, the later ones move up.
bool Remove(unsigned index);

std::string GetPath();
// Replaces the list with the file's profiles; a file that cannot be opened leaves the list as it
// is. A damaged file gives the profiles read whole before the damage, and from then on Save leaves
// the file alone, so that what the player has on disk is never replaced by what could be read.
void Load();
// Writes the whole list; a file that cannot be opened, or one that Load found damaged, is left
// alone silently.
void Save();

// The file's text, one value per line: the count, each profile, then the end marker "shitty".
void Write(std::ostream& out, const std::vector<Profile>& profiles);
// Reads profiles from the text. Counts and list lengths are bounded by what the text holds. False
// when the text is damaged: a count line that is no number, a file that ends before the profiles
// it announces, a line too long or a mission line shorter than its length; profiles then holds
// those read whole before the damage.
bool Parse(std::istream& in, std::vector<Profile>& profiles);

}  // namespace Profiles
