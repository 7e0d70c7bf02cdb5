#include "tools/ModelLists.h"

#include "core/GamePath.h"
#include "core/SectionReader.h"
#include "core/TextLine.h"
#include "world/LevelRow.h"

#include <fstream>

namespace {

void ReadList(std::ifstream& stream, const char* section, std::vector<std::string>& entries) {
    stream.clear();
    if (!FindLine(stream, section)) return;
    int count = 0;
    ReadIntValue(stream, count);
    std::string line;
    for (int i = 0; i < count && ReadTextLine(stream, line, 511); ++i) entries.push_back(LevelRow(line).Text());
}

}  // namespace

ModelLists ModelLists::Load(const std::string& path) {
    ModelLists lists;
    std::ifstream stream;
    if (!OpenGameStream(stream, path)) return lists;
    ReadList(stream, "GenericModels", lists.generic);
    ReadList(stream, "TerrainModels", lists.terrain);
    ReadList(stream, "VehicleModels", lists.vehicles);
    ReadList(stream, "SoldierModels", lists.soldiers);
    return lists;
}
