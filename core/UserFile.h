#pragma once

#include <string>

// The files the player owns: settings, profiles, console history, and the layouts and levels the
// editor saves. A save never leaves a partial file: the bytes go to a temporary file beside the
// old one (the name + ".tmp"), are read back and compared, and only then replace the old file in
// one rename. A file that exists but cannot be read, or whose contents its reader refuses, is kept
// aside (the name + ".bad", numbered after the first) so that the next save does not write over it. Paths are game
// paths. Used from one thread at a time.
namespace UserFile {

enum class ReadResult {
    Read,       // bytes hold the file (its first maxBytes bytes when it is longer)
    Missing,    // there is no such file; bytes are empty
    KeptAside,  // the file exists but could not be read; it has been kept aside as by KeepAside
};

// The whole file, byte for byte; of a file longer than maxBytes only its first maxBytes bytes, so
// that a file grown beyond what its reader takes costs no more than that.
ReadResult Read(const std::string& path, std::string& bytes, std::size_t maxBytes = std::string::npos);
// As Read, for a text file: a leading UTF-8 byte-order mark is dropped and every line end ("\r\n", a
// lone '\r' or '\n') becomes '\n'.
ReadResult ReadText(const std::string& path, std::string& text, std::size_t maxBytes = std::string::npos);

// Replaces the file with the bytes, making its folders first. False, with the old file as it was
// and the failure reported with the path, when any step fails.
bool Write(const std::string& path, const std::string& bytes);
// As Write, with each '\n' written as the platform's line end.
bool WriteText(const std::string& path, const std::string& text);

// Renames a file whose contents cannot be used to the first free of KeptAsidePath(path, 1 ..
// MostKeptAside), the last one replaced when all are taken, and reports it. When even that fails,
// later writes to the path are refused for the rest of the run (reported). False then.
bool KeepAside(const std::string& path);
constexpr int MostKeptAside = 10;
// Copies a file the caller is about to write over to the first free name KeepAside would give it (set
// in aside), leaving the file itself in place, so that a save that fails after it loses nothing.
// False, with the failure reported, when the copy cannot be read or written whole, or when every name
// is taken: the caller then keeps the file as it is.
bool KeepCopyAside(const std::string& path, std::string& aside);
// The name + ".bad" for slot 1, + ".bad2", ".bad3" ... for the later ones.
std::string KeptAsidePath(const std::string& path, int slot);

// How the bytes reach the temporary file: by default the platform's own durable write. Tests put
// in one that stops part-way; null restores the default.
using Writer = bool (*)(const std::string& path, const std::string& bytes);
void SetWriter(Writer writer);

}  // namespace UserFile
