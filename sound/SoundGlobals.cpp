/*
 * Defines the state shared across the sound subsystem with its start-up values: no objects yet,
 * both kinds of sound enabled and ids counting from 1.
 */
#include "sound/SoundGlobals.h"

SoundDevice* SoundDeviceObject = nullptr;
SoundListener* Listener3D = nullptr;
SoundManager* SoundManagerObject = nullptr;
Thread* SynthStarterThread = nullptr;
bool Sound3DEnabled = true;
bool Sound2DEnabled = true;
int NextSoundId = 1;
std::vector<SoundItem*> SoundItems;
std::vector<int> LiveSoundIds;
BufferPoolSlot SoundBufferPool[SoundPoolSize];
SoundFormat DefaultFormat{};
SoundBufferDesc DefaultBufferDesc{};
Sound3DParams Default3DParams{};
SoundListenerParams ListenerParams{};
