// The dialogs of the list actions on the recording peer, over a real account file and
// its operations list: what OK gives back, that cancel gives nothing, and the rules of
// each dialog's items.
#include <gtest/gtest.h>

#include <filesystem>

#include "account/ZEBCompteTransfers.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "editors/ZEBChooseDestination.h"
#include "editors/ZEBChooseDialogs.h"
#include "editors/ZEBEditMode.h"
#include "editors/ZEBListActionDialogs.h"
#include "modules/list/ZEBApplyToInfos.h"
#include "tests/dialogs/support/NextDialogPlatform.h"
#include "tests/editors/EditorsTestSupport.h"
#include "tests/modules/ListTestSupport.h"

namespace {

class ListDialogs : public ListTest {
protected:
    void SetUp() override { services.SetNow(2024, 3, 15, 10, 0); }
    NextDialogPlatform platform;
    std::vector<std::function<void(FakeDialogPeer&)>>& actions = platform.actions;
};

TEST_F(ListDialogs, SettleOfOneOperationOffersTheAmountAndSignsItAsTheTotal)
{
    ZEBCompteListPrefs prefs = *list->GetListPrefs();
    prefs.pointageKeepDate = true;
    prefs.pointageDate = CPMakeDate(1, 2, 2024);
    list->SetListPrefs(prefs);

    CPResID mode = 0;
    ZEBSettleAnswer answer;
    std::string title;
    actions = {[&](FakeDialogPeer& p) {
                   title = p.titleText.ToUTF8();
                   EXPECT_FALSE(p.Item(13)->hidden);
                   EXPECT_TRUE(p.Item(14)->hidden);
                   EXPECT_TRUE(p.Item(12)->enabled);
                   EXPECT_EQ(Text(p, 13), "120,00");
                   EXPECT_EQ(Text(p, 4), "01/02/24");
                   EXPECT_TRUE(p.Item(5)->value);
                   EXPECT_FALSE(p.Item(17)->enabled);
                   p.Click(5);   // "Mémoriser" off: today
               },
               [](FakeDialogPeer& p) {
                   EXPECT_EQ(Text(p, 4), "15/03/24");
                   p.Click(12);
               },
               [](FakeDialogPeer& p) { Retype(p, 13, "50"); },
               [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBSettleDialog(*list, 1, -120, mode, answer));
    EXPECT_EQ(title, "Règlement (-120,00)");
    EXPECT_DOUBLE_EQ(answer.amount, -50);
    EXPECT_TRUE(answer.partial);
    EXPECT_EQ(CPGetDay(answer.date), 15);
    EXPECT_EQ(answer.estimatedDate, 0u);
    EXPECT_FALSE(list->GetListPrefs()->pointageKeepDate);
    EXPECT_EQ(CPGetDay(list->GetListPrefs()->pointageDate), 15);
}

TEST_F(ListDialogs, SettleOfSeveralOperationsShowsTheTotalAndCancelGivesNothing)
{
    CPResID mode = 0;
    ZEBSettleAnswer answer;
    answer.amount = 7;
    const ZEBCompteListPrefs before = *list->GetListPrefs();
    actions = {[](FakeDialogPeer& p) {
                   EXPECT_TRUE(p.Item(13)->hidden);
                   EXPECT_FALSE(p.Item(14)->hidden);
                   EXPECT_EQ(Text(p, 14), "1234,50");   // no group: no thousands separator
                   EXPECT_FALSE(p.Item(12)->enabled);
                   p.PressEscape();
               }};
    EXPECT_FALSE(ZEBEditors::ZEBSettleDialog(*list, 3, 1234.5, mode, answer));
    EXPECT_DOUBLE_EQ(answer.amount, 7);
    EXPECT_EQ(std::memcmp(list->GetListPrefs(), &before, sizeof before), 0);
}

TEST_F(ListDialogs, SettleAndReconcileSignTheAmountFromTheTotal)
{
    struct Case {
        Montant total;
        const char* typed;
        Montant expected;
    };
    const Case cases[] = {{-80, "80", -80}, {-80, "-30", -30}, {0, "12", -12}, {45, "-45", 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        CPResID mode = 0;
        ZEBSettleAnswer answer;
        actions = {[&](FakeDialogPeer& p) { Retype(p, 13, c.typed); }, [](FakeDialogPeer& p) { p.PressReturn(); }};
        ASSERT_TRUE(ZEBEditors::ZEBSettleDialog(*list, 1, c.total, mode, answer));
        EXPECT_DOUBLE_EQ(answer.amount, c.expected);

        Montant amount = 0;
        actions = {[&](FakeDialogPeer& p) {
                       EXPECT_EQ(p.Item(7)->hidden, !(c.total < 0));
                       EXPECT_EQ(p.Item(8)->hidden, !(c.total >= 0));
                       Retype(p, 9, c.typed);
                   },
                   [](FakeDialogPeer& p) { p.PressReturn(); }};
        ASSERT_TRUE(ZEBEditors::ZEBReconcileDialog(*list, CPMakeDate(10, 3, 2024), 1, c.total, amount));
        EXPECT_DOUBLE_EQ(amount, c.expected);
    }
}

TEST_F(ListDialogs, ReconcileKeepsItsSettingsInTheListPreferences)
{
    Montant amount = 0;
    actions = {[](FakeDialogPeer& p) {
                   EXPECT_EQ(Text(p, 4), "10/03/24");
                   EXPECT_TRUE(p.Item(9)->hidden);   // two operations: the total as text
                   Retype(p, 6, "R042");
               },
               [](FakeDialogPeer& p) { p.Click(12); },
               [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBReconcileDialog(*list, CPMakeDate(10, 3, 2024), 2, -300, amount));
    EXPECT_DOUBLE_EQ(amount, -300);
    const ZEBCompteListPrefs& prefs = *list->GetListPrefs();
    EXPECT_EQ(StringWithPString(prefs.pointageReleve), "R042");
    EXPECT_TRUE(prefs.pointageRemoveOp);
    EXPECT_EQ(CPGetDay(prefs.pointageDate), 10);
}

TEST_F(ListDialogs, RemittanceNeedsOneOfItsTwoOutcomes)
{
    RemiseInfos infos;
    infos.group = false;
    infos.edit = false;
    infos.copyNoRemise = false;
    PString label = P("Remise de chèques");
    CPDate date = 0;
    CPResID mode = 9;
    actions = {[](FakeDialogPeer& p) {
                   EXPECT_EQ(p.titleText.ToUTF8(), "Remise de chèques");
                   EXPECT_FALSE(p.Item(1)->enabled);
                   EXPECT_FALSE(p.Item(16)->enabled);
                   p.PressReturn();   // OK is disabled: nothing happens
               },
               [](FakeDialogPeer& p) { p.Click(15); },
               [](FakeDialogPeer& p) {
                   EXPECT_TRUE(p.Item(16)->enabled);
                   EXPECT_FALSE(p.Item(1)->enabled);
                   p.Click(17);
               },
               [](FakeDialogPeer& p) {
                   EXPECT_TRUE(p.Item(1)->enabled);
                   Retype(p, 4, "000123");
               },
               [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBRemiseDialog(*account, 250, infos, label, date, mode));
    EXPECT_TRUE(infos.edit);
    EXPECT_TRUE(infos.copyNoRemise);
    EXPECT_FALSE(infos.group);
    EXPECT_EQ(StringWithPString(infos.no), "000123");
    EXPECT_EQ(mode, 0);   // the remittance starts with no mode
}

TEST_F(ListDialogs, TransferWithoutChangingTheAmountDropsTheLink)
{
    bool keep = false, settle = true;
    actions = {[](FakeDialogPeer& p) {
                   EXPECT_TRUE(p.Item(4)->enabled);
                   EXPECT_TRUE(p.Item(4)->value);
                   p.Click(3);
               },
               [](FakeDialogPeer& p) {
                   EXPECT_FALSE(p.Item(4)->enabled);
                   EXPECT_FALSE(p.Item(4)->value);
                   p.PressReturn();
               }};
    ASSERT_TRUE(ZEBEditors::ZEBEditVirement(keep, settle));
    EXPECT_TRUE(keep);
    EXPECT_FALSE(settle);

    actions = {[](FakeDialogPeer& p) { p.Click(3); }, [](FakeDialogPeer& p) { p.PressEscape(); }};
    bool keep2 = false, settle2 = true;
    EXPECT_FALSE(ZEBEditors::ZEBEditVirement(keep2, settle2));
    EXPECT_FALSE(keep2);
    EXPECT_TRUE(settle2);
}

TEST_F(ListDialogs, ApplyToTicksWhatIsTypedAndRequiresATickedDate)
{
    ZEBApplyToInfos infos;
    infos.applyLabel = true;
    CPCopyPString(P("Loyer"), infos.label);
    actions = {[](FakeDialogPeer& p) {
                   EXPECT_FALSE(p.Item(3)->value);   // boxes start unticked
                   EXPECT_EQ(Text(p, 4), "Loyer");
                   EXPECT_TRUE(p.Item(32)->hidden);
                   EXPECT_TRUE(p.Item(39)->hidden);
                   Retype(p, 10, "R7");
               },
               [](FakeDialogPeer& p) {
                   EXPECT_TRUE(p.Item(9)->value);
                   p.Click(5);
               },
               [](FakeDialogPeer& p) { p.PressReturn(); },   // the ticked date is empty: refused
               [](FakeDialogPeer& p) { Retype(p, 6, "01/03/24"); },
               [](FakeDialogPeer& p) { p.PressReturn(); }};
    services.ExpectAlert();
    ASSERT_TRUE(ZEBEditors::ZEBApplyToDialog(*account, infos));
    EXPECT_TRUE(infos.applyReleve);
    EXPECT_EQ(StringWithPString(infos.releve), "R7");
    EXPECT_TRUE(infos.applyDate);
    EXPECT_EQ(CPGetDay(infos.date), 1);
    EXPECT_FALSE(infos.applyLabel);

    ZEBApplyToInfos all;
    all.applyLabel = all.applyKind = all.applyStatus = all.applyMode = all.applyDate = true;
    all.applyCategorie = all.applyAffectation = all.applyMois = all.applyVirement = true;
    actions = {[](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBApplyToDialog(*account, all));
    for (Boolean flag : {all.applyLabel, all.applyKind, all.applyStatus, all.applyMode, all.applyTva, all.applyDate,
                         all.applyDatePointe, all.applyReleve, all.applyCategorie, all.applyAffectation,
                         all.applyMois, all.applyVirement, all.applyTiers, all.applyAffaire})
        EXPECT_FALSE(flag);
}

TEST_F(ListDialogs, DestinationListNeverHoldsTheAccountItselfNorOneFileTwice)
{
    std::unique_ptr<ZEB3Compte> other = Create("Autre.zebcompte");
    CPFileSpec otherFile = Spec("Autre.zebcompte");
    CPFileSpec ownFile;
    account->GetFileSpec(ownFile);
    ResID toOther = 0, again = 0, toSelf = 0;
    ASSERT_TRUE(ZEBAddTransferTarget(*account, otherFile, P("Autre"), toOther));
    ASSERT_TRUE(ZEBAddTransferTarget(*account, otherFile, P("Autre bis"), again));
    ASSERT_TRUE(ZEBAddTransferTarget(*account, ownFile, P("Moi"), toSelf));

    const std::vector<ZEBVirementItem> items = ZEBGetDestinationItems(*account);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, toOther);
    EXPECT_EQ(items[0].name.ToUTF8(), "Autre");

    // One file under two spellings is the same file.
    const std::string dotted = folder.Path(".") + "/./Autre.zebcompte";
    CPFileSpec spelled;
    ASSERT_TRUE(StringToFileSpec(dotted, spelled));
    EXPECT_TRUE(ZEBSameFile(spelled, otherFile));
    EXPECT_FALSE(ZEBSameFile(spelled, ownFile));

    ResID chosen = 0;
    SInt16 key = 0;
    UInt16 modifiers = 0;
    SInt32 position = -1;
    actions = {[](FakeDialogPeer& p) {
        EXPECT_EQ(p.titleText.ToUTF8(), "Choisissez une destination :");
        EXPECT_EQ(p.Item(2)->titleText.ToUTF8(), "À la saisie");
        p.PressReturn();
    }};
    ASSERT_TRUE(ZEBEditors::ZEBChooseDestination(*account, true, chosen, key, modifiers, position));
    EXPECT_EQ(chosen, toOther);
}

TEST_F(ListDialogs, ChequeBookChooserCancelsAsAtEntryWhenAsked)
{
    ResID id = 4;
    SInt16 key = 0;
    UInt16 modifiers = 0;
    SInt32 position = -1;
    std::string title, cancel;
    actions = {[&](FakeDialogPeer& p) {
        title = p.titleText.ToUTF8();
        cancel = p.Item(2)->titleText.ToUTF8();
        p.PressEscape();
    }};
    EXPECT_FALSE(ZEBEditors::ZEBChooseChequier(*account, true, id, key, modifiers, position));
    EXPECT_EQ(title, "Choisissez un chéquier :");
    EXPECT_EQ(cancel, "À la saisie");
    EXPECT_EQ(id, 4);

    actions = {[&](FakeDialogPeer& p) {
        cancel = p.Item(2)->titleText.ToUTF8();
        p.PressEscape();
    }};
    EXPECT_FALSE(ZEBEditors::ZEBChooseChequier(*account, false, id, key, modifiers, position));
    EXPECT_EQ(cancel, "Annuler");
}

TEST_F(ListDialogs, OpenAccountChooserLeavesTheCurrentOneOut)
{
    std::unique_ptr<ZEB3Compte> other = Create("Autre.zebcompte");
    std::vector<ZEBCompte*> open = {account.get(), other.get()};
    ZEBCompte* chosen = account.get();
    size_t rows = 0;
    actions = {[&](FakeDialogPeer& p) {
                   rows = p.Item(3)->rows.size();
                   p.ClickRow(3, 0);
               },
               [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBChooseOpenAccount(open, chosen, true));
    EXPECT_EQ(rows, 1u);
    EXPECT_EQ(chosen, other.get());

    // Only the current account open and left out: an empty list, nothing chosen.
    std::vector<ZEBCompte*> alone = {account.get()};
    chosen = account.get();
    actions = {[&](FakeDialogPeer& p) {
                   rows = p.Item(3)->rows.size();
                   p.PressReturn();
               },
               [](FakeDialogPeer& p) { p.PressEscape(); }};
    EXPECT_FALSE(ZEBChooseOpenAccount(alone, chosen, true));
    EXPECT_EQ(rows, 0u);
    EXPECT_EQ(chosen, account.get());
}

TEST_F(ListDialogs, AccountsChooserStartsWithEveryFileAndGivesThePickedOnes)
{
    const std::vector<CPFileSpec> files = {Spec("Courant.zebcompte"), Spec("Livret.zebcompte")};
    std::vector<CPFileSpec> chosen = {Spec("ancien")};
    std::string title;
    actions = {[&](FakeDialogPeer& p) {
        title = p.titleText.ToUTF8();
        EXPECT_EQ(p.Item(3)->selectedRows.size(), 2u);
        EXPECT_EQ(p.Item(3)->rows.at(1).text.ToUTF8(), "Livret.zebcompte");
        p.PressReturn();
    }};
    ASSERT_TRUE(ZEBEditors::ZEBChooseComptes(files, chosen));
    EXPECT_EQ(title, "Comptes");
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_TRUE(CPEqualFileSpecs(chosen[1], files[1]));

    actions = {[](FakeDialogPeer& p) { p.ClickRow(3, 1); }, [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBChooseComptes(files, chosen));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_TRUE(CPEqualFileSpecs(chosen[0], files[1]));

    actions = {[](FakeDialogPeer& p) { p.PressEscape(); }};
    EXPECT_FALSE(ZEBEditors::ZEBChooseComptes(files, chosen));
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(ListDialogs, SettleProposesAFreeChequeNumberAndAsksBeforeReusingOne)
{
    Chequier book;
    book.first = 100;
    book.number = 25;
    book.next = 1;
    const ResID bookId = account->GetChequiers()->UniqueID();
    PString bookName = P("Chéquier");
    account->GetChequiers()->AddRecord(bookId, bookName, book, nullptr);
    Mode cheque{};
    cheque.type = kModeCheque;
    cheque.chequierID = bookId;
    const ResID modeId = account->GetModes()->UniqueID();
    PString modeName = P("Chèque");
    account->GetModes()->AddRecord(modeId, modeName, cheque, nullptr);
    Operation used = MakeOperation("Boulangerie", -12, kOpEngage, CPMakeDate(1, 3, 2024));
    CPCopyPString(P("0000100"), used.noCheque);
    UInt32 usedId = 0;
    account->AddOperation(used, usedId);

    CPResID mode = modeId;
    ZEBSettleAnswer answer;
    services.ExpectAsk("déjà utilisé", false);
    actions = {[](FakeDialogPeer& p) {
                   EXPECT_EQ(Text(p, 10), "0000101");   // 100 is taken
                   Retype(p, 10, "0000100");
               },
               [](FakeDialogPeer& p) { p.PressReturn(); },   // declined: the dialog stays
               [](FakeDialogPeer& p) { p.PressEscape(); }};
    EXPECT_FALSE(ZEBEditors::ZEBSettleDialog(*list, 1, -40, mode, answer));
    EXPECT_EQ(mode, modeId);
}

TEST_F(ListDialogs, SettleMovesAnEstimatedDateBeforeTheLastStatementOnYes)
{
    Operation done = MakeOperation("Salaire", 1500, kOpPointe, CPMakeDate(5, 3, 2024));
    UInt32 id = 0;
    account->AddOperation(done, id);
    CPResID mode = 0;
    ZEBSettleAnswer answer;
    services.ExpectAsk("antérieure à la date du dernier relevé", true);
    actions = {[](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBSettleDialog(*list, 1, -40, mode, answer));
    EXPECT_EQ(CPGetDay(answer.estimatedDate), 6);
    EXPECT_EQ(CPGetMonth(answer.estimatedDate), 3);
}

TEST_F(ListDialogs, PaymentModeLinksTheChequeBookPickedInItsCombo)
{
    Chequier book;
    book.first = 1;
    book.number = 25;
    const ResID bookId = account->GetChequiers()->UniqueID();
    PString bookName = P("Chéquier CCP");
    account->GetChequiers()->AddRecord(bookId, bookName, book, nullptr);

    Mode mode;
    mode.type = kModeCheque;
    PString name = P("Chèque");
    std::vector<std::string> entries;
    actions = {[&](FakeDialogPeer& p) {
                   entries = p.Item(22)->EntryTitles();
                   EXPECT_FALSE(p.Item(21)->value);
                   for (size_t i = 0; i < entries.size(); ++i)
                       if (entries[i] == "Chéquier CCP")
                           p.PickEntry(22, SInt16(i));
               },
               [](FakeDialogPeer& p) {
                   EXPECT_TRUE(p.Item(21)->value);   // a book picked ticks the link
                   p.PressReturn();
               }};
    ASSERT_TRUE(ZEBEditors::ZEBEditMode(account.get(), name, mode, 2, true, nullptr));
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Chéquier CCP"), entries.end());
    EXPECT_EQ(mode.chequierID, bookId);
    EXPECT_FALSE(mode.askForChequier);
}

} // namespace
