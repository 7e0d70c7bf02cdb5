#pragma once

#include <cstdint>
#include <string>

// The start-up capability decisions of the Direct3D 9 device, as pure functions over what the
// adapter reports, so that the choices are the same wherever they are made.
namespace DeviceCaps {

// Appended, alone, when no Direct3D 9 runtime can be created.
extern const char* const PlatformMissingWarning;
// Appended once when the adapter's driver is older than the versions known to work.
extern const char* const OldDriverWarning;
extern const char* const NoPixelShadersWarning;
extern const char* const NoVolumeTexturesWarning;

// The driver version is compared as the pair (high, low), high part first. Only the vendors
// 0x1002 (below 6.14.10.6599) and 0x10DE (below 6.14.10.7777) are ever outdated.
bool IsDriverOutdated(uint32_t vendorId, uint32_t versionHigh, uint32_t versionLow);

// Vertex processing by vertex shader major version: none is software, 1 and 2 are mixed, 3 and
// above hardware.
uint32_t VertexProcessingFor(uint32_t vertexShaderMajor);

// What the capability check reads of the hardware device's capabilities.
struct ShaderCaps {
    uint32_t pixelShaderMajor;
    uint32_t vertexShaderMajor;
    bool volumeMaps;
    uint32_t declarationTypes;  // 0 when no extended vertex declaration types are supported
};

struct ShaderCapsVerdict {
    uint32_t vertexProcessing;
    bool pixelShadersAvailable;
    bool volumeTexturesAvailable;
};

// Judges the capabilities and appends the warnings for missing pixel shaders and volume maps.
// Without extended declaration types the device falls back to software vertex processing.
ShaderCapsVerdict JudgeShaderCaps(const ShaderCaps& caps, std::string& warnings);

}  // namespace DeviceCaps
