#include "tests/support/Fixtures.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

std::string FixturesDir()
{
    const char* env = std::getenv("ZEB_FIXTURES_DIR");
    std::string dir = env && *env ? std::string(env) : std::string(ZEB_SOURCE_DIR) + "/../shared/fixtures";
    dir = std::filesystem::path(dir).lexically_normal().string();
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

std::string MissingFixture(const std::string& relative)
{
    const std::string dir = FixturesDir();
    if (std::filesystem::exists(dir + "/" + relative))
        return std::string();
    return "fixture " + relative + " not found in the fixtures folder " + dir + " (set ZEB_FIXTURES_DIR)";
}

bool FixturesRequired()
{
    const char* env = std::getenv("ZEB_FIXTURES_REQUIRED");
    return env && *env && std::string(env) != "0";
}

std::string ReadSeed(const std::string& target, const std::string& name)
{
    const std::string path = std::string(ZEB_SOURCE_DIR) + "/fuzz/regressions/" + target + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        ADD_FAILURE() << "no seed " << path;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::pair<std::string, std::string>> SeedNames(const std::vector<std::string>& targets,
                                                          const std::string& extension)
{
    std::map<std::string, std::string> found;   // name, the first target holding it
    const auto lower = [](std::string text) {
        for (char& c : text)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const std::string& target : targets) {
        const std::filesystem::path folder = std::string(ZEB_SOURCE_DIR) + "/fuzz/regressions/" + target;
        if (!std::filesystem::is_directory(folder))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name.size() > extension.size() &&
                lower(name.substr(name.size() - extension.size())) == lower(extension))
                found.emplace(name, target);
        }
    }
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, target] : found)
        out.emplace_back(target, name);
    return out;
}
