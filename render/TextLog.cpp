/*
 * Keeps styled copies of text lines with their measured heights and stacks them upwards from the
 * bottom of a box. Adding a line or changing the scroll places the lines again and stores the
 * range of visible indices, so drawing walks just that range. The arithmetic sits in
 * PlaceLogLines, which works on plain numbers and touches no log state.
 */
#include "render/TextLog.h"

#include <cmath>

#include "render/Graphics.h"

TextLog::TextLog(float left, float top, float boxWidth, float boxHeight, int32_t lineLimit, float size,
                 const std::string& fontFace, bool fixed, float advance)
    : maxLines(lineLimit),
      x(left),
      y(top),
      height(boxHeight),
      width(boxWidth),
      fontSize(size),
      face(fontFace),
      fixedWidth(fixed),
      fixedAdvance(advance) {}

void TextLog::AddLine(const Text& line) {
    Text copy(line);
    copy.SetFont(face);
    copy.SetSize(fontSize);
    copy.SetFixedWidth(fixedWidth, fixedAdvance);
    copy.SetWrapWidth(static_cast<float>(static_cast<int32_t>(width)));
    float left, top, right, bottom;
    // The style and wrap width must be set before this, since they decide the height. It is stored
    // with the line, so later scrolling needs no new measuring.
    copy.Measure(left, top, right, bottom);
    lines.push_back({copy, bottom - top});
    // One removal is enough because each call adds one line. The cast to a signed type keeps a
    // negative limit from turning into a huge unsigned one.
    if (static_cast<int64_t>(lines.size()) > maxLines) lines.pop_front();
    UpdateVisibleRange();
}

void TextLog::SetScroll(float value) {
    scroll = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    UpdateVisibleRange();
}

void TextLog::UpdateVisibleRange() {
    std::vector<float> heights;
    for (const Entry& entry : lines) heights.push_back(entry.height);
    std::vector<float> tops;
    const VisibleRange range = PlaceLogLines(heights, y, height, scroll, tops);
    for (size_t i = 0; i < lines.size(); ++i) lines[i].text.SetPosition(x, tops[i]);
    firstVisible = range.first;
    lastVisible = range.last;
}

void TextLog::Draw() {
    if (lines.empty()) return;
    Graphics::Begin2D(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(std::lround(width)),
                      static_cast<int32_t>(std::lround(height)));
    for (int32_t i = firstVisible; i <= lastVisible && i < static_cast<int32_t>(lines.size()); ++i)
        lines[i].text.Draw();
}

VisibleRange PlaceLogLines(const std::vector<float>& heights, float top, float boxHeight, float scroll,
                           std::vector<float>& lineTops) {
    float total = 0.0f;
    for (float h : heights) total += h;
    const float hidden = total - boxHeight > 0.0f ? total - boxHeight : 0.0f;
    float bottom = top + boxHeight + (1.0f - scroll) * hidden;
    lineTops.assign(heights.size(), 0.0f);
    VisibleRange range{-1, -1};
    for (auto i = static_cast<int32_t>(heights.size()) - 1; i >= 0; --i) {
        const float lineTop = bottom - heights[i];
        lineTops[i] = lineTop;
        // A line that only touches an edge does not count. The walk goes from newest to oldest, so
        // the first hit fixes last and each further hit moves first.
        if (bottom > top && lineTop < top + boxHeight) {
            if (range.last < 0) range.last = i;
            range.first = i;
        }
        bottom = lineTop;
    }
    if (range.last < 0) range = {0, 0};
    return range;
}
