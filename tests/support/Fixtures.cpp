#include "tests/support/Fixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
