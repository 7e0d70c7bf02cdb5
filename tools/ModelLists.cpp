/*
 * Reads four named lists of model names from one text file into a ModelLists. Load opens the file
 * once and calls ReadList per section on the shared stream; kSections and the targets array are
 * paired by index, so their orders must match. A list that ends short is reported, and its rows
 * are kept.
 */
#include "tools/ModelLists.h"

#include "core/DataFault.h"
#include "core/GamePath.h"
#include "core/SectionReader.h"
#include "core/TextLine.h"
#include "world/LevelRow.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* kSections[] = {"GenericModels", "TerrainModels", "VehicleModels", "SoldierModels"};

// A list's rows end at an empty line or the next list's name, whatever its count says: a count
// beyond its rows must not take the next list's lines as model names.
bool IsRow(const std::string& line) {
    return !line.empty() && std::find(std::begin(kSections), std::end(kSections), line) == std::end(kSections);
}

void ReadList(std::ifstream& stream, const std::string& path, const std::string& section,
              std::vector<std::string>& entries) {
    // A list that ran to the end of the file leaves the stream's end flag set, which would make
    // the next section's reads fail.
    stream.clear();
    if (!FindLine(stream, section)) return;
    // Taken before the count is read, while the position still tells which line a fault should
    // name.
    const int countLine = LineOfStreamPosition(stream) + 1;
    int count = 0;
    const bool counted = ReadIntValue(stream, count) && count >= 0;
    if (!counted) {
        ReportDataFault(path, countLine,
                        section + ": the count line holds no whole number of rows; the rows up to the empty line "
                                  "are read");
    }
    std::string line;
    int found = 0;
    // Without a usable count only IsRow or the end of the file stops the loop. With a count of 5
    // and an empty line after 3 rows, found stays 3 and the shortfall is reported.
    for (; !counted || found < count; ++found) {
        if (!ReadTextLine(stream, line, 511) || !IsRow(line)) break;
        entries.push_back(LevelRow(line).Text());
    }
    if (counted && found < count) {
        ReportDataFault(path, countLine,
                        section + ": " + std::to_string(count) + " rows announced, " + std::to_string(found) +
                            " found");
    }
}

}  // namespace

ModelLists ModelLists::Load(const std::string& path) {
    ModelLists lists;
    std::ifstream stream;
    if (!OpenGameStream(stream, path)) return lists;
    std::vector<std::string>* targets[] = {&lists.generic, &lists.terrain, &lists.vehicles, &lists.soldiers};
    for (std::size_t i = 0; i < std::size(kSections); ++i) ReadList(stream, path, kSections[i], *targets[i]);
    return lists;
}
