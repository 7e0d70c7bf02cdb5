/*
 * Packs four float channels into one colour in Argb order.
 */
#include "render/PackedColor.h"

PackedColor PackColor(float r, float g, float b, float a) { return PackColorInOrder(ColorByteOrder::Argb, r, g, b, a); }
