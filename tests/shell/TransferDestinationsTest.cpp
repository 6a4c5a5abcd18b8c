// An account's transfer destinations in the real application, over a real group of
// three accounts: "Ajouter" on the destinations page offers the group's accounts by
// their names before any file panel, the panel opens in the group's folder, and every
// place that shows a destination shows the account's name.
#include <algorithm>
#include <QTest>

#include "account/sets/ZEBCompteTargetsSet.h"
#include "editors/ZEBChooseDestination.h"
#include "records/CompteTarget.h"
#include "shell/ZEBMainWindowListEditorDisplay.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

class TransferDestinations : public ShellTest {
protected:
    ZEBCompte* account = nullptr;
    void SetUp() override { ZEBRegisterListEditorPages(); }
    void TearDown() override
    {
        ZEBUnregisterListEditorPages();
        ShellTest::TearDown();
    }
    // "Courant" of a group that also holds "Carte Visa" and "Livret", on its
    // destinations page.
    ZEBMainWindowDisplay* OpenDestinationsPage()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Carte Visa.zebcompte", "Livret.zebcompte"});
        if (!app->OpenDocument(Spec("Courant.zebcompte")))
            return nullptr;
        account = Window()->GetAccountOf(Window()->GetSelectedDocument());
        if (!account)
            return nullptr;
        Window()->ShowPage(2909);
        QCoreApplication::processEvents();
        return Window()->GetCurrentPage() == 2909 ? Window()->GetCurrentDisplay() : nullptr;
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        ZEBCompteTargetsSet* targets = account->GetTargets();
        for (SInt16 p = 1; p <= targets->Count(); ++p) {
            Str255 name = {};
            targets->GetName(targets->IdAt(p), name);
            names.push_back(PString(name).ToUTF8());
        }
        return names;
    }
};

TEST_F(TransferDestinations, AddingOffersTheGroupsAccountsByNameThenAnyFileInTheGroupsFolder)
{
    ZEBMainWindowDisplay* page = OpenDestinationsPage();
    ASSERT_NE(page, nullptr);

    // The group's other accounts, by name, the account itself never; one is taken at once.
    services.ExpectChoose("Choisissez une destination :", 1);
    EXPECT_TRUE(page->RunCommand(950));
    EXPECT_EQ(services.lastChoiceItems, (std::vector<std::string>{"Carte Visa", "Livret", "Autre compte…"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Carte Visa"}));
    ZEBCompteTargetsSet* targets = account->GetTargets();
    CompteTarget target;
    ASSERT_TRUE(targets->SafeReadRecord(targets->IdAt(1), target));
    CPFileSpec file;
    ASSERT_TRUE(account->ResolveTransferTarget(target, PString::FromUTF8("Carte Visa"), file, false));
    EXPECT_TRUE(CPEqualFileSpecs(file, Spec("Carte Visa.zebcompte")));

    // A destination already made is not offered again; "Autre compte…" opens the panel
    // in the group's folder, and the file chosen there is named after its account.
    folder.Write("Ailleurs/Epargne.zebcompte", "");
    services.ExpectChoose("Choisissez une destination :", 2);
    services.ExpectOpenFile(folder.Path("Ailleurs/Epargne.zebcompte"));
    EXPECT_TRUE(page->RunCommand(950));
    EXPECT_EQ(services.lastChoiceItems, (std::vector<std::string>{"Livret", "Autre compte…"}));
    EXPECT_EQ(services.lastPanel.startFolder, StringWithFileSpec(folder.Spec()));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Carte Visa", "Epargne"}));

    // Cancelling the list adds nothing and opens no panel.
    services.ExpectChoose("Choisissez une destination :", 1, false);
    page->RunCommand(950);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Carte Visa", "Epargne"}));

    // The destination list of a transfer names the accounts too.
    std::vector<std::string> lines;
    for (const ZEBVirementItem& item : ZEBGetDestinationItems(*account))
        lines.push_back(item.name.ToUTF8());
    EXPECT_EQ(lines, (std::vector<std::string>{"Carte Visa", "Epargne", "Livret"}));
}

} // namespace
