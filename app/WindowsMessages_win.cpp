/*
 * Checks the shared message and key numbers against the Windows headers while compiling, so a
 * wrong number stops the Windows build and nothing is left to do at run time. Code that includes
 * the shared header needs no windows.h. A constant added there needs its own assertion here.
 */
#include "app/WindowsMessages.h"

#include <windows.h>

static_assert(WindowsMessages::KeyDown == WM_KEYDOWN && WindowsMessages::Char == WM_CHAR);
static_assert(WindowsMessages::VkPrior == VK_PRIOR && WindowsMessages::VkNext == VK_NEXT);
static_assert(WindowsMessages::VkEnd == VK_END && WindowsMessages::VkHome == VK_HOME);
static_assert(WindowsMessages::VkLeft == VK_LEFT && WindowsMessages::VkUp == VK_UP);
static_assert(WindowsMessages::VkRight == VK_RIGHT && WindowsMessages::VkDown == VK_DOWN);
static_assert(WindowsMessages::VkInsert == VK_INSERT && WindowsMessages::VkDelete == VK_DELETE);
static_assert(WindowsMessages::MouseMove == WM_MOUSEMOVE && WindowsMessages::MouseWheel == WM_MOUSEWHEEL);
static_assert(WindowsMessages::LeftButtonDown == WM_LBUTTONDOWN && WindowsMessages::LeftButtonUp == WM_LBUTTONUP);
static_assert(WindowsMessages::RightButtonDown == WM_RBUTTONDOWN && WindowsMessages::RightButtonUp == WM_RBUTTONUP);
static_assert(WindowsMessages::WheelDelta == WHEEL_DELTA);
