#pragma once

#include "scene/ParticleQuads.h"

class Effect;
class Texture;

// The effect's live particles as camera-facing quads, fading from birth to death colour as their
// life runs out (life / the effect's particle lifetime); culled particles are skipped.
void DrawParticleQuads(const Effect& effect, const Texture& texture, ColorRGBA birth, ColorRGBA death);
