#pragma once

#include <string>

class GameState;
class StateStack;

// Screens for developers, reached only through the console's "screen" command: the game's own
// screens never push them. Names are the screens' class names.
namespace DeveloperScreens {

using Factory = GameState* (*)();

void Register(const std::string& name, Factory create);
// Pushes a new screen of that name; false for a name never registered.
bool Push(StateStack& stack, const std::string& name);
// The registered names, separated by blanks, in the order they were registered.
std::string Names();

}  // namespace DeveloperScreens
