/*
 * Sends an effect's shown particles through one quad batch, with face culling off so that quads
 * draw from either side.
 */
#include "scene/DrawParticleQuads.h"

#include "render/RenderStates.h"
#include "render/ShaderProgram.h"
#include "scene/Effect.h"
#include "scene/ParticleBatch.h"
#include "scene/ParticleSceneLinks.h"

#include <algorithm>

void DrawParticleQuads(const Effect& effect, const Texture& texture, ColorRGBA birth, ColorRGBA death) {
    Graphics::UnbindShaders();
    Graphics::SetCullMode(CullMode::None);
    QuadBatch batch(texture);
    for (const Particle* particle : effect.live) {
        if (ParticleCulled(particle->position)) continue;
        // A life of 0.5 out of 2 gives 0.25; life below zero is held at the death colour.
        const float t = std::max(0.0f, particle->life / effect.particleLifetime);
        batch.AddParticle(particle->position, birth, death, t, particle->GetScale(), particle->GetRotation());
    }
}
