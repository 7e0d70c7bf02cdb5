#pragma once

#include "render/PackedColor.h"

#include <string>

// The DirectInput mouse: cursor position in screen pixels, three buttons with the state of the
// poll before for edges, the wheel, the motion of the last poll, and the cursor sprite that stands
// in for the system cursor. Exclusive: the position follows the device's motion, clamped to the
// screen; else it is the window's last WM_MOUSEMOVE position. Main thread only.
namespace Mouse {

// Resets every state and creates the device; false, with the mouse disabled (no cursor, buttons
// up, position 0, 0), when it cannot be made. The device is acquired once here; while it is not
// (the window is not yet in the foreground) each poll asks for it again.
bool Start(void* window, bool exclusive);
void Release();
// Once per drawn frame. While the window is inactive nothing is read: the buttons read up (a
// button held when the focus was lost is released once), the motion 0, the position stays. A
// button that went down since the poll before reads as pressed now, even when it is up again: a
// click is never lost to a slow frame (it reads as released at the next poll).
void Poll();

// The position, or the last program-set one while the window is inactive and not exclusive.
void GetPosition(int& x, int& y, int& wheel);
void GetMotion(int& dx, int& dy);

bool LeftDown();
bool LeftPressed();   // down now, up at the poll before
bool LeftReleased();  // up now, down at the poll before
bool RightDown();
bool RightPressed();
bool RightReleased();
bool MiddleDown();
bool MiddlePressed();
bool MiddleReleased();

int WheelDelta();  // wheel total now minus at the poll before
bool WheelUp();
bool WheelDown();

// left < x < right and top < y < bottom, on the position GetPosition gives.
bool IsInRect(int left, int right, int top, int bottom);

// Ignored unless forced or program-set positions are enabled. Exclusive or direct: the position
// itself; else the program-set position, and the system cursor follows while the window is active.
void SetPosition(int x, int y, bool direct, bool force);
// The system's cursor, shown over the system's own dialogs and hidden again after them.
void ShowSystemCursor(bool shown);
// The window's WM_MOUSEMOVE position.
void SetWindowPosition(int x, int y);
// The left button reads up until it has been physically released.
void SwallowLeftClick();
// The three buttons up and the wheel total 0.
void ClearButtons();
void SetInputEnabled(bool enabled);
// While set, the motion reads 0, 0; position and buttons still follow the device.
void SetMotionSuppressed(bool suppressed);
void RequestRelease();
// When a release was requested: forgets the request and unacquires the device (the next poll
// acquires it again).
void ReleaseIfRequested();

// The cursor sprite: its image, colour (opaque white at first) and scale (1 at first). A positive
// rate marks the image spinning, a negative one pulsing. Without a started mouse no image is
// loaded.
void SetCursorImage(const std::string& imageName, float rate);
void SetCursorColor(PackedColor color);
void SetCursorScale(float scale);
bool IsCursorAnimated();
// The cursor sprite centred on the position, in the full-screen 2D projection; nothing while the
// mouse is disabled or no image is loaded.
void DrawCursor();
// Two flags kept for the cursor; the first only while program-set positions are enabled.
void SetCursorFlag(bool flag);
void SetCursorFlag2(bool flag);

}  // namespace Mouse
