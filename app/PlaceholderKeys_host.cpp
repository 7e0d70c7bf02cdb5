/*
 * Answers the Escape query with false on every call, reading no key.
 */
#include "app/Placeholders.h"

bool Placeholder::EscapePressed() { return false; }
