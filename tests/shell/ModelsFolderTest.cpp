// The models folder filled at first use from the lists installed with the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/ZEBModelsFolder.h"
#include "tests/core/TempFolder.h"

namespace fs = std::filesystem;

TEST(ModelsFolderTest, MissingFilesAreCopiedAndNoneReplaced)
{
    TempFolder installed, user;
    installed.Write("Catégories/Catégories par défaut.txt", "Nom\rAlimentation\r");
    installed.Write("Modes/Modes par défaut.txt", "Nom\rChèque\r");
    installed.Write("secret.txt", "hors du dossier");
    fs::create_symlink(installed.Path("secret.txt"), installed.Path("Modes/Lien.txt"));
    user.Write("Modes/Modes par défaut.txt", "Nom\rMes modes\r");   // the user's own

    EXPECT_EQ(ZEBFillModelsFolder(user.Path(), installed.Path()), 2);   // the categories, secret.txt
    EXPECT_EQ(user.Read("Catégories/Catégories par défaut.txt"), "Nom\rAlimentation\r");
    EXPECT_EQ(user.Read("Modes/Modes par défaut.txt"), "Nom\rMes modes\r");
    EXPECT_FALSE(fs::exists(fs::symlink_status(user.Path("Modes/Lien.txt"))));
    // Again: nothing left to copy.
    EXPECT_EQ(ZEBFillModelsFolder(user.Path(), installed.Path()), 0);
    // No installed copy: nothing happens.
    EXPECT_EQ(ZEBFillModelsFolder(user.Path(), fs::path()), 0);
}

TEST(ModelsFolderTest, TheShippedListsAreFound)
{
    const fs::path installed = ZEBInstalledModelsFolder();
    ASSERT_FALSE(installed.empty());
    for (const char* file : {"Catégories/Catégories par défaut.txt", "Affectations/Affectations par défaut.txt",
                             "Modes/Modes par défaut.txt", "Opérations prédéfinies/Op. prédéf. par défaut.txt"}) {
        SCOPED_TRACE(file);
        std::ifstream in(installed / file, std::ios::binary);
        std::string first;
        ASSERT_TRUE(std::getline(in, first, '\r'));
        EXPECT_EQ(first.substr(0, 3), "Nom");   // the name column first
    }
}
