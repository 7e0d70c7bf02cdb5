#pragma once

// Start-up and shutdown calls into subsystems that are not built yet. Each stands where the real
// call goes, in the order the program makes them; the work that builds a subsystem calls its real
// entry points instead and deletes the placeholders here.
namespace Placeholder {

// The stats tables, in the order soldiers, weapons, grenades, vehicles, projectiles.
void LoadStatsTables();

}  // namespace Placeholder
