/*
 * Passes the quoted native path to Notepad and blocks until the command returns.
 */
#include "tools/ShowTextFile.h"

#include "core/GamePath.h"

#include <cstdlib>

void ShowTextFile(const std::string& gamePath) {
    const std::string command = "notepad \"" + ToNativePath(gamePath) + "\"";
    std::system(command.c_str());
}
