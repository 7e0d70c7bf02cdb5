/*
 * Clamps one table value to a range at the point of use and reports a value outside it as a data
 * fault.
 */
#include "units/StatsValueInUse.h"

#include "core/DataFault.h"

#include <locale>
#include <sstream>

namespace {

float Held(float value, float bound, const char* beyond, const std::string& rowName, const char* what) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << rowName << "'s " << value << " is " << beyond << " " << bound << " and is taken as " << bound;
    ReportDataFault(what, 0, text.str());
    return bound;
}

}  // namespace

float HeldInUse(float value, float least, float most, const std::string& rowName, const char* what) {
    if (value > most) return Held(value, most, "more than", rowName, what);
    // The negated comparison also catches NaN, which fails every ordered comparison and so comes
    // back as least.
    if (!(value >= least)) return Held(value, least, "less than", rowName, what);
    return value;
}
