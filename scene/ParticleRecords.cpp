#include "scene/ParticleRecords.h"

#include "scene/EffectRandom.h"
#include "scene/ParticleIntegrate.h"
#include "scene/ViewBasis.h"

#include <algorithm>

namespace {

constexpr float GlowGrowth = 25.0f;
constexpr float GlowMaxSize = 8.0f;
constexpr float SmokeSpin = 3.0f;
constexpr float SmokeLift = -0.1f;
constexpr float TowardsCamera = 0.1f;
constexpr float DegenerateLength = 1e-6f;

template <typename Records, typename Expired>
void RemoveExpired(Records& records, Expired expired) {
    records.erase(std::remove_if(records.begin(), records.end(), expired), records.end());
}

}  // namespace

Bolt MakeBolt(const OrientedBox& box, int count, Vec3 colour, float duration, float spread, Vec3 cameraPosition) {
    Bolt bolt{};
    bolt.colour = colour;
    bolt.pointCount = count;
    bolt.points.reserve(static_cast<std::size_t>(std::max(count, 0)));
    bolt.drawPoints.reserve(2 * bolt.points.capacity());
    for (int i = 0; i < count; ++i) {
        Vec3 point = box.center;
        for (int k = 0; k < 3; ++k) point += box.axis[k] * (box.halfExtent[k] * RandomSigned() * spread);
        bolt.points.push_back(point);
    }
    bolt.side = GetViewRight();
    if (count > 0) {
        const Vec3 toCamera = (cameraPosition - bolt.points.front()).Normalized();
        const Vec3 along = bolt.points.back() - bolt.points.front();
        // A bolt whose ends meet has no direction: it keeps the view's side.
        if (along.Length() > DegenerateLength) bolt.side = Vec3::Cross(toCamera, along.Normalized());
    }
    const Vec3 lift = GetViewForward() * TowardsCamera;
    for (const Vec3& point : bolt.points) {
        bolt.drawPoints.push_back(point - lift);
        bolt.drawPoints.push_back(point - lift);
    }
    bolt.timer = duration * 0.5f;
    return bolt;
}

void SortSpheresFarToNear(std::list<ExplosionSphere>& spheres, Vec3 cameraPosition) {
    // list::sort is stable, and "farther" is a strict weak ordering even with equal or zero distances.
    spheres.sort([cameraPosition](const ExplosionSphere& a, const ExplosionSphere& b) {
        return Vec3::DistanceSquared(a.position, cameraPosition) > Vec3::DistanceSquared(b.position, cameraPosition);
    });
}

void AgeSpheres(std::list<ExplosionSphere>& spheres, float dt) {
    for (auto it = spheres.begin(); it != spheres.end();) {
        it->life -= dt;
        it = it->life <= 0.0f ? spheres.erase(it) : std::next(it);
    }
}

void AgeGlows(std::vector<Glow>& glows, float dt) {
    for (Glow& glow : glows) glow.size = std::min(GlowMaxSize, glow.size + GlowGrowth * dt);
    RemoveExpired(glows, [](const Glow& glow) { return glow.timer <= 0.0f; });
    for (Glow& glow : glows) glow.timer = std::max(0.0f, glow.timer - dt);
}

void AgeBolts(std::vector<Bolt>& bolts, float dt) {
    RemoveExpired(bolts, [](const Bolt& bolt) { return bolt.timer == 0.0f; });
    for (Bolt& bolt : bolts) bolt.timer = std::max(0.0f, bolt.timer - dt);
}

void AgeSmoke(SmokePuffs& smoke, float dt) {
    // Every puff starts with the same time and loses the same share each frame, so those that ran
    // out lead; the search for any others behind them moves nothing when there are none.
    const auto runOut = [](const SmokePuff& puff) { return puff.timer == 0.0f; };
    while (!smoke.empty() && runOut(smoke.front())) {
        smoke.pop_front();
    }
    RemoveExpired(smoke, runOut);
    // Smoke feels no drag, so one integration step of the whole frame time always suffices.
    const float lift = ParticleGravity * dt * SmokeLift;
    for (SmokePuff& puff : smoke) {
        puff.velocity.z -= lift;
        puff.position += puff.velocity * dt;
        puff.timer = std::max(0.0f, puff.timer - dt);
        puff.rotation += SmokeSpin * dt;
    }
}
