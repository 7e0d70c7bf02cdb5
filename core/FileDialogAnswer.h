#pragma once

#include <string>

// Host build only: the path that the next file dialogs answer with ("" as if cancelled).
void SetFileDialogAnswer(const std::string& path);
