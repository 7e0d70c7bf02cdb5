/*
 * Locks on construction; unlocks on destruction if data or an object is held.
 */
#include "render/TextureLock.h"

TextureLock::TextureLock(const Texture& locked, bool read, bool write) : texture(locked) { LockDevice(read, write); }

TextureLock::~TextureLock() {
    if (data || lockedObject) UnlockDevice();
}
