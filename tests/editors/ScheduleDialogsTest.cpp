// The dialogs of scheduled and predefined records driven on the recording peer from a
// fixture account: what OK writes back, that cancel writes nothing, the month combos.
#include <gtest/gtest.h>

#include <cstring>

#include "account/ZEB3Compte.h"
#include "dialogs/CPDialog.h"
#include "editors/ZEBEditEchelonnement.h"
#include "account/sets/ZEBCompteRecordDialogs.h"
#include "core/text/CPNumberText.h"
#include "editors/ZEBEditLibelleTelematique.h"
#include "editors/ZEBEditOperationAuto.h"
#include "editors/ZEBPlacementEmprunt.h"
#include "records/ZEBPlacementEmpruntSet.h"
#include "editors/ZEBOpAutoMonthComboItem.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/dialogs/support/NextDialogPlatform.h"

namespace {

class ScheduleDialogs : public AccountTest {
protected:
    NextDialogPlatform platform;
    std::unique_ptr<ZEB3Compte> account = Create();

    void User(std::function<void(FakeDialogPeer&)> action) { platform.actions.push_back(std::move(action)); }
    static std::string Text(FakeDialogPeer& p, SInt32 index) { return p.Item(index)->text.ToUTF8(); }
    static std::string Entry(FakeDialogPeer& p, SInt32 index)
    {
        const auto* item = p.Item(index);
        if (item->selectedEntry < 0 || size_t(item->selectedEntry) >= item->entries.size())
            return "";
        return item->entries[size_t(item->selectedEntry)].title.ToUTF8();
    }
};

struct MonthCase {
    int combo;   // 0 auto, 1 predefined, 2 predefined sub-operation, 3 bank label
    SInt32 code;
    const char* shown;
    SInt32 back;
};

TEST_F(ScheduleDialogs, MonthCombosTranslateTheirCodes)
{
    const MonthCase cases[] = {
        {0, -3, "Mois précédent", -3}, {0, -2, "Mois courant", -2}, {0, -1, "Mois suivant", -1},
        {0, 0, "Mois courant", -2},    {0, 1, "Janvier", 1},        {0, 12, "Décembre", 12},
        {1, 0, "Mois suivant", -1},    {1, -2, "Mois courant", -2}, {1, 5, "Mai", 5},
        {2, -2, "Mois opération", -2}, {3, -2, "Mois précédent", -2}, {3, -1, "Mois courant", -1},
        {3, 0, "Mois suivant", 0},     {3, 3, "Mars", 3},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.combo) + " " + std::to_string(c.code));
        CPDialog d(1212, nullptr, 1, 2);
        SInt32 position = -1;
        std::unique_ptr<ZEBMonthComboItem> combo;
        switch (c.combo) {
        case 0: combo = std::make_unique<ZEBOpAutoMonthComboItem>(d, 14, 15, c.code, &position); break;
        case 1: combo = std::make_unique<ZEBOpPredMonthComboItem>(d, 14, 15, c.code, &position); break;
        case 2: combo = std::make_unique<ZEBSsOpPredMonthComboItem>(d, 14, 15, c.code, &position); break;
        default: combo = std::make_unique<ZEBCompteTelLibMonthItem>(d, 14, 15, c.code, &position); break;
        }
        FakeDialogPeer& p = FakeDialogPlatform::Peer(d);
        EXPECT_EQ(p.Item(14)->entries.size(), 15u);
        EXPECT_EQ(Entry(p, 14), c.shown);
        EXPECT_EQ(combo->GetValue(), c.back);
        EXPECT_FALSE(combo->IsDirty());
        combo.reset();
        EXPECT_EQ(p.Item(14)->entries.size(), 12u);   // the three entries go with the combo
    }
}

TEST_F(ScheduleDialogs, InstalmentsNeedTwoAndAReadableDate)
{
    ZEBEcheancesParams params;
    params.firstDate = CPMakeDate(15, 3, 2026);
    params.periodCount = 1;
    params.periodUnit = 5;
    params.count = 1;
    bool okWithOne = true, okWithTwo = false, okUnreadable = true;
    User([&](FakeDialogPeer& p) {
        okWithOne = p.Item(1)->enabled;
        p.Item(9)->selectText();
        p.Type(9, "2");
    });
    User([&](FakeDialogPeer& p) {
        okWithTwo = p.Item(1)->enabled;
        p.Item(4)->selectText();
        p.Paste(4, "xx");
    });
    User([&](FakeDialogPeer& p) {
        okUnreadable = p.Item(1)->enabled;
        p.PressReturn();   // refused while disabled
    });
    User([&](FakeDialogPeer& p) { p.PressEscape(); });
    EXPECT_FALSE(ZEBEditEchelonnementDialog(*account, params));
    EXPECT_FALSE(okWithOne);
    EXPECT_TRUE(okWithTwo);
    EXPECT_FALSE(okUnreadable);
    EXPECT_EQ(params.count, 1);   // cancel wrote nothing

    // OK writes the four values, the unit as the pop-up value plus 2.
    User([&](FakeDialogPeer& p) {
        p.Item(9)->selectText();
        p.Type(9, "4");
    });
    User([&](FakeDialogPeer& p) { p.PickEntry(7, 3); });
    User([&](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(ZEBEditEchelonnementDialog(*account, params));
    EXPECT_EQ(params.count, 4);
    EXPECT_EQ(params.periodUnit, 6);
    EXPECT_EQ(params.firstDate, CPMakeDate(15, 3, 2026));
    EXPECT_EQ(params.periodCount, 1);
}

TEST_F(ScheduleDialogs, BankLabelRuleSplitsAndJoinsItsName)
{
    LibelleTelematique record;
    LibelleTelematique::Init(record);
    record.mois = LibMinitelMonth(-1);
    PString name = PString::FromUTF8("PRLV EDF");
    std::string start, word, month;
    bool tiersHidden = false;
    User([&](FakeDialogPeer& p) {
        start = Text(p, 4);
        word = Text(p, 6);
        month = Entry(p, 14);
        tiersHidden = p.Item(23)->hidden;
        p.Paste(9, "Électricité");
    });
    User([&](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(ZEBEditors::ZEBEditLibelleTelematique(account.get(), name, record));
    EXPECT_EQ(start, "PRLV EDF");
    EXPECT_EQ(word, "");
    EXPECT_EQ(month, "Mois courant");
    EXPECT_TRUE(tiersHidden);
    EXPECT_EQ(name.ToUTF8(), "PRLV EDF\\");
    EXPECT_EQ(PString(record.libelle).ToUTF8(), "Électricité");
    EXPECT_EQ(SInt16(record.mois), -1);

    // With a backslash: start and word; cancel writes nothing.
    name = PString::FromUTF8("CB\\CARREFOUR");
    const LibelleTelematique before = record;
    User([&](FakeDialogPeer& p) {
        start = Text(p, 4);
        word = Text(p, 6);
        p.Paste(9, "x");
    });
    User([&](FakeDialogPeer& p) { p.PressEscape(); });
    EXPECT_FALSE(ZEBEditors::ZEBEditLibelleTelematique(account.get(), name, record));
    EXPECT_EQ(start, "CB");
    EXPECT_EQ(word, "CARREFOUR");
    EXPECT_EQ(name.ToUTF8(), "CB\\CARREFOUR");
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);

    // An empty start is refused.
    name = PString::FromUTF8("\\MOT");
    services.ExpectAlert("obligatoire");
    User([&](FakeDialogPeer& p) { p.PressReturn(); });
    User([&](FakeDialogPeer& p) { p.PressEscape(); });
    EXPECT_FALSE(ZEBEditors::ZEBEditLibelleTelematique(account.get(), name, record));
}

} // namespace

namespace {

class OperationAutoDialog : public ScheduleDialogs {
protected:
    OperationAuto record;
    CPIdArray sousOps;
    bool hasLoan = false;
    PlacementEmprunt loan;
    PString name = PString::FromUTF8("Loyer");

    OperationAutoDialog()
    {
        OperationAuto::Init(record, 0);
        record.next = CPMakeDate(5, 2, 2026);
        PString::FromUTF8("1000").CopyTo(record.montant);
    }
    bool Run() { return ZEBEditors::ZEBEditOperationAuto(account.get(), name, record, sousOps, hasLoan, loan); }
    static void SelectTab(FakeDialogPeer& p, SInt16 tab)
    {
        p.Item(5)->selectTabAtIndex(SInt16(tab - 1));
        p.Click(5);
    }
};

TEST_F(OperationAutoDialog, ANewOneShowsTheDefaultsAndTheThirdTabIsSubOperations)
{
    bool allMonths = true, limits = false, ajouterOnFirst = true, ajouterOnThird = false, placementOnSecond = false;
    std::string periode, unit, month, side, mode, virement, categorie, affectation, thirdTab;
    size_t tabCount = 0;
    User([&](FakeDialogPeer& p) {
        for (SInt32 i = 12; i <= 23; ++i)
            allMonths = allMonths && p.Item(i)->value;
        limits = p.Item(29)->value || p.Item(31)->value;
        periode = Text(p, 9);
        unit = p.Item(10)->entries[size_t(p.Item(10)->selectedEntry)].title.ToUTF8();
        month = Entry(p, 54);
        side = Entry(p, 39);
        mode = Entry(p, 45);
        virement = Entry(p, 48);
        categorie = Entry(p, 51);
        affectation = Entry(p, 57);
        tabCount = p.Item(5)->tabs.size();
        thirdTab = p.Item(5)->tabs.size() >= 3 ? p.Item(5)->tabs[2].ToUTF8() : "";
        ajouterOnFirst = !p.Item(74)->hidden;
        SelectTab(p, 2);
    });
    User([&](FakeDialogPeer& p) {
        placementOnSecond = !p.Item(61)->hidden;
        SelectTab(p, 3);
    });
    User([&](FakeDialogPeer& p) {
        ajouterOnThird = !p.Item(74)->hidden && p.Item(61)->hidden;
        p.PressEscape();
    });
    const OperationAuto before = record;
    EXPECT_FALSE(Run());
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    EXPECT_TRUE(allMonths);
    EXPECT_FALSE(limits);
    EXPECT_EQ(periode, "1");
    EXPECT_EQ(unit, "Mois");
    EXPECT_EQ(month, "Mois courant");
    EXPECT_EQ(side, "Dépense");
    EXPECT_EQ(mode, "Non défini");
    EXPECT_EQ(virement, "Non défini");
    EXPECT_EQ(categorie, "Non définie");
    EXPECT_EQ(affectation, "Non définie");
    EXPECT_EQ(tabCount, 3u);
    EXPECT_EQ(thirdTab, "Sous-opérations");
    EXPECT_FALSE(ajouterOnFirst);
    EXPECT_TRUE(placementOnSecond);
    EXPECT_TRUE(ajouterOnThird);
}

TEST_F(OperationAutoDialog, TheDateLimitCountsOnlyWhileTicked)
{
    // Ticked with an earlier date: refused with the next date; unticked: passes.
    record.dateLimit = CPMakeDate(1, 1, 2026);
    services.ExpectAlert("La date doit être supérieure ou égale au 05/02/26");
    User([](FakeDialogPeer& p) { p.Click(29); });
    User([](FakeDialogPeer& p) { p.PressReturn(); });
    User([](FakeDialogPeer& p) { p.Click(29); });
    User([](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(Run());
    EXPECT_FALSE(record.hasDateLimit);
    EXPECT_EQ(record.nextDay, 5);   // from the next date even unchanged

    // Ticked and empty: the date is required.
    record.dateLimit = 0;
    services.ExpectAlert("La date doit être saisie.");
    User([](FakeDialogPeer& p) { p.Click(29); });
    User([](FakeDialogPeer& p) { p.PressReturn(); });
    User([](FakeDialogPeer& p) { p.PressEscape(); });
    EXPECT_FALSE(Run());
}

TEST_F(OperationAutoDialog, OkWritesEveryFieldBack)
{
    record.mois = OpAutoMonth(0);
    User([](FakeDialogPeer& p) {
        p.Click(12);   // January off
        p.Item(9)->selectText();
    });
    User([](FakeDialogPeer& p) {
        p.Item(9)->selectText();
        p.Type(9, "2");
    });
    User([](FakeDialogPeer& p) { p.PickEntry(10, 4); });   // "Année(s)"
    User([](FakeDialogPeer& p) { p.Click(24); });
    User([](FakeDialogPeer& p) { p.Click(28); });
    User([](FakeDialogPeer& p) { p.Paste(37, "Loyer «MoisAuto»"); });
    User([](FakeDialogPeer& p) { p.PickEntry(39, 1); });
    User([](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(Run());
    EXPECT_FALSE(IsMonthInFilter(record, 1));
    EXPECT_TRUE(IsMonthInFilter(record, 2));
    EXPECT_EQ(record.periode, 2);
    EXPECT_EQ(record.periodeUnit, 7);
    EXPECT_TRUE(record.createBefore);
    EXPECT_TRUE(record.doNotConvert);
    EXPECT_EQ(record.before, 2);
    EXPECT_EQ(record.beforeUnit, 4);
    EXPECT_EQ(PString(record.libelle).ToUTF8(), "Loyer «MoisAuto»");
    EXPECT_EQ(record.debCred, 1);
    EXPECT_EQ(SInt16(record.mois), -2);   // 0 shown as the current month
    EXPECT_EQ(name.ToUTF8(), "Loyer");
    EXPECT_FALSE(hasLoan);
}

TEST_F(OperationAutoDialog, TheCalculatorSetsThePeriodTheMaximumAndTheAmount)
{
    struct Case {
        UInt8 type;
        const char* side;
    } cases[] = {{kZEBKindEmprunt, "Dépense"}, {kZEBKindRevenusMensuels, "Recette"}};
    for (const Case& c : cases) {
        loan = PlacementEmprunt();
        loan.type = c.type;
        loan.montant = 12000;
        loan.taux = 6;
        loan.duree = 2;
        loan.dureeUnit = kTimeYears;
        hasLoan = false;
        std::string periode, unit, maximum, side, amount;
        bool ticked = false;
        User([&](FakeDialogPeer& p) {
            SelectTab(p, 2);
        });
        User([&](FakeDialogPeer& p) {
            platform.actions = {[](FakeDialogPeer& q) { q.Click(41); }, [](FakeDialogPeer& q) { q.PressReturn(); }};
            p.Click(61);
        });
        User([&](FakeDialogPeer& p) {
            periode = Text(p, 9);
            unit = p.Item(10)->entries[size_t(p.Item(10)->selectedEntry)].title.ToUTF8();
            ticked = p.Item(31)->value;
            maximum = Text(p, 32);
            side = Entry(p, 39);
            amount = Text(p, 42);
            p.PressReturn();
        });
        ASSERT_TRUE(Run());
        EXPECT_EQ(periode, "1");
        EXPECT_EQ(unit, "Mois");
        EXPECT_TRUE(ticked);
        EXPECT_EQ(maximum, "24");
        EXPECT_EQ(side, c.side);
        EXPECT_TRUE(hasLoan);
        EXPECT_NE(loan.resultat, 0);
        EXPECT_EQ(amount, CPNumberToString(2, true, loan.resultat).ToUTF8());
        EXPECT_EQ(PString(record.montant).ToUTF8(), amount);
        EXPECT_EQ(record.numberLimit, 24);
    }
}

TEST_F(OperationAutoDialog, AjouterAddsAPredefinedSubOperationThatStaysOnCancel)
{
    ZEBGetRecordDialogs().editSousOpPredefinie = &ZEBEditors::ZEBEditSousOpPredefinie;
    const UInt32 before = account->GetSsOpPreds()->Count();
    std::string newName;
    User([&](FakeDialogPeer& p) { SelectTab(p, 3); });
    User([&](FakeDialogPeer& p) {
        platform.actions = {[&](FakeDialogPeer& q) {
                                newName = Text(q, 4);
                                q.PressReturn();
                            }};
        p.Click(74);
    });
    User([&](FakeDialogPeer& p) { p.PressEscape(); });
    EXPECT_FALSE(Run());
    EXPECT_EQ(newName, "Nouvelle sous-opération prédéfinie");
    EXPECT_EQ(account->GetSsOpPreds()->Count(), before + 1);
    EXPECT_EQ(sousOps.GetCount(), 0u);
}


TEST_F(ScheduleDialogs, PredefinedOperationDateAndNullAmount)
{
    OpPredefinie record;
    OpPredefinie::Init(record, 0);
    record.askForDate = false;   // a fixed date and a fixed amount
    record.askForMontant = false;
    record.date = CPMakeDate(10, 4, 2026);
    PString::FromUTF8("45,50").CopyTo(record.montant);
    CPIdArray sousOps;
    PString name = PString::FromUTF8("Courses");
    bool rectShown = false, dateHidden = false, zeroShown = false, amountHidden = false;
    std::string status;
    User([&](FakeDialogPeer& p) {
        status = Entry(p, 15);
        p.Click(9);   // "Date" cleared
    });
    User([&](FakeDialogPeer& p) {
        rectShown = !p.Item(11)->hidden;
        dateHidden = p.Item(10)->hidden;
        p.Click(37);   // null operation
    });
    User([&](FakeDialogPeer& p) {
        zeroShown = !p.Item(19)->hidden;
        amountHidden = p.Item(18)->hidden;
        p.PressReturn();
    });
    ASSERT_TRUE(ZEBEditors::ZEBEditOpPredefinie(account.get(), name, record, sousOps));
    EXPECT_EQ(status, "Engagé");
    EXPECT_TRUE(rectShown);
    EXPECT_TRUE(dateHidden);
    EXPECT_TRUE(zeroShown);
    EXPECT_TRUE(amountHidden);
    EXPECT_TRUE(record.askForDate);
    EXPECT_EQ(record.date, CPMakeDate(10, 4, 2026));
    EXPECT_TRUE(record.fictive);
    EXPECT_EQ(PString(record.montant).ToUTF8(), "0,00");

    // Cancel writes nothing.
    const OpPredefinie before = record;
    User([&](FakeDialogPeer& p) { p.Click(9); });
    User([&](FakeDialogPeer& p) { p.PressEscape(); });
    EXPECT_FALSE(ZEBEditors::ZEBEditOpPredefinie(account.get(), name, record, sousOps));
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

TEST_F(ScheduleDialogs, PredefinedSubOperationTypeAndCategoryWords)
{
    SousOpPredefinie record;
    SousOpPredefinie::Init(record);
    record.debCred = kMontantTypeOfOperation;
    record.opCategorie = true;
    PString name = PString::FromUTF8("TVA");
    bool typeTicked = true, comboHidden = false, textShown = false, comboShown = false, boxTicked = false;
    std::string side;
    User([&](FakeDialogPeer& p) {
        typeTicked = p.Item(9)->value;
        side = Entry(p, 10);
        comboHidden = p.Item(22)->hidden;
        textShown = !p.Item(21)->hidden;
        p.Click(21);   // the words act as the box
    });
    User([&](FakeDialogPeer& p) {
        boxTicked = p.Item(20)->value;
        comboShown = !p.Item(22)->hidden;
        p.PressReturn();
    });
    ASSERT_TRUE(ZEBEditors::ZEBEditSousOpPredefinie(account.get(), name, record));
    EXPECT_FALSE(typeTicked);
    EXPECT_EQ(side, "Dépense");
    EXPECT_TRUE(comboHidden);
    EXPECT_TRUE(textShown);
    EXPECT_TRUE(boxTicked);
    EXPECT_TRUE(comboShown);
    EXPECT_EQ(record.debCred, kMontantTypeOfOperation);   // "Type" left clear keeps 2
    EXPECT_FALSE(record.opCategorie);
    EXPECT_EQ(name.ToUTF8(), "TVA");
}

TEST_F(ScheduleDialogs, SimulationDateLimitAndItsLoanRecord)
{
    Simulation record;
    Simulation::Init(record);
    record.next = CPMakeDate(1, 6, 2026);
    record.hasDateLimit = true;
    record.dateLimit = CPMakeDate(1, 1, 2026);
    PString::FromUTF8("100").CopyTo(record.montant);
    PString name = PString::FromUTF8("Prêt auto");
    // Unticking "Simuler jusqu'au" lets the earlier limit pass; the calculator's loan gets
    // a new id of the loan set on OK.
    User([&](FakeDialogPeer& p) { p.Click(23); });
    User([&](FakeDialogPeer& p) {
        platform.actions = {[](FakeDialogPeer& q) { q.Click(41); }, [](FakeDialogPeer& q) { q.PressReturn(); }};
        p.Click(32);
    });
    User([&](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(ZEBEditors::ZEBEditSimulation(account.get(), name, record));
    EXPECT_FALSE(record.hasDateLimit);
    EXPECT_EQ(record.nextDay, 1);
    ASSERT_NE(record.placementEmpruntID, 0);
    ZEBPlacementEmpruntSet* loans = account->GetPlacementsEmprunts();
    ASSERT_TRUE(loans->Exists(record.placementEmpruntID));
    PlacementEmprunt stored;
    ASSERT_TRUE(loans->SafeRead(record.placementEmpruntID, &stored, sizeof stored));
    EXPECT_EQ(PString(record.montant).ToUTF8(), CPNumberToString(2, true, stored.resultat).ToUTF8());
    EXPECT_TRUE(record.hasNbrLimit);
    EXPECT_EQ(record.numberLimit, 144);   // the default loan's 12 years

    // Cancel after the calculator: no new id, nothing stored.
    Simulation other;
    Simulation::Init(other);
    other.next = CPMakeDate(1, 6, 2026);
    PString::FromUTF8("50").CopyTo(other.montant);
    const UInt32 count = loans->Count();
    User([&](FakeDialogPeer& p) {
        platform.actions = {[](FakeDialogPeer& q) { q.Click(41); }, [](FakeDialogPeer& q) { q.PressReturn(); }};
        p.Click(32);
    });
    User([&](FakeDialogPeer& p) { p.PressEscape(); });
    EXPECT_FALSE(ZEBEditors::ZEBEditSimulation(account.get(), name, other));
    EXPECT_EQ(other.placementEmpruntID, 0);
    EXPECT_EQ(loans->Count(), count);
}

} // namespace
