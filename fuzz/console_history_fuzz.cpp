// The console's history file, read as the console reads it: the whole text file, split into lines.
#include "core/FileUtil.h"
#include "core/TextUtil.h"
#include "fuzz/FuzzFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = FuzzFiles::Write("dpane.history", data, size);
    std::vector<std::string> history;
    SplitString(ReadWholeFile(path, false), history, "\n");
    for (const std::string& line : history)
        if (line.empty() || line.find_first_of(std::string("\n\r\0", 3)) != std::string::npos) std::abort();
    return 0;
}
