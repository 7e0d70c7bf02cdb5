#include "content/Output.h"

#include <fstream>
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
    std::filesystem::create_directories(path.parent_path(), error);
    return path;
}

bool Output::WriteText(std::string_view gamePath, std::string_view text) {
    std::filesystem::path path = Prepare(gamePath);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file) {
        RecordFailure("cannot write " + path.string());
        return false;
    }
    CountFile();
    return true;
}

bool Output::WriteBytes(std::string_view gamePath, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path path = Prepare(gamePath);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        RecordFailure("cannot write " + path.string());
        return false;
    }
    CountFile();
    return true;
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

void Output::CountFile() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_fileCount;
}

}  // namespace content
