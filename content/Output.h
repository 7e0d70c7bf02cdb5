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

    // Each returns false (and records the failure) when the file cannot be written. A file that
    // already holds these bytes is left as it is, so a second run writes only what changed.
    bool WriteText(std::string_view gamePath, std::string_view text);
    bool WriteBytes(std::string_view gamePath, const std::vector<std::uint8_t>& bytes);
    // Takes the file that a tool wrote at `made` as the asset gamePath (as WriteBytes would write
    // it) and removes it.
    bool TakeFile(std::string_view gamePath, const std::filesystem::path& made);

    void RecordFailure(std::string message);
    std::vector<std::string> Failures() const;
    int FileCount() const;
    // The files written because their bytes changed (or were new).
    int WrittenCount() const;
    void CountFile();

private:
    bool Write(std::string_view gamePath, std::string_view bytes);

    std::filesystem::path m_root;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_failures;
    int m_fileCount = 0;
    int m_writtenCount = 0;
};

// "data\\a\\b.png" -> "a/b.png"; a path without the data prefix is kept as it is.
std::string RelativeFromGamePath(std::string_view gamePath);

}  // namespace content
