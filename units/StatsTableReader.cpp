/*
 * Reads a text table made of a count line, a heading line and the counted rows, and reports what
 * is wrong with it. ReadStatsTable splits each row into a StatsColumns and passes it to readRow,
 * whose calls take the columns strictly left to right. Bad values are replaced and noted as
 * faults, which are reported with the line number once the row is done. A missing column only sets
 * isShort, so readRow must test that before it accepts the row.
 */
#include "units/StatsTableReader.h"

#include "core/DataFault.h"
#include "core/GamePath.h"
#include "core/NumberPrefix.h"
#include "core/TextLine.h"
#include "core/TextUtil.h"
#include "core/WholeNumber.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <locale>
#include <sstream>

namespace {

constexpr std::size_t LongestLine = 499;

// The classic locale keeps the point as decimal mark and adds no digit grouping, whatever the
// global locale is.
std::string FormatFloat(float value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

}  // namespace

StatsColumns::StatsColumns(const std::string& line, const char* separators, int lineNumber) : lineNumber(lineNumber) {
    SplitString(line, tokens, separators);
}

const std::string* StatsColumns::NextToken() {
    if (next >= tokens.size()) {
        isShort = true;
        return nullptr;
    }
    return &tokens[next++];
}

std::string StatsColumns::Text() {
    const std::string* token = NextToken();
    return token ? *token : std::string();
}

void StatsColumns::NoteNotNumber() {
    notNumber = true;
    // next already stands past the token, which makes it the column's number counted from 1.
    faults.push_back("column " + std::to_string(next) + " does not begin with a number and is read as 0");
}

int StatsColumns::Integer() {
    const std::string* token = NextToken();
    if (!token) {
        return 0;
    }
    int value = 0;
    if (NumberPrefixLength(*token, false) == 0) {
        NoteNotNumber();
    } else if (!ReadWholeNumber(token->c_str(), value)) {
        // "3.4e38" or "99999999999" would otherwise be taken as 3 or held at int's largest untold.
        faults.push_back("the number " + *token + " is no whole number and is read as " + std::to_string(value));
    }
    return value;
}

int StatsColumns::Count(const char* what) {
    const int value = Integer();
    if (value < 0) {
        faults.push_back(std::string("the ") + what + " " + std::to_string(value) + " is negative and is read as 0");
        return 0;
    }
    return value;
}

float StatsColumns::Decimal() {
    const std::string* token = NextToken();
    if (!token) {
        return 0.0f;
    }
    const std::size_t length = NumberPrefixLength(*token, true);
    if (length == 0) {
        NoteNotNumber();
    }
    const float value = static_cast<float>(DecimalPrefix(*token));
    // Only the leading number is quoted: of 12abc this keeps 12.
    const std::string written = token->substr(0, length);
    // Tested as a double, which can hold what a float cannot: 1e39 is above a float's largest,
    // about 3.4e38, and even 1e400, read as infinity, is caught.
    if (length > 0 && std::fabs(std::strtod(written.c_str(), nullptr)) > std::numeric_limits<float>::max()) {
        faults.push_back("the number " + written + " is beyond a float's range and is read as " + FormatFloat(value));
    }
    return value;
}

float StatsColumns::Speed(const char* what) {
    const float value = Decimal();
    if (value < 0.0f) {
        faults.push_back(std::string("the ") + what + " " + FormatFloat(value) + " is negative and is read as 0");
        return 0.0f;
    }
    return value;
}

float StatsColumns::Positive(const char* what, float instead) {
    const float value = Decimal();
    // A missing column returns its 0 without a fault, as the short row is reported on its own.
    if (value > 0.0f || isShort) {
        return value;
    }
    faults.push_back(std::string("the ") + what + " " + FormatFloat(value) + " is not above 0 and is read as " +
                     FormatFloat(instead));
    return instead;
}

namespace {

// Why the line could not be read: too long for a row, or the file ends before it.
std::string LineFault(const std::istream& stream, const char* what) {
    return stream.eof() ? std::string("the file ends before the ") + what
                        : std::string("the ") + what + " is longer than " + std::to_string(LongestLine) + " characters";
}

// A row written after the counted ones is never read: the first one is told, so that a count left
// behind when rows were added does not drop them without a word.
void ReportUncountedRow(std::istream& stream, const std::string& path, const char* separators, int count) {
    const std::string blank = std::string(" ") + separators;
    std::string line;
    for (int lineNumber = count + 3; ReadTextLine(stream, line, LongestLine) || !stream.eof(); ++lineNumber) {
        if (!stream.fail() && line.find_first_not_of(blank) == std::string::npos) continue;
        ReportDataFault(path, lineNumber,
                        "the row count " + std::to_string(count) + " leaves this row and any after it unread");
        return;
    }
}

}  // namespace

// False only when the file does not open. A later fault ends the reading but still returns true,
// and rows already accepted by readRow stay.
bool ReadStatsTable(const std::string& path, const char* separators,
                    const std::function<bool(StatsColumns&)>& readRow) {
    std::ifstream file;
    if (!OpenGameStream(file, path)) {
        ReportDataFault(path, 0, "the file cannot be opened");
        return false;
    }
    // Read whole so that every kind of line end ends a line: a table saved with lone CRs keeps its rows.
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::istringstream stream(WithLineFeeds(bytes.str()));
    std::string line;
    if (!ReadTextLine(stream, line, LongestLine)) {
        ReportDataFault(path, 1, LineFault(stream, "count line"));
        return true;
    }
    StatsColumns countLine(line, separators);
    // The count stands in the second column; the first is passed over.
    countLine.Text();
    const int count = countLine.Integer();
    // A word also gives count 0, so this test must come before the next one to name the true
    // cause. The last branch reports an odd number, but the count read from it is still used.
    if (countLine.NotNumber()) {
        ReportDataFault(path, 1, "the row count is not a number; no rows are read");
    } else if (count <= 0) {
        ReportDataFault(path, 1, "the row count " + std::to_string(count) + " is not above 0; no rows are read");
    } else if (!countLine.Faults().empty()) {
        ReportDataFault(path, 1, countLine.Faults().front());
    }
    if (!ReadTextLine(stream, line, LongestLine)) {
        ReportDataFault(path, 2, LineFault(stream, "heading line"));
        return true;
    }
    for (int row = 0; row < count; ++row) {
        const int lineNumber = row + 3;
        if (!ReadTextLine(stream, line, LongestLine)) {
            ReportDataFault(path, lineNumber,
                            LineFault(stream, "row") + "; " + std::to_string(count) + " rows were counted, " +
                                std::to_string(row) + " read");
            return true;
        }
        StatsColumns columns(line, separators, lineNumber);
        const bool taken = readRow(columns);
        for (const std::string& fault : columns.Faults()) {
            ReportDataFault(path, lineNumber, fault);
        }
        // A refused row ends the table. Skipping it instead would move the later rows to other
        // indices in a table that appends them, as SoldierTypes does.
        if (!taken) {
            ReportDataFault(path, lineNumber,
                            std::string(columns.IsShort() ? "the row has too few columns"
                                                          : "the row holds a value the game cannot use") +
                                "; the table ends before it");
            return true;
        }
    }
    // With a count of 0 or less, the message above already says that no rows are read.
    if (count > 0) ReportUncountedRow(stream, path, separators, count);
    return true;
}
