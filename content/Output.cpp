/*
 * Turns game paths into files under one root folder and writes them only when their bytes differ
 * from what is on disk. WriteText, WriteBytes and TakeFile all end in Write, which prepares the
 * folder, compares, writes and counts. One mutex guards the failure list and both counters; it is
 * not recursive, so no method may call another locking one while holding it.
 */
#include "content/Output.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace content {

std::string RelativeFromGamePath(std::string_view gamePath) {
    constexpr std::string_view prefix = "data\\";
    if (gamePath.substr(0, prefix.size()) == prefix) {
        gamePath.remove_prefix(prefix.size());
    }
    std::string relative(gamePath);
    for (char& c : relative) {
        if (c == '\\') {
            c = '/';
        }
    }
    return relative;
}

Output::Output(std::filesystem::path root) : m_root(std::move(root)) {}

std::filesystem::path Output::Prepare(std::string_view gamePath) {
    std::filesystem::path path = m_root / RelativeFromGamePath(gamePath);
    std::error_code error;
    // An error here is dropped on purpose of the signature: the path is returned anyway, and Write
    // reports the failure when the file cannot be opened.
    std::filesystem::create_directories(path.parent_path(), error);
    return path;
}

namespace {

// Compares sizes first, so a file is read only when its length matches. A missing file sets the
// error and counts as different.
bool Holds(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) != bytes.size() || error) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    const std::string held(std::istreambuf_iterator<char>(file), {});
    return held == bytes;
}

}  // namespace

bool Output::Write(std::string_view gamePath, std::string_view bytes) {
    std::filesystem::path path = Prepare(gamePath);
    if (!Holds(path, bytes)) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            RecordFailure("cannot write " + path.string());
            return false;
        }
        // The lock ends with this block, before CountFile takes the same mutex; holding it longer
        // would deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_writtenCount;
    }
    CountFile();
    return true;
}

bool Output::WriteText(std::string_view gamePath, std::string_view text) { return Write(gamePath, text); }

bool Output::WriteBytes(std::string_view gamePath, const std::vector<std::uint8_t>& bytes) {
    return Write(gamePath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool Output::TakeFile(std::string_view gamePath, const std::filesystem::path& made) {
    std::ifstream file(made, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(file), {});
    // A file that could not be opened has its fail bit set without the end bit, and is caught
    // here.
    if (!file.good() && !file.eof()) {
        RecordFailure("cannot read " + made.string());
        return false;
    }
    // Closed before the removal, since some systems refuse to delete an open file.
    file.close();
    std::error_code ignored;
    std::filesystem::remove(made, ignored);
    return Write(gamePath, bytes);
}

void Output::RecordFailure(std::string message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failures.push_back(std::move(message));
}

std::vector<std::string> Output::Failures() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failures;
}

int Output::FileCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fileCount;
}

int Output::WrittenCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writtenCount;
}

void Output::CountFile() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_fileCount;
}

}  // namespace content
