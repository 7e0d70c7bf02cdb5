/*
 * Checks that a spin step adds the turn in the direction the rotation already has, counts zero as
 * positive, and takes off a full turn only when wrapping is asked for.
 */
#include "scene/ParticleSpin.h"
#include "core/MathConstants.h"
#include "scene/SpinParticle.h"

#include <gtest/gtest.h>

namespace {

TEST(ParticleSpin, TurnsAwayFromZeroAndWrapsPastAFullTurnOnlyWhenAsked) {
    struct Case {
        float rotation, turn;
        bool wrap;
        float expected;
    };
    // 6 + 0.5 = 6.5 passes a full turn of about 6.283, so wrapping leaves about 0.217.
    const Case cases[] = {
        {0.5f, 1.0f, true, 1.5f},         {-0.5f, 1.0f, true, -1.5f},         {0.0f, 1.0f, false, 1.0f},
        {6.0f, 0.5f, true, 6.5f - TwoPi}, {-6.0f, 0.5f, true, -6.5f + TwoPi}, {6.0f, 0.5f, false, 6.5f},
    };
    for (const Case& c : cases) {
        SpinParticle particle;
        particle.rotation = c.rotation;
        SpinAwayFromZero(particle, c.turn, c.wrap);
        EXPECT_FLOAT_EQ(particle.rotation, c.expected) << c.rotation << " " << c.wrap;
    }
}

}  // namespace
