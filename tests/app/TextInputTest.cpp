/*
 * Feeds window messages to the text input queue and checks which entries come out, in which order,
 * and whether the message was reported as taken. The queue is shared by all callers, so each test
 * clears it before relying on its content.
 */
#include "app/TextInput.h"
#include "app/WindowsMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Bit 24 of a key message's lParam, which Windows sets for the extended keys, such as the arrows
// apart from the numeric keypad.
constexpr intptr_t Extended = intptr_t(1) << 24;

std::vector<int> Drain() {
    std::vector<int> entries;
    while (TextInput::HasChars()) entries.push_back(TextInput::Pop());
    return entries;
}

struct MessageCase {
    const char* what;
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
    bool taken;
    std::vector<int> queued;
};

// A backspace queues two entries, the editing key and then the character 8, while enter queues the
// key alone. Characters are cut to their low byte, so 0x1E9 becomes 0xE9. A key down counts only
// with the extended bit set; other lParam bits beside it do not matter.
TEST(TextInput, MessagesQueueCharactersAndEditingKeys) {
    using namespace WindowsMessages;
    const MessageCase cases[] = {
        {"a letter", Char, 'a', 0, true, {'a'}},
        {"backspace", Char, 8, 0, true, {TextKeyBackspace, 8}},
        {"enter", Char, 13, 0, true, {TextKeyEnter}},
        {"typed 0xF4 stays a character", Char, 0xF4, 0, true, {0xF4}},
        {"typed 0xFE stays a character", Char, 0xFE, 0, true, {0xFE}},
        {"typed 0xFF stays a character", Char, 0xFF, 0, true, {0xFF}},
        {"only the low byte is kept", Char, 0x1E9, 0, true, {0xE9}},
        {"extended up", KeyDown, VkUp, Extended, true, {TextKeyUp}},
        {"extended delete", KeyDown, VkDelete, Extended | 0x530001, true, {TextKeyDelete}},
        {"extended page down", KeyDown, VkNext, Extended, true, {TextKeyPageDown}},
        {"keypad up without the extended bit", KeyDown, VkUp, 0x480001, false, {}},
        {"an extended key that edits nothing", KeyDown, 0x5B, Extended, false, {}},
        {"another message", 0x0200, 0, 0, false, {}},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.what);
        TextInput::Clear();
        EXPECT_EQ(TextInput::Push(nullptr, c.message, c.wParam, c.lParam), c.taken);
        EXPECT_EQ(Drain(), c.queued);
    }
}

TEST(TextInput, PopGivesTheOldestAndZeroWhenEmptyAndClearEmpties) {
    TextInput::Clear();
    EXPECT_EQ(TextInput::Pop(), 0);
    for (uintptr_t c : {'x', 'y', 'z'}) TextInput::Push(nullptr, WindowsMessages::Char, c, 0);
    EXPECT_EQ(TextInput::Pop(), 'x');
    // The y and z are still queued here, so Clear has something to drop.
    TextInput::Clear();
    EXPECT_FALSE(TextInput::HasChars());
    EXPECT_EQ(TextInput::Pop(), 0);
}

}  // namespace
