#include "scene/GameCamera.h"

#include "scene/PiecewiseLinear.h"

#include <initializer_list>

namespace {

constexpr float kAtRest = 0.0001f;
constexpr float kGlideArrived = 0.001f;

// Speed by a fiftieth of the distance: 4 units/s at 2.5 units, 300 at 50 and beyond.
constexpr CurvePoint kPointSpeeds[] = {{0.0f, 0.0f},  {0.05f, 4.0f},  {0.1f, 12.0f}, {0.2f, 20.0f},
                                       {0.4f, 40.0f}, {0.8f, 100.0f}, {1.0f, 300.0f}};
constexpr CurvePoint kUpSpeeds[] = {{0.0f, 0.0f}, {0.25f, 0.2f}, {0.5f, 0.5f}, {1.0f, 1.0f}};

// Moves one channel; false when it arrived this frame (no drift then).
bool StepChannel(CameraChannel& channel, float speed, float distance, float dt) {
    if (distance < speed * dt) {
        channel.current = channel.desired;
        channel.velocity = {0, 0, 0};
        return false;
    }
    channel.current += (channel.desired - channel.current) * (speed * dt / distance);
    return true;
}

}  // namespace

float GameCameraPointSpeed(float distance) { return PiecewiseLinear(kPointSpeeds, distance * 0.02f); }

float GameCameraUpSpeed(float distance) { return PiecewiseLinear(kUpSpeeds, distance * 0.5f); }

void GameCamera::Glide(float dt) {
    if (glideSpeed == 0.0f) {
        return;
    }
    const float distance = Vec3::Distance(position.current, glidePoint);
    if (distance <= kGlideArrived) {
        return;
    }
    const float step = glideSpeed * dt;
    if (distance < step) {
        position.current = glidePoint;
        position.desired = glidePoint;
        position.velocity = {0, 0, 0};
        glideSpeed = 0.0f;
    } else {
        // A desired position resting on the current one goes along, or the glide would be pulled back
        // towards where it started; one set elsewhere (the death view) holds, and the camera settles
        // there rather than following a glide that may never end.
        const bool desiredAtRest = Vec3::Distance(position.current, position.desired) < kAtRest;
        position.current += (glidePoint - position.current) * (step / distance);
        if (desiredAtRest) {
            position.desired = position.current;
        }
    }
}

void GameCamera::Update(float dt, bool driftDesired, bool driftCurrent) {
    Glide(dt);
    for (CameraChannel* channel : {&position, &target}) {
        const float distance = Vec3::Distance(channel->current, channel->desired);
        if (distance >= kAtRest && !StepChannel(*channel, GameCameraPointSpeed(distance), distance, dt)) {
            continue;
        }
        ApplyDrift(*channel, dt, driftDesired, driftCurrent);
    }
    const float upDistance = Vec3::Distance(up.current, up.desired);
    if (upDistance >= kAtRest) {
        StepChannel(up, GameCameraUpSpeed(upDistance), upDistance, dt);
    }
}
