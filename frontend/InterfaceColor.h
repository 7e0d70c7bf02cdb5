#pragma once

#include "render/PackedColor.h"

#include <cstdint>

// Interface colours given as channel bytes, packed in the order of the renderer the program was
// built with (the bytes go in exactly, with no trip through floats).
PackedColor ColorFromBytes(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue);
// A colour written 0xAARRGGBB, as data files and the Direct3D renderer keep them.
PackedColor ColorFromArgb(uint32_t argb);
