#include <gtest/gtest.h>

#include "group/ZEBChooseComptes.h"

namespace {

CPFileSpec Spec(const char* path)
{
    return CPFileSpecFromString(path);
}

TEST(ChooseComptes, CancelsUntilInstalledThenAnswersTheChooser)
{
    ZEBChooseComptesProc previous = ZEBSetChooseComptes(nullptr);
    std::vector<CPFileSpec> files{Spec("/tmp/a.zeb"), Spec("/tmp/b.zeb"), Spec("/tmp/c.zeb")};
    std::vector<CPFileSpec> chosen{Spec("/tmp/kept.zeb")};
    EXPECT_FALSE(ZEBChooseComptes(files, chosen));
    ASSERT_EQ(chosen.size(), 1u);

    ZEBSetChooseComptes([](const std::vector<CPFileSpec>& all, std::vector<CPFileSpec>& out) {
        out = {all[0], all[2]};
        return true;
    });
    EXPECT_TRUE(ZEBChooseComptes(files, chosen));
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_TRUE(CPEqualFileSpecs(chosen[1], files[2]));

    // A chooser that cancels leaves the list as it was.
    ZEBSetChooseComptes([](const std::vector<CPFileSpec>&, std::vector<CPFileSpec>& out) {
        out.clear();
        return false;
    });
    EXPECT_FALSE(ZEBChooseComptes(files, chosen));
    EXPECT_EQ(chosen.size(), 2u);
    ZEBSetChooseComptes(previous);
}

}  // namespace
