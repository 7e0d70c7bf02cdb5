/*
 * Keeps the title in one function-local string, empty until first set.
 */
#include "app/MainWindowTitle.h"

namespace {

std::string& KeptTitle() {
    static std::string title;
    return title;
}

}  // namespace

void SetMainWindowTitle(const std::string& title) { KeptTitle() = title; }

std::string GetMainWindowTitle() { return KeptTitle(); }
