/*
 * Maps screen names to factory functions, so a screen is created only when its name is pushed.
 */
#include "app/DeveloperScreens.h"

#include "app/StateStack.h"

#include <utility>
#include <vector>

namespace {

// Built on first use, so screens can register during static initialisation.
std::vector<std::pair<std::string, DeveloperScreens::Factory>>& Registry() {
    static std::vector<std::pair<std::string, DeveloperScreens::Factory>> registry;
    return registry;
}

}  // namespace

void DeveloperScreens::Register(const std::string& name, Factory create) {
    for (auto& entry : Registry()) {
        if (entry.first == name) {
            // Registering a name again replaces its factory but keeps its place in Names.
            entry.second = create;
            return;
        }
    }
    Registry().emplace_back(name, create);
}

bool DeveloperScreens::Push(StateStack& stack, const std::string& name) {
    for (const auto& entry : Registry()) {
        if (entry.first == name) {
            stack.Push(entry.second());
            return true;
        }
    }
    return false;
}

std::string DeveloperScreens::Names() {
    std::string names;
    for (const auto& entry : Registry()) names += (names.empty() ? "" : " ") + entry.first;
    return names;
}
