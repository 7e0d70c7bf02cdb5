#include "units/ai/TeamBrain.h"

#include "core/Random.h"
#include "units/Soldier.h"
#include "units/ai/AIManager.h"

#include <algorithm>

namespace {

constexpr float MergeRangeSq = 1600.0f;
constexpr int MergeLimit = 6;  // a squad this large takes no small squad
constexpr float ShotCoverRangeSq = 900.0f;
constexpr int ShotGoalWanted = 2;
constexpr float ShotGoalRadius = 100.0f;
constexpr int MaxHomeDefenders = 3;
constexpr int TolerableExcess = 2;  // a squad this much larger than its goal needs is not split
constexpr std::uint8_t PlaysFlagGame = 8;

bool LedByPlayer(const Squad& squad) { return squad.leader && squad.leader->playerControlled; }

}  // namespace

TeamBrain::TeamBrain(int newSide, World* owner)
    : phaseTimer(static_cast<float>(GameRandom() % 1000) * 0.001f),
      sideMask(1u << (2 * newSide)),
      side(newSide),
      world(owner) {}

TeamBrain::TeamBrain(TeamBrain&& other) noexcept { *this = std::move(other); }

TeamBrain& TeamBrain::operator=(TeamBrain&& other) noexcept {
    goals = std::move(other.goals);
    phaseTimer = other.phaseTimer;
    sideMask = other.sideMask;
    side = other.side;
    phase = other.phase;
    botCount = other.botCount;
    flags = other.flags;
    squads = std::move(other.squads);
    world = other.world;
    for (Squad& squad : squads) {
        squad.brain = this;
    }
    return *this;
}

Squad& TeamBrain::AddSquad(Squad&& squad) {
    squad.brain = this;
    squads.push_back(std::move(squad));
    return squads.back();
}

void TeamBrain::RemoveSquad(Squad* squad) {
    if (squad->goal >= 0 && static_cast<std::size_t>(squad->goal) < goals.size()) {
        std::vector<Squad*>& onGoal = goals[static_cast<std::size_t>(squad->goal)]->squads;
        onGoal.erase(std::remove(onGoal.begin(), onGoal.end(), squad), onGoal.end());
    }
    if (squad->manager) {
        squad->manager->buckets.RemoveSquad(squad);
    }
    for (Squad& other : squads) {
        other.link = nullptr;
    }
    squads.remove_if([squad](const Squad& s) { return &s == squad; });
}

Squad* TeamBrain::NearestOtherSquad(const Squad* squad) {
    Squad* nearest = nullptr;
    float best = 0.0f;
    for (Squad& other : squads) {
        if (&other == squad || other.members.empty() || !squad->leader) {
            continue;
        }
        const float d = Vec3::DistanceSquared(other.leader->body.position, squad->leader->body.position);
        if (!nearest || d < best) {
            nearest = &other;
            best = d;
        }
    }
    return nearest;
}

void TeamBrain::MergeSmallSquad(Squad* squad) {
    if (squad->MemberCount() > 2 || !squad->leader) {
        return;
    }
    for (Squad& other : squads) {
        if (&other == squad || Vec3::DistanceSquared(other.centre, squad->centre) >= MergeRangeSq ||
            other.MemberCount() >= MergeLimit) {
            continue;
        }
        if (squad->manager && !squad->manager->nav.CanWalk(squad->leader->body.position, other.centre, false)) {
            continue;
        }
        // The small squad is erased with its last member, so walk a copy of its members.
        const std::vector<Soldier*> moving = squad->members;
        for (Soldier* member : moving) {
            squad->RemoveMember(member);
            other.AddMember(member);
        }
        return;
    }
}

void TeamBrain::SplitSquad(Squad* squad, int count) {
    if (count >= squad->MemberCount() || count <= 0) {
        return;
    }
    Squad& split = AddSquad(Squad(squad->manager));
    const std::vector<Soldier*> moving(squad->members.begin(), squad->members.begin() + count);
    squad->members.erase(squad->members.begin(), squad->members.begin() + count);
    for (Soldier* member : moving) {
        split.AddMember(member);
    }
    squad->ChooseLeader();
    if (split.manager) {
        split.manager->buckets.InsertSquad(&split);
    }
}

void TeamBrain::ResetGoals() {
    for (Squad& squad : squads) {
        squad.goal = -1;
        squad.order = IdleOrder();
    }
    for (const std::unique_ptr<AIGoal>& goal : goals) {
        goal->squads.clear();
        goal->assigned = 0;
    }
}

void TeamBrain::ReportShot(Vec3 at, Vec3 along) {
    if (along.x == 0.0f && along.y == 0.0f) {
        return;
    }
    const Vec3 towardsShooter = {-along.x, -along.y, 0.0f};
    const Vec3 ground = {at.x, at.y, 0.0f};
    int enabledCount = 0;
    AIGoal* enabledGoal = nullptr;
    AIGoal* lastDisabled = nullptr;
    for (const std::unique_ptr<AIGoal>& goal : goals) {
        if (goal->kind != LookAtShotGoal) {
            continue;
        }
        if (goal->enabled) {
            ++enabledCount;
            enabledGoal = goal.get();
        } else {
            lastDisabled = goal.get();
        }
    }
    if (enabledCount >= 2) {
        return;
    }
    if (enabledGoal && Vec3::DistanceSquared(enabledGoal->position, ground) < ShotCoverRangeSq &&
        Vec3::Dot(enabledGoal->direction, towardsShooter) > 0.0f) {
        return;
    }
    if (lastDisabled) {
        lastDisabled->enabled = true;
        lastDisabled->wanted = ShotGoalWanted;
        lastDisabled->position = ground;
        lastDisabled->direction = towardsShooter;
        return;
    }
    goals.push_back(std::make_unique<AIGoal>(
        AIGoal{ground, LookAtShotGoal, ShotGoalWanted, ShotGoalRadius, true, nullptr, towardsShooter, 0, {}}));
}

int TeamBrain::FlagDefenders(int n, bool flagAtHome) { return flagAtHome ? std::min(n / 2, MaxHomeDefenders) : n / 2; }

void TeamBrain::PutOnGoal(Squad* squad, int goalIndex, int splitAbove) {
    AIGoal& goal = *goals[static_cast<std::size_t>(goalIndex)];
    const int excess = goal.assigned + squad->MemberCount() - goal.wanted;
    if (excess > splitAbove) {
        SplitSquad(squad, excess);
    }
    goal.squads.push_back(squad);
    squad->goal = goalIndex;
    goal.assigned += squad->MemberCount();
    squad->order = static_cast<std::uint8_t>(goal.kind);
    squad->target = goal.position;
}

void TeamBrain::AssignIdleSquads() {
    for (Squad& squad : squads) {
        if (squad.goal >= 0 || LedByPlayer(squad)) {
            continue;
        }
        int nearest = -1;
        float best = 0.0f;
        for (std::size_t i = 0; i < goals.size(); ++i) {
            const AIGoal& goal = *goals[i];
            if (goal.assigned >= goal.wanted) {
                continue;
            }
            // A distance of exactly 0 counts as no goal found yet.
            const float d = Vec3::DistanceSquared(goal.position, squad.centre);
            if (best == 0.0f || d < best) {
                nearest = static_cast<int>(i);
                best = d;
            }
        }
        if (nearest >= 0) {
            PutOnGoal(&squad, nearest, TolerableExcess);
        }
    }
}

void TeamBrain::StaffGoals() {
    const int splitAbove = (flags & PlaysFlagGame) ? 0 : TolerableExcess;
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const AIGoal& goal = *goals[i];
        if (!goal.enabled || goal.assigned >= goal.wanted) {
            continue;
        }
        Squad* nearest = nullptr;
        float best = 0.0f;
        for (Squad& squad : squads) {
            if (squad.goal >= 0 || LedByPlayer(squad) || squad.members.empty()) {
                continue;
            }
            const float d = Vec3::DistanceSquared(goal.position, squad.centre);
            if (best == 0.0f || d < best) {
                nearest = &squad;
                best = d;
            }
        }
        if (nearest) {
            PutOnGoal(nearest, static_cast<int>(i), splitAbove);
        }
    }
}
