// The console's history file, read as the console reads it: the whole text file without its
// byte-order mark and carriage returns, split into lines.
#include "core/TextUtil.h"
#include "core/UserFile.h"
#include "fuzz/FuzzFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = FuzzFiles::Write("dpane.history", data, size);
    std::string text;
    if (UserFile::ReadText(path, text) != UserFile::ReadResult::Read) std::abort();
    std::vector<std::string> history;
    SplitString(text, history, "\n");
    for (const std::string& line : history)
        if (line.empty() || line.find_first_of("\n\r") != std::string::npos) std::abort();
    return 0;
}
