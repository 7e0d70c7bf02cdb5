#pragma once

#include <functional>
#include <string>
#include <vector>

// The text layout every stats table shares: a count line (a label and the row count), a heading
// line for people, then the counted rows, one a line of at most 499 characters. Runs of separators
// count as one, so an empty column cannot be written and a token may hold blanks.
class StatsColumns {
public:
    StatsColumns(const std::string& line, const char* separators, int lineNumber = 0);

    // Each call takes the next column; past the last one they give "" or 0 and mark the row short.
    // A number column that does not begin with a number reads as 0, noted among the faults; an
    // integer column that holds more than a whole number within int reads as the whole number it
    // starts with (held within int), noted too.
    std::string Text();
    int Integer();
    // An integer that cannot be negative: a negative one reads as 0, noted among the faults as the
    // named value.
    int Count(const char* what);
    // Beyond a float's range the value is held at its largest, and noted among the faults.
    float Decimal();
    // A decimal that cannot be negative: a negative one reads as 0, noted among the faults as the
    // named value.
    float Speed(const char* what);
    // A decimal that must be above 0: one that is not reads as instead, noted among the faults as the
    // named value (a row cut short before it is left to its reader).
    float Positive(const char* what, float instead);
    bool IsShort() const { return isShort; }
    // A number column that did not begin with a number (read as 0).
    bool NotNumber() const { return notNumber; }
    // Notes a value the row's reader could not use as written.
    void AddFault(const std::string& fault) { faults.push_back(fault); }
    // What else the row's values needed to be read as the game can use them, one text each.
    const std::vector<std::string>& Faults() const { return faults; }
    // The row's line in its file, from 1 (0 when not known).
    int LineNumber() const { return lineNumber; }

private:
    const std::string* NextToken();
    void NoteNotNumber();

    std::vector<std::string> tokens;
    std::size_t next = 0;
    bool isShort = false;
    bool notNumber = false;
    std::vector<std::string> faults;
    int lineNumber = 0;
};

// Reads the counted rows of the file at the game path, handing each to readRow in file order. Lines
// end at "\r\n", '\n' or a lone '\r'.
// readRow returns false for a row it cannot take (one cut short, or a vehicle's seat count below 0):
// the table ends there, since every later row would take the wrong type number. A value the game can
// do without is the row reader's to replace, so that the row and those after it are kept. Reading
// also ends at the end of the file or at a line too long to be a row. False only when the file does
// not open. Each of these, a count that reads no rows, rows left after the counted ones and the
// row's faults are reported with the line.
bool ReadStatsTable(const std::string& path, const char* separators, const std::function<bool(StatsColumns&)>& readRow);

// The row at index, or null outside the table.
template <typename Row>
const Row* StatsRowAt(const std::vector<Row>& table, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? &table[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}
