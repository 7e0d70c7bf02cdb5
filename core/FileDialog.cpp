/*
 * Turns the open and save calls into a FileDialogRequest and hands it to Show.
 */
#include "core/FileDialog.h"

#include "core/FileDialogFlags.h"

std::string FileDialog::Open(void* owner, const std::string& pattern, const std::string& description,
                             const std::string& title) {
    // Filled in the order of the struct's fields, where description precedes pattern, the reverse
    // of the parameters; swapped strings would still compile.
    return Show({owner, title, description, pattern, FileDialogFlags::Open, false});
}

std::string FileDialog::Save(void* owner, const std::string& pattern, const std::string& description,
                             const std::string& title) {
    return Show({owner, title, description, pattern, FileDialogFlags::Save, true});
}
