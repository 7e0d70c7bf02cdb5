#pragma once

class Thread;

// The "Sound Thread": with the manager as data, every 20 ms (40 ms on one processor) it updates
// the playing items, frees the finished ones and tops up the synthesiser voices, holding the
// manager lock for the pass.
void SoundThreadProc(Thread& thread, void* manager);

// The "ub synth starter thread": every 8 ms (12 ms on one processor) it starts one pending voice.
void SynthStarterThreadProc(Thread& thread, void* data);
