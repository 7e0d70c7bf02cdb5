#pragma once

#include <string>

// Walks a line token by token, each call with its own delimiter set: runs of delimiters before a
// token are skipped and the delimiter that ends it is consumed, as the C library's strtok does.
class TokenCursor {
public:
    explicit TokenCursor(std::string text) : line(std::move(text)) {}

    // False, with token empty, when only delimiters remain.
    bool Next(const char* delimiters, std::string& token) {
        const std::size_t start = line.find_first_not_of(delimiters, position);
        if (start == std::string::npos) {
            position = line.size();
            token.clear();
            return false;
        }
        const std::size_t end = line.find_first_of(delimiters, start);
        token = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        position = end == std::string::npos ? line.size() : end + 1;
        return true;
    }

private:
    std::string line;
    std::size_t position = 0;
};
