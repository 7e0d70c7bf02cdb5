#pragma once

// The window message and virtual key numbers that shared code reads from the window procedure's
// arguments; fixed by Windows (the Windows build checks them against its headers).
namespace WindowsMessages {
constexpr unsigned KeyDown = 0x0100;  // WM_KEYDOWN
constexpr unsigned Char = 0x0102;     // WM_CHAR
constexpr unsigned MouseMove = 0x0200;
constexpr unsigned LeftButtonDown = 0x0201;
constexpr unsigned LeftButtonUp = 0x0202;
constexpr unsigned RightButtonDown = 0x0204;
constexpr unsigned RightButtonUp = 0x0205;
constexpr unsigned MouseWheel = 0x020A;
constexpr int WheelDelta = 120;  // one wheel step
constexpr unsigned VkPrior = 0x21;
constexpr unsigned VkNext = 0x22;
constexpr unsigned VkEnd = 0x23;
constexpr unsigned VkHome = 0x24;
constexpr unsigned VkLeft = 0x25;
constexpr unsigned VkUp = 0x26;
constexpr unsigned VkRight = 0x27;
constexpr unsigned VkDown = 0x28;
constexpr unsigned VkInsert = 0x2D;
constexpr unsigned VkDelete = 0x2E;
}  // namespace WindowsMessages
