#pragma once

#include "model/AnimationClip.h"

#include <string>

// The global library of animation clips: the clip list read at start-up, and the clips read from
// their files on first use. Clips stay loaded (and their addresses stable) until Clear. Names are
// compared ignoring ASCII case.
namespace AnimationLibrary {

constexpr const char* ListPath = "data\\animations\\list.txt";

// Appends the list's pairs; false when the list file cannot be opened.
bool LoadList(const std::string& listPath = ListPath);
// The first loaded clip with this name, or loaded under this name from the list; null when none.
const AnimationClip* Find(const std::string& name);
// The file the list gives for the name; false when the name is not listed.
bool FileFor(const std::string& name, std::string& path);
// True when the clip is loaded or is loaded now. A clip whose file cannot be opened is not added,
// and a clip whose file gives another name is still found by its listed name afterwards.
bool Load(const std::string& name);
// The length of a loaded clip; false, leaving length unchanged, when it is not loaded.
bool ClipLength(const std::string& name, float& length);
// Drops every loaded clip (the list stays).
void Clear();
// Forgets the list as well; for tests and the end of the program.
void ClearAll();

}  // namespace AnimationLibrary
