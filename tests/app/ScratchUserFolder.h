#pragma once

// The game's user folder for one test, apart from the player's. The host points the documents
// folder at a fresh folder that is removed afterwards; under wine the tests run in a prefix of
// their own, whose documents folder no player uses.
#ifdef _WIN32
struct ScratchUserFolder {};
#else
#include "tests/app/HostUserFolder.h"
using ScratchUserFolder = HostUserFolder;
#endif
