#pragma once

#include <string>

// The system's open and save dialogs for one file: pattern such as "*.txt", its description and the
// dialog title. The chosen path, or "" when cancelled.
class FileDialog {
public:
    static std::string Open(const std::string& pattern, const std::string& description, const std::string& title);
    static std::string Save(const std::string& pattern, const std::string& description, const std::string& title);
};
