/*
 * Reads text line by line and evens out line ends, working on the stream buffer directly so that
 * the stream's state is set by the rules here.
 */
#include "core/TextLine.h"

bool ReadTextLine(std::istream& in, std::string& line, std::size_t maxChars) {
    line.clear();
    // The true keeps leading blanks, which the sentry would otherwise skip.
    const std::istream::sentry ready(in, true);
    if (!ready) {
        return false;
    }
    std::streambuf* buffer = in.rdbuf();
    bool extracted = false;
    for (;;) {
        // Only looks at the character: one that no longer fits stays in the stream for the next
        // read.
        const int c = buffer->sgetc();
        if (c == std::char_traits<char>::eof()) {
            // A last line without a line end still succeeds; only an end with nothing read fails.
            in.setstate(extracted ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            break;
        }
        if (c == '\n') {
            buffer->sbumpc();
            break;
        }
        if (c != '\r') {
            if (line.size() >= maxChars) {
                in.setstate(std::ios::failbit);
                break;
            }
            line.push_back(static_cast<char>(c));
        }
        buffer->sbumpc();
        extracted = true;
    }
    return !in.fail();
}

std::string WithLineFeeds(const std::string& text) {
    constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";
    const std::size_t start = text.compare(0, 3, ByteOrderMark) == 0 ? 3 : 0;
    std::string lines;
    lines.reserve(text.size() - start);
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines += text[i];
        } else if (i + 1 == text.size() || text[i + 1] != '\n') {
            lines += '\n';
        }
    }
    return lines;
}
