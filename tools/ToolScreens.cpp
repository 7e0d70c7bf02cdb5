#include "tools/ToolScreens.h"

#include "app/DeveloperScreens.h"
#include "tools/CTestGeo.h"

void RegisterToolScreens() {
    DeveloperScreens::Register("CTestGeo", []() -> GameState* { return new CTestGeo(); });
}
