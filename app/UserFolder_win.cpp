/*
 * Asks the Windows shell for the documents folder; on failure the caller's string stays as it was.
 */
#include "app/UserFolder.h"

#include <windows.h>
#include <shlobj.h>

bool FindDocumentsFolder(std::string& folder) {
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
        return false;
    folder = path;
    return true;
}
