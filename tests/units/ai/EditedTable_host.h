#pragma once

#include "tests/units/ai/BattleGame_host.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace battle_game {

// Writes the game's stats table of that name, with the column of every row (or of the row of that
// number, from 0) set to value, as "edited-" followed by the name in the working folder.
inline void WriteEditedTable(const std::string& table, const std::string& column, const std::string& value,
                             int onlyRow = -1) {
    std::ifstream in(SourceData + "stats/" + table);
    std::ostringstream out;
    std::string line;
    std::size_t index = 0;
    for (int number = 0; std::getline(in, line); ++number) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        if (number == 1)
            index = static_cast<std::size_t>(std::find(cells.begin(), cells.end(), column) - cells.begin());
        if (number >= 2 && index < cells.size() && (onlyRow < 0 || number - 2 == onlyRow)) cells[index] = value;
        for (std::size_t i = 0; i < cells.size(); ++i) out << (i ? "\t" : "") << cells[i];
        out << "\n";
    }
    std::ofstream("edited-" + table) << out.str();
}

// Where the table of that name is loaded from: the edited one for the edited table, else the game's.
inline std::string TablePath(const std::string& name, const std::string& edited) {
    return name == edited ? "edited-" + name : SourceData + "stats/" + name;
}

}  // namespace battle_game
