#pragma once

// Viewport and the 45-degree left-handed perspective of every screen that shows a level; nothing
// while the device is lost.
void SetViewportAndProjection(int x, int y, int width, int height, float nearPlane, float farPlane);
