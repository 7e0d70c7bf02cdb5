#pragma once

#include <cstdint>

// Editing keys in the typed-character queue. They lie above the byte range, so that every typed
// byte, accented letters of 0xF4..0xFF included, stays a character.
enum TextKey : int {
    TextKeyRight = 0x1F4,
    TextKeyLeft = 0x1F5,
    TextKeyDown = 0x1F6,
    TextKeyUp = 0x1F7,
    TextKeyPageDown = 0x1F8,
    TextKeyPageUp = 0x1F9,
    TextKeyEnd = 0x1FA,
    TextKeyHome = 0x1FB,
    TextKeyDelete = 0x1FC,
    TextKeyInsert = 0x1FD,
    TextKeyEnter = 0x1FE,
    TextKeyBackspace = 0x1FF,  // always followed by the byte 8
};

// The typed-character queue that the window procedure fills for the console and the text boxes:
// typed bytes 1..255 and TextKey codes, oldest first. The main loop empties it after every drawn
// frame's update. Main thread only.
namespace TextInput {

// Offered every window message first; true when it took the message: WM_CHAR (8 queues
// Backspace then 8, 13 queues Enter, anything else its low byte), and WM_KEYDOWN of the extended
// insert, delete, home, end, page, and arrow keys (the keypad's keys without the extended bit give
// nothing).
bool Push(void* window, unsigned message, uintptr_t wParam, intptr_t lParam);
bool HasChars();
// True when the queue holds an entry other than the given one.
bool HasCharsOtherThan(int entry);
// Removes and returns the oldest entry; 0 when the queue is empty.
int Pop();
// Empties the queue and frees its storage.
void Clear();

}  // namespace TextInput
