/*
 * Gives a test a private folder on disk for the lifetime of one object, with helpers to name and
 * fill files in it. The constructor creates the folder and the destructor empties it before
 * removing it.
 */
#pragma once

#include <windows.h>

#include <string>

// A fresh folder under the system's temporary folder, removed with what it holds. Paths are handed
// out with backslashes, as the game names them.
class TempFolder {
public:
    TempFolder() {
        char base[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, base);
        // GetTempPathA ends its result with a backslash, so none is added here. The process id
        // separates test programs running side by side, and the counter separates folders within
        // one of them.
        folder =
            std::string(base) + "kexo-res-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    ~TempFolder() {
        WIN32_FIND_DATAA found{};
        HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            // FindFirstFileA has already filled in an entry, hence the do loop. The entries "."
            // and ".." come up too; DeleteFileA fails on them and the result is ignored.
            do DeleteFileA((folder + "\\" + found.cFileName).c_str());
            while (FindNextFileA(search, &found));
            // The search must be closed first, as an open search handle can keep the folder from
            // going away.
            FindClose(search);
        }
        RemoveDirectoryA(folder.c_str());
    }
    // A copy's destructor would delete the folder while the first object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& file) const { return folder + "\\" + file; }
    bool Write(const std::string& file, const void* bytes, size_t size) const {
        HANDLE handle = CreateFileA(Path(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return false;
        DWORD written = 0;
        const BOOL done = WriteFile(handle, bytes, static_cast<DWORD>(size), &written, nullptr);
        CloseHandle(handle);
        // A short write counts as failure, and so does a size that did not fit the DWORD.
        return done && written == size;
    }
    template <size_t Size>
    bool Write(const std::string& file, const unsigned char (&bytes)[Size]) const {
        return Write(file, bytes, Size);
    }
    bool WriteText(const std::string& file, const std::string& text) const {
        return Write(file, text.data(), text.size());
    }

private:
    static inline int counter = 0;
    std::string folder;
};
