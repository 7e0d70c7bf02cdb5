#include "app/entry/Placeholders.h"

#include "world/GrenadeType.h"

namespace Placeholder {

// The grenade table is the world's own; the other four come with the units.
void LoadStatsTables() { LoadGrenadeStats("data\\stats\\grenades.txt"); }

}  // namespace Placeholder
