// A text data file read by sections: the input's first line names the section, the rest is the
// file. The section is found, its count read and that many records read; then a second search
// runs on the same stream, as a reader of several sections does. The one-pass index of the same
// names must put the stream where each search does, on the same line.
#include "core/GamePath.h"
#include "core/SectionReader.h"
#include "core/TextLine.h"
#include "fuzz/FuzzFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    if (end == std::string::npos) return 0;
    const std::string section = input.substr(0, end);
    const std::string path = FuzzFiles::Write("data.txt", data + end + 1, size - end - 1);

    std::ifstream stream;
    if (!OpenGameStream(stream, path)) return 0;
    const SectionIndex index(stream, {section, "Count"});
    for (const std::string& name : {section, std::string("Count")}) {
        int indexedLine = 0;
        const bool indexed = index.Seek(stream, name, indexedLine);
        const std::streamoff indexedAt = indexed ? static_cast<std::streamoff>(stream.tellg()) : -1;
        const bool searched = FindLine(stream, name);
        if (indexed != searched) std::abort();
        if (!searched) continue;
        if (indexedAt != static_cast<std::streamoff>(stream.tellg()) || indexedLine != LineOfStreamPosition(stream))
            std::abort();
        int count = 0;
        ReadIntValue(stream, count);
        std::string record;
        for (int i = 0; i < count && ReadTextLine(stream, record, 499); ++i) {}
    }
    return 0;
}
