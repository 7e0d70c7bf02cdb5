#include "app/Placeholders.h"

namespace Placeholder {

void InitSound(void*) {}
void ShutdownSound() {}

bool StartKeyboard(void*, void*) { return true; }
void StartMouse(void*, bool) {}
void PollInput(float) {}
void DrawMouseCursor() {}
void ClearTypedCharacters() {}
void ReleaseInput() {}

void LoadGameData() {}
void FreeGameData() {}
void SaveSettings() {}

}  // namespace Placeholder
