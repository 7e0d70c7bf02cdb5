#pragma once

#include <cstddef>
#include <istream>
#include <string>

// Reads one line like istream::getline with a buffer of maxChars + 1 characters, but drops every
// '\r' so that Windows line ends read the same on both builds. A line longer than maxChars puts
// the stream into its failed state and line holds its first maxChars characters. Returns false
// when the stream has failed (also at the end of the file when nothing was read).
bool ReadTextLine(std::istream& in, std::string& line, std::size_t maxChars = std::string::npos);

// The text with a leading UTF-8 byte-order mark dropped and every line end ("\r\n", a lone '\r' or
// '\n') made '\n': files saved with old Macintosh line ends keep their lines.
std::string WithLineFeeds(const std::string& text);
