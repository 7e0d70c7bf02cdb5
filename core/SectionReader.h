#pragma once

#include <fstream>
#include <string>
#include <vector>

// The game's text data files are made of sections: a section name line, a key-and-count line, a
// column header line, then the records. A section is read as FindLine(stream, name);
// ReadIntValue(stream, count); then count record lines.

// Rewinds and searches for a line equal to text (exact, case-sensitive); on a match the stream is
// left at the start of that line and the result is true. A line of 512 or more characters names no
// section and is passed over. A search that reaches the end of the file returns false and leaves the
// stream failed; the next FindLine clears that state and searches from the start again. False at
// once when no file is open.
bool FindLine(std::ifstream& stream, const std::string& text);

// Skips the rest of the current line, reads a key-and-value line of at most 19 characters (a longer
// one fails the stream; its first 19 characters still count), stores the integer after the first tab
// or space (0 when the line has none; held at int's bounds beyond them), then skips the next line.
// True when that text is a whole number within int and nothing more (blanks around it allowed), so
// that a reader can tell a count it cannot trust from one that was written.
bool ReadIntValue(std::istream& stream, int& value);

// The line the stream stands at, counted from 1 at the start of the file (opened as bytes); the
// stream is left where it stood.
int LineOfStreamPosition(std::ifstream& stream);

// Where the sections of a file start, found in one pass over it: a reader of many sections in a
// large file seeks to each instead of searching the whole file for every one. It finds what FindLine
// finds: the first line equal to each name, passing over lines of 512 or more characters; and it
// knows a name written twice, whose second section no search would reach.
class SectionIndex {
public:
    // Reads the whole file from its start.
    SectionIndex(std::ifstream& stream, const std::vector<std::string>& names);

    // Leaves the stream at the start of the section's name line, as FindLine does, and sets its line
    // (from 1); false, with the stream failed, when the file holds no such section.
    bool Seek(std::ifstream& stream, const std::string& name, int& line) const;
    // The line (from 1) where the name stands a second time; 0 when it stands at most once.
    int RepeatLine(const std::string& name) const;

private:
    struct Found {
        std::string name;
        std::streamoff start = -1;  // -1 while not found
        int line = 0;
        int repeatLine = 0;
    };
    std::vector<Found> found;
};
