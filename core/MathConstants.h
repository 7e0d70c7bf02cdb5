#pragma once

// Angles in radians, as floats.
constexpr float Pi = 3.14159265358979f;
constexpr float TwoPi = 6.28318530717959f;
constexpr float HalfPi = 1.57079632679490f;
