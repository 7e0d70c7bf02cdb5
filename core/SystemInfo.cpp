/*
 * Sorts a version pair into the class numbers; the platform flag matters only for 4.0, which two
 * systems share.
 */
#include "core/SystemInfo.h"

int ClassifyOsVersion(unsigned major, unsigned minor, bool isWindows9x) {
    if (major <= 3) {
        return 1;
    }
    if (major == 4) {
        if (minor == 0) {
            return isWindows9x ? 3 : 2;
        }
        if (minor >= 10 && minor <= 89) {
            return 4;
        }
        return minor == 90 ? 5 : 0;
    }
    if (major == 5 && minor <= 2) {
        // 5.1 gives 6 + 1 = 7.
        return 6 + static_cast<int>(minor);
    }
    return 9;
}
