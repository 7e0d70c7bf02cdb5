/*
 * Pi and a full turn in radians, in single precision.
 */
#pragma once

namespace content {

constexpr float Pi = 3.14159265358979f;
constexpr float TwoPi = 6.28318530717959f;

}  // namespace content
