#pragma once

// The repository's folder as the build names it (absolute, whatever the compiler launcher does to
// source paths): tests find the game's data tree and their own files from it.
constexpr const char* SourceRoot = KEXO_SOURCE_DIR;
