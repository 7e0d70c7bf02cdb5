#include "app/entry/Placeholders.h"

namespace Placeholder {

void CreateCollisionPools() {}
void DestroyCollisionPools() {}

void LoadTreeTemplates() {}
void FreeTreeTemplates() {}

void LoadStatsTables() {}

}  // namespace Placeholder
