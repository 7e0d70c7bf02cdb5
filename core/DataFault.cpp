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

}  // namespace

void ReportDataFault(const std::string& file, int line, const std::string& reason) {
    const std::string text =
        line > 0 ? file + ":" + std::to_string(line) + ": " + reason + "\n" : file + ": " + reason + "\n";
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
