// The panes over an account's categories and allocations, on the recording dialog peer:
// each lists its set in display order and offers import, export and printing through
// the descriptor it owns.
#include <gtest/gtest.h>

#include "account/ZEBCompte.h"
#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "dialogs/CPPrefsDialog.h"
#include "tests/dialogs/support/PaneTestDialog.h"
#include "modules/records/ZEBCompteCatResourceSetPane.h"
#include "tests/dialogs/support/FakeDialogPeer.h"
#include "tests/group/AccountsTestSupport.h"

namespace {


class CompteResourceSetPanes : public AccountsGroupTest {
protected:
    FakeDialogPlatform platform;
    ZEBCompte* account = nullptr;
    void SetUp() override
    {
        account = Open(AddAccountFile("Courant.zebcompte"));
        ASSERT_NE(account, nullptr);
        for (const char* name : {"Loyer", "Alimentation"})
            AddRecord(*account->GetCategories(), name);
        AddRecord(*account->GetAffectations(), "Maison");
    }
    static void AddRecord(CPResourceSet& set, const char* name)
    {
        std::vector<unsigned char> bytes(size_t(set.GetRecordSize()));
        const ResID id = set.UniqueID();
        set.InitNewRecord(id, bytes.data());
        PString n = PString::FromUTF8(name);
        set.Add(id, n, bytes.data(), SInt32(bytes.size()), nullptr);
    }
    // The list's texts and whether Import (item 7 + 7) is enabled, seen while the pane runs.
    std::pair<std::vector<std::string>, bool> Shown(PaneTestDialog& dialog, SInt16 paneID)
    {
        std::vector<std::string> rows;
        bool import = false;
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        peer.Script([&](FakeDialogPeer& p) {
            auto* list = dynamic_cast<CPDialogTextListItem*>(dialog.GetItemObject(8));
            for (SInt32 r = 0; list && r < list->CountRows(); ++r) {
                PString text;
                list->GetString(r, text);
                rows.push_back(text.ToUTF8());
            }
            import = p.Item(14)->enabled;
            p.PressReturn();
        });
        dialog.Run(paneID, nullptr);
        return {rows, import};
    }
    static std::vector<std::string> Names(CPResourceSet& set)
    {
        std::vector<std::string> out;
        for (SInt16 p = 1; p <= set.CountAll(true); ++p) {
            bool sub = false;
            Str255 name;
            set.GetName(set.IdAtFlat(p, true, &sub), name);
            out.push_back(StringWithPString(name));
        }
        return out;
    }
};

} // namespace

TEST_F(CompteResourceSetPanes, EachPaneListsItsSetWithItsDescriptor)
{
    ASSERT_GT(account->GetCategories()->Count(), 0);
    {
        PaneTestDialog dialog;
        ZEBCompteCatResourceSetPane pane(dialog, *account, 40, PString::FromUTF8("Catégories"), 0,
                                         PString::FromUTF8("Catégories"));
        const auto [rows, import] = Shown(dialog, 40);
        EXPECT_EQ(rows, Names(*account->GetCategories()));
        EXPECT_TRUE(import);
        EXPECT_EQ(pane.GetDescriptor()->FieldCount(), ZEBCategorieDataStructure::kFieldCount);
    }
    PaneTestDialog dialog;
    ZEBCompteAffResourceSetPane pane(dialog, *account, 41, PString::FromUTF8("Affectations"), 0,
                                     PString::FromUTF8("Affectations"));
    const auto [rows, import] = Shown(dialog, 41);
    EXPECT_EQ(rows, Names(*account->GetAffectations()));
    EXPECT_TRUE(import);
    EXPECT_EQ(pane.GetDescriptor()->FieldCount(), ZEBAffectationDataStructure::kFieldCount);
}
