#pragma once

// Makes the development screens reachable from the console.
void RegisterToolScreens();
