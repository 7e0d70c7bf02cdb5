#include "core/DataFault.h"

#include "core/CriticalSection.h"
#include "core/LogFile.h"
#include "core/ScopedLock.h"

#include <set>

namespace {

struct ReportedTexts {
    CriticalSection lock;
    std::set<std::string> texts;
};

ReportedTexts& Reported() {
    static ReportedTexts reported;
    return reported;
}

// A name or text taken from a file may hold any byte: a line break or a zero byte would end the log's
// line early or cut it short, so control characters (but the tab) are written as escapes.
std::string OneLine(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 && c != '\t') {
            static const char digits[] = "0123456789abcdef";
            out += {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void ReportDataFault(const std::string& file, int line, const std::string& reason) {
    const std::string place = line > 0 ? OneLine(file) + ":" + std::to_string(line) : OneLine(file);
    const std::string text = place + ": " + OneLine(reason) + "\n";
    {
        ReportedTexts& reported = Reported();
        ScopedLock hold(reported.lock);
        if (!reported.texts.insert(text).second) {
            return;
        }
    }
    ErrorLog.Write(text.c_str());
}

void ReportRefusedCache(const std::string& file, CacheRefusal why) {
    ReportDataFault(file, 0,
                    why == CacheRefusal::OtherVersion
                        ? "the cache was built for another version of its model; it is built again"
                        : "the cache is damaged; it is built again");
}

std::vector<std::string> ReportedDataFaults() {
    ReportedTexts& reported = Reported();
    ScopedLock hold(reported.lock);
    return {reported.texts.begin(), reported.texts.end()};
}
