/*
 * Picks and creates the per-user folder, adding a backslash before the name only where the
 * documents path lacks one.
 */
#include "app/UserFolder.h"

#include "core/MakeDirectory.h"

std::string GetUserFolder(const std::string& name) {
    std::string folder;
    if (FindDocumentsFolder(folder)) {
        if (!folder.empty() && folder.back() != '\\') folder += '\\';
        folder += name;
    } else {
        folder = "userdata\\";
    }
    MakeDirectory(folder);
    return folder;
}
