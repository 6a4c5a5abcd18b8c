#include <gtest/gtest.h>

#include "core/files/CPFilePanels.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

namespace {

class FilePanels : public ServicesTest {};

} // namespace

TEST_F(FilePanels, OpenPanelsPassTheirButtonTypesAndFolder)
{
    const OSType types[] = {'TEXT', 'XMDF'};
    CPFileSpec start = CPFileSpecFromString("/home/u/Documents");
    CPFileSpec out;

    services.ExpectOpenFile("/home/u/Relevé.txt");
    ASSERT_TRUE(CPChooseOpenFile(P("not shown"), &start, types, 2, 0, out));
    EXPECT_EQ("/home/u/Relevé.txt", StringWithFileSpec(out));
    EXPECT_EQ("Ouvrir", services.lastPanel.prompt.ToUTF8());
    EXPECT_EQ("/home/u/Documents", services.lastPanel.startFolder);
    EXPECT_EQ((std::vector<OSType>{'TEXT', 'XMDF'}), services.lastPanel.types);
    EXPECT_EQ("File : /home/u/Relevé.txt", services.logLines.back());

    services.ExpectOpenFile("/x", false);
    EXPECT_FALSE(CPChooseFileToSelect(P("msg"), nullptr, types, -1, 0, out));
    EXPECT_EQ("Choisir", services.lastPanel.prompt.ToUTF8());
    EXPECT_TRUE(services.lastPanel.types.empty());
    EXPECT_TRUE(services.lastPanel.startFolder.empty());
    EXPECT_EQ("/home/u/Relevé.txt", StringWithFileSpec(out));
}

TEST_F(FilePanels, SavePanelGivesTheReplaceFlag)
{
    CPFileSpec out;
    bool replacing = false;
    services.ExpectSaveFile("/home/u/Export.txt", true, true);
    ASSERT_TRUE(CPChooseSaveFile(P("Exporter :"), P("Export.txt"), nullptr, 'TEXT', out, replacing));
    EXPECT_TRUE(replacing);
    EXPECT_EQ("/home/u/Export.txt", StringWithFileSpec(out));
    EXPECT_EQ("Exporter :", services.lastPanel.prompt.ToUTF8());
    EXPECT_EQ("Export.txt", services.lastPanel.defaultName.ToUTF8());
    EXPECT_EQ("File : /home/u/Export.txt", services.logLines.back());

    services.ExpectSaveFile("", false);
    EXPECT_FALSE(CPChooseSaveFile(P("Exporter :"), P("Export.txt"), nullptr, 'TEXT', out, replacing));
}

TEST_F(FilePanels, AChosenPathThatDoesNotFitIsRefusedAloud)
{
    CPFileSpec out = CPFileSpecFromString("/before");
    bool replacing = false;
    for (const std::string& path : {"/" + std::string(300, 'a'), std::string("/home/u/日本.txt")}) {
        services.ExpectOpenFile(path);
        services.ExpectAlert("255 caractères");
        EXPECT_FALSE(CPChooseOpenFile(P(""), nullptr, nullptr, 0, 0, out));
        services.ExpectSaveFile(path, true, true);
        services.ExpectAlert("255 caractères");
        EXPECT_FALSE(CPChooseSaveFile(P(""), P(""), nullptr, 0, out, replacing));
        EXPECT_FALSE(replacing);
        EXPECT_EQ("/before", StringWithFileSpec(out));
    }
}

TEST_F(FilePanels, FolderPanelAsksForAFolder)
{
    CPFileSpec start = CPFileSpecFromString("/home/u");
    CPFileSpec out = CPFileSpecFromString("/before");
    services.ExpectOpenFile("/home/u/Relevés");
    ASSERT_TRUE(CPChooseFolder(&start, out));
    EXPECT_EQ("/home/u/Relevés", StringWithFileSpec(out));
    EXPECT_TRUE(services.lastPanel.chooseFolders);
    EXPECT_EQ("Choisir", services.lastPanel.prompt.ToUTF8());
    EXPECT_EQ("/home/u", services.lastPanel.startFolder);

    services.ExpectOpenFile("/x", false);
    EXPECT_FALSE(CPChooseFolder(nullptr, out));
    EXPECT_EQ("/home/u/Relevés", StringWithFileSpec(out));
}
