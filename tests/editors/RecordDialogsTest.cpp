// The record dialogs driven on the recording peer: what OK writes back, that cancel
// writes nothing, the payment-mode kind rules, the cheque-book bounds, the security's
// splits and the category's type.
#include <gtest/gtest.h>

#include <cstring>

#include "core/CPDate.h"
#include "editors/ZEBEditCategorie.h"
#include "editors/ZEBEditChequier.h"
#include "editors/ZEBEditMode.h"
#include "editors/ZEBEditTitre.h"
#include "editors/ZEBSmallRecordDialogs.h"
#include "tests/dialogs/support/NextDialogPlatform.h"
#include "tests/editors/EditorsTestSupport.h"
#include "tests/support/ScriptedServices.h"

ScriptedServices& TestServices();

namespace {

class RecordDialogs : public ServicesTest {
protected:
    void SetUp() override { services.SetNow(2024, 2, 10, 9, 30); }
    NextDialogPlatform platform;
    std::vector<std::function<void(FakeDialogPeer&)>>& actions = platform.actions;
};

// --- Payment mode ------------------------------------------------------------------------

struct KindCase {
    TypeOfMode kind;
    bool debit, credit, chequier, virement, card;
};

TEST_F(RecordDialogs, ModeKindRulesEnableTheFieldsOfEachKind)
{
    const KindCase cases[] = {
        {kModeAutre, true, true, true, true, true},        {kModeCheque, true, false, true, false, false},
        {kModeCarteCredit, true, true, false, false, true}, {kModeCarteMagasin, true, false, false, false, true},
        {kModeVirement, true, true, false, true, false},    {kModeRemise, false, true, false, false, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const ZEBModeKindRules rules = ZEBGetModeKindRules(c.kind);
        EXPECT_EQ(rules.debit, c.debit);
        EXPECT_EQ(rules.credit, c.credit);
        EXPECT_EQ(rules.chequier, c.chequier);
        EXPECT_EQ(rules.virement, c.virement);
        EXPECT_EQ(rules.card, c.card);

        // Picked by the user from "Autres": the dialog follows the table, and cancel
        // leaves the record as it was.
        Mode mode;
        const Mode before = mode;
        PString name = P("Espèces");
        actions = {[&](FakeDialogPeer& p) {
                       ASSERT_EQ(p.Item(6)->EntryTitles().size(), 6u);
                       p.PickEntry(6, SInt16(c.kind));
                       EXPECT_EQ(p.Item(6)->selectedEntry, SInt16(c.kind));
                   },
                   [&](FakeDialogPeer& p) {
                       EXPECT_EQ(p.Item(7)->enabled, c.debit);
                       EXPECT_EQ(p.Item(11)->enabled, c.debit);
                       EXPECT_EQ(p.Item(14)->enabled, c.credit);
                       EXPECT_EQ(p.Item(20)->enabled, c.credit);
                       EXPECT_EQ(p.Item(21)->enabled, c.chequier);
                       EXPECT_EQ(p.Item(24)->enabled, c.virement);
                       EXPECT_EQ(p.Item(29)->enabled, c.card);
                       EXPECT_EQ(p.Item(36)->enabled, c.card);
                       if (c.kind != kModeAutre) {
                           EXPECT_EQ(p.Item(7)->value, c.debit);
                           EXPECT_EQ(p.Item(14)->value, c.credit);
                           EXPECT_EQ(p.Item(21)->value, c.chequier);
                           EXPECT_EQ(p.Item(24)->value, c.virement);
                       }
                       p.PressEscape();
                   }};
        EXPECT_FALSE(ZEBEditors::ZEBEditMode(nullptr, name, mode, 2, true, nullptr));
        EXPECT_TRUE(SameBytes(mode, before));
        EXPECT_EQ(name.ToUTF8(), "Espèces");
    }
}

TEST_F(RecordDialogs, CreditCardDefersBothSidesToDay31AndOpensTheCardTab)
{
    Mode mode;
    PString name = P("Visa");
    actions = {[](FakeDialogPeer& p) { p.PickEntry(6, kModeCarteCredit); },
               [](FakeDialogPeer& p) {
                   EXPECT_EQ(p.Item(8)->selectedEntry, 2);   // "Différé"
                   EXPECT_EQ(p.Item(15)->selectedEntry, 2);
                   EXPECT_EQ(Text(p, 11), "31");
                   EXPECT_EQ(Text(p, 13), "25");
                   EXPECT_EQ(Text(p, 18), "31");
                   EXPECT_EQ(Text(p, 20), "25");
                   EXPECT_FALSE(p.Item(10)->hidden);   // "Débit le"
                   EXPECT_TRUE(p.Item(9)->hidden);     // "Jours"
                   EXPECT_TRUE(p.Item(29)->enabled);
                   p.PressReturn();
               }};
    ASSERT_TRUE(ZEBEditors::ZEBEditMode(nullptr, name, mode, 2, true, nullptr));
    EXPECT_EQ(mode.type, kModeCarteCredit);
    for (const ModeTypeInfo* info : {&mode.debitModeType, &mode.creditModeType}) {
        EXPECT_TRUE(info->Enabled);
        EXPECT_EQ(info->ModeType, kDebitCreditDiffered);
        EXPECT_EQ(info->Types.Differed.MonthDay, 31);
        EXPECT_EQ(info->Types.Differed.StopDay, 25);
    }
}

TEST_F(RecordDialogs, RemittanceDisablesTheDebitAndBothLinks)
{
    Mode mode;
    mode.askForChequier = true;
    PString name = P("Remise");
    actions = {[](FakeDialogPeer& p) { p.PickEntry(6, kModeRemise); },
               [](FakeDialogPeer& p) {
                   for (SInt32 i = 7; i <= 13; ++i)
                       EXPECT_FALSE(p.Item(i)->enabled) << i;
                   for (SInt32 i : {21, 22, 24, 25})
                       EXPECT_FALSE(p.Item(i)->enabled) << i;
                   EXPECT_FALSE(p.Item(21)->value);
                   p.PressReturn();
               }};
    ASSERT_TRUE(ZEBEditors::ZEBEditMode(nullptr, name, mode, 2, true, nullptr));
    EXPECT_EQ(mode.type, kModeRemise);
    EXPECT_FALSE(mode.debitModeType.Enabled);
    EXPECT_TRUE(mode.creditModeType.Enabled);
    EXPECT_EQ(mode.creditModeType.ModeType, kDebitCreditDelta);
    EXPECT_EQ(mode.creditModeType.Types.Delta.DeltaDay, 5);
    EXPECT_FALSE(mode.askForChequier);
    EXPECT_EQ(mode.chequierID, 0);
}

TEST_F(RecordDialogs, ExpiryAsMonthAndYearBecomesTheMonthsLastDay)
{
    Mode mode;
    mode.type = kModeCarteCredit;
    PString name = P("Visa");
    actions = {[](FakeDialogPeer& p) { Retype(p, 33, "05/27"); }, [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBEditMode(nullptr, name, mode, 2, true, nullptr));
    EXPECT_EQ(CPGetDay(mode.expirationCarte), 31);
    EXPECT_EQ(CPGetMonth(mode.expirationCarte), 5);
    EXPECT_EQ(CPGetYear(mode.expirationCarte), 2027);
}

TEST_F(RecordDialogs, LastWorkingDayOpensInPlaceOfTheDayAndIsKept)
{
    Mode mode;
    mode.type = kModeAutre;
    mode.creditModeType.Enabled = true;
    mode.creditModeType.ModeType = kDebitCreditDiffered;
    mode.creditModeType.Types.Differed.MonthDay = -1;
    mode.creditModeType.Types.Differed.StopDay = 20;
    PString name = P("Prélèvement");
    SInt16 dayLeft = 0;
    actions = {[&](FakeDialogPeer& p) {
                   EXPECT_EQ(p.Item(15)->selectedEntry, 3);
                   EXPECT_EQ(p.Item(15)->entries.back().title.ToUTF8(), "Différé le dernier jour ouvré du mois");
                   EXPECT_TRUE(p.Item(18)->hidden);
                   EXPECT_FALSE(p.Item(19)->hidden);
                   EXPECT_EQ(p.Item(19)->frame.left, p.Item(17)->frame.left);   // in the day's place
                   EXPECT_EQ(Text(p, 20), "20");
                   dayLeft = p.Item(19)->frame.left;
                   Retype(p, 20, "22");
               },
               [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBEditMode(nullptr, name, mode, 2, true, nullptr));
    EXPECT_TRUE(mode.creditModeType.Enabled);
    EXPECT_EQ(mode.creditModeType.ModeType, kDebitCreditDiffered);
    EXPECT_EQ(mode.creditModeType.Types.Differed.MonthDay, -1);
    EXPECT_EQ(mode.creditModeType.Types.Differed.StopDay, 22);
}

TEST_F(RecordDialogs, ChequeBookLinkTickedWithoutBookAsksAtEntry)
{
    for (bool ticked : {true, false}) {
        Mode mode;
        mode.type = kModeAutre;
        PString name = P("Chèque");
        actions = {[&](FakeDialogPeer& p) {
                       if (ticked)
                           p.Click(21);
                       else
                           p.PressReturn();
                   }};
        if (ticked)
            actions.push_back([](FakeDialogPeer& p) { p.PressReturn(); });
        ASSERT_TRUE(ZEBEditors::ZEBEditMode(nullptr, name, mode, 2, true, nullptr));
        EXPECT_EQ(bool(mode.askForChequier), ticked);
        EXPECT_EQ(mode.chequierID, 0);
    }
}

TEST_F(RecordDialogs, CardParticularsAreCutAndNeverLogged)
{
    Mode mode;
    mode.type = kModeCarteCredit;
    PString name = P("Visa");
    actions = {[](FakeDialogPeer& p) { Retype(p, 29, "Jean Dupont de la Grande Maison Neuve"); },
               [](FakeDialogPeer& p) { Retype(p, 31, "4970101234567890123456"); },
               [](FakeDialogPeer& p) { Retype(p, 36, "0142123456789012"); },
               [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBEditMode(nullptr, name, mode, 2, true, nullptr));
    EXPECT_LE(mode.titulaireCarte[0], 30);
    EXPECT_LE(mode.noCarte[0], 20);
    EXPECT_LE(mode.noAppelCarte[0], 14);
    EXPECT_EQ(StringWithPString(mode.noCarte).substr(0, 10), "4970101234");
    for (const std::string& line : services.logLines) {
        EXPECT_EQ(line.find("4970101234"), std::string::npos) << line;
        EXPECT_EQ(line.find("Dupont"), std::string::npos) << line;
        EXPECT_EQ(line.find("01421234"), std::string::npos) << line;
    }
}

// --- Cheque book ----------------------------------------------------------------------------

TEST_F(RecordDialogs, ChequeBookShowsSevenDigitsAndRefusesANextNumberOutsideTheBook)
{
    Chequier book;
    book.first = 42;
    book.number = 25;
    book.next = 1;
    PString name = P("Chéquier 1");
    const Chequier before = book;
    actions = {[](FakeDialogPeer& p) {
                   EXPECT_EQ(Text(p, 6), "0000042");
                   EXPECT_EQ(Text(p, 10), "0000042");
                   Retype(p, 10, "67");   // 42 + 25: past the last cheque
               },
               [](FakeDialogPeer& p) { p.PressReturn(); },
               [](FakeDialogPeer& p) {
                   EXPECT_GE(p.Item(10)->selectCount, 1);
                   Retype(p, 10, "66");
               },
               [](FakeDialogPeer& p) { p.PressEscape(); }};
    services.ExpectAlert("Le n° du prochain chèque est hors du chéquier !");
    EXPECT_FALSE(ZEBEditors::ZEBEditChequier(name, book));
    EXPECT_TRUE(SameBytes(book, before));

    actions = {[](FakeDialogPeer& p) { Retype(p, 10, "66"); }, [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBEditChequier(name, book));
    EXPECT_EQ(book.next, 25);
    EXPECT_EQ(book.first, 42);
}

TEST_F(RecordDialogs, FirstNumberOfANewBookFillsTheNextNumber)
{
    Chequier book;
    book.first = 0;
    book.number = 25;
    book.next = 1;
    PString name = P("Nouveau chéquier");
    actions = {[](FakeDialogPeer& p) { Retype(p, 6, "1234"); },
               [](FakeDialogPeer& p) { Retype(p, 12, "AB"); },   // leaving the first number
               [](FakeDialogPeer& p) {
                   EXPECT_EQ(Text(p, 6), "0001234");
                   EXPECT_EQ(Text(p, 10), "0001234");
                   p.PressReturn();
               }};
    ASSERT_TRUE(ZEBEditors::ZEBEditChequier(name, book));
    EXPECT_EQ(book.first, 1234);
    EXPECT_EQ(book.next, 1);
    EXPECT_EQ(StringWithPString(book.prefix), "AB");
}

// A prefix that would take the place of digits of the book's numbers is refused: "98A"
// and 1234567 do not fit in the 7 characters of a cheque number ("98A4567").
TEST_F(RecordDialogs, APrefixThatDoesNotFitTheNumbersIsRefused)
{
    Chequier book;
    book.first = 1234567;
    book.number = 25;
    book.next = 1;
    PString name = P("Chéquier");
    const Chequier before = book;
    actions = {[](FakeDialogPeer& p) { Retype(p, 12, "98A"); },
               [](FakeDialogPeer& p) { p.PressReturn(); },
               [](FakeDialogPeer& p) {
                   EXPECT_GE(p.Item(12)->selectCount, 1);
                   p.PressEscape();
               }};
    services.ExpectAlert("Le préfixe « 98A » et le numéro 1234591 ne tiennent pas dans les 7 caractères d'un numéro "
                         "de chèque !");
    EXPECT_FALSE(ZEBEditors::ZEBEditChequier(name, book));
    EXPECT_TRUE(SameBytes(book, before));

    // Within the leading zeros it is kept, and the numbers read with it.
    book.first = 4567;
    actions = {[](FakeDialogPeer& p) { Retype(p, 12, "98A"); }, [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBEditChequier(name, book));
    EXPECT_EQ(StringWithPString(book.prefix), "98A");
}

// --- Security -------------------------------------------------------------------------------

TEST_F(RecordDialogs, SecuritySplitsAreStoredByDateAndTheTitleShowsTheUpdate)
{
    Titre titre;
    PString name = P("Air Liquide");
    actions = {[](FakeDialogPeer& p) {
                   EXPECT_EQ(p.titleText.ToUTF8(), "Titre");
                   EXPECT_FALSE(p.Item(23)->hidden);
                   EXPECT_TRUE(p.Item(29)->hidden);   // row 2
                   Retype(p, 23, "15/06/23");
               },
               [](FakeDialogPeer& p) {
                   EXPECT_FALSE(p.Item(29)->hidden);
                   Retype(p, 24, "1");
                   Retype(p, 26, "2");
               },
               [](FakeDialogPeer& p) { Retype(p, 29, "01/03/21"); },
               [](FakeDialogPeer& p) { Retype(p, 30, "3"); },
               [](FakeDialogPeer& p) {
                   EXPECT_FALSE(p.Item(35)->hidden);   // row 3 offered
                   Retype(p, 36, "9");                  // counts without a date: not stored
               },
               [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBEditTitre(nullptr, name, titre, false));
    ASSERT_EQ(titre.nbOfSplits, 2);
    EXPECT_EQ(CPGetYear(titre.splits[0].date), 2021);
    EXPECT_EQ(titre.splits[0].from, 3);
    EXPECT_EQ(CPGetYear(titre.splits[1].date), 2023);
    EXPECT_EQ(titre.splits[1].from, 1);
    EXPECT_EQ(titre.splits[1].to, 2);
    EXPECT_EQ(titre.splits[2].date, 0u);
    EXPECT_EQ(titre.splits[2].from, 0);
    EXPECT_EQ(CPGetDay(titre.dateMAJ), 10);

    std::string title;
    actions = {[&](FakeDialogPeer& p) {
        title = p.titleText.ToUTF8();
        EXPECT_FALSE(p.Item(35)->hidden);   // two splits: rows 1 to 3
        EXPECT_TRUE(p.Item(41)->hidden);
        p.PressEscape();
    }};
    const Titre kept = titre;
    EXPECT_FALSE(ZEBEditors::ZEBEditTitre(nullptr, name, titre, true));
    EXPECT_EQ(title, "Titre (au 10/02/24)");
    EXPECT_TRUE(SameBytes(titre, kept));
}

TEST_F(RecordDialogs, SecurityOffersOneEmptySplitRowMoreAndTakesItBack)
{
    Titre titre;
    PString name = P("Michelin");
    SInt16 okTop = 0;
    actions = {[&](FakeDialogPeer& p) {
                   okTop = p.Item(1)->frame.top;
                   EXPECT_EQ(p.Item(20)->selectCount, 1);   // from the portfolio: the sale price
                   EXPECT_EQ(p.Item(4)->selectCount, 0);
                   Retype(p, 23, "02/01/24");
               },
               [&](FakeDialogPeer& p) {
                   EXPECT_FALSE(p.Item(29)->hidden);
                   EXPECT_GT(p.Item(1)->frame.top, okTop);
                   Retype(p, 23, "");
               },
               [&](FakeDialogPeer& p) {
                   EXPECT_TRUE(p.Item(29)->hidden);
                   EXPECT_EQ(p.Item(1)->frame.top, okTop);
                   p.PressReturn();
               }};
    ASSERT_TRUE(ZEBEditors::ZEBEditTitre(nullptr, name, titre, true));
    EXPECT_EQ(titre.nbOfSplits, 0);
}

// Opened and confirmed without a change, the sheet shows the decimals each value holds
// and writes every one back as it was; an edited field takes what was typed.
TEST_F(RecordDialogs, SecurityShownAsHeldAndConfirmedUntouchedKeepsItsValues)
{
    Titre titre;
    titre.coursVente = 1000.5 / 20;   // 50,025 as a purchase of 20 for 1 000,50 leaves it
    titre.coursAchat = 1000.5 / 20;
    titre.initialPAMP = 12.3456;
    titre.initialQuantity = 20.125;
    titre.initialSolde = 248.4552;
    const Titre before = titre;
    PString name = P("Bêta Solaire");
    std::vector<std::string> shown;
    actions = {[&](FakeDialogPeer& p) {
        for (SInt16 item : {11, 13, 15, 18, 20})
            shown.push_back(Text(p, item));
        p.PressReturn();
    }};
    ASSERT_TRUE(ZEBEditors::ZEBEditTitre(nullptr, name, titre, false));
    EXPECT_EQ(shown, (std::vector<std::string>{"20,125", "12,3456", "248,4552", "50,025", "50,025"}));
    EXPECT_EQ(+titre.coursVente, +before.coursVente);
    EXPECT_EQ(+titre.coursAchat, +before.coursAchat);
    EXPECT_EQ(+titre.initialPAMP, +before.initialPAMP);
    EXPECT_EQ(+titre.initialQuantity, +before.initialQuantity);
    EXPECT_EQ(+titre.initialSolde, +before.initialSolde);

    actions = {[](FakeDialogPeer& p) { Retype(p, 20, "51,5"); }, [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBEditTitre(nullptr, name, titre, true));
    EXPECT_EQ(+titre.coursVente, 51.5);
    EXPECT_EQ(+titre.coursAchat, +before.coursAchat);
}

TEST_F(RecordDialogs, ClickingIntoAnEmptyInitialBalanceFillsQuantityTimesPrice)
{
    Titre titre;
    PString name = P("Total");
    actions = {[](FakeDialogPeer& p) { Retype(p, 11, "10"); },
               [](FakeDialogPeer& p) { Retype(p, 13, "12,5"); },
               [](FakeDialogPeer& p) { p.Focus(15); },
               [](FakeDialogPeer& p) {
                   EXPECT_EQ(Text(p, 15), "125,00");
                   p.PressReturn();
               }};
    ASSERT_TRUE(ZEBEditors::ZEBEditTitre(nullptr, name, titre, false));
    EXPECT_DOUBLE_EQ(titre.initialSolde, 125.0);
    EXPECT_DOUBLE_EQ(titre.initialQuantity, 10.0);
}

// --- Category and the small dialogs ---------------------------------------------------------

TEST_F(RecordDialogs, CategoryOfTypeZeroReopensAsExpenseAndIsStoredAsOne)
{
    Categorie categorie;
    categorie.type = 0;
    categorie.objectif = 150;
    PString name = P("Loisirs");
    actions = {[](FakeDialogPeer& p) {
        EXPECT_EQ(p.Item(6)->selectedEntry, 0);   // "Dépense"
        EXPECT_TRUE(p.Item(13)->hidden);
        EXPECT_TRUE(p.Item(18)->hidden);
        EXPECT_FALSE(p.Item(11)->value);
        p.PressReturn();
    }};
    ASSERT_TRUE(ZEBEditors::ZEBEditCategorie(name, categorie, false, nullptr, nullptr, false, 2, true, nullptr));
    EXPECT_EQ(categorie.type, 1);
    EXPECT_DOUBLE_EQ(categorie.objectif, 150);

    actions = {[](FakeDialogPeer& p) { p.PickEntry(6, 2); },   // "Épargne"
               [](FakeDialogPeer& p) { Retype(p, 4, "Épargne logement"); },
               [](FakeDialogPeer& p) { p.PressEscape(); }};
    EXPECT_FALSE(ZEBEditors::ZEBEditCategorie(name, categorie, false, nullptr, nullptr, false, 2, true, nullptr));
    EXPECT_EQ(categorie.type, 1);
    EXPECT_EQ(name.ToUTF8(), "Loisirs");
}

TEST_F(RecordDialogs, CategoryNameMayNotBeEmpty)
{
    Categorie categorie;
    PString name = P("Santé");
    services.ExpectAlert("Cette zone de texte est obligatoire.");
    actions = {[](FakeDialogPeer& p) { Retype(p, 4, ""); p.PressReturn(); },
               [](FakeDialogPeer& p) { Retype(p, 4, "Soins"); },
               [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBEditCategorie(name, categorie, false, nullptr, nullptr, false, 2, true, nullptr));
    EXPECT_EQ(name.ToUTF8(), "Soins");
}

TEST_F(RecordDialogs, AllocationAndBudgetItemDropTheirColourFromTheBox)
{
    Affectation affectation;
    affectation.colorID = 3;
    affectation.objectif = 1500;
    PString name = P("Vacances");
    actions = {[](FakeDialogPeer& p) {
                   EXPECT_TRUE(p.Item(7)->value);
                   EXPECT_EQ(Text(p, 6), "1 500");   // no decimals
                   p.Click(7);
               },
               [](FakeDialogPeer& p) {
                   EXPECT_FALSE(p.Item(7)->value);
                   EXPECT_EQ(Text(p, 8), "");
                   p.PressReturn();
               }};
    ASSERT_TRUE(ZEBEditors::ZEBEditAffectation(name, affectation, true, nullptr));
    EXPECT_EQ(affectation.colorID, 0);
    // An objective holding decimals shows them and is kept as it was, not rounded.
    affectation.objectif = 1234.56;
    actions = {[](FakeDialogPeer& p) {
        EXPECT_EQ(Text(p, 6), "1 234,56");
        p.PressReturn();
    }};
    ASSERT_TRUE(ZEBEditors::ZEBEditAffectation(name, affectation, true, nullptr));
    EXPECT_EQ(+affectation.objectif, 1234.56);

    Poste poste;
    poste.colorID = 4;
    actions = {[](FakeDialogPeer& p) { p.Click(5); }, [](FakeDialogPeer& p) { p.PressReturn(); }};
    PString posteName = P("Maison");
    ASSERT_TRUE(ZEBEditors::ZEBEditPoste(posteName, poste, nullptr));
    EXPECT_EQ(poste.colorID, 0);

    poste.colorID = 4;
    actions = {[](FakeDialogPeer& p) { p.Click(5); }, [](FakeDialogPeer& p) { p.PressEscape(); }};
    EXPECT_FALSE(ZEBEditors::ZEBEditPoste(posteName, poste, nullptr));
    EXPECT_EQ(poste.colorID, 4);
}

TEST_F(RecordDialogs, ColourDialogWritesTheSelectorsColour)
{
    CPRGBColor color{0xFFFF, 0, 0};
    PString name = P("Rouge");
    actions = {[](FakeDialogPeer& p) {
                   EXPECT_EQ(p.Item(6)->swatch.red, 0xFFFF);
                   p.Item(6)->swatch = RGBColor{0, 0x8000, 0};
                   Retype(p, 4, "Vert");
               },
               [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBEditColor(name, color));
    EXPECT_EQ(name.ToUTF8(), "Vert");
    EXPECT_EQ(color.green, 0x8000);
    EXPECT_EQ(color.red, 0);
}

TEST_F(RecordDialogs, BankContactWritesItsThreeFieldsOnlyOnOK)
{
    ZEBCompteBanqueContact contact;
    const ZEBCompteBanqueContact before = contact;
    actions = {[](FakeDialogPeer& p) {
                   EXPECT_GE(p.Item(6)->selectCount, 1);   // the function is selected
                   Retype(p, 4, "Mme Martin");
               },
               [](FakeDialogPeer& p) { p.PressEscape(); }};
    EXPECT_FALSE(ZEBEditors::ZEBEditBankContact(contact));
    EXPECT_TRUE(SameBytes(contact, before));

    actions = {[](FakeDialogPeer& p) { Retype(p, 4, "Mme Martin"); },
               [](FakeDialogPeer& p) { Retype(p, 6, "Conseillère"); },
               [](FakeDialogPeer& p) { Retype(p, 8, "01 23 45 67 89"); },
               [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBEditBankContact(contact));
    EXPECT_EQ(StringWithPString(contact.Name), "Mme Martin");
    EXPECT_EQ(PString(contact.Function).ToUTF8(), "Conseillère");
    EXPECT_EQ(StringWithPString(contact.Phone), "01 23 45 67 89");
}

TEST_F(RecordDialogs, ApplyBudgetInsertsTheBudgetFunctions)
{
    PString formula = P("1,1*");
    actions = {[](FakeDialogPeer& p) {
                   p.Item(4)->selStart = p.Item(4)->selEnd = 4;   // the caret after the text
                   p.Click(7);
               },
               [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(ZEBEditors::ZEBEditApplyBudget(nullptr, formula, nullptr));
    EXPECT_EQ(formula.ToUTF8(), "1,1*Budgété()");
}

} // namespace
