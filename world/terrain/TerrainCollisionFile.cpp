/*
 * Writes the collision grid as text and reads it back. WriteStream makes the text and Write puts
 * it in the file; Load opens that file and Read parses it value by value, then lets CheckSound
 * decide whether the grid may stay. Values are found by position alone, so a change to WriteStream
 * or WriteCell needs the same change in Read or ReadCell. KeepAsWritten gives a freshly built grid
 * the numbers a later reading would give.
 */
#include "world/terrain/TerrainCollision.h"

#include "core/CacheNumber.h"
#include "core/FileUtil.h"
#include "core/GamePath.h"
#include "world/terrain/LandLimit.h"
#include "world/terrain/TerrainCachePaths.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>

namespace {

// Counts read from a file are bounded: a land has fewer than 65536 points and its triangles'
// indices, normals and cell pairs stay far below these.
constexpr int64_t kMaxValues = int64_t{1} << 24;
constexpr int64_t kMaxCells = int64_t{1} << 22;
// The build makes cells of at most this side and offsets below the side; larger ones would carry
// cell corners past what 32 bits hold.
constexpr int32_t kMaxCellSide = 1000000;

void WriteVectors(std::ostream& stream, const std::vector<Vec3>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        stream << CacheNumber(values[i].x) << ' ' << CacheNumber(values[i].y) << ' ' << CacheNumber(values[i].z);
        if (i + 1 < values.size()) {
            stream << ' ';
        }
    }
    stream << '\n';
}

// Skips the key word, then reads a count within the bound.
bool ReadCount(std::istream& stream, int64_t bound, int64_t& count) {
    // The key is skipped without being compared, so it must stay a single word: "//Land_Indicies:
    // 36" is taken as one word and the count 36. A failed extraction ends the expression before
    // count, which may still be unset, is tested.
    std::string key;
    return static_cast<bool>(stream >> key >> count) && count >= 0 && count <= bound;
}

// Appends to out without reserving count places, so a count larger than the data fails at the
// first missing value and costs no memory for the rest.
template <typename T>
bool ReadValues(std::istream& stream, int64_t count, std::vector<T>& out) {
    for (int64_t i = 0; i < count; ++i) {
        T value;
        if (!(stream >> value)) {
            return false;
        }
        out.push_back(value);
    }
    return true;
}

bool ReadVectors(std::istream& stream, std::vector<Vec3>& out) {
    int64_t count;
    if (!ReadCount(stream, kMaxValues, count)) {
        return false;
    }
    for (int64_t i = 0; i < count; ++i) {
        Vec3 v;
        if (!(stream >> v.x >> v.y >> v.z)) {
            return false;
        }
        out.push_back(v);
    }
    return true;
}

}  // namespace

void TerrainCollision::Write(const std::string& name, const std::string& text) {
    const std::string path = TerrainCollisionPath(name);
    CreateDirectories(path);
    // Binary mode keeps each '\n' a single byte on Windows, and truncation drops what a longer
    // earlier file held.
    std::ofstream stream(ToNativePath(path), std::ios::binary | std::ios::trunc);
    if (stream) {
        stream << text;
    }
}

void TerrainCollision::WriteStream(std::ostream& stream) const {
    // Read sets the same locale. Another one could bring decimal commas or digit grouping into the
    // numbers.
    stream.imbue(std::locale::classic());
    stream << "//Dimensions_of_Quads\n" << CacheNumber(cellWidth) << ' ' << CacheNumber(cellHeight) << "\n\n";
    stream << "//Start_of_Quads\n" << CacheNumber(offsetX) << ' ' << CacheNumber(offsetY) << "\n\n";
    stream << "//Land_Indicies: " << CacheNumber(land.indices.size()) << '\n';
    for (std::size_t i = 0; i < land.indices.size(); ++i) {
        stream << CacheNumber(land.indices[i]) << (i + 1 < land.indices.size() ? " " : "");
    }
    stream << '\n';
    stream << "//Land_Verticies: " << CacheNumber(land.vertices.size()) << '\n';
    WriteVectors(stream, land.vertices);
    stream << "//Land_Normals: " << CacheNumber(land.normals.size()) << '\n';
    WriteVectors(stream, land.normals);
    stream << "\n//Number_of_Quads: " << CacheNumber(cells.size()) << '\n';
    for (const auto& [key, list] : cells) {
        WriteCell(stream, key, list);
    }
}

// An empty cell still gets its corner and a count of 0, so it exists after reading as it did
// before. A cell at (10, 20) with triangles 0 and 2 gives "10 20", the count 2 and the pairs "0 0
// 6 2", since an entry is three times its triangle.
void TerrainCollision::WriteCell(std::ostream& stream, CellKey key, const CellList& list) const {
    stream << "//Quad_Indicies\n" << CacheNumber(key.x) << ' ' << CacheNumber(key.y) << '\n';
    stream << "//Quad_Triangles: " << CacheNumber(list.size()) << '\n';
    if (list.empty()) {
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        stream << CacheNumber(list[i].entry) << ' ' << CacheNumber(list[i].triangle)
               << (i + 1 < list.size() ? " " : "");
    }
    stream << '\n';
}

// Works on copies of the points and normals, so that a number or a size the reader would refuse
// leaves the land with its built values. Each float is turned into its text form and read back in
// place.
void TerrainCollision::KeepAsWritten() {
    const auto asWritten = [](std::vector<Vec3>& values) {
        for (Vec3& v : values) {
            for (float* number : {&v.x, &v.y, &v.z}) {
                // A reading refuses what is no finite number.
                if (!std::isfinite(*number) || !CacheNumber(*number).Read(*number)) return false;
            }
        }
        return true;
    };
    // The same bounds as in Read: a grid too large to be read back is not changed.
    const auto listed = [](const auto& list) { return static_cast<int64_t>(list.size()) <= kMaxValues; };
    std::vector<Vec3> vertices = land.vertices, normals = land.normals;
    if (!listed(land.indices) || !listed(vertices) || !listed(normals) ||
        static_cast<int64_t>(cells.size()) > kMaxCells || !asWritten(vertices) || !asWritten(normals) ||
        !std::all_of(cells.begin(), cells.end(), [&](const auto& cell) { return listed(cell.second); })) {
        return;
    }
    // CheckSound looks at the members, so the rounded values have to be in place for it. The
    // locals then hold the built values, and swapping again restores them.
    land.vertices.swap(vertices);
    land.normals.swap(normals);
    if (!CheckSound()) {
        land.vertices.swap(vertices);
        land.normals.swap(normals);
    }
}

bool TerrainCollision::Load(const std::string& name) {
    std::ifstream stream;
    if (!OpenGameStream(stream, TerrainCollisionPath(name))) {
        return false;
    }
    return Read(stream);
}

bool TerrainCollision::Read(std::istream& stream) {
    stream.imbue(std::locale::classic());
    std::string key;
    int64_t indexCount = 0, cellCount = 0;
    // The chain follows the file's order and stops at the first failure, so a later list is not
    // read from the wrong place.
    const bool read = (stream >> key >> cellWidth >> cellHeight >> key >> offsetX >> offsetY) &&
                      ReadCount(stream, kMaxValues, indexCount) && ReadValues(stream, indexCount, land.indices) &&
                      ReadVectors(stream, land.vertices) && ReadVectors(stream, land.normals) &&
                      ReadCount(stream, kMaxCells, cellCount);
    bool sound = read;
    for (int64_t i = 0; sound && i < cellCount; ++i) {
        sound = ReadCell(stream);
    }
    // The members were filled while reading, so a failure at any point has to empty them. Clear
    // also sets the cell sizes to 0, on which KeyAt and GatherCells return early instead of
    // dividing by them.
    if (!sound || !CheckSound()) {
        Clear();
        return false;
    }
    return true;
}

bool TerrainCollision::ReadCell(std::istream& stream) {
    std::string key;
    CellKey at;
    int64_t count;
    if (!(stream >> key >> at.x >> at.y) || !ReadCount(stream, kMaxValues, count)) {
        return false;
    }
    // A corner listed twice keeps only its last list. The pairs are taken as they come; CellSound
    // tests them once the whole grid is read.
    CellList& list = cells[at];
    list.clear();
    for (int64_t i = 0; i < count; ++i) {
        CellEntry pair;
        if (!(stream >> pair.entry >> pair.triangle)) {
            return false;
        }
        list.push_back(pair);
    }
    return true;
}

// Every index names a point within the land limit, every triangle has a normal, the cells have a
// size and list what the build lists: what the queries rely on, and what bounds their work.
bool TerrainCollision::CheckSound() const {
    // Offsets lie in [0, side), as the remainders AssignCells takes do. Spare normals are accepted
    // but missing ones are not: 36 indices need at least 12 normals.
    if (cellWidth <= 0 || cellHeight <= 0 || cellWidth > kMaxCellSide || cellHeight > kMaxCellSide || offsetX < 0 ||
        offsetX >= cellWidth || offsetY < 0 || offsetY >= cellHeight || land.indices.size() % 3 != 0 ||
        land.normals.size() < land.indices.size() / 3) {
        return false;
    }
    for (int32_t index : land.indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= land.vertices.size()) {
            return false;
        }
    }
    // A ground beyond any land would put what stands on it there; a normal that is no number, its
    // motion nowhere.
    const auto finite = [](Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (!std::all_of(land.vertices.begin(), land.vertices.end(), [](Vec3 v) { return WithinLandLimit(v); }) ||
        !std::all_of(land.normals.begin(), land.normals.end(), finite)) {
        return false;
    }
    // The cells come last because CellSound follows the indices to the triangles' corners, which
    // is only possible once each index is known to name a point.
    for (const auto& [key, list] : cells) {
        if (!CellSound(key, list)) {
            return false;
        }
    }
    return true;
}
