/*
 * Registers a factory under each screen's name. Registering builds no screen: each call of a
 * lambda allocates a new one and hands it back as a raw pointer.
 */
#include "tools/ToolScreens.h"

#include "app/DeveloperScreens.h"
#include "tools/CLevelEditor.h"
#include "tools/CTestGeo.h"
#include "tools/CTestNormal.h"
#include "tools/CTestParticles.h"

void RegisterToolScreens() {
    DeveloperScreens::Register("CLevelEditor", []() -> GameState* { return new CLevelEditor(); });
    DeveloperScreens::Register("CTestGeo", []() -> GameState* { return new CTestGeo(); });
    DeveloperScreens::Register("CTestNormal", []() -> GameState* { return new CTestNormal(); });
    DeveloperScreens::Register("CTestParticles", []() -> GameState* { return new CTestParticles(); });
}
