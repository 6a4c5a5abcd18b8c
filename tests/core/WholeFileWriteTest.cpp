// A file written whole: the new content takes its place at once, a failure leaves the
// old content and no temporary beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "tests/core/TempFolder.h"

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t CountEntries(const std::string& folder)
{
    size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(folder); it != std::filesystem::directory_iterator(); ++it)
        ++n;
    return n;
}

TEST(WholeFileWrite, ReplacesTheContentOrLeavesItAsItWas)
{
    TempFolder folder;
    folder.Write("liste.txt", "ancien\r");
    CPWriteWholeFile(folder.Spec("liste.txt"), "nouveau\r");
    EXPECT_EQ(ReadAll(folder.Path("liste.txt")), "nouveau\r");
    EXPECT_EQ(CountEntries(folder.Path()), 1u);

    // A folder under the name cannot be replaced by a file.
    std::filesystem::create_directory(folder.Path("dossier"));
    try {
        CPWriteWholeFile(folder.Spec("dossier"), "texte");
        ADD_FAILURE() << "no error";
    } catch (const CPException& e) {
        EXPECT_NE(e.GetCode(), 0);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("dossier")));
    EXPECT_EQ(CountEntries(folder.Path()), 2u);
    EXPECT_THROW(CPWriteWholeFile(folder.Spec("absent/liste.txt"), "x"), CPException);
}

} // namespace
