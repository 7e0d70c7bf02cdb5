#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The folder that becomes the game's data\ folder. Assets are named by their game path
// ("data\\models\\trees\\trunk0a.mbm"); the leading "data\" is the output folder itself.
class Output {
public:
    explicit Output(std::filesystem::path root);

    // The file system path of a game path; creates the folders on the way.
    std::filesystem::path Prepare(std::string_view gamePath);

    // Each returns false (and records the failure) when the file cannot be written.
    bool WriteText(std::string_view gamePath, std::string_view text);
    bool WriteBytes(std::string_view gamePath, const std::vector<std::uint8_t>& bytes);

    void RecordFailure(std::string message);
    std::vector<std::string> Failures() const;
    int FileCount() const;
    void CountFile();

private:
    std::filesystem::path m_root;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_failures;
    int m_fileCount = 0;
};

// "data\\a\\b.png" -> "a/b.png"; a path without the data prefix is kept as it is.
std::string RelativeFromGamePath(std::string_view gamePath);

}  // namespace content
