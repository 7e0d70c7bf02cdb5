#pragma once

class Particle;

// Turns the particle by turn radians away from zero, so each keeps the direction it started in;
// with wrap, a rotation past a full turn steps back by one.
void SpinAwayFromZero(Particle& particle, float turn, bool wrap);
