/*
 * Decides from reported adapter data whether a driver is outdated, how vertices are processed and
 * which features are available. JudgeShaderCaps combines the decisions on shaders and volume maps
 * and appends its warnings to the caller's text, while IsDriverOutdated stands apart and only
 * answers yes or no.
 */
#include "render/DeviceCaps.h"

#include "render/Setup.h"

namespace DeviceCaps {

const char* const PlatformMissingWarning =
    "DirectX9.0c or greater is required to run this program.\n"
    "Older versions of DirectX (including DirectX9.0b) will not work.\n"
    "Please visit http://www.microsoft.com/directx to download the latest version.\n\n";
const char* const OldDriverWarning = "It has been detected that you may be using an older driver for your video card.\n"
                                     "Please update it, lest things potentially not work right.\n";
const char* const NoPixelShadersWarning =
    "Graphics Card does NOT support pixel shaders.\n Most of the graphics will be greatly diminished "
    "on this computer\n\n";
const char* const NoVolumeTexturesWarning = "Your graphics card does NOT support 3D textures.  Land will look bad...\n";

namespace {

constexpr uint32_t VendorAti = 0x1002;
constexpr uint32_t VendorNvidia = 0x10DE;

// Each half packs two 16-bit parts: 0x0006000E is 6.14, and 0x000A19C7 is 10.6599.
struct DriverVersion {
    uint32_t high, low;
};
constexpr DriverVersion AtiMinimum{0x0006000E, 0x000A19C7};     // 6.14.10.6599
constexpr DriverVersion NvidiaMinimum{0x0006000E, 0x000A1E61};  // 6.14.10.7777

bool IsBelow(uint32_t high, uint32_t low, DriverVersion minimum) {
    return high < minimum.high || (high == minimum.high && low < minimum.low);
}

}  // namespace

bool IsDriverOutdated(uint32_t vendorId, uint32_t versionHigh, uint32_t versionLow) {
    if (vendorId == VendorAti) return IsBelow(versionHigh, versionLow, AtiMinimum);
    if (vendorId == VendorNvidia) return IsBelow(versionHigh, versionLow, NvidiaMinimum);
    return false;
}

uint32_t VertexProcessingFor(uint32_t vertexShaderMajor) {
    if (vertexShaderMajor == 0) return VertexProcessing::Software;
    if (vertexShaderMajor < 3) return VertexProcessing::Mixed;
    return VertexProcessing::Hardware;
}

ShaderCapsVerdict JudgeShaderCaps(const ShaderCaps& caps, std::string& warnings) {
    ShaderCapsVerdict verdict{};
    verdict.pixelShadersAvailable = caps.pixelShaderMajor != 0;
    if (!verdict.pixelShadersAvailable) warnings += NoPixelShadersWarning;
    verdict.vertexProcessing = VertexProcessingFor(caps.vertexShaderMajor);
    verdict.volumeTexturesAvailable = caps.volumeMaps;
    if (!verdict.volumeTexturesAvailable) warnings += NoVolumeTexturesWarning;
    // This must come after the choice by shader version, because it overrides it: shader major
    // version 3 first gives Hardware, then Software if no declaration types are reported.
    if (caps.declarationTypes == 0) verdict.vertexProcessing = VertexProcessing::Software;
    return verdict;
}

}  // namespace DeviceCaps
