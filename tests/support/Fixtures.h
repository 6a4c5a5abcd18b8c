// Files made by other programs live outside the checkout. The folder comes from
// ZEB_FIXTURES_DIR at test time, else ../shared/fixtures beside the source tree.
// A test that needs one starts with ZEB_REQUIRE_FIXTURE: it is skipped, naming the
// folder, when the file is missing, and fails instead when ZEB_FIXTURES_REQUIRED is set
// (CI sets it whenever the folder exists, so no fixture test is silently skipped there).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// The fixtures folder, without a trailing slash.
std::string FixturesDir();

// Empty when relative (a path under the fixtures folder) exists, else why it is missing.
std::string MissingFixture(const std::string& relative);

bool FixturesRequired();

#define ZEB_REQUIRE_FIXTURE(relative)                                                   \
    do {                                                                                \
        const std::string zebMissing = MissingFixture(relative);                        \
        if (!zebMissing.empty()) {                                                      \
            if (FixturesRequired())                                                     \
                FAIL() << zebMissing;                                                   \
            GTEST_SKIP() << zebMissing;                                                 \
        }                                                                               \
    } while (0)

// The bytes of a fuzz target's seed (fuzz/regressions/<target>/<name>), which small
// files of the tests' own serve as well; a failure when it is missing.
std::string ReadSeed(const std::string& target, const std::string& name);
// The seeds of those targets whose name ends with the extension (no case), each name
// once with the first target that holds it (target, name), in name order.
std::vector<std::pair<std::string, std::string>> SeedNames(const std::vector<std::string>& targets,
                                                          const std::string& extension);
