// The files of a folder as a test made them, put back before each run of a kill child.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

class KeptFolder {
public:
    explicit KeptFolder(std::string path) : mPath(std::move(path)) {}

    // Every file below the folder, as it is now.
    void Keep()
    {
        mFiles.clear();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mPath)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            mFiles[std::filesystem::relative(entry.path(), mPath).string()] = bytes.str();
        }
    }
    // The folder holding those files again, and nothing else.
    void PutBack() const
    {
        std::filesystem::remove_all(mPath);
        for (const auto& [name, bytes] : mFiles) {
            const std::filesystem::path path = std::filesystem::path(mPath) / name;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << bytes;
        }
    }

private:
    std::string mPath;
    std::map<std::string, std::string> mFiles;
};
