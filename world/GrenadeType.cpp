#include "world/GrenadeType.h"

#include "core/GamePath.h"
#include "core/TextLine.h"
#include "core/TextUtil.h"

#include <cstdlib>
#include <fstream>

std::vector<GrenadeType> GrenadeTypes;

namespace {

constexpr std::size_t kLongestRow = 500;

// The column, or "" past the end of a short row.
const char* Column(const std::vector<std::string>& columns, std::size_t i) {
    return i < columns.size() ? columns[i].c_str() : "";
}

GrenadeType ParseRow(const std::string& line) {
    std::vector<std::string> columns;
    SplitString(line, columns, "\t");
    GrenadeType row;
    row.name = Column(columns, 0);
    row.icon = std::string("data\\ui\\") + Column(columns, 1);
    row.model = std::string("data\\models\\projectiles\\") + Column(columns, 2);
    row.startCount = std::atoi(Column(columns, 3));
    row.maxCount = std::atoi(Column(columns, 4));
    row.reserved = static_cast<float>(std::atof(Column(columns, 5)));
    row.explosionDamage = static_cast<float>(std::atof(Column(columns, 6)));
    row.throwSpeed = static_cast<float>(std::atof(Column(columns, 7)));
    row.fuseTime = static_cast<float>(std::atof(Column(columns, 8)));
    return row;
}

}  // namespace

bool LoadGrenadeStats(const std::string& path) {
    GrenadeTypes.clear();
    std::ifstream stream;
    if (!OpenGameStream(stream, path)) {
        return false;
    }
    std::string line;
    ReadTextLine(stream, line, kLongestRow);
    std::vector<std::string> tokens;
    SplitString(line, tokens, "\t");
    const int count = std::atoi(Column(tokens, 1));
    ReadTextLine(stream, line, kLongestRow);
    for (int i = 0; i < count && ReadTextLine(stream, line, kLongestRow); ++i) {
        GrenadeTypes.push_back(ParseRow(line));
    }
    return true;
}

const GrenadeType* GetGrenadeType(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= GrenadeTypes.size()) {
        return nullptr;
    }
    return &GrenadeTypes[static_cast<std::size_t>(index)];
}
