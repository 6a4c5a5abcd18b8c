#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/files/CPDocLocation.h"
#include "core/files/CPDocSource.h"
#include "core/CPDownloadURL.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilesPack.h"
#include "core/CPHandle.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

namespace {

std::map<std::string, std::string> gSite;
std::vector<std::string> gAsked;

bool SiteFetcher(const std::string& url, CPDownloadPurpose, std::string& body)
{
    gAsked.push_back(url);
    auto it = gSite.find(url);
    if (it == gSite.end())
        return false;
    body = it->second;
    return true;
}

std::string ReadAll(CPStream* stream)
{
    if (!stream)
        return "<none>";
    std::string bytes(stream->GetLength(), '\0');
    stream->SetPosition(0, kCPFromStart);
    UInt32 count = UInt32(bytes.size());
    stream->Read(bytes.data(), count);
    bytes.resize(count);
    return bytes;
}

class DocSourceTest : public ServicesTest {
protected:
    void SetUp() override
    {
        gSite = {{"https://scripts.example.org/devises/taux.txt", "TAUX"}};
        gAsked.clear();
        CPSetURLFetcher(&SiteFetcher);
        source.Write("Scripts/main.txt", "MAIN");
        source.Write("Scripts/Lib/util.txt", "UTIL");
        source.Write("Scripts/.cache", "hidden");
        source.Write("lisez-moi.txt", "LIRE");
        CPWritePackFile(source.Spec(), folder.Spec("site.pack"), 'ZEB3', 'PACK');
    }
    void TearDown() override
    {
        CPSetURLFetcher(nullptr);
        ServicesTest::TearDown();
    }
    TempFolder source;
    TempFolder folder;
};

} // namespace

TEST_F(DocSourceTest, SubLocationsGoOneLevelDown)
{
    CPDocLocation disk(source.Spec());
    CPDocLocation scripts(disk, P("Scripts"));
    EXPECT_EQ(scripts.GetKind(), kCPDocLocationFolder);
    EXPECT_EQ(StringWithFileSpec(scripts.GetFolder()), source.Path("Scripts"));

    CPDocLocation web(P("https://scripts.example.org/"));
    CPDocLocation devises(web, P("devises/"));
    EXPECT_EQ(devises.GetKind(), kCPDocLocationWeb);
    EXPECT_EQ(devises.GetBase(), P("https://scripts.example.org/devises/"));
    EXPECT_EQ(CPDocLocation(web, P("taux.txt")).GetBase(), P("https://scripts.example.org/taux.txt"));
    std::string longName(300, 'x');
    EXPECT_EQ(CPDocLocation(web, P(longName.substr(0, 250))).GetBase().GetLength(), 255);

    CPFilesPack pack(folder.Spec("site.pack"), 10);
    CPDocLocation top(&pack, 0);
    CPDocLocation inPack(top, P("scripts"));
    SInt16 index = 0;
    bool isFolder = false;
    ASSERT_TRUE(pack.FindItem(0, P("Scripts"), index, isFolder));
    EXPECT_EQ(inPack.GetItem(), index);
    EXPECT_EQ(CPDocLocation(inPack, P("absent")).GetItem(), index);   // stays where it was
    CPDocLocation copy = inPack;
    EXPECT_EQ(copy.GetPack(), &pack);
}

TEST_F(DocSourceTest, ChildQuestionsByKind)
{
    CPDocLocation disk(source.Spec("Scripts"));
    EXPECT_TRUE(disk.ChildExists(P("main.txt")));
    EXPECT_FALSE(disk.ChildExists(P("absent.txt")));
    EXPECT_TRUE(disk.IsChildVisible(P("main.txt")));
    EXPECT_FALSE(disk.IsChildVisible(P(".cache")));
    CPFileSpec spec;
    EXPECT_TRUE(disk.GetChildSpec(P("main.txt"), spec));
    EXPECT_EQ(StringWithFileSpec(spec), source.Path("Scripts/main.txt"));
    Str255 name;
    bool isFolder = false;
    ASSERT_TRUE(disk.GetNthChildName(1, name, isFolder));   // hidden entries count
    EXPECT_EQ(PString(name), P(".cache"));

    CPFilesPack pack(folder.Spec("site.pack"), 10);
    CPDocLocation inPack(CPDocLocation(&pack, 0), P("Scripts"));
    EXPECT_TRUE(inPack.ChildExists(P("MAIN.TXT")));
    EXPECT_FALSE(inPack.ChildExists(P("util.txt")));
    EXPECT_TRUE(inPack.IsChildVisible(P("anything")));
    ASSERT_TRUE(inPack.GetNthChildName(1, name, isFolder));
    EXPECT_EQ(PString(name), P("Lib"));
    EXPECT_TRUE(isFolder);
    EXPECT_FALSE(inPack.GetChildSpec(P("main.txt"), spec));   // not beside the pack on disk

    CPDocLocation web(P("https://scripts.example.org/"));
    EXPECT_FALSE(web.ChildExists(P("taux.txt")));
    EXPECT_EQ(services.beeps, 1);
    EXPECT_FALSE(web.GetChildSpec(P("taux.txt"), spec));
    EXPECT_FALSE(web.IsChildVisible(P("taux.txt")));
    EXPECT_FALSE(web.GetNthChildName(1, name, isFolder));
    EXPECT_FALSE(CPDocLocation().ChildExists(P("x")));
}

TEST_F(DocSourceTest, EveryKindReadsAsAStreamFromItsFirstByte)
{
    CPDocSource file;
    file.Open(CPDocLocation(source.Spec("Scripts")), P("main.txt"));
    EXPECT_EQ(file.GetKind(), kCPDocSourceFile);
    EXPECT_EQ(file.GetStream()->GetPosition(), 0u);
    EXPECT_EQ(ReadAll(file.GetStream()), "MAIN");
    file.Close();
    EXPECT_EQ(file.GetStream(), nullptr);

    CPDocSource web;
    web.Open(CPDocLocation(P("https://scripts.example.org/devises/")), P("taux.txt"));
    EXPECT_EQ(web.GetKind(), kCPDocSourceDownload);
    EXPECT_EQ(web.GetName(), P("https://scripts.example.org/devises/taux.txt"));
    EXPECT_EQ(ReadAll(web.GetStream()), "TAUX");
    web.Close();

    CPFilesPack pack(folder.Spec("site.pack"), 10);
    CPDocSource item;
    item.Open(CPDocLocation(CPDocLocation(&pack, 0), P("Scripts")), P("main.txt"));
    EXPECT_EQ(item.GetKind(), kCPDocSourcePackItem);
    EXPECT_EQ(ReadAll(item.GetStream()), "MAIN");
    item.Close();
}

TEST_F(DocSourceTest, ClosingAPackItemGivesBackItsUse)
{
    CPFilesPack pack(folder.Spec("site.pack"), 10);
    SInt16 index = 0;
    Handle held = pack.FindItemContent(0, P("lisez-moi.txt"), index);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(pack.GetUseCount(index), 1u);
    {
        CPDocSource s;
        s.OpenPackItemByName(&pack, 0, P("lisez-moi.txt"));
        EXPECT_EQ(s.GetItem(), index);
        EXPECT_EQ(pack.GetUseCount(index), 2u);
        s.Close();
    }
    EXPECT_EQ(pack.GetUseCount(index), 1u);
    EXPECT_TRUE(pack.IsCached(index));   // the pack's content, not disposed by the source
    CPDocSource again;
    again.OpenPackItem(&pack, index);
    EXPECT_EQ(ReadAll(again.GetStream()), "LIRE");
    again.Close();
    EXPECT_EQ(pack.GetUseCount(index), 1u);
}

TEST_F(DocSourceTest, MissingThingsGiveEmptyContentsOrThrow)
{
    CPFilesPack pack(folder.Spec("site.pack"), 10);
    CPDocSource s;
    s.Open(CPDocLocation(&pack, 0), P("absent.txt"));
    EXPECT_EQ(ReadAll(s.GetStream()), "");
    s.Open(CPDocLocation(&pack, 0), P("Scripts"));   // a folder item
    EXPECT_EQ(ReadAll(s.GetStream()), "");
    s.Open(CPDocLocation(P("https://scripts.example.org/")), P("absent.txt"));
    EXPECT_EQ(ReadAll(s.GetStream()), "");
    s.Close();

    long handles = CPLiveHandleCount();
    try {
        s.Open(CPDocLocation(source.Spec()), P("absent.txt"));
        FAIL() << "opened a missing file";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), kCPFileNotResolvedError);
    }
    EXPECT_EQ(s.GetKind(), kCPDocSourceNone);
    EXPECT_EQ(s.GetStream(), nullptr);
    EXPECT_EQ(CPLiveHandleCount(), handles);
}

TEST_F(DocSourceTest, ScriptsAreNotFetchedOverPlainHTTP)
{
    gSite["http://scripts.example.org/devises/taux.txt"] = "TAUX";
    CPDocSource s;
    s.Open(CPDocLocation(P("http://scripts.example.org/devises/")), P("taux.txt"));
    EXPECT_EQ(s.GetKind(), kCPDocSourceDownload);
    EXPECT_EQ(ReadAll(s.GetStream()), "");
    s.OpenURL(P("http://scripts.example.org/devises/taux.txt"));
    EXPECT_EQ(ReadAll(s.GetStream()), "");
    s.OpenURLWithName(P("https://scripts.example.org/devises/"), P("taux.txt"));
    EXPECT_EQ(ReadAll(s.GetStream()), "TAUX");
    s.Close();
    EXPECT_EQ(gAsked, std::vector<std::string>{"https://scripts.example.org/devises/taux.txt"});
}
