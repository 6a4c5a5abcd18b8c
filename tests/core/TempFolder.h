// A fresh folder for one test, removed with its content afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/files/CPFileSpec.h"

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zebtest-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            ADD_FAILURE() << "mkdtemp failed";
        mPath = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return mPath; }
    std::string Path(const std::string& name) const { return mPath + "/" + name; }
    CPFileSpec Spec() const { return CPFileSpecFromString(mPath); }
    CPFileSpec Spec(const std::string& name) const { return CPFileSpecFromString(Path(name)); }

    void Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Has(const std::string& name) const
    {
        std::error_code ec;
        return std::filesystem::symlink_status(Path(name), ec).type() != std::filesystem::file_type::not_found;
    }

private:
    std::string mPath;
};

// An empty resource map as a ".rsrc" side file holds it (286 bytes).
inline std::string EmptyResourceMap()
{
    std::string bytes(286, '\0');
    const unsigned char header[16] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x1E};
    bytes.replace(0, 16, reinterpret_cast<const char*>(header), 16);
    const unsigned char tail[6] = {0, 0x1C, 0, 0x1E, 0xFF, 0xFF};
    bytes.replace(280, 6, reinterpret_cast<const char*>(tail), 6);
    return bytes;
}

// UTF-8 text as Mac Roman Str255 (test convenience).
inline PString P(const std::string& utf8) { return PString::FromUTF8(utf8); }
