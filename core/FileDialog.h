#pragma once

#include <string>

// What one of the system's file dialogs is asked to show.
struct FileDialogRequest {
    void* owner = nullptr;  // the window the dialog stays in front of (an HWND), null for none
    std::string title;
    std::string description;  // the filter's text, such as ".txt"
    std::string pattern;      // the filter's pattern, such as "*.txt"
    unsigned long flags = 0;  // FileDialogFlags
    bool save = false;        // the save dialog, else the open dialog
};

// The system's open and save dialogs for one file, over the owner window. The chosen path, or ""
// when cancelled.
class FileDialog {
public:
    static std::string Open(void* owner, const std::string& pattern, const std::string& description,
                            const std::string& title);
    static std::string Save(void* owner, const std::string& pattern, const std::string& description,
                            const std::string& title);

private:
    // The platform's part: shows the dialog the request describes.
    static std::string Show(const FileDialogRequest& request);
};
