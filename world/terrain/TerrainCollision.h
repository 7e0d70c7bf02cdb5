#pragma once

#include "core/IndexedTriangles.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// A triangle of the land listed in a cell: entry is the position of its first index in the land's
// index array, triangle its number (entry / 3).
struct CellEntry {
    int32_t entry;
    int32_t triangle;
};
using CellList = std::vector<CellEntry>;

// The lower corner of a cell.
struct CellKey {
    int32_t x;
    int32_t y;
    bool operator<(const CellKey& other) const { return x != other.x ? x < other.x : y < other.y; }
};

// The terrain's collision triangles and a grid of rectangular cells in the ground plane, each
// listing the triangles that overlap it, so that ground queries test only a few triangles. Cached
// in a text file under gen\terrain\collision.
class TerrainCollision {
public:
    TerrainCollision() = default;
    ~TerrainCollision() { Clear(); }
    TerrainCollision(const TerrainCollision&) = delete;
    TerrainCollision& operator=(const TerrainCollision&) = delete;

    // From the terrain's welded collision mesh; the bounds are the terrain's extent. False, with the
    // grid unchanged, when no triangle is usable. Writes the cache file (silently when it cannot).
    bool Build(const std::vector<Vec3>& points, const std::vector<uint16_t>& indices, const std::string& name,
               float minX, float minY, float maxX, float maxY);
    // Adds the cache file's grid to what the grid holds. False when the file cannot be opened or does
    // not hold a sound grid (the grid is then cleared).
    bool Load(const std::string& name);
    bool Read(std::istream& stream);
    void Clear();

    const CellList* FindCell(CellKey key) const;
    // The cell of the point: the cell's lower corner at or below it in both axes.
    CellKey KeyAt(float x, float y) const;
    // The lists of the cells within radius of the point (null for a cell that does not exist): the
    // point's cell and those of the ring around it that the radius reaches, nine at most.
    void GatherCells(float x, float y, float radius, std::vector<const CellList*>& out) const;
    // The pairs of the gathered cells, each entry once.
    void TrianglesNear(float x, float y, float radius, CellList& out) const;

    // Makes the cells over the integer bounds and fills them with the overlapping land triangles.
    void AssignCells(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // Every land triangle that overlaps the cell at (x, y), in index order: the plain walk that
    // AssignCells matches through bins.
    void FillCell(CellList& list, int32_t x, int32_t y) const;
    // The cache file of the name with the text WriteStream made (silently nothing when it cannot).
    static void Write(const std::string& name, const std::string& text);
    void WriteStream(std::ostream& stream) const;
    void WriteCell(std::ostream& stream, CellKey key, const CellList& list) const;
    bool ReadCell(std::istream& stream);
    // Debug view of the triangles near a point.
    void DrawNear(float x, float y, float radius) const;

    IndexedTriangles land;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    std::map<CellKey, CellList> cells;

private:
    bool CheckSound() const;
    // The land's numbers as reading the text WriteStream made gives them back, when that reading
    // takes the grid (the cells and indices are whole numbers, which come back as they were).
    void KeepAsWritten();
    // Each pair names a whole triangle that touches the cell, in increasing order, as the build
    // lists them: a list of anything else would only cost the queries.
    bool CellSound(CellKey key, const CellList& list) const;
};
