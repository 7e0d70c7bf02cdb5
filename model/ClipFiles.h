#pragma once

#include "model/AnimationClip.h"

#include <string>
#include <vector>

// The two text formats of the animation clips, read as white-space separated words in the C locale.
// A "label" is a word that is read and ignored.

// One line of the clip list: a clip name and the file it is read from.
struct ClipFileEntry {
    std::string name;
    std::string path;
};

// What a clip or list file held that could not be read as written: the line (from 1) and why.
struct ClipFileFault {
    int line;
    std::string reason;
};

// List: label, count, label, then count pairs of name and path. Appends the pairs read before the
// text ends or stops making sense. A count that is no whole number of pairs (negative, beyond int,
// not a number) cannot bound them: every pair up to the end of the text is read.
std::vector<ClipFileFault> ParseClipList(const std::string& text, std::vector<ClipFileEntry>& entries);

// Clip: label name, label length, label playTime, label track count, then per track: label name,
// label key count, label, and the keys as eight numbers each (rotation w x y z, position x y z,
// time). Reading stops at the first value that does not read; what was read before stays, later
// values keep their defaults. Counts only bound the loops: nothing is reserved from them. A track or
// key count that is no whole number cannot bound them either: the tracks up to the end of the text
// are read, and the keys up to the first word that is no number.
std::vector<ClipFileFault> ParseClipFile(const std::string& text, AnimationClip& clip);
