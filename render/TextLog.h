#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "render/Text.h"

// A scrolling box of text lines, the newest at the bottom (the debug console's output). Lines
// wrap at the box's width; the box keeps at most maxLines of them.
class TextLog {
public:
    TextLog(float x, float y, float width, float height, int32_t maxLines, float fontSize, const std::string& face,
            bool fixedWidth, float fixedAdvance);

    // A copy of the line in the log's style, measured; the oldest line goes beyond maxLines.
    void AddLine(const Text& line);
    // 0 shows the oldest lines, 1 the newest at the bottom; clamped to 0..1.
    void SetScroll(float scroll);
    float GetScroll() const { return scroll; }
    // A 2D projection over the box, then the visible lines.
    void Draw();

    size_t LineCount() const { return lines.size(); }
    const Text& Line(size_t index) const { return lines[index].text; }  // 0 = the oldest
    int32_t FirstVisible() const { return firstVisible; }
    int32_t LastVisible() const { return lastVisible; }

private:
    struct Entry {
        Text text;
        float height;
    };
    void UpdateVisibleRange();

    std::deque<Entry> lines;
    int32_t maxLines;
    float x, y, height, width;
    float fontSize;
    std::string face;
    bool fixedWidth;
    float fixedAdvance;
    float scroll = 1.0f;
    int32_t firstVisible = 0;
    int32_t lastVisible = 0;
};

struct VisibleRange {
    int32_t first;  // the oldest line overlapping the box, 0 when none does
    int32_t last;   // the newest, 0 when none does
};
// Places lines of the given heights (oldest first) in a box from top to top + boxHeight scrolled
// by scroll; writes each line's top.
VisibleRange PlaceLogLines(const std::vector<float>& heights, float top, float boxHeight, float scroll,
                           std::vector<float>& lineTops);
