/*
 * The POSIX side of the file operations, which turns each game path into a native one before the
 * system call. A durable save takes two syncs: WriteDurably syncs the bytes of the file, and
 * RenameOver syncs the folder that holds the new name. Failures come back as false, except that of
 * the folder sync.
 */
#include "core/UserFilePlatform.h"

#include "core/GamePath.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes a rename within the folder reach the disk.
void SyncFolderOf(const std::string& nativePath) {
    const std::size_t slash = nativePath.rfind('/');
    // The slash stays in the folder name, so a file directly under the root gives "/" and not an
    // empty name.
    const std::string folder = slash == std::string::npos ? "." : nativePath.substr(0, slash + 1);
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

}  // namespace

const char* const UserFilePlatform::LineEnd = "\n";

bool UserFilePlatform::Exists(const std::string& path) {
    struct stat info;
    return stat(ToNativePath(path).c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool UserFilePlatform::WriteDurably(const std::string& path, const std::string& bytes) {
    const int descriptor = open(ToNativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (descriptor < 0) {
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
        // A signal came before any byte was written, so the same piece is tried again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    const bool synced = fsync(descriptor) == 0;
    // close comes first in the condition so that the descriptor is released even after a failed
    // write or sync.
    return close(descriptor) == 0 && synced && written == bytes.size();
}

bool UserFilePlatform::RenameOver(const std::string& from, const std::string& to) {
    const std::string nativeTo = ToNativePath(to);
    if (std::rename(ToNativePath(from).c_str(), nativeTo.c_str()) != 0) {
        return false;
    }
    SyncFolderOf(nativeTo);
    return true;
}
