// Attachment files beside an account, enclosures of operations, the statement-line
// store file and the first-display flag.
#include <cstdlib>

#include "account/ZEBCompteAttachments.h"
#include "account/actions/ZEBCompteActionHooks.h"
#include "core/CPHandle.h"
#include "tests/account/ActionTestSupport.h"

namespace {

TEST(AttachmentsFolderName, CutToThirtyCharactersWhenTooLong)
{
    struct Case {
        std::string file, folder;
    } cases[] = {
        {"Compte.zebcompte", "Compte.zebcompte (Tickets)"},
        {std::string(21, 'a'), std::string(21, 'a') + " (Tickets)"},
        {std::string(20, 'b') + "cccde", std::string(20, 'b') + " (Tickets)"},
    };
    for (const Case& c : cases) {
        Str255 out;
        ZEBAttachmentsFolderName(PString::FromUTF8(c.file), out);
        EXPECT_EQ(PString(out).ToUTF8(), c.folder);
        EXPECT_LE(out[0], 31);
    }
}

class AttachmentsTest : public ActionsTest {
protected:
    std::string TicketsPath(const std::string& name) const
    {
        return Path("Compte.zebcompte (Tickets)") + "/" + name;
    }
};

TEST_F(AttachmentsTest, SaveWritesOnlyThePresentKindsUnderTheNumber)
{
    folder.Write("note.plist", "<plist/>");
    ZEBOperationAttachments a;
    a.hasNote = true;
    a.note = Spec("note.plist");
    EXPECT_FALSE(ZEBSaveAttachments(*account, 7, a));   // nothing to save without the any flag
    EXPECT_FALSE(std::filesystem::exists(Path("Compte.zebcompte (Tickets)")));
    a.any = true;
    EXPECT_FALSE(ZEBSaveAttachments(*account, 0, a));
    ASSERT_TRUE(ZEBSaveAttachments(*account, 7, a));
    EXPECT_EQ(folder.Read("Compte.zebcompte (Tickets)/7.plist"), "<plist/>");
    EXPECT_FALSE(std::filesystem::exists(TicketsPath("7.png")));

    // Saved again from a new copy, the file is replaced.
    folder.Write("note.plist", "<plist>2</plist>");
    ASSERT_TRUE(ZEBSaveAttachments(*account, 7, a));
    EXPECT_EQ(folder.Read("Compte.zebcompte (Tickets)/7.plist"), "<plist>2</plist>");

    ZEBDeleteAttachmentTempFiles(a);
    EXPECT_FALSE(std::filesystem::exists(Path("note.plist")));
}

TEST_F(AttachmentsTest, LoadSeesTheFilesAndANoteAloneIsNotEnough)
{
    ZEBOperationAttachments a;
    a.hasNote = true;   // untouched without a folder
    EXPECT_FALSE(ZEBLoadAttachments(*account, 3, a));
    EXPECT_TRUE(a.hasNote);

    std::filesystem::create_directory(Path("Compte.zebcompte (Tickets)"));
    folder.Write("Compte.zebcompte (Tickets)/3.plist", "n");
    EXPECT_FALSE(ZEBLoadAttachments(*account, 3, a));
    EXPECT_TRUE(a.hasNote);
    EXPECT_FALSE(a.hasPicture);
    EXPECT_FALSE(a.any);
    folder.Write("Compte.zebcompte (Tickets)/3.caf", "s");
    EXPECT_TRUE(ZEBLoadAttachments(*account, 3, a));
    EXPECT_TRUE(a.hasSound);
    EXPECT_EQ(PString(a.sound).ToUTF8(), TicketsPath("3.caf"));
}

TEST_F(AttachmentsTest, MoveAndDeleteFollowTheNumber)
{
    std::filesystem::create_directory(Path("Compte.zebcompte (Tickets)"));
    folder.Write("Compte.zebcompte (Tickets)/5.png", "p");
    folder.Write("Compte.zebcompte (Tickets)/5.plist", "n");
    ZEBGetCompteActionHooks().MoveAttachments(*account, 5, 9);
    EXPECT_FALSE(std::filesystem::exists(TicketsPath("5.png")));
    EXPECT_EQ(folder.Read("Compte.zebcompte (Tickets)/9.png"), "p");
    EXPECT_EQ(folder.Read("Compte.zebcompte (Tickets)/9.plist"), "n");
    ZEBDeleteAttachments(*account, 9);
    EXPECT_FALSE(std::filesystem::exists(TicketsPath("9.png")));
    EXPECT_FALSE(std::filesystem::exists(TicketsPath("9.plist")));
}

TEST_F(AttachmentsTest, EnclosureIsAStoredReference)
{
    folder.Write("Facture.pdf", "pdf");
    const UInt32 id = AddOp("Achat", -10);
    EXPECT_FALSE(ZEBOperationHasEnclosure(*account, id));
    ZEBDeleteOperationEnclosure(*account, id);   // nothing to do
    ASSERT_TRUE(ZEBSetOperationEnclosure(*account, id, Spec("Facture.pdf")));
    EXPECT_TRUE(ZEBOperationHasEnclosure(*account, id));
    CPFileSpec found;
    ASSERT_TRUE(ZEBResolveOperationEnclosure(*account, id, found, false));
    EXPECT_EQ(PString(found).ToUTF8(), Path("Facture.pdf"));
    const CPResID pj = Get(id).pj;
    ZEBDeleteOperationEnclosure(*account, id);
    EXPECT_EQ(Get(id).pj, 0);
    EXPECT_FALSE(account->FileReferenceExists(pj));
}

TEST_F(AttachmentsTest, SmallNoteOfASubOperationUnderOneNewId)
{
    const UInt32 id = AddOp("Courses", -30);
    const UInt32 sousId = AddSous(id, -10, 0, "Pain et fromages du marché");
    ZEBSmallNoteInfos infos;
    ZEBSmallNoteInfos::Init(infos);

    // An empty note on a record without one stores nothing.
    CPStackHandle empty(UInt32(0));
    CodeLog log(kZEBCompteMessage);
    account->AttachListener(&log);
    ZEBSetSmallNote(*account, id, 0, empty.GetHandle(), nullptr, infos);
    EXPECT_TRUE(log.codes.empty());

    CPStackHandle text("Ticke", 5);
    ZEBSetSmallNote(*account, id, sousId, text.GetHandle(), nullptr, infos);
    SousOperation sop;
    account->GetSousOperation(sousId, sop);
    ASSERT_NE(sop.note, 0);
    EXPECT_TRUE(account->GetSmallNotesText()->Exists(sop.note));
    EXPECT_TRUE(account->GetSmallNotesInfos()->Exists(sop.note));
    Str255 name;
    account->GetSmallNotesText()->GetName(sop.note, name);
    EXPECT_EQ(PString(name).ToUTF8(), "Pain et fromages");
    EXPECT_EQ(Get(id).note, 0);

    Handle read = nullptr;
    ZEBSmallNoteInfos readInfos;
    ASSERT_TRUE(ZEBGetSmallNote(*account, id, sousId, &read, nullptr, readInfos));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(*read, GetHandleSize(read)), "Ticke");
    DisposeHandle(read);
    EXPECT_FALSE(ZEBGetSmallNote(*account, id, 0, &read, nullptr, readInfos));

    const CPResID note = sop.note;
    ZEBDeleteSmallNote(*account, id, sousId);
    account->GetSousOperation(sousId, sop);
    EXPECT_EQ(sop.note, 0);
    EXPECT_FALSE(account->GetSmallNotesText()->Exists(note));
    log.DetachFromBroadcaster(account.get());
}

TEST_F(AttachmentsTest, EnclosureOfASubOperation)
{
    folder.Write("Reçu.pdf", "pdf");
    const UInt32 id = AddOp("Achat", -10);
    const UInt32 sousId = AddSous(id, -10);
    ASSERT_TRUE(ZEBSetSousOperationEnclosure(*account, id, sousId, Spec("Reçu.pdf")));
    EXPECT_TRUE(ZEBSousOperationHasEnclosure(*account, sousId));
    CPFileSpec found;
    ASSERT_TRUE(ZEBResolveSousOperationEnclosure(*account, sousId, found, false));
    EXPECT_EQ(PString(found).ToUTF8(), Path("Reçu.pdf"));
    ZEBDeleteSousOperationEnclosure(*account, id, sousId);
    EXPECT_FALSE(ZEBSousOperationHasEnclosure(*account, sousId));
}

TEST_F(AttachmentsTest, CacheFileForEditingIsFreedFirst)
{
    const char* former = std::getenv("XDG_CACHE_HOME");
    const std::string saved = former ? former : "";
    setenv("XDG_CACHE_HOME", Path("cache").c_str(), 1);
    folder.Write("Photo.png", "p");
    CPFileSpec caches, out;
    ASSERT_TRUE(ZEBGetAttachmentCacheFile(Spec("Photo.png"), caches, out));
    EXPECT_EQ(PString(out).ToUTF8().substr(0, Path("cache").size()), Path("cache"));
    EXPECT_FALSE(CPFileExists(out));
    std::filesystem::copy_file(Path("Photo.png"), PString(out).ToUTF8());
    ASSERT_TRUE(ZEBGetAttachmentCacheFile(Spec("Photo.png"), caches, out));
    EXPECT_FALSE(CPFileExists(out));
    if (former)
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

class StatementStoreTest : public AccountTest {};

TEST_F(StatementStoreTest, NameWithinThirtyOneCharactersAndFormerFileRenamed)
{
    const std::string name = "Compte joint de la famille.zeb";
    ASSERT_EQ(name.size(), 30u);
    std::unique_ptr<ZEB3Compte> account = Create(name);
    const std::string store = name.substr(0, 25) + " (Tel)";
    ASSERT_EQ(store.size(), 31u);
    const std::string former = name.substr(0, 21) + " (Minitel)";
    folder.Write(former, "lignes");

    CPFileSpec out;
    ZEBGetStatementStoreFile(*account, out);
    EXPECT_EQ(PString(out).ToUTF8(), Path(store));
    EXPECT_EQ(FileBytes(store), "lignes");
    EXPECT_FALSE(std::filesystem::exists(Path(former)));
    ZEBGetStatementStoreFile(*account, out);
    EXPECT_EQ(PString(out).ToUTF8(), Path(store));
}

TEST_F(StatementStoreTest, FirstDisplayFlag)
{
    std::unique_ptr<ZEB3Compte> account = Create();
    EXPECT_FALSE(account->TestAndSetFlag(false));
    EXPECT_FALSE(account->TestAndSetFlag(true));
    EXPECT_TRUE(account->TestAndSetFlag(true));
    EXPECT_TRUE(account->TestAndSetFlag(false));
}

} // namespace
