#pragma once

#include <cstdint>

// What the processor identification instruction reports; the worker threads choose their sleeps
// by logicalProcessors.
struct CpuInfo {
    char vendor[13];  // "Unknown" without a vendor leaf, "unknown" without the instruction
    bool mmx;
    bool sse;                    // only tested when MMX is present
    bool sse2;                   // only tested when SSE is present
    uint32_t logicalProcessors;  // per package, at least 1
};

// The registers of one identification leaf.
struct CpuidLeaf {
    uint32_t eax, ebx, ecx, edx;
};

// Builds the record from the raw leaves; leaf1 is read only when leaf0 reports it.
CpuInfo DecodeCpuInfo(bool hasIdentification, const CpuidLeaf& leaf0, const CpuidLeaf& leaf1);

// Fills info; returns whether the processor has the identification instruction. The first call
// measures, later calls copy the cached answer; safe from several threads.
bool GetCpuInfo(CpuInfo& info);
