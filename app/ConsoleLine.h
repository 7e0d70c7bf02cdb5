#pragma once

#include <string>

// The colours of the console's log lines.
enum class ConsoleColour {
    Plain,  // the text's default colour
    Error,  // alpha 255, red 255, green 127, blue 127
    Echo,   // an entered line: alpha 255, red 76, green 76, blue 204
};

struct ConsoleLine {
    std::string text;
    ConsoleColour colour;
};
