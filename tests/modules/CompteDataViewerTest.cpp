// An account's record-list window: commands go to the viewer, then the group, then the
// account; the first sort key is kept in the account's preference set; its pages carry
// the module strips and its page setup stays in the account.
#include "account/ZEBCompte.h"
#include "account/sets/ZEBComptePreferencesSet.h"
#include "core/CPHandle.h"
#include "modules/base/ZEBCompteDataViewer.h"
#include "modules/base/ZEBPrintStrips.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "records/prefs/ZEBPageSetupSet.h"
#include "records/prefs/ZEBComptePrefs.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/FakePrintInfo.h"
#include "ui/dataviewer/CPDataViewerResourceProvider.h"
#include "ui/dataviewer/CPDataViewerViews.h"
#include "ui/views/CPView.h"

namespace {

class CompteViewerTest : public AccountsGroupTest {
protected:
    FakePlatform platform;
    ZEBCompte* account = nullptr;
    void SetUp() override
    {
        account = Open(AddAccountFile("Courant.zebcompte"));
        ASSERT_NE(account, nullptr);
    }
};

} // namespace

TEST_F(CompteViewerTest, GroupIsAskedBeforeTheAccount)
{
    ASSERT_EQ(ZEBUserPreferences::GetCurrent(), &G());
    CPContainerView host(nullptr, nullptr, 1, 0, 0, 400, 300, 0);
    ZEBCompteDataViewer viewer(account, 0, 0, 0);
    CPDataViewerListView list(&viewer, nullptr, &host, 2, 0, 0, 400, 300, 0);
    CPDataViewerResourceProvider provider(account->GetPreferencesSet(), nullptr);
    viewer.SetDataProvider(&provider, false);
    viewer.Install(&host);

    // 18 is the group's; 1109 only the account answers; both handle 18 themselves.
    bool enabled = false, marked = false, groupEnabled = false;
    ASSERT_TRUE(G().GetCommandState(18, groupEnabled, marked));
    ASSERT_TRUE(account->GetCommandState(18, enabled, marked));
    EXPECT_TRUE(viewer.GetCommandState(18, enabled, marked));
    EXPECT_EQ(enabled, groupEnabled);
    EXPECT_FALSE(G().GetCommandState(1109, enabled, marked));
    EXPECT_TRUE(viewer.GetCommandState(1109, enabled, marked));
    EXPECT_TRUE(enabled);
    // The viewer's own commands come first.
    EXPECT_TRUE(viewer.GetCommandState(kZEBDataViewerUpdateAccounts, enabled, marked));
    EXPECT_FALSE(enabled);
    viewer.SetDataProvider(nullptr, false);
}

TEST_F(CompteViewerTest, FirstSortKeyIsStoredUnderTheSortIdWithTheTitle)
{
    CPResourceSet* prefs = account->GetPreferencesSet();
    const ResID sortId = 30001;
    {
        CPContainerView host(nullptr, nullptr, 1, 0, 0, 400, 300, 0);
        ZEBCompteDataViewer viewer(account, 0, sortId, 0);
        CPDataViewerListView list(&viewer, nullptr, &host, 2, 0, 0, 400, 300, 0);
        CPDataViewerResourceProvider provider(prefs, nullptr);
        viewer.SetDataProvider(&provider, false);
        viewer.Install(&host);
        viewer.SetSort(3, false, 1, true);
        viewer.SaveState();
        viewer.SetDataProvider(nullptr, false);
    }
    ASSERT_TRUE(prefs->Exists(sortId));
    ZEBDataViewerPrefs stored;
    ASSERT_TRUE(prefs->SafeRead(sortId, &stored, 4));
    EXPECT_EQ(stored.sortColumn, 3);
    EXPECT_FALSE(stored.sortAscendant);

    CPContainerView host(nullptr, nullptr, 1, 0, 0, 400, 300, 0);
    ZEBCompteDataViewer viewer(account, 0, sortId, 0);
    CPDataViewerListView list(&viewer, nullptr, &host, 2, 0, 0, 400, 300, 0);
    CPDataViewerResourceProvider provider(prefs, nullptr);
    viewer.SetDataProvider(&provider, false);
    viewer.Install(&host);
    SInt16 column = 0, second = 0;
    bool ascending = true, secondAscending = false;
    viewer.GetSort(column, ascending, second, secondAscending);
    EXPECT_EQ(column, 3);
    EXPECT_FALSE(ascending);
    EXPECT_EQ(second, 0);   // the second key is not kept
    viewer.SetDataProvider(nullptr, false);
}

TEST_F(CompteViewerTest, ContextMenuListsTheRecordCommandsInOrder)
{
    CPContainerView host(nullptr, nullptr, 1, 0, 0, 400, 300, 0);
    ZEBCompteDataViewer viewer(account, 0, 0, 0);
    CPDataViewerListView list(&viewer, nullptr, &host, 2, 0, 0, 400, 300, 0);
    CPDataViewerResourceProvider provider(account->GetPreferencesSet(), nullptr);
    viewer.SetDataProvider(&provider, false);
    viewer.Install(&host);
    EXPECT_EQ(viewer.ContextMenuCommands(),
              (std::vector<CPCommand>{13, 0, 951, 954, 953, 952, 0, 602}));
    viewer.SetDataProvider(nullptr, false);
}

TEST_F(CompteViewerTest, PagesCarryTheModuleStripsAndTheStoredPageSetupIsKept)
{
    platform.printInfo = std::make_shared<FakePrintInfo>();
    ZEBPageSetupSet* setups = account->GetPageSetups();
    const SInt16 windowId = 31002;
    const char stored[] = "stored page setup";
    Handle block = CPNewHandleFromBytes(stored, sizeof stored);
    ASSERT_TRUE(setups->SavePrintFormat(windowId, block));
    CPDisposeHandle(&block);
    for (const char* name : {"Loyer", "Alimentation"}) {
        CPResourceSet& set = *account->GetCategories();
        std::vector<unsigned char> bytes(size_t(set.GetRecordSize()));
        const ResID id = set.UniqueID();
        set.InitNewRecord(id, bytes.data());
        PString n = PString::FromUTF8(name);
        set.Add(id, n, bytes.data(), SInt32(bytes.size()), nullptr);
    }
    {
        CPContainerView host(nullptr, nullptr, 1, 0, 0, 400, 300, 0);
        ZEBCompteDataViewer viewer(account, windowId, 0, 0);
        CPDataViewerListView list(&viewer, nullptr, &host, 2, 0, 0, 400, 300, 0);
        ZEBCategorieDataStructure structure(account->GetCategories());
        CPDataViewerResourceProvider provider(account->GetCategories(), &structure);
        viewer.SetDataProvider(&provider, false);
        viewer.Install(&host);
        EXPECT_TRUE(viewer.RunCommand(kCPPrintCommand));
        ASSERT_EQ(platform.printInfo->pages.size(), 1u);
        const std::vector<std::string>& calls = platform.printInfo->pages[0]->calls;
        auto drawn = [&](const PString& text) {
            const std::string mac(reinterpret_cast<const char*>(text.Data() + 1), text.GetLength());
            for (const std::string& call : calls)
                if (call.rfind("DrawStringAt", 0) == 0 && call.size() >= mac.size() &&
                    call.compare(call.size() - mac.size(), mac.size(), mac) == 0)
                    return true;
            return false;
        };
        // The header names the account, then the list.
        Str255 name = {};
        account->GetName(name);
        PString title;
        viewer.GetPrintTitle(title);
        EXPECT_FALSE(viewer.GetTitle().IsEmpty());
        EXPECT_EQ(title.ToUTF8(), PString(name).ToUTF8() + " (" + viewer.GetTitle().ToUTF8() + ")");
        EXPECT_TRUE(drawn(ZEBPrintHeaderText(title, nullptr)));
        EXPECT_TRUE(drawn(PString::FromUTF8("Page 1/1")));
        viewer.SetDataProvider(nullptr, false);
    }
    // The window went: the block read is written back as it was.
    Handle again = setups->LoadPrintFormat(windowId);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::string(*again, CPGetHandleSize(again)), std::string(stored, sizeof stored));
    CPDisposeHandle(&again);
}
