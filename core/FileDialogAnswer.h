#pragma once

#include "core/FileDialog.h"

#include <string>

// Host build only: the path that the next file dialogs answer with ("" as if cancelled).
void SetFileDialogAnswer(const std::string& path);
// Host build only: what the last dialog was asked to show.
const FileDialogRequest& LastFileDialogRequest();
