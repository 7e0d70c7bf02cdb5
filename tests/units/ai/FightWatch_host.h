#pragma once

#include "physics/SoldierContact.h"
#include "units/ActionState.h"
#include "units/Soldier.h"
#include "units/ai/AIManager.h"
#include "units/ai/ArmedKind.h"
#include "units/ai/BotState.h"
#include "units/ai/BotTables.h"
#include "units/ai/Squad.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Whether anybody lost health since the last look.
class HurtWatch {
public:
    bool Look(const World& world) {
        bool hurt = false;
        for (const Soldier* soldier : world.soldiers) {
            const auto known = health.find(soldier);
            hurt = hurt || (known != health.end() && known->second > 0.0f && soldier->health < known->second);
            health[soldier] = soldier->health;
        }
        return hurt;
    }

private:
    std::map<const Soldier*, float> health;
};

// Whether the two stand on opposite sides, alive, within sight range and with a clear ray between
// them (this casts rays).
inline bool EnemyInSight(World& world, Soldier* one, Soldier* other) {
    return one->team != other->team && one->health > 0.0f && other->health > 0.0f &&
           Vec3::DistanceSquared(one->body.position, other->body.position) <= world.ai.skill.sightRangeSq &&
           one->CanSeeSoldier(other);
}

// A living bot of a squad, not the player's soldier.
inline bool IsSquadBot(const Soldier* soldier) {
    return soldier->squad && !soldier->playerControlled && soldier->health > 0.0f;
}

// The kind of weapon the bot fights with: a spent weapon fires nothing, so its bot fights as one
// without (it can only strike).
inline int FightingKind(const Soldier& bot) {
    const int armed = ArmedKind(bot);
    return armed == NoWeapon ? NoWeaponKind : armed;
}

// Whether the living bot's living target stands within its weapon's reach: for a rocket, no nearer
// than the 5 within which it is never fired.
inline bool TargetInReach(const Soldier& bot, int kind) {
    constexpr float RocketMinimumSq = 25.0f;
    const Soldier* target = bot.bot.target;
    if (bot.playerControlled || bot.health <= 0.0f || !target || target->health <= 0.0f) {
        return false;
    }
    const float distanceSq = Vec3::DistanceSquared(bot.body.position, target->body.position);
    return distanceSq <= FiringRangeSq(kind) && !(kind == RocketLauncherKind && distanceSq < RocketMinimumSq);
}

// Whether the bot means to fire, fired this frame or strikes.
inline bool Attacks(const Soldier& bot) {
    return bot.bot.InState(BotState::WantsFire) || bot.fired || bot.actionState == ActionStateMelee ||
           bot.actionState == ActionStatePieceWindUp;
}

// Watches a battle frame by frame for the longest time a bot has neither fired nor struck while its
// target stood within its weapon's reach and in its sight, whatever held it. Sight casts rays, so it
// is looked at only on the frames asked to look, and kept in between.
class HeldFireWatch {
public:
    void AfterFrame(World& world, float dt, bool look) {
        for (Soldier* bot : world.soldiers) {
            Hold& hold = holds[bot];
            const bool inReach = TargetInReach(*bot, FightingKind(*bot));
            if (look) {
                hold.inSight = inReach && bot->CanSeeSoldier(bot->bot.target);
            }
            hold.seconds = inReach && hold.inSight && !Attacks(*bot) ? hold.seconds + dt : 0.0f;
            if (hold.seconds > longest) {
                longest = hold.seconds;
                who = "a bot of side " + std::to_string(bot->team) + " with weapon kind " +
                      std::to_string(FightingKind(*bot));
            }
        }
    }

    float longest = 0.0f;
    std::string who;

private:
    struct Hold {
        bool inSight = false;
        float seconds = 0.0f;
    };
    std::map<const Soldier*, Hold> holds;
};

// Watches a battle frame by frame for the longest time in which nobody was hurt while two enemies
// stood within sight of each other: the fighting stopped though it could go on.
class SilenceWatch {
public:
    // Looking for enemies in sight casts rays, so it is done once in this many frames.
    explicit SilenceWatch(int framesPerLook) : framesPerLook(framesPerLook) {}

    void AfterFrame(World& world, int frame, float dt) {
        const bool hurt = hurtWatch.Look(world);
        if (frame % framesPerLook == 0) {
            inSight = EnemiesInSight(world);
        }
        silence = hurt || !inSight ? 0.0f : silence + dt;
        if (silence > longest) {
            longest = silence;
            endsAt = "frame " + std::to_string(frame);
        }
    }

    // The seconds of the silence going on now, 0 when there is none.
    float Current() const { return silence; }

    float longest = 0.0f;
    std::string endsAt;

private:
    static bool EnemiesInSight(World& world) {
        for (Soldier* one : world.soldiers) {
            for (Soldier* other : world.soldiers) {
                if (one->team < other->team && EnemyInSight(world, one, other)) {
                    return true;
                }
            }
        }
        return false;
    }

    int framesPerLook;
    HurtWatch hurtWatch;
    bool inSight = false;
    float silence = 0.0f;
};

// Watches, on every 0.1 s step, for the longest time a bot leading a guarding squad has stood at one
// spot, not walking, with nobody to fight and its squad out of contact: it should look around and
// walk on once its side's goal pass gives it its next point.
class GuardWaitWatch {
public:
    void AfterStep(World& world, float step) {
        constexpr float StillSq = 1.0f;
        for (TeamBrain& brain : world.ai.brains) {
            for (const Squad& squad : brain.squads) {
                const Soldier* leader = squad.leader;
                auto& [at, seconds] = standing[&squad];
                const bool waits = leader && !leader->playerControlled && squad.order == HoldAreaOrder &&
                                   !squad.contact && !leader->bot.target && !leader->bot.Has(BotState::Moving);
                if (!waits || Vec3::DistanceSquared(at, leader->body.position) > StillSq) {
                    at = leader ? leader->body.position : Vec3{};
                    seconds = 0.0f;
                    continue;
                }
                seconds += step;
                longest = std::max(longest, seconds);
            }
        }
    }

    float longest = 0.0f;

private:
    std::map<const Squad*, std::pair<Vec3, float>> standing;  // where each guard leader stopped, and how long ago
};

// Watches, on every 0.1 s step, for the longest time a bot has meant to walk (its moving flag set) and
// stayed within 1 of one spot: it walks against something and should take another way.
class StuckWalkerWatch {
public:
    void AfterStep(World& world, float step) {
        constexpr float StillSq = 1.0f;
        for (const Soldier* soldier : world.soldiers) {
            auto& [at, seconds] = standing[soldier];
            if (!IsSquadBot(soldier) || !soldier->bot.Has(BotState::Moving) ||
                Vec3::DistanceSquared(at, soldier->body.position) > StillSq) {
                at = soldier->body.position;
                seconds = 0.0f;
                continue;
            }
            seconds += step;
            if (seconds > longest) {
                longest = seconds;
                who = Describe(*soldier);
            }
        }
    }

    static std::string Describe(const Soldier& soldier) {
        const Vec3 at = soldier.body.position;
        return std::string(!soldier.squad                      ? "a soldier"
                           : soldier.squad->leader == &soldier ? "a leader"
                                                               : "a member") +
               " of side " + std::to_string(soldier.team) + " at (" + std::to_string(at.x) + ", " +
               std::to_string(at.y) + ")";
    }

    float longest = 0.0f;
    std::string who;

private:
    std::map<const Soldier*, std::pair<Vec3, float>> standing;  // where each bot stood still, and how long
};

// Watches, once a second, for the longest time a bot without a target has stood farther than its
// sight from its squad's leader with an enemy in sight: left behind, it should rejoin its squad's
// fight or fight on its own.
class StrayMemberWatch {
public:
    void AfterSecond(World& world) {
        for (Soldier* soldier : world.soldiers) {
            float& seconds = stray[soldier];
            const Soldier* leader = soldier->squad ? soldier->squad->leader : nullptr;
            const bool far =
                IsSquadBot(soldier) && leader && leader != soldier && !soldier->bot.target &&
                Vec3::DistanceSquared(leader->body.position, soldier->body.position) > world.ai.skill.sightRangeSq;
            seconds = far && SeesAnEnemy(world, soldier) ? seconds + 1.0f : 0.0f;
            if (seconds > longest) {
                longest = seconds;
                who = StuckWalkerWatch::Describe(*soldier);
            }
        }
    }

    float longest = 0.0f;
    std::string who;

private:
    static bool SeesAnEnemy(World& world, Soldier* soldier) {
        return std::any_of(world.soldiers.begin(), world.soldiers.end(),
                           [&](Soldier* other) { return EnemyInSight(world, soldier, other); });
    }

    std::map<const Soldier*, float> stray;
};

// Watches, on every 0.1 s step, how often a bot turns back on its way while nobody is hurt: the most
// turns of one bot within a minute. A turn is a leg of at least 2 that leads more back than on along
// the leg before it; anybody hurt starts every count afresh.
class PacingWatch {
public:
    void AfterStep(World& world, float step) {
        constexpr float LegSq = 4.0f;
        constexpr float Back = -0.5f;
        constexpr float Minute = 60.0f;
        clock += step;
        const bool hurt = hurtWatch.Look(world);
        for (const Soldier* soldier : world.soldiers) {
            Walk& walk = walks[soldier];
            if (hurt || !IsSquadBot(soldier)) {
                walk = Walk{};
                walk.legStart = soldier->body.position;
                continue;
            }
            Vec3 leg = soldier->body.position - walk.legStart;
            leg.z = 0.0f;
            if (Vec3::Dot(leg, leg) < LegSq) {
                continue;
            }
            leg = leg.Normalized();
            if (walk.hasLeg && Vec3::Dot(leg, walk.leg) < Back) {
                walk.turns.push_back(clock);
            }
            while (!walk.turns.empty() && walk.turns.front() < clock - Minute) {
                walk.turns.pop_front();
            }
            walk.legStart = soldier->body.position;
            walk.leg = leg;
            walk.hasLeg = true;
            if (static_cast<int>(walk.turns.size()) > most) {
                most = static_cast<int>(walk.turns.size());
                who = StuckWalkerWatch::Describe(*soldier) + " at second " + std::to_string(clock);
            }
        }
    }

    int most = 0;
    std::string who;

private:
    struct Walk {
        Vec3 legStart = {0.0f, 0.0f, 0.0f};
        Vec3 leg = {0.0f, 0.0f, 0.0f};
        bool hasLeg = false;
        std::deque<float> turns;
    };
    float clock = 0.0f;
    HurtWatch hurtWatch;
    std::map<const Soldier*, Walk> walks;
};

// Watches, on every 0.1 s step, for the longest time a bot has meant to walk (its moving flag set)
// and stayed in a small patch: it runs to and fro in place, or walks against something, and should
// settle or take another way.
class RunInPlaceWatch {
public:
    void AfterStep(World& world, float step) {
        constexpr float Patch = 3.0f;  // the most the patch spans along x or y
        for (const Soldier* soldier : world.soldiers) {
            Spell& spell = spells[soldier];
            const Vec3 at = soldier->body.position;
            spell.low = {std::min(spell.low.x, at.x), std::min(spell.low.y, at.y), 0.0f};
            spell.high = {std::max(spell.high.x, at.x), std::max(spell.high.y, at.y), 0.0f};
            if (!IsSquadBot(soldier) || !soldier->bot.Has(BotState::Moving) || spell.high.x - spell.low.x > Patch ||
                spell.high.y - spell.low.y > Patch) {
                spell = {at, at, 0.0f};
                continue;
            }
            spell.seconds += step;
            if (spell.seconds > longest) {
                longest = spell.seconds;
                who = StuckWalkerWatch::Describe(*soldier);
            }
        }
    }

    float longest = 0.0f;
    std::string who;

private:
    struct Spell {
        Vec3 low = {0.0f, 0.0f, 0.0f};
        Vec3 high = {0.0f, 0.0f, 0.0f};
        float seconds = 0.0f;
    };
    std::map<const Soldier*, Spell> spells;  // the patch each bot has kept to, and for how long
};

// The height between two soldiers' middles, as a share of their two radii, when one stands on the
// other's head.
constexpr float StackedShare = 0.86956525f;

// Alive, not in a vehicle and not standing on another soldier's head.
inline bool OnFootAlive(const Soldier& soldier) {
    return soldier.health > 0.0f && soldier.vehicleRole != Driver && soldier.vehicleRole != Passenger &&
           !soldier.body.onSoldier;
}

// Counts, frame by frame, the pairs of living soldiers on foot that passed through each other: the
// one's collision centre as the other's sees it started clear of their contact's reach and went over
// to the far side, past within that reach.
class CrossingWatch {
public:
    void BeforeFrame(const World& world) {
        before.clear();
        wasOnFoot.clear();
        for (const Soldier* soldier : world.soldiers) {
            before.push_back(soldier->collision.centre);
            wasOnFoot.push_back(OnFootAlive(*soldier));
        }
    }

    void AfterFrame(const World& world) {
        constexpr float Respawned = 20.0f;  // a step longer than this is a soldier put elsewhere
        constexpr float Clear = 0.8f;       // of the squared reach: the contact kept the two apart
        const std::vector<Soldier*>& soldiers = world.soldiers;
        if (soldiers.size() != before.size()) {
            return;
        }
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            for (std::size_t j = i + 1; j < soldiers.size(); ++j) {
                const Soldier& one = *soldiers[i];
                const Soldier& other = *soldiers[j];
                // One that was revived this frame came from where it fell.
                if (!OnFootAlive(one) || !OnFootAlive(other) || !wasOnFoot[i] || !wasOnFoot[j]) {
                    continue;
                }
                const Vec3 from = before[i] - before[j];
                const Vec3 to = one.collision.centre - other.collision.centre;
                const Vec3 step = to - from;
                const float reach = one.collision.radius + other.collision.radius;
                const float side = reach * SoldierSideReach;
                const float stepSq = step.x * step.x + step.y * step.y;
                if (stepSq > Respawned * Respawned || from.x * from.x + from.y * from.y < side * side * Clear ||
                    from.x * to.x + from.y * to.y >= 0.0f || std::fabs(to.z) > reach * StackedShare ||
                    std::fabs(from.z) > reach * StackedShare) {
                    continue;
                }
                const float cross = from.x * to.y - from.y * to.x;
                if (cross * cross < side * side * stepSq) {
                    ++crossings;
                    last = StuckWalkerWatch::Describe(one) + " and " + StuckWalkerWatch::Describe(other);
                }
            }
        }
    }

    int crossings = 0;
    std::string last;

private:
    std::vector<Vec3> before;
    std::vector<bool> wasOnFoot;
};

// Counts, frame by frame, the soldiers on foot carried farther than they can move: beyond their run
// (twice their speed at most, down a slope), their free flight, and twice the side reach of the
// contacts (a push, and a hold back where a step met another soldier), or, beyond their run and flight
// by more than that reach, onto another soldier (within half the reach, where one lands on a head);
// and, however far they went, those that end within a quarter of the reach of another soldier on foot
// they stood farther from (the pushes keep soldiers out to the reach, the crowd a little within it).
class SnapWatch {
public:
    void BeforeFrame(const World& world) {
        before.clear();
        for (const Soldier* soldier : world.soldiers) {
            before.push_back({soldier->body.position, soldier->collision.centre, FlatLength(soldier->body.velocity),
                              OnFootAlive(*soldier)});
        }
    }

    void AfterFrame(const World& world, float dt) {
        constexpr float SteepestWalk = 2.0f;  // the walk's most on a slope, as a share of its speed
        const std::vector<Soldier*>& soldiers = world.soldiers;
        if (soldiers.size() != before.size()) {
            return;
        }
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            const Soldier& soldier = *soldiers[i];
            const Was& was = before[i];
            const float moved = FlatLength(soldier.body.position - was.position);
            if (!was.onFoot || !OnFootAlive(soldier) || moved > SoldierPlacedStep) {
                continue;
            }
            const float flight = std::max(was.flight, FlatLength(soldier.body.velocity));
            const float carried = moved - (soldier.body.moveSpeed * SteepestWalk + flight) * dt;
            const float side = 2.0f * soldier.collision.radius * SoldierSideReach;
            if (carried > 2.0f * side || (carried > side && OntoAnother(soldiers, i, side * 0.5f))) {
                ++snaps;
                last = StuckWalkerWatch::Describe(soldier) + " carried " + std::to_string(moved);
            } else if (CameOnto(soldiers, i)) {
                ++snaps;
                last = StuckWalkerWatch::Describe(soldier) + " came onto another, moved " + std::to_string(moved);
            }
        }
    }

    int snaps = 0;
    std::string last;

private:
    struct Was {
        Vec3 position;
        Vec3 centre;
        float flight;
        bool onFoot;
    };

    static float FlatLength(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

    // Whether another soldier on foot stands within the reach of the one's middle.
    static bool OntoAnother(const std::vector<Soldier*>& soldiers, std::size_t one, float reach) {
        const Vec3 at = soldiers[one]->collision.centre;
        return std::any_of(soldiers.begin(), soldiers.end(), [&](const Soldier* other) {
            const Vec3 apart = other->collision.centre - at;
            return other != soldiers[one] && OnFootAlive(*other) && FlatLength(apart) < reach &&
                   std::fabs(apart.z) <= (soldiers[one]->collision.radius + other->collision.radius) * StackedShare;
        });
    }

    // Whether the one ended within a quarter of the side reach of another soldier on foot, nearer than
    // they stood at the frame's start.
    bool CameOnto(const std::vector<Soldier*>& soldiers, std::size_t one) const {
        constexpr float Onto = 0.25f;
        const Soldier& soldier = *soldiers[one];
        for (std::size_t j = 0; j < soldiers.size(); ++j) {
            const Soldier& other = *soldiers[j];
            if (j == one || !before[j].onFoot || !OnFootAlive(other)) {
                continue;
            }
            const float reach = soldier.collision.radius + other.collision.radius;
            const Vec3 apart = other.collision.centre - soldier.collision.centre;
            const float ended = FlatLength(apart);
            if (ended < reach * SoldierSideReach * Onto && std::fabs(apart.z) <= reach * StackedShare &&
                FlatLength(before[j].centre - before[one].centre) > ended) {
                return true;
            }
        }
        return false;
    }

    std::vector<Was> before;
};
