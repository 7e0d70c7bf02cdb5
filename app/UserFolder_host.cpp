/*
 * Answers with the documents folder set beforehand; while that is empty, the lookup fails and
 * leaves the argument unchanged.
 */
#include "app/DocumentsFolderHost.h"
#include "app/UserFolder.h"

namespace {
std::string documentsFolder;
}

void SetHostDocumentsFolder(const std::string& folder) { documentsFolder = folder; }

bool FindDocumentsFolder(std::string& folder) {
    if (documentsFolder.empty()) return false;
    folder = documentsFolder;
    return true;
}
