#pragma once

#include "core/Vec3.h"

#include <cstddef>

enum class FollowAction { RunToLeader, Engage, Stay };

struct FollowStep {
    FollowAction action;
    Vec3 direction;  // towards the leader, ground plane, when running
};

// A member keeps near its leader: it runs once farther than its spacing (25 while fighting) and,
// once running, keeps going until within half of that (squared), so it does not stop and start.
// A member fighting bare-handed passes its target as strikeTarget: it is kept by where its target
// stands, within twice the fighting spacing (squared), rather than by where it stands itself, until
// called back.
FollowStep FollowLeader(Vec3 position, Vec3 leaderPosition, bool inContact, float spacingSq, bool& catchingUp,
                        const Vec3* strikeTarget = nullptr);

// An enemy as a regrouping bot knows it.
struct RegroupEnemy {
    Vec3 lastKnown;
    Vec3 position;
    bool seenNow;
};

struct RegroupStep {
    bool moving;
    Vec3 direction;
};

// A squad down to one bot goes for the nearest enemy its side sees within 100; a larger squad spreads
// out from its centre.
RegroupStep Regroup(Vec3 position, int memberCount, Vec3 squadCentre, const RegroupEnemy* enemies, std::size_t count);
