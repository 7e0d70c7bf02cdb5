#pragma once

#include <cstddef>

// What a bot knows of one enemy when it picks whom to fight.
struct TargetCandidate {
    float distanceSq;
    float health;
    int weaponKind;        // NoWeapon when unarmed
    bool seen;             // seen by the bot's side in the current visibility pass
    bool isCurrentTarget;  // already the bot's target
    bool targetsChooser;   // its own target is the choosing bot
    float facingDot;       // the chooser's facing . unit offset to it
    bool regrouping;       // in the regroup state
};

// The chooser's side of the choice.
struct TargetChooser {
    int weaponKind;  // NoWeapon when unarmed
    bool alerted;
    float sightRangeSq;
};

// The score of one enemy: higher is a better target; the weaker and the better matched at this
// distance, the higher. Enemies that fight the chooser count double, more so when it looks at them.
float TargetScore(const TargetChooser& chooser, const TargetCandidate& enemy);

// Index of the best seen enemy within sight range; a tie keeps the earlier one; -1 when none scores
// above zero.
int ChooseBestTarget(const TargetChooser& chooser, const TargetCandidate* enemies, std::size_t count);
