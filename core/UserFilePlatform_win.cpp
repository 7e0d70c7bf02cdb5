/*
 * The Win32 side of the file operations, which passes paths to the system as they are.
 * WriteDurably writes in chunks and flushes before it closes, and RenameOver leaves both the
 * replacing and the waiting for the disk to one system call.
 */
#include "core/UserFilePlatform.h"

#include <windows.h>

namespace {

constexpr std::size_t MaxChunk = 1u << 20;  // WriteFile takes a 32-bit count

}  // namespace

const char* const UserFilePlatform::LineEnd = "\r\n";

bool UserFilePlatform::Exists(const std::string& path) {
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    // Read straight after the failed call, before another call can change it.
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

bool UserFilePlatform::WriteDurably(const std::string& path, const std::string& bytes) {
    const HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const std::size_t left = bytes.size() - written;
        const DWORD chunk = static_cast<DWORD>(left < MaxChunk ? left : MaxChunk);
        DWORD count = 0;
        if (!WriteFile(file, bytes.data() + written, chunk, &count, nullptr) || count == 0) {
            break;
        }
        written += count;
    }
    const bool flushed = FlushFileBuffers(file) != 0;
    // CloseHandle comes first so that the handle is released even when the flush or a chunk
    // failed.
    return CloseHandle(file) != 0 && flushed && written == bytes.size();
}

bool UserFilePlatform::RenameOver(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
