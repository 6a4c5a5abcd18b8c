#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/text/CPDataEncoding.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilesPack.h"
#include "core/CPHandle.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

namespace {

struct PackEntry {
    std::string name;   // Mac Roman bytes
    bool isFolder;
    UInt16 depth;
    std::string content;
    UInt32 kind = 0;
    UInt32 date = 0;
    UInt64 useCount = 0;
};

void Put32(std::string& bytes, size_t at, UInt32 v, bool bigEndian)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(bigEndian ? v >> (24 - 8 * i) : v >> (8 * i));
}

void Put16(std::string& bytes, size_t at, UInt16 v, bool bigEndian)
{
    bytes[at] = char(bigEndian ? v >> 8 : v);
    bytes[at + 1] = char(bigEndian ? v : v >> 8);
}

// Pack bytes as a writer of that byte order makes them (the test machine is little-endian).
std::string PackBytes(const std::vector<PackEntry>& entries, bool bigEndian, UInt32 version = 1,
                      UInt32 itemSize = 296)
{
    std::string bytes(8, '\0');
    std::vector<std::pair<UInt32, UInt32>> places;
    for (const PackEntry& e : entries) {
        places.emplace_back(UInt32(bytes.size()), UInt32(e.content.size()));
        bytes += e.content;
    }
    UInt32 indexOffset = UInt32(bytes.size());
    Put32(bytes, 0, version, bigEndian);
    Put32(bytes, 4, indexOffset, bigEndian);
    std::string index(8, '\0');
    Put32(index, 0, UInt32(entries.size()), bigEndian);
    Put32(index, 4, itemSize, bigEndian);
    for (size_t i = 0; i < entries.size(); ++i) {
        const PackEntry& e = entries[i];
        std::string item(296, '\0');
        item[0] = char(e.name.size());
        item.replace(1, e.name.size(), e.name);
        item[256] = e.isFolder ? 1 : 0;
        Put16(item, 258, e.depth, bigEndian);
        std::memcpy(&item[260], &e.kind, 4);   // kept as stored
        Put32(item, 264, places[i].first, bigEndian);
        Put32(item, 268, places[i].second, bigEndian);
        Put32(item, 280, e.date, bigEndian);
        Put32(item, bigEndian ? 292 : 288, UInt32(e.useCount), bigEndian);
        index += item;
    }
    return bytes + index;
}

// A tree with a grandchild between the first and the second child of "Pages":
//   1 Pages/  2 index.html  3 Images/  4 logo.png  5 style.css  6 script.txt  7 Lisez-moi
std::vector<PackEntry> Tree()
{
    return {
        {"Pages", true, 1, ""},        {"index.html", false, 2, "<html/>"}, {"Images", true, 2, ""},
        {"logo.png", false, 3, "PNG"}, {"style.css", false, 2, "p{}"},      {"script.txt", false, 1, "GO"},
        {"Lisez-moi", false, 1, "lire"},
    };
}

std::string Text(Handle h) { return h ? std::string(*h, CPGetHandleSize(h)) : std::string("<null>"); }

class FilesPackTest : public ServicesTest {
protected:
    CPFileSpec WritePack(const std::vector<PackEntry>& entries, bool bigEndian = false)
    {
        folder.Write("site.pack", PackBytes(entries, bigEndian));
        return folder.Spec("site.pack");
    }
    TempFolder folder;
};

} // namespace

TEST_F(FilesPackTest, FindsItemsByParentAndName)
{
    CPFilesPack pack(WritePack(Tree()), 100);
    ASSERT_EQ(pack.GetItemCount(), 7);
    struct Case {
        SInt16 parent;
        const char* name;
        bool found;
        SInt16 index;
        bool isFolder;
    };
    const Case cases[] = {
        {0, "pages", true, 1, true},          // case is ignored
        {0, "SCRIPT.TXT", true, 6, false},
        {0, "index.html", false, 0, false},   // only top-level items from the top
        {0, "logo.png", false, 0, false},
        {1, "index.html", true, 2, false},
        {1, "logo.png", false, 0, false},     // a grandchild is not a child
        {3, "logo.png", true, 4, false},
        {1, "Lisez-moi", false, 0, false},    // the subtree ends before it
        {2, "x", false, 0, false},            // a file item has no children
        {9, "x", false, 0, false},
    };
    for (const Case& c : cases) {
        SInt16 index = 0;
        bool isFolder = false;
        EXPECT_EQ(pack.FindItem(c.parent, P(c.name), index, isFolder), c.found) << c.parent << " " << c.name;
        if (c.found) {
            EXPECT_EQ(index, c.index) << c.name;
            EXPECT_EQ(isFolder, c.isFolder) << c.name;
        }
    }
}

TEST_F(FilesPackTest, DiacriticsAreIgnoredInNames)
{
    CPFilesPack pack(WritePack({{"R\x8Esum\x8E", false, 1, "x"}}), 100);   // "Résumé"
    SInt16 index = 0;
    bool isFolder = true;
    EXPECT_TRUE(pack.FindItem(0, P("resume"), index, isFolder));
    EXPECT_EQ(index, 1);
}

TEST_F(FilesPackTest, NthChildSkipsGrandchildrenAndEnclosingFolderGoesUp)
{
    CPFilesPack pack(WritePack(Tree()), 100);
    SInt16 index = 0;
    bool isFolder = false;
    ASSERT_TRUE(pack.FindNthChild(1, 2, index, isFolder));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(isFolder);
    ASSERT_TRUE(pack.FindNthChild(1, 3, index, isFolder));
    EXPECT_EQ(index, 5);   // style.css, after logo.png inside Images
    EXPECT_FALSE(pack.FindNthChild(1, 4, index, isFolder));
    ASSERT_TRUE(pack.FindNthChild(0, 3, index, isFolder));
    EXPECT_EQ(index, 7);
    EXPECT_FALSE(pack.FindNthChild(0, 0, index, isFolder));

    Str255 name;
    ASSERT_TRUE(pack.GetNthChildName(3, 1, name, isFolder));
    EXPECT_EQ(PString(name), P("logo.png"));

    const std::pair<SInt16, SInt16> parents[] = {{1, 0}, {2, 1}, {4, 3}, {5, 1}, {7, 0}};
    for (auto [item, parent] : parents) {
        SInt16 folderIndex = -1;
        ASSERT_TRUE(pack.FindEnclosingFolder(item, folderIndex)) << item;
        EXPECT_EQ(folderIndex, parent) << item;
    }
    SInt16 folderIndex = 0;
    EXPECT_FALSE(pack.FindEnclosingFolder(0, folderIndex));
    EXPECT_FALSE(pack.FindEnclosingFolder(8, folderIndex));
}

TEST_F(FilesPackTest, ContentsAreReadAndCountedByHolder)
{
    CPFilesPack pack(WritePack(Tree()), 100);
    EXPECT_EQ(pack.GetItemContent(1), nullptr);   // a folder
    EXPECT_EQ(pack.GetItemContent(0), nullptr);
    EXPECT_EQ(pack.GetItemContent(8), nullptr);
    Handle a = pack.GetItemContent(4);
    EXPECT_EQ(Text(a), "PNG");
    EXPECT_EQ(pack.GetItemContent(4), a);         // shared from the cache
    EXPECT_EQ(pack.GetUseCount(4), 2u);
    EXPECT_EQ(pack.GetCachedBytes(), 3u);

    Handle other = CPNewHandleFromBytes("PNG", 3);
    pack.ReleaseItemContent(4, other);            // not the item's handle
    EXPECT_EQ(pack.GetUseCount(4), 2u);
    DisposeHandle(other);
    pack.ReleaseItemContent(4, a);
    pack.ReleaseItemContent(4, a);
    pack.ReleaseItemContent(4, a);                // never below 0
    EXPECT_EQ(pack.GetUseCount(4), 0u);
    EXPECT_TRUE(pack.IsCached(4));                // released contents stay cached

    SInt16 index = 0;
    EXPECT_EQ(Text(pack.FindItemContent(0, P("lisez-moi"), index)), "lire");
    EXPECT_EQ(index, 7);
    EXPECT_EQ(pack.FindItemContent(0, P("absent"), index), nullptr);
}

TEST_F(FilesPackTest, CacheGrowsPastItsBudgetWhileHeldAndEvictsAfterRelease)
{
    const std::string big(60 * 1024, 'a');
    CPFilesPack pack(WritePack({{"a", false, 1, big}, {"b", false, 1, big}, {"c", false, 1, big}}), 100);
    EXPECT_EQ(pack.GetCacheBudget(), 100u * 1024);
    Handle a = pack.GetItemContent(1);
    ASSERT_NE(a, nullptr);
    Handle b = pack.GetItemContent(2);   // nothing can be freed: loaded anyway
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pack.GetCachedBytes(), 120u * 1024);
    EXPECT_TRUE(pack.IsCached(1));

    pack.ReleaseItemContent(1, a);
    ASSERT_NE(pack.GetItemContent(3), nullptr);
    EXPECT_FALSE(pack.IsCached(1));       // the released one went first
    EXPECT_TRUE(pack.IsCached(2));        // b is still held
    EXPECT_EQ(pack.GetCachedBytes(), 120u * 1024);
}

TEST_F(FilesPackTest, EvictionTakesTheLeastRecentlyUsedFirst)
{
    const std::string part(40 * 1024, 'x');
    CPFilesPack pack(WritePack({{"a", false, 1, part}, {"b", false, 1, part}, {"c", false, 1, part}}), 100);
    Handle b = pack.GetItemContent(2);
    Handle a = pack.GetItemContent(1);
    pack.ReleaseItemContent(2, b);
    pack.ReleaseItemContent(1, a);
    EXPECT_TRUE(pack.EvictCache(1));
    EXPECT_FALSE(pack.IsCached(2));
    EXPECT_TRUE(pack.IsCached(1));
    EXPECT_FALSE(pack.EvictCache(100 * 1024));   // all that could go is gone
    EXPECT_EQ(pack.GetCachedBytes(), 0u);
}

TEST_F(FilesPackTest, BigEndianPackIsReadInTheFileFormFromASpecOrAFolderAndName)
{
    std::vector<PackEntry> entries = Tree();
    entries[5].date = 3000000000u;
    WritePack(entries, true);
    CPFilesPack fromSpec(folder.Spec("site.pack"), 10);
    CPFilesPack fromFolder(folder.Spec(), P("site.pack"), 10);
    for (CPFilesPack* pack : {&fromSpec, &fromFolder}) {
        EXPECT_EQ(pack->GetFormat(), CPDataEncoding(2, 1, 1));
        ASSERT_EQ(pack->GetItemCount(), 7);
        SInt16 index = 0;
        bool isFolder = false;
        ASSERT_TRUE(pack->FindItem(3, P("logo.png"), index, isFolder));
        EXPECT_EQ(Text(pack->GetItemContent(index)), "PNG");
        EXPECT_EQ(Text(pack->GetItemContent(6)), "GO");
    }
}

TEST_F(FilesPackTest, StoredUseCountsDoNotPinContents)
{
    std::vector<PackEntry> entries = {{"a", false, 1, std::string(1024, 'a'), 0, 0, 5}};
    for (bool bigEndian : {false, true}) {
        CPFilesPack pack(WritePack(entries, bigEndian), 1);
        EXPECT_EQ(pack.GetUseCount(1), 0u);
        Handle a = pack.GetItemContent(1);
        pack.ReleaseItemContent(1, a);
        EXPECT_TRUE(pack.EvictCache(1));
        EXPECT_FALSE(pack.IsCached(1));
    }
}

TEST_F(FilesPackTest, ForeignVersionsAndItemSizesOpenEmpty)
{
    folder.Write("v2.pack", PackBytes(Tree(), false, 2));
    folder.Write("size.pack", PackBytes(Tree(), false, 1, 300));
    for (const char* name : {"v2.pack", "size.pack"}) {
        CPFilesPack pack(folder.Spec(name), 10);
        EXPECT_EQ(pack.GetItemCount(), 0) << name;
        SInt16 index = 0;
        bool isFolder = false;
        EXPECT_FALSE(pack.FindItem(0, P("Pages"), index, isFolder));
        EXPECT_EQ(pack.GetItemContent(1), nullptr);
    }
}

TEST_F(FilesPackTest, UnreadablePacksThrowTheStreamError)
{
    try {
        CPFilesPack pack(folder.Spec("absent.pack"), 10);
        FAIL() << "opened a missing pack";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), kCPFileNotResolvedError);
    }
    std::string cut = PackBytes(Tree(), false);
    folder.Write("cut.pack", cut.substr(0, cut.size() - 10));
    EXPECT_THROW(CPFilesPack(folder.Spec("cut.pack"), 10), CPException);
}

TEST_F(FilesPackTest, ContentBeyondTheFileIsRefusedBeforeAllocating)
{
    std::string bytes = PackBytes({{"a", false, 1, "abc"}}, false);
    Put32(bytes, 8 + 3 + 8 + 268, 0x7FFFFF00u, false);   // the item's size
    folder.Write("bad.pack", bytes);
    CPFilesPack pack(folder.Spec("bad.pack"), 10);
    long handles = CPLiveHandleCount();
    try {
        pack.GetItemContent(1);
        FAIL() << "read a content beyond the end";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), eofErr);
    }
    EXPECT_EQ(CPLiveHandleCount(), handles);
    EXPECT_EQ(pack.GetCachedBytes(), 0u);
}

TEST_F(FilesPackTest, ItemSpecsLieBesideThePack)
{
    folder.Write("Pages/Images/logo.png", "PNG");
    folder.Write("script.txt", "GO");
    CPFilesPack pack(WritePack(Tree()), 10);
    CPFileSpec spec;
    ASSERT_TRUE(pack.GetItemSpec(4, spec));
    EXPECT_EQ(StringWithFileSpec(spec), folder.Path("Pages/Images/logo.png"));
    ASSERT_TRUE(pack.GetItemSpec(3, spec));   // a folder item is a folder on disk
    EXPECT_EQ(StringWithFileSpec(spec), folder.Path("Pages/Images"));
    ASSERT_TRUE(pack.GetItemSpec(0, spec));
    EXPECT_EQ(StringWithFileSpec(spec), folder.Path());
    EXPECT_TRUE(pack.GetItemSpec(6, spec));
    EXPECT_FALSE(pack.GetItemSpec(5, spec));   // style.css is not on disk
    EXPECT_FALSE(pack.GetItemSpec(7, spec));
}

TEST_F(FilesPackTest, ItemNamesNeverLeadOutOfThePacksFolder)
{
    TempFolder outside;
    outside.Write("secret.txt", "s");
    folder.Write("inner/x", "");
    std::string up = "../" + outside.Path().substr(outside.Path().rfind('/') + 1) + "/secret.txt";
    CPFilesPack pack(WritePack({{up, false, 1, "x"},
                                {"..", true, 1, ""},
                                {"a/b", false, 1, "x"},
                                {"inner", true, 1, ""},
                                {"..", false, 2, "x"}}),
                     10);
    CPFileSpec spec;
    for (SInt16 i = 1; i <= pack.GetItemCount(); ++i)
        EXPECT_FALSE(pack.GetItemSpec(i, spec) && i != 4) << i;
}

TEST_F(FilesPackTest, WrittenPacksHoldTheFolderTree)
{
    TempFolder source;
    source.Write("Pages/index.html", "<html/>");
    source.Write("Pages/Images/logo.png", "PNG");
    source.Write("Pages/vide.txt", "");
    source.Write("script.txt", "GO");
    source.Write(".cache", "hidden");
    std::filesystem::create_symlink(source.Path("script.txt"), source.Path("lien.txt"));
    EXPECT_EQ(CPWritePackFile(source.Spec(), folder.Spec("out.pack"), 'ZEB3', 'PACK'), 6);

    CPFilesPack pack(folder.Spec("out.pack"), 10);
    EXPECT_EQ(pack.GetFormat(), CPDataEncoding(1, 1, 1));
    ASSERT_EQ(pack.GetItemCount(), 6);
    SInt16 pages = 0, images = 0, index = 0;
    bool isFolder = false;
    ASSERT_TRUE(pack.FindItem(0, P("Pages"), pages, isFolder));
    EXPECT_TRUE(isFolder);
    ASSERT_TRUE(pack.FindItem(pages, P("Images"), images, isFolder));
    EXPECT_EQ(Text(pack.FindItemContent(images, P("logo.png"), index)), "PNG");
    EXPECT_EQ(Text(pack.FindItemContent(pages, P("index.html"), index)), "<html/>");
    EXPECT_EQ(Text(pack.FindItemContent(pages, P("vide.txt"), index)), "");
    EXPECT_EQ(Text(pack.FindItemContent(0, P("script.txt"), index)), "GO");
    EXPECT_EQ(pack.GetItemKind(index), UInt32('TEXT'));
    EXPECT_FALSE(pack.FindItem(0, P(".cache"), index, isFolder));
    EXPECT_FALSE(pack.FindItem(0, P("lien.txt"), index, isFolder));
}

TEST_F(FilesPackTest, WritingFailsRatherThanLeaveAnEmptyPack)
{
    TempFolder empty;
    empty.Write(".hidden", "x");
    try {
        CPWritePackFile(empty.Spec(), folder.Spec("out.pack"), 'ZEB3', 'PACK');
        FAIL() << "an empty pack was written";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), fnfErr);
    }
    EXPECT_FALSE(folder.Has("out.pack"));
    EXPECT_THROW(CPWritePackFile(folder.Spec("absent"), folder.Spec("out.pack"), 'ZEB3', 'PACK'), CPException);
    EXPECT_FALSE(folder.Has("out.pack"));
}

TEST_F(FilesPackTest, APackSavedInsideTheFolderLeavesItselfOut)
{
    folder.Write("a.txt", "A");
    EXPECT_EQ(CPWritePackFile(folder.Spec(), folder.Spec("self.pack"), 'ZEB3', 'PACK'), 1);
    CPFilesPack pack(folder.Spec("self.pack"), 10);
    SInt16 index = 0;
    EXPECT_EQ(Text(pack.FindItemContent(0, P("a.txt"), index)), "A");
}

TEST_F(FilesPackTest, CreatePackFileAsksForTheFolderAndThePackFile)
{
    TempFolder source;
    source.Write("modele.txt", "M");
    source.Write("Images/fond.png", "F");
    services.ExpectOpenFile(source.Path("modele.txt"));
    services.ExpectSaveFile(folder.Path("Modèles.pack"), true, true);
    folder.Write("Modèles.pack", "old");
    EXPECT_TRUE(CreatePackFile('ZEB3', 'PACK', P("Modèles.pack")));
    EXPECT_EQ(services.lastPanel.prompt.ToUTF8(), "Fichier pack :");
    EXPECT_EQ(services.lastPanel.defaultName.ToUTF8(), "Modèles.pack");

    CPFilesPack pack(folder.Spec("Modèles.pack"), 10);
    EXPECT_EQ(pack.GetItemCount(), 3);
    SInt16 index = 0;
    EXPECT_EQ(Text(pack.FindItemContent(0, P("modele.txt"), index)), "M");
}

TEST_F(FilesPackTest, CreatePackFileStopsWhenEitherPanelIsCancelled)
{
    services.ExpectOpenFile("", false);
    EXPECT_FALSE(CreatePackFile('ZEB3', 'PACK', P("x.pack")));
    folder.Write("a.txt", "A");
    services.ExpectOpenFile(folder.Path("a.txt"));
    services.ExpectSaveFile("", false);
    EXPECT_FALSE(CreatePackFile('ZEB3', 'PACK', P("x.pack")));
    EXPECT_FALSE(folder.Has("x.pack"));
}
