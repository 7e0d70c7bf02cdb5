/*
 * Loads the slices of a volume from separate image files and copies them row by row into locked
 * memory; the checks made while reading let the copy treat the slices alike.
 */
#include "render/VolumeList.h"

#include <cstring>

#include "core/FileUtil.h"

// After false, slices may still hold the images accepted before the failing one.
bool ReadVolumeList(const std::string& listName, std::vector<Image>& slices) {
    slices.clear();
    std::vector<std::string> lines;
    if (!ReadFileLines(lines, listName) || lines.empty()) return false;

    const std::string folder = GetDirectory(listName);
    for (const std::string& line : lines) {
        Image image;
        if (!image.LoadFile(folder + line)) return false;
        if (!slices.empty()) {
            const Image& first = slices.front();
            if (image.Width() != first.Width() || image.Height() != first.Height() ||
                (image.Channels() > 1) != (first.Channels() > 1))
                return false;
        }
        // CopyVolumeSlice reads the index plane of such a slice, so a missing one has to stop
        // here.
        if (image.Channels() == 1 && image.Indices().empty()) return false;
        slices.push_back(std::move(image));
    }
    return true;
}

void CopyVolumeSlice(const Image& slice, bool colour, unsigned char* destination, int rowPitch) {
    const auto width = static_cast<std::size_t>(slice.Width());
    for (int32_t row = 0; row < slice.Height(); ++row) {
        // Source rows are packed: row 2 of a 64-wide slice starts at element 128, its target at 2
        // * rowPitch.
        unsigned char* target = destination + static_cast<std::ptrdiff_t>(row) * rowPitch;
        if (colour)
            std::memcpy(target, slice.Pixels().data() + row * width, width * 4);
        else
            std::memcpy(target, slice.Indices().data() + row * width, width);
    }
}
