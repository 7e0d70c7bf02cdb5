/*
 * Reads the mission table from a stream into three lists of rows. ParseMissionData first gathers
 * all lines, then looks for each section name in turn and lets a SectionReader turn the lines
 * after it into rows. Damaged input never stops the parse: it is reported with its line number,
 * and the row is dropped, the count is limited or the time becomes 0.
 */
#include "frontend/MissionData.h"

#include "app/Profiles.h"
#include "core/DataFault.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// The position of a name here is also the index of its list in MissionLists, so the two must keep
// the same order.
constexpr const char* SectionNames[] = {"Objective", "Slayer", "Flag"};
constexpr std::size_t MaxRowLength = 511;
// A count beyond any real table is a damaged file; a profile keeps a flag for each row.
constexpr int MaxRows = static_cast<int>(Profiles::MaxMissions);

// Empty fields vanish, so "a,,b" gives two tokens and later columns move left. Spaces are kept,
// which lets titles hold several words.
std::vector<std::string> SplitRow(const std::string& line) {
    std::vector<std::string> tokens;
    std::string token;
    for (char c : line) {
        if (c == '\n' || c == '\t' || c == ',' || c == '(' || c == ')' || c == '\r') {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty()) tokens.push_back(token);
    return tokens;
}

// The section's rows are read from its lines; faults are reported with the file's line (from 1).
class SectionReader {
public:
    SectionReader(const std::vector<std::string>& lines, const std::string& path) : lines(lines), path(path) {}

    std::vector<MissionRow> Read(const char* name, std::size_t countLine) const {
        std::vector<MissionRow> rows;
        const int count = countLine < lines.size() ? RowCount(name, countLine) : 0;
        for (int r = 0; r < count; ++r) {
            // Skips the count line and the header: with the count at index 5, the first row is at
            // index 7.
            const std::size_t at = countLine + 2 + static_cast<std::size_t>(r);
            if (at >= lines.size()) {
                Report(countLine, std::string(name) + ": " + std::to_string(count) + " rows announced, " +
                                      std::to_string(r) + " found");
                break;
            }
            const std::vector<std::string> tokens = SplitRow(lines[at].substr(0, MaxRowLength));
            if (tokens.size() < 4) {
                Report(at, std::string(name) + " row " + std::to_string(r + 1) + ": fewer than four columns");
                // A skipped row leaves no gap, so the rows after it take lower mission indices.
                continue;
            }
            rows.push_back({tokens[0], tokens[1], tokens[2], TimeLimit(tokens[3], name, r, at)});
        }
        return rows;
    }

private:
    // The number is read after the first space or tab, so "Rows 12" gives 12. A line with no
    // separator counts as -1, which is reported and gives no rows; a count that is too large is
    // held at MaxRows.
    int RowCount(const char* name, std::size_t at) const {
        const std::string& line = lines[at];
        const std::size_t keyEnd = line.find_first_of(" \t");
        const long count = keyEnd == std::string::npos ? -1 : std::strtol(line.c_str() + keyEnd + 1, nullptr, 10);
        if (count < 0 || count > MaxRows) {
            Report(at, std::string(name) + ": the row count is not one a table can have");
            return count < 0 ? 0 : MaxRows;
        }
        return static_cast<int>(count);
    }

    // The time becomes the game's clock limit, a whole number: beyond its range, or not a number,
    // the mission could not start.
    float TimeLimit(const std::string& token, const char* name, int row, std::size_t at) const {
        // The range is checked on the double, before narrowing: 3e9 is reported and read as 0.
        const double value = std::atof(token.c_str());
        constexpr double kClockRange = 2147483520.0;  // the largest float below 2^31
        if (std::isfinite(value) && std::fabs(value) <= kClockRange) {
            return static_cast<float>(value);
        }
        Report(at, std::string(name) + " row " + std::to_string(row + 1) + ": the time " + token +
                       " is not one the game's clock can count to; it is read as 0");
        return 0.0f;
    }

    void Report(std::size_t index, const std::string& reason) const {
        ReportDataFault(path, static_cast<int>(index) + 1, reason);
    }

    // Both are references, so the lines and the path must outlive the reader.
    const std::vector<std::string>& lines;
    const std::string& path;
};

}  // namespace

MissionLists ParseMissionData(std::istream& in, const std::string& path) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Section names are compared with the whole line, so a carriage return left at its end
        // would hide the section.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    const SectionReader reader(lines, path);
    MissionLists lists;
    std::size_t from = 0;
    for (std::size_t type = 0; type < lists.size(); ++type) {
        // The search resumes after the last name found. A missing section leaves the start where
        // it was, so the next ones can still be found.
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (lines[i] != SectionNames[type]) continue;
            lists[type] = reader.Read(SectionNames[type], i + 1);
            from = i + 1;
            break;
        }
    }
    return lists;
}
