#include "core/TextLine.h"

bool ReadTextLine(std::istream& in, std::string& line, std::size_t maxChars) {
    line.clear();
    const std::istream::sentry ready(in, true);
    if (!ready) {
        return false;
    }
    std::streambuf* buffer = in.rdbuf();
    bool extracted = false;
    for (;;) {
        const int c = buffer->sgetc();
        if (c == std::char_traits<char>::eof()) {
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
