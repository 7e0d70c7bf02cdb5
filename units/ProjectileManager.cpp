#include "units/ProjectileManager.h"

void ProjectileManager::Update(float /*dt*/) {}

void ProjectileManager::Clear() {}
