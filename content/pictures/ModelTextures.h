#pragma once

#include "content/models/MeshBuilder.h"
#include "content/pictures/Image.h"

#include <string>

namespace content {

class Output;

// The regions of a model texture atlas (256 x 256): every model texture of the game is laid out
// the same way, so the model builders can map any part onto any material.
namespace Atlas {
constexpr UvRect Armour{0.0f, 0.0f, 0.5f, 0.5f};    // painted plates in the main colour
constexpr UvRect Fabric{0.5f, 0.0f, 1.0f, 0.5f};    // cloth, rubber, dark matt parts
constexpr UvRect Skin{0.0f, 0.5f, 0.5f, 0.75f};     // faces; wood on props
constexpr UvRect Glass{0.0f, 0.75f, 0.5f, 1.0f};    // visors, lenses, lights
constexpr UvRect Leather{0.5f, 0.5f, 1.0f, 0.75f};  // boots, gloves, grips, tyres
constexpr UvRect Stripe{0.5f, 0.75f, 1.0f, 1.0f};   // marking stripes in the accent colour
}  // namespace Atlas

struct AtlasColours {
    Colour armour;
    Colour fabric;
    Colour skin;
    Colour glass;
    Colour leather;
    Colour stripe;
};

// Writes the atlas texture and its "_norm" normal map beside it (the game loads both).
void WriteAtlasTexture(Output& output, const std::string& gamePath, const AtlasColours& colours);

}  // namespace content
