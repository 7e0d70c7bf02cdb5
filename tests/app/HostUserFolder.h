/*
 * Gives a test its own folder on disk and points the host's documents folder at it for as long as
 * the object lives.
 */
#pragma once

#include "app/DocumentsFolderHost.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh documents folder for one test, removed afterwards; the user folder lies inside it.
class HostUserFolder {
public:
    HostUserFolder() {
        // mkdtemp writes the unique ending into this array, so it has to be writable.
        char pattern[] = "/tmp/kexo-user-XXXXXX";
        documents = mkdtemp(pattern);
        SetHostDocumentsFolder(documents);
        std::filesystem::create_directories(Folder());
    }
    ~HostUserFolder() {
        SetHostDocumentsFolder("");
        std::filesystem::remove_all(documents);
    }
    // A copy's destructor would delete the folder while the first object still uses it.
    HostUserFolder(const HostUserFolder&) = delete;
    HostUserFolder& operator=(const HostUserFolder&) = delete;

    std::string Folder() const { return documents + "/Vezirizo"; }
    std::string File(const std::string& name) const { return Folder() + "/" + name; }

    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so a following Read sees all
        // the bytes.
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

    const std::string& Documents() const { return documents; }

private:
    std::string documents;
};
