#include "app/WindowsMessages.h"

#include <windows.h>

static_assert(WindowsMessages::KeyDown == WM_KEYDOWN && WindowsMessages::Char == WM_CHAR);
static_assert(WindowsMessages::VkPrior == VK_PRIOR && WindowsMessages::VkNext == VK_NEXT);
static_assert(WindowsMessages::VkEnd == VK_END && WindowsMessages::VkHome == VK_HOME);
static_assert(WindowsMessages::VkLeft == VK_LEFT && WindowsMessages::VkUp == VK_UP);
static_assert(WindowsMessages::VkRight == VK_RIGHT && WindowsMessages::VkDown == VK_DOWN);
static_assert(WindowsMessages::VkInsert == VK_INSERT && WindowsMessages::VkDelete == VK_DELETE);
