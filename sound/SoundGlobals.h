#pragma once

#include "sound/SoundDevice.h"
#include "sound/SoundItem.h"

#include <vector>

class SoundManager;
class Thread;

// The sound subsystem's state: one instance each, created by SoundManager::Init and released by
// SoundManager::Shutdown. Items, ids and pool marks change only under the manager lock.

constexpr int SoundPoolSize = 60;

extern SoundDevice* SoundDeviceObject;  // null when there is no device
extern SoundListener* Listener3D;       // null when it could not be obtained
extern SoundManager* SoundManagerObject;
extern Thread* SynthStarterThread;
extern bool Sound3DEnabled;
extern bool Sound2DEnabled;
extern int NextSoundId;
extern std::vector<SoundItem*> SoundItems;  // in creation order
extern std::vector<int> LiveSoundIds;       // the ids of SoundItems, in creation order
extern BufferPoolSlot SoundBufferPool[SoundPoolSize];
extern SoundFormat DefaultFormat;
extern SoundBufferDesc DefaultBufferDesc;  // the pooled 3D buffers
extern Sound3DParams Default3DParams;
extern SoundListenerParams ListenerParams;
