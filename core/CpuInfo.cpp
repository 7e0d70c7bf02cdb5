#include "core/CpuInfo.h"

#include <cpuid.h>
#include <cstring>

CpuInfo DecodeCpuInfo(bool hasIdentification, const CpuidLeaf& leaf0, const CpuidLeaf& leaf1) {
    CpuInfo info{};
    if (!hasIdentification) {
        std::strcpy(info.vendor, "unknown");
        info.logicalProcessors = 1;
        return info;
    }
    // The vendor text is spread over EBX, EDX, ECX, in this order.
    std::memcpy(info.vendor + 0, &leaf0.ebx, 4);
    std::memcpy(info.vendor + 4, &leaf0.edx, 4);
    std::memcpy(info.vendor + 8, &leaf0.ecx, 4);
    info.vendor[12] = '\0';
    if (info.vendor[0] == '\0') std::strcpy(info.vendor, "Unknown");
    if (leaf0.eax >= 1) {
        info.logicalProcessors = (leaf1.ebx >> 16) & 0xFF;
        info.mmx = (leaf1.edx >> 23) & 1;
        info.sse = info.mmx && ((leaf1.edx >> 25) & 1);
        info.sse2 = info.sse && ((leaf1.edx >> 26) & 1);
    }
    if (info.logicalProcessors == 0) info.logicalProcessors = 1;
    return info;
}

namespace {

struct CpuAnswer {
    bool hasIdentification;
    CpuInfo info;
};

CpuAnswer MeasureCpu() {
    // Every x86-64 processor has the identification instruction; the flags-register test for
    // it only matters to 32-bit processors, which the game is not built for.
    CpuidLeaf leaf0{}, leaf1{};
    __cpuid(0, leaf0.eax, leaf0.ebx, leaf0.ecx, leaf0.edx);
    if (leaf0.eax >= 1) __cpuid(1, leaf1.eax, leaf1.ebx, leaf1.ecx, leaf1.edx);
    return {true, DecodeCpuInfo(true, leaf0, leaf1)};
}

}  // namespace

bool GetCpuInfo(CpuInfo& info) {
    static const CpuAnswer cached = MeasureCpu();
    info = cached.info;
    return cached.hasIdentification;
}
