#pragma once

// Start-up, frame and shutdown calls into subsystems that are not built yet. Each stands where
// the real call goes, in the order the program makes them; the work that builds a subsystem calls
// its real entry points instead and deletes the placeholders here.
namespace Placeholder {

// Sound manager.
void InitSound(void* window);
void ShutdownSound();

// Input devices: keyboard, mouse and joystick, the action map and the typed-character queue.
bool StartKeyboard(void* instance, void* window);
void StartMouse(void* window, bool exclusive);
void PollInput(float dt);
void DrawMouseCursor();
void ClearTypedCharacters();
void ReleaseInput();
// Escape went down since the last call; what the placeholder intro screen quits on.
bool EscapePressed();

// The data load and its release at shutdown: image decoding, settings, bone pool, collision pools,
// event sounds, tree templates, stats tables, interface globals, animation clips, profiles.
void LoadGameData();
void FreeGameData();
void SaveSettings();

}  // namespace Placeholder
