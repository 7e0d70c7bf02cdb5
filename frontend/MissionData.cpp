#include "frontend/MissionData.h"

#include <cstdlib>
#include <sstream>

namespace {

constexpr const char* SectionNames[] = {"Objective", "Slayer", "Flag"};
constexpr std::size_t MaxRowLength = 511;
constexpr int MaxRows = 10000;  // a count beyond any real table is a damaged file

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

int RowCount(const std::string& line) {
    const std::size_t keyEnd = line.find_first_of(" \t");
    if (keyEnd == std::string::npos) return 0;
    const int count = std::atoi(line.c_str() + keyEnd + 1);
    return count < 0 ? 0 : (count > MaxRows ? MaxRows : count);
}

std::vector<MissionRow> ReadSection(const std::vector<std::string>& lines, std::size_t start) {
    std::vector<MissionRow> rows;
    const int count = start < lines.size() ? RowCount(lines[start]) : 0;
    for (int r = 0; r < count; ++r) {
        const std::size_t at = start + 2 + static_cast<std::size_t>(r);
        if (at >= lines.size()) break;
        const std::vector<std::string> tokens = SplitRow(lines[at].substr(0, MaxRowLength));
        if (tokens.size() < 4) continue;
        rows.push_back({tokens[0], tokens[1], tokens[2], static_cast<float>(std::atof(tokens[3].c_str()))});
    }
    return rows;
}

}  // namespace

MissionLists ParseMissionData(std::istream& in) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    MissionLists lists;
    std::size_t from = 0;
    for (std::size_t type = 0; type < lists.size(); ++type) {
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (lines[i] != SectionNames[type]) continue;
            lists[type] = ReadSection(lines, i + 1);
            from = i + 1;
            break;
        }
    }
    return lists;
}
