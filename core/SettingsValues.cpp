/*
 * Holds the single settings record and hands out a mutable reference to it.
 */
#include "core/SettingsValues.h"

namespace {
SettingsRecord values{};
}  // namespace

SettingsRecord& Settings::Values() { return values; }
