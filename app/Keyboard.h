#pragma once

// The DirectInput keyboard: 256 keys by DirectInput key code, as read by the last poll and the
// poll before it, so that presses and releases can be told. Main thread only.
namespace Keyboard {

// Creates and acquires the device; false (with nothing left over) when it cannot be made.
bool Start(void* instance, void* window, bool exclusive);
void Release();
// Every key up, now and at the poll before.
void ClearKeys();
// Once per drawn frame. A keyboard that cannot be read (the window lost the focus) reads all keys
// up, so nothing stays held while the game runs on; a key down at the poll before is then
// released once. A key that went down since the poll before reads as pressed now, even when it
// is up again: a tap is never lost to a slow frame (it reads as released at the next poll).
void Poll();

bool IsDown(int key);    // key & 0xFF is down
bool Pressed(int key);   // up at the poll before, down now
bool Released(int key);  // down at the poll before, up now

}  // namespace Keyboard
