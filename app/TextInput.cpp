/*
 * Turns key messages into one queue of numbers, typed bytes and TextKey codes mixed, which Pop
 * hands out in order of arrival. Push sends characters and key presses down separate paths and
 * leaves other messages to the caller. The queue is shared by the whole program and has no lock.
 */
#include "app/TextInput.h"

#include "app/WindowsMessages.h"

#include <algorithm>
#include <deque>

namespace {

std::deque<int> queue;

// Windows sets this bit of lParam for the separate editing keys; keypad Home with Num Lock off has
// the same virtual key but a clear bit.
constexpr uintptr_t ExtendedKeyBit = uintptr_t(1) << 24;

struct EditingKey {
    unsigned virtualKey;
    TextKey code;
};

constexpr EditingKey EditingKeys[] = {
    {WindowsMessages::VkInsert, TextKeyInsert}, {WindowsMessages::VkDelete, TextKeyDelete},
    {WindowsMessages::VkHome, TextKeyHome},     {WindowsMessages::VkEnd, TextKeyEnd},
    {WindowsMessages::VkPrior, TextKeyPageUp},  {WindowsMessages::VkNext, TextKeyPageDown},
    {WindowsMessages::VkUp, TextKeyUp},         {WindowsMessages::VkDown, TextKeyDown},
    {WindowsMessages::VkLeft, TextKeyLeft},     {WindowsMessages::VkRight, TextKeyRight},
};

bool PushCharacter(uintptr_t wParam) {
    // The mask keeps a character at 255 or less, below the lowest TextKey code, 0x1F4.
    const int byte = static_cast<int>(wParam & 0xFF);
    if (byte == 8) {
        queue.push_back(TextKeyBackspace);
        queue.push_back(8);
    } else if (byte == 13) {
        queue.push_back(TextKeyEnter);
    } else {
        queue.push_back(byte);
    }
    return true;
}

bool PushEditingKey(uintptr_t wParam, intptr_t lParam) {
    if ((static_cast<uintptr_t>(lParam) & ExtendedKeyBit) == 0) return false;
    for (const EditingKey& key : EditingKeys) {
        if (wParam == key.virtualKey) {
            queue.push_back(key.code);
            return true;
        }
    }
    return false;
}

}  // namespace

bool TextInput::Push(void*, unsigned message, uintptr_t wParam, intptr_t lParam) {
    if (message == WindowsMessages::Char) return PushCharacter(wParam);
    if (message == WindowsMessages::KeyDown) return PushEditingKey(wParam, lParam);
    return false;
}

bool TextInput::HasChars() { return !queue.empty(); }

bool TextInput::HasCharsOtherThan(int entry) {
    return std::any_of(queue.begin(), queue.end(), [entry](int queued) { return queued != entry; });
}

int TextInput::Pop() {
    if (queue.empty()) return 0;
    const int entry = queue.front();
    queue.pop_front();
    return entry;
}

// Swapping with an empty temporary frees the storage, which clear() need not do.
void TextInput::Clear() { std::deque<int>().swap(queue); }
