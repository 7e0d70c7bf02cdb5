#pragma once

#include <string>

// The number of '\n' characters in the text.
int CountNewlines(const std::string& text);

namespace ShaderLog {

// Moves the line numbers of a compiler log by delta, so that they count from the shader file's own
// first line rather than from the prefix put before it. Lines beginning with "(" carry the number
// in their first word ("(12) : error"), others in their second ("ERROR: 0:12: ..."). Every line of
// the result ends with '\n'; empty lines are dropped.
std::string ShiftLineNumbers(const std::string& log, int delta);

}  // namespace ShaderLog
