#pragma once

#include <string>
#include <vector>

#include "render/Image.h"

// Decodes the images of a ".t3d" volume list: one file name per line, relative to the list's folder
// (through its last backslash), up to the first empty line. False when the list cannot be read or
// is empty, or at the first image that does not decode, differs in size from the first, differs in
// colour class (one channel against more), or has one channel but no index plane.
bool ReadVolumeList(const std::string& listName, std::vector<Image>& slices);

// Copies one slice into a locked volume: 4 bytes per texel from the pixels for colour slices, the
// index byte for one-channel slices; rows rowPitch bytes apart.
void CopyVolumeSlice(const Image& slice, bool colour, unsigned char* destination, int rowPitch);
