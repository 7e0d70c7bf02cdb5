/*
 * Turns a particle further in the direction its rotation's sign gives, zero counting as positive.
 */
#include "scene/ParticleSpin.h"

#include "core/MathConstants.h"
#include "scene/Particle.h"

void SpinAwayFromZero(Particle& particle, float turn, bool wrap) {
    float rotation = particle.GetRotation();
    if (rotation < 0.0f) {
        rotation -= turn;
        if (wrap && rotation < -TwoPi) rotation += TwoPi;
    } else {
        rotation += turn;
        // A rotation of 6.4 becomes about 0.117.
        if (wrap && rotation > TwoPi) rotation -= TwoPi;
    }
    particle.SetRotation(rotation);
}
