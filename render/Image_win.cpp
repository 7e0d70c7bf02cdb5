/*
 * Loads picture files through GDI+ into the pixel and index planes of an Image. LoadFile widens
 * the name, opens the bitmap, has its size accepted, classes its format and then copies the planes
 * out under a lock. GDI+ must be running before a bitmap is made, so Startup comes before the
 * first load and Shutdown after the last; the two share one token, where zero means not started.
 */
#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <cstring>

#include "render/Image.h"

namespace {

ULONG_PTR gdiplusToken = 0;

// Formats are classed by whether they carry alpha, not by size: 32bppRGB has an unused fourth byte
// and so counts as 3. Formats not named here, greyscale among them, fall through to 4.
int32_t ChannelsOf(Gdiplus::PixelFormat format) {
    if (format == PixelFormat24bppRGB || format == PixelFormat32bppRGB) return 3;
    if (format == PixelFormat8bppIndexed) return 1;
    return 4;
}

std::wstring Widened(const std::string& name) {
    // With -1 as the source length the count includes the terminator: "a.png" gives 6, and the
    // resize below cuts the string back to 5.
    const int length = MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, &wide[0], length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

// Copies the whole bitmap, locked for reading in the given layout, row by row into plane.
template <typename Texel>
bool CopyPlane(Gdiplus::Bitmap& bitmap, Gdiplus::PixelFormat layout, std::vector<Texel>& plane) {
    const auto width = static_cast<INT>(bitmap.GetWidth()), height = static_cast<INT>(bitmap.GetHeight());
    Gdiplus::Rect whole(0, 0, width, height);
    Gdiplus::BitmapData locked{};
    if (bitmap.LockBits(&whole, Gdiplus::ImageLockModeRead, layout, &locked) != Gdiplus::Ok) return false;
    plane.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Rows in the lock are Stride bytes apart, which can exceed the pixel bytes: an indexed row 5
    // pixels wide is padded to 8, while the plane is packed without gaps.
    for (INT row = 0; row < height; ++row)
        std::memcpy(plane.data() + static_cast<size_t>(row) * static_cast<size_t>(width),
                    static_cast<const unsigned char*>(locked.Scan0) + static_cast<ptrdiff_t>(row) * locked.Stride,
                    static_cast<size_t>(width) * sizeof(Texel));
    bitmap.UnlockBits(&locked);
    return true;
}

}  // namespace

bool Image::LoadFile(const std::string& name) {
    Free();
    // The whole name is converted, however long.
    const std::wstring wide = Widened(name);
    Gdiplus::Bitmap bitmap(wide.c_str());
    // GDI+ reads the header here and decodes the pixels only when they are locked.
    if (bitmap.GetLastStatus() != Gdiplus::Ok || bitmap.GetWidth() == 0 ||
        !ImageLib::ImageSizeTaken(name, bitmap.GetWidth(), bitmap.GetHeight()))
        return false;
    const int32_t fileChannels = ChannelsOf(bitmap.GetPixelFormat());
    if (!CopyPlane(bitmap, PixelFormat32bppARGB, pixels)) {
        Free();
        return false;
    }
    // A missing index plane doesn't fail the load: the 32-bit pixels are already there, and
    // channels still says 1.
    if (fileChannels == 1 && !CopyPlane(bitmap, PixelFormat8bppIndexed, indices)) indices.clear();
    width = static_cast<int32_t>(bitmap.GetWidth());
    height = static_cast<int32_t>(bitmap.GetHeight());
    channels = fileChannels;
    return true;
}

namespace ImageLib {

void Startup() {
    // A second start would overwrite the token that the shutdown needs.
    if (gdiplusToken != 0) return;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);
}

void Shutdown() {
    if (gdiplusToken == 0) return;
    Gdiplus::GdiplusShutdown(gdiplusToken);
    gdiplusToken = 0;
}

}  // namespace ImageLib
