// The resource list panes over a real group and account made by the test, headless on
// the recording fake platform: the columns each pane shows, the words of coded cells,
// the colour swatches, the order column, the destinations' paths, the details.
#include <gtest/gtest.h>

#include <map>

#include "account/sets/ZEBCompteChequiersSet.h"
#include "account/sets/ZEBCompteLibellesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "account/sets/ZEBCompteOpPredsSet.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "group/ZEBUserColorsSet.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "preferences/ZEBResourceListPanes.h"
#include "records/Chequier.h"
#include "records/LibelleTelematique.h"
#include "records/Mode.h"
#include "records/OpPredefinie.h"
#include "records/OperationAuto.h"
#include "records/Titre.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/dataviewer/CPDataViewerViews.h"
#include "ui/lists/CPListHeader.h"
#include "ui/views/CPView.h"

namespace {

using namespace ZEBPaneTexts;

std::string S(const PString& p) { return p.ToUTF8(); }

// The titles of the visible columns, in order.
std::vector<std::string> Titles(CPDataViewer& viewer)
{
    std::vector<std::string> out;
    CPListHeader* header = static_cast<CPListHeader*>(viewer.GetHeader());
    for (UInt32 n = 1; n <= header->CountColumns(); ++n)
        if (header->IsColumnVisible(n)) {
            PString title;
            header->GetColumnTitle(n, title);
            out.push_back(S(title));
        }
    return out;
}

TEST(PaneTexts, CodedFieldsReadAsTheirWordsAndUnknownValuesAsTheirNumber)
{
    struct Case {
        PString (*text)(SInt32);
        SInt32 value;
        const char* shown;
    };
    const Case cases[] = {
        {ModeType, 0, ""},           {ModeType, -1, ""},           {ModeType, 1, "Chèque"},
        {ModeType, 2, "Carte de crédit"}, {ModeType, 5, "Remise"}, {ModeType, 6, "6"},
        {DebitCredit, 0, ""},        {DebitCredit, 1, "Immédiat"}, {DebitCredit, 3, "Différé"},
        {DebitCredit, 9, "9"},       {PeriodUnit, 2, "2"},           {PeriodUnit, 3, "Jour"},
        {PeriodUnit, 5, "Mois"},       {PeriodUnit, 7, "An"},          {PeriodUnit, 8, "8"},
        {Side, 0, "Dépense"},        {Side, 1, "Recette"},         {Side, 2, ""},
        {OperationMonth, -3, "Mois précédent"}, {OperationMonth, -2, "Mois courant"},
        {OperationMonth, -1, "Mois suivant"},   {OperationMonth, 0, "0"},
        {OperationMonth, 3, "Mars"},            {OperationMonth, 13, "13"},
        {BankLabelMonth, -2, "Mois précédent"}, {BankLabelMonth, -1, "Mois courant"},
        {BankLabelMonth, 0, "Mois suivant"},    {BankLabelMonth, -3, "-3"},
        {BankLabelMonth, 12, "Décembre"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S(c.text(c.value)), c.shown) << c.value;
    EXPECT_EQ(ReadInteger(PString::FromUTF8("12")), 12);
    EXPECT_EQ(ReadInteger(PString::FromUTF8("-1")), -1);
    EXPECT_EQ(ReadInteger(PString::FromUTF8("abc")), 0);
    EXPECT_EQ(ReadInteger(PString()), 0);
}

class Panes : public AccountsGroupTest {
protected:
    FakePlatform platform;
    std::unique_ptr<CPContainerView> host = std::make_unique<CPContainerView>(nullptr, nullptr, 1, 0, 0, 900, 500, 0);
    ZEBCompte* account = nullptr;

    void SetUp() override
    {
        AddAccountFile("Courant.zebcompte");
        account = Open(1);
        ASSERT_NE(account, nullptr);
    }
    void TearDown() override
    {
        host.reset();
        AccountsGroupTest::TearDown();
    }
    template <class Pane, class View>
    struct Shown {
        std::unique_ptr<Pane> pane;
        std::unique_ptr<View> view;
    };
    // The pane and its list view in the host, bound.
    template <class Pane, class View, class... Extra>
    Shown<Pane, View> Make(ZEBCompte* doc, Extra... extra)
    {
        Shown<Pane, View> s;
        s.pane = std::make_unique<Pane>(doc);
        s.view = std::make_unique<View>(&G(), extra..., s.pane.get(), nullptr, host.get(), 2, 0, 0, 900, 480, 0);
        s.pane->Activate(host.get());
        return s;
    }
    static std::string Cell(CPDataViewerListView& view, SInt32 line, SInt16 column)
    {
        PString text;
        view.PrepareLine(line);
        view.GetCellText(line, column, text);
        return S(text);
    }
    ResID AddMode(const char* name, TypeOfMode type, bool debit, TypeOfDebitCredit kind, ResID colour, bool separate)
    {
        Mode m;
        m.type = type;
        m.debitModeType.Enabled = debit;
        m.debitModeType.ModeType = kind;
        m.colorID = colour;
        m.releveSepare = separate;
        ZEBCompteModesSet* modes = account->GetModes();
        const ResID id = modes->UniqueID();
        modes->AddRecord(id, PString::FromUTF8(name), m, nullptr);
        return id;
    }
};

TEST_F(Panes, PaymentModesShowTheirColumnsWordsAndTheOrderColumn)
{
    auto s = Make<ZEBCompteModesListe, ZEBCompteModesListView>(account, account);
    const SInt32 existing = s.view->CountLines();
    AddMode("Carte", 2, true, kDebitCreditDiffered, 5, true);
    AddMode("Espèces", 0, false, 0, 40, false);
    ASSERT_EQ(s.view->CountLines(), existing + 2);
    EXPECT_EQ(Titles(*s.pane), (std::vector<std::string>{"Tri", "Nom", "Type", "Débit", "Crédit", "Couleur"}));
    const SInt32 carte = existing + 1, especes = existing + 2;
    EXPECT_EQ(Cell(*s.view, carte, 2), "Carte de crédit");
    EXPECT_EQ(Cell(*s.view, carte, 5), "Différé");
    EXPECT_EQ(Cell(*s.view, especes, 2), "");
    EXPECT_EQ(Cell(*s.view, especes, 5), "");
    EXPECT_EQ(Cell(*s.view, carte, 15), "Oui");
    EXPECT_EQ(Cell(*s.view, especes, 15), "");
    // The group's colour 5 by its name; a colour the group lacks by its number.
    Str255 name = {};
    CPRGBColor five{};
    ASSERT_TRUE(G().GetColor(5, five, name));
    EXPECT_EQ(Cell(*s.view, carte, 16), S(PString(name)));
    EXPECT_EQ(Cell(*s.view, especes, 16), "40");
    // The first record in the set's order reads "001" whatever the sort.
    EXPECT_EQ(Cell(*s.view, 1, kCPUserOrderColumn), "001");
    s.pane->SetSort(1, false, 0, true);
    bool found = false;
    for (SInt32 line = 1; line <= s.view->CountLines(); ++line)
        if (Cell(*s.view, line, kCPUserOrderColumn) == "001")
            found = true;
    EXPECT_TRUE(found);
}

TEST_F(Panes, TheModeSwatchIsTheGroupsColourOfTheMomentThenItsName)
{
    auto s = Make<ZEBCompteModesListe, ZEBCompteModesListView>(account, account);
    AddMode("Carte", 2, true, 0, 5, false);
    AddMode("Espèces", 1, false, 0, 40, false);
    const Rect cell = CPMakeRect(20, 300, 38, 380);
    Rect swatch;
    CPRGBColor color{};
    ASSERT_TRUE(s.view->SwatchRect(cell, 5, swatch, color));
    EXPECT_EQ(RectText(swatch), RectText(CPMakeRect(21, 302, 35, 327)));   // 25 wide, top + 1 to bottom - 3
    EXPECT_FALSE(s.view->SwatchRect(cell, 40, swatch, color));
    // After the group's colour 5 changes, the next drawing paints the new one.
    const CPRGBColor pink{0xF000, 0x1000, 0x8000};
    G().GetColors()->WriteRecord(5, pink);
    const SInt32 line = s.view->CountLines() - 1;
    RecordingGraphicEnv env;
    s.view->PrepareLine(line);
    s.view->DrawCell(env, line, 16, cell, 0, false);
    const auto paint = std::find(env.calls.begin(), env.calls.end(), "PaintRect " + RectText(swatch));
    ASSERT_NE(paint, env.calls.end());
    EXPECT_EQ(*(paint - 1), "RGBForeColor " + ColorText(RGBColor{pink.red, pink.green, pink.blue}));
    // Colour 40: no swatch.
    RecordingGraphicEnv plain;
    s.view->PrepareLine(line + 1);
    s.view->DrawCell(plain, line + 1, 16, cell, 0, false);
    EXPECT_EQ(std::count_if(plain.calls.begin(), plain.calls.end(),
                            [](const std::string& c) { return c.rfind("PaintRect 21 302", 0) == 0; }),
              0);
}

TEST_F(Panes, AnEmptySetHasNoDetailAndTheOrderColumnComesBackVisible)
{
    {
        auto s = Make<ZEBCompteChequiersListe, ZEBCompteChequiersListView>(account);
        EXPECT_EQ(s.view->CountLines(), 0);
        bool enabled = true, marked = false;
        s.pane->GetCommandState(kZEBDataViewerDetail, enabled, marked);
        EXPECT_FALSE(enabled);
        s.pane->GetCommandState(kCPDataViewerEdit, enabled, marked);
        EXPECT_FALSE(enabled);
        EXPECT_EQ(Titles(*s.pane), (std::vector<std::string>{"Tri", "Nom", "Préfixe", "N° du premier",
                                                             "N° du suivant", "Nombre de chèques"}));
        // The user hides "Tri" and "Préfixe"; the pane goes with the column set saved.
        CPListHeader* header = static_cast<CPListHeader*>(s.pane->GetHeader());
        for (UInt32 n = 1; n <= header->CountColumns(); ++n) {
            PString title;
            header->GetColumnTitle(n, title);
            if (S(title) == "Tri" || S(title) == "Préfixe")
                header->SetColumnVisible(n, false);
        }
    }
    // Reopened: "Tri" is forced back, "Préfixe" stays hidden.
    auto s = Make<ZEBCompteChequiersListe, ZEBCompteChequiersListView>(account);
    EXPECT_EQ(Titles(*s.pane),
              (std::vector<std::string>{"Tri", "Nom", "N° du premier", "N° du suivant", "Nombre de chèques"}));
}

TEST_F(Panes, DestinationsShowTheFileTheyLeadToOrAQuestionMarkWithoutAsking)
{
    auto s = Make<ZEBCompteDestinationsListe, ZEBCompteDestinationsListView>(account);
    EXPECT_EQ(Titles(*s.pane), (std::vector<std::string>{"Tri", "Nom", "Chemin d'accès"}));
    CPDataViewerColumnInfo info;
    ASSERT_TRUE(s.pane->GetColumnInfo(ZEBCompteDestinationsListe::kPathColumn, info));
    EXPECT_EQ(info.width, 2024);
    EXPECT_EQ(info.minWidth, 200);
    EXPECT_EQ(info.maxWidth, 4048);
    // A destination whose alias leads nowhere: "?", and no question for the user.
    ZEBCompteTargetsSet* targets = account->GetTargets();
    CompteTarget lost;
    lost.aliasID = 999;
    targets->AddRecord(targets->UniqueID(), PString::FromUTF8("Perdu"), lost, nullptr);
    ASSERT_EQ(s.view->CountLines(), 1);
    EXPECT_EQ(Cell(*s.view, 1, ZEBCompteDestinationsListe::kPathColumn), "?");
    EXPECT_EQ(Cell(*s.view, 1, 1), "Perdu");
}

TEST_F(Panes, AutomaticOperationsAndBankLabelsReadTheirOwnMonthCodings)
{
    auto autos = Make<ZEBCompteOpAutosListe, ZEBCompteOpAutosListView>(account);
    OperationAuto a;
    a.mois = -1;
    a.periodeUnit = 2;
    ZEBCompteOpAutosSet* set = account->GetOpAutos();
    set->AddRecord(set->UniqueID(), PString::FromUTF8("Loyer"), a, nullptr);
    ASSERT_EQ(autos.view->CountLines(), 1);
    EXPECT_EQ(Cell(*autos.view, 1, 25), "Mois suivant");
    EXPECT_EQ(Cell(*autos.view, 1, 5), "2");
    // "Montant" reads as the operations made: signed by the side, the group's decimals.
    EXPECT_EQ(Cell(*autos.view, 1, 19), "");
    struct Amount {
        const char* name;
        const char* typed;
        UInt8 side;
        const char* shown;
    };
    const Amount amounts[] = {{"Prêt", "750", 0, "-750,00"},
                              {"Salaire", "2500", 1, "2 500,00"},
                              {"Prime", "1 234,5", 1, "1 234,50"},
                              {"Part", "Nième()*10", 0, "Nième()*10"}};
    ResID first = 0;
    for (const Amount& a : amounts) {
        OperationAuto other;
        other.debCred = a.side;
        PString::FromUTF8(a.typed).CopyTo(other.montant);
        const ResID id = set->UniqueID();
        set->AddRecord(id, PString::FromUTF8(a.name), other, nullptr);
        if (first == 0)
            first = id;
    }
    std::map<std::string, std::string> shown;
    for (SInt32 line = 1; line <= autos.view->CountLines(); ++line)
        shown[Cell(*autos.view, line, 1)] = Cell(*autos.view, line, 19);
    for (const Amount& a : amounts)
        EXPECT_EQ(shown[a.name], a.shown) << a.name;
    // The record keeps the text typed.
    OperationAuto stored;
    ASSERT_TRUE(set->SafeRead(first, &stored, sizeof stored));
    EXPECT_EQ(S(PString(stored.montant)), "750");

    auto preds = Make<ZEBCompteOpPredsListe, ZEBCompteOpPredsListView>(account);
    OpPredefinie pred;
    OpPredefinie::Init(pred, 0);
    pred.debCred = 0;
    PString::FromUTF8("42,1").CopyTo(pred.montant);
    account->GetOpPreds()->AddRecord(account->GetOpPreds()->UniqueID(), PString::FromUTF8("Loyer"), pred, nullptr);
    ASSERT_EQ(preds.view->CountLines(), 1);
    EXPECT_EQ(Cell(*preds.view, 1, 5), "-42,10");

    auto labels = Make<ZEBCompteLibelleBancaireListe, ZEBCompteLibellesBancairesListView>(account);
    for (SInt16 month : {SInt16(-1), SInt16(0)}) {
        LibelleTelematique rule;
        rule.mois = month;
        ZEBCompteLibellesSet* rules = account->GetLibelles();
        rules->AddRecord(rules->UniqueID(), PString::FromUTF8(month == -1 ? "EDF" : "SNCF"), rule, nullptr);
    }
    std::vector<std::string> months;
    for (SInt32 line = 1; line <= labels.view->CountLines(); ++line)
        months.push_back(Cell(*labels.view, line, 1) + ":" + Cell(*labels.view, line, 4));
    std::sort(months.begin(), months.end());
    EXPECT_EQ(months, (std::vector<std::string>{"EDF:Mois courant", "SNCF:Mois suivant"}));
}

TEST_F(Panes, ColoursShowTwoColumnsACentredSwatchAndStayInPlace)
{
    ZEBUserColorsListe pane(&G());
    ZEBUserColorsListView view(&G(), &pane, nullptr, host.get(), 2, 0, 0, 900, 480, 0);
    pane.Activate(host.get());
    EXPECT_EQ(Titles(pane), (std::vector<std::string>{"Nom", "Couleur"}));
    EXPECT_FALSE(view.CanDragOut());
    ASSERT_GT(view.CountLines(), 0);
    EXPECT_EQ(Cell(view, 1, 2), "");
    const Rect cell = CPMakeRect(10, 101, 28, 141);
    EXPECT_EQ(RectText(ZEBUserColorsListView::SwatchRect(cell)), RectText(CPMakeRect(12, 108, 26, 133)));
}

TEST_F(Panes, SecuritiesRefreshIsAlwaysEnabled)
{
    auto s = Make<ZEBCompteTitresListe, ZEBCompteTitresListView>(account);
    EXPECT_EQ(s.view->CountLines(), 0);
    bool enabled = false, marked = true;
    ASSERT_TRUE(s.pane->GetCommandState(kZEBUpdateSecurityQuotesCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    // Nothing to update: said, not silent.
    services.ExpectAlert("Aucun titre n'a de code de cotation : aucun cours n'a été mis à jour.");
    EXPECT_TRUE(s.pane->RunCommand(kZEBUpdateSecurityQuotesCommand));
    services.VerifyAllConsumed();
}

// The securities' figures read as their stored text (up to 10 decimals, no grouping), so
// that a row copied out reads back the same figure and a price column sorts by value.
TEST_F(Panes, SecuritiesShowTheirFiguresAsStoredAndSortThemByValue)
{
    struct Case {
        const char* name;
        double quantity, buying, selling;
        const char* quantityText;
        const char* buyingText;
        const char* sellingText;
    };
    const Case cases[] = {
        {"Air Liquide", 12, 1172.45, 17.5, "12", "1172,45", "17,5"},
        {"Orange", 0.125, 9.87654321, 0, "0,125", "9,87654321", "0"},
        {"Total", 1500, 123456.75, 100.25, "1500", "123456,75", "100,25"},
    };
    for (const Case& c : cases) {
        Titre titre;
        Titre::Init(titre);
        titre.initialQuantity = c.quantity;
        titre.coursAchat = c.buying;
        titre.coursVente = c.selling;
        account->GetTitres()->AddRecord(account->GetTitres()->UniqueID(), PString::FromUTF8(c.name), titre, nullptr);
    }
    auto s = Make<ZEBCompteTitresListe, ZEBCompteTitresListView>(account);
    ASSERT_EQ(s.view->CountLines(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SInt32 line = 0;
        for (SInt32 l = 1; l <= s.view->CountLines(); ++l)
            if (Cell(*s.view, l, 1) == c.name)
                line = l;
        ASSERT_NE(line, 0);
        EXPECT_EQ(Cell(*s.view, line, 4), c.quantityText);
        EXPECT_EQ(Cell(*s.view, line, 7), c.buyingText);
        EXPECT_EQ(Cell(*s.view, line, 8), c.sellingText);
    }
    s.pane->SetSort(7, true, 0, true);
    std::vector<std::string> order;
    for (SInt32 l = 1; l <= s.view->CountLines(); ++l)
        order.push_back(Cell(*s.view, l, 1));
    EXPECT_EQ(order, (std::vector<std::string>{"Orange", "Air Liquide", "Total"}));
}

TEST_F(Panes, DetailOnAPaymentModeListsTheOperationsPaidWithIt)
{
    auto s = Make<ZEBCompteModesListe, ZEBCompteModesListView>(account, account);
    const ResID carte = AddMode("Carte", 2, false, 0, 0, false);
    for (const char* label : {"Essence", "Pain"}) {
        Operation op = MakeOperation(label, -10, 0, CPMakeDate(3, 3, 2026));
        op.mode = std::string(label) == "Essence" ? carte : 0;
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    std::vector<UInt32> shown;
    ZEBSetCompteDetailMaker([&](std::unique_ptr<ZEBCompteOperationFilter> filter) { filter->Collect(shown); });
    const UInt32 row = s.pane->ZEBPaneCompteViewer::RowOfId(carte);
    ASSERT_NE(row, 0u);
    s.pane->ShowDetail(row);
    ZEBSetCompteDetailMaker(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    Operation op;
    account->GetOperation(shown[0], op);
    EXPECT_EQ(S(PString(op.libelle)), "Essence");
}

} // namespace

// --- The group's payment modes ---------------------------------------------------------------

#include "group/ZEBUserModesSet.h"
#include "group/ZEBChooseComptes.h"
#include "preferences/ZEBUserModesListe.h"

namespace {

class GroupModes : public AccountsGroupTest {
protected:
    FakePlatform platform;
    std::unique_ptr<CPContainerView> host = std::make_unique<CPContainerView>(nullptr, nullptr, 1, 0, 0, 600, 400, 0);

    void TearDown() override
    {
        host.reset();
        AccountsGroupTest::TearDown();
    }
    template <class Set>
    static ResID AddMode(Set* set, const char* name)
    {
        Mode m;
        m.type = 2;
        const ResID id = set->UniqueID();
        set->AddRecord(id, PString::FromUTF8(name), m, nullptr);
        return id;
    }
    static ResID Named(CPResourceSet* set, const char* name)
    {
        ResID id = 0;
        return ZEBFindNamedRecord(set, PString::FromUTF8(name), id) ? id : 0;
    }
    static std::vector<std::string> Names(CPResourceSet* set)
    {
        std::vector<std::string> out;
        for (SInt16 p = 1; p <= set->Count(); ++p) {
            Str255 name = {};
            set->GetName(set->IdAt(p, true), name);
            out.push_back(S(PString(name)));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    std::unique_ptr<ZEBUserModesListe> MakePane()
    {
        auto pane = std::make_unique<ZEBUserModesListe>(&G());
        view = std::make_unique<ZEBUserModesListView>(&G(), pane.get(), nullptr, host.get(), 2, 0, 0, 600, 400, 0);
        pane->Activate(host.get());
        return pane;
    }
    std::unique_ptr<ZEBUserModesListView> view;
};

TEST_F(GroupModes, RenamingAMasterModeRenamesOrMergesTheAccountsModeOfThatName)
{
    AddAccountFile("Seul.zebcompte");
    AddAccountFile("Deux.zebcompte");
    AddAccountFile("Aucun.zebcompte");
    ZEBCompte* seul = Open(1);
    ZEBCompte* deux = Open(2);
    ZEBCompte* aucun = Open(3);
    ASSERT_TRUE(seul && deux && aucun);
    ZEBUserModesSet* masters = G().GetModes();
    const ResID master = Named(masters, "Carte") ? Named(masters, "Carte") : AddMode(masters, "Carte");
    if (!Named(seul->GetModes(), "Carte"))
        AddMode(seul->GetModes(), "Carte");
    if (!Named(deux->GetModes(), "Carte"))
        AddMode(deux->GetModes(), "Carte");
    const ResID deuxCB = AddMode(deux->GetModes(), "CB");
    const ResID deuxCarte = Named(deux->GetModes(), "Carte");
    // An operation of "Deux" paid by "Carte".
    Operation op = MakeOperation("Essence", -40, 0, CPMakeDate(3, 3, 2026));
    op.mode = deuxCarte;
    UInt32 opId = 0;
    deux->AddOperation(op, opId);
    // "Aucun" has neither.
    for (const char* name : {"Carte", "CB"})
        if (ResID id = Named(aucun->GetModes(), name))
            aucun->GetModes()->Remove(id);
    const std::vector<std::string> aucunBefore = Names(aucun->GetModes());

    auto pane = MakePane();
    services.ExpectAskText("Nouveau nom pour le mode de paiement", "CB");
    // "Deux" brought its "CB" into the group's list: the two master modes merge.
    if (Named(masters, "CB"))
        services.ExpectAsk("regrouper les deux modes de paiement", true);
    services.ExpectAsk("Voulez-vous mettre à jour tous les comptes du groupe", true);
    EXPECT_TRUE(pane->RenameRecord(master));
    EXPECT_NE(Named(seul->GetModes(), "CB"), 0);
    EXPECT_EQ(Named(seul->GetModes(), "Carte"), 0);
    Operation after;
    deux->GetOperation(opId, after);
    EXPECT_EQ(after.mode, deuxCB);
    EXPECT_NE(Named(deux->GetModes(), "Carte"), 0);   // kept, nothing refers to it
    EXPECT_EQ(Names(aucun->GetModes()), aucunBefore);
    EXPECT_NE(Named(masters, "CB"), 0);
    EXPECT_EQ(Named(masters, "Carte"), 0);
}

TEST_F(GroupModes, TheSameNameGivenAgainChangesNothingAndAskNoMore)
{
    ZEBUserModesSet* masters = G().GetModes();
    const ResID master = AddMode(masters, "Virement SEPA");
    auto pane = MakePane();
    services.ExpectAskText("Nouveau nom pour le mode de paiement", "Virement SEPA");
    EXPECT_FALSE(pane->RenameRecord(master));
    // Without accounts, a rename still asks about them.
    services.ExpectAskText("Nouveau nom pour le mode de paiement", "Virement");
    services.ExpectAsk("Voulez-vous mettre à jour tous les comptes du groupe", false);
    EXPECT_TRUE(pane->RenameRecord(master));
    Str255 name = {};
    pane->GetRecordName(master, name);
    EXPECT_EQ(S(PString(name)), "Virement");
    pane->GetRecordName(9999, name);
    EXPECT_EQ(S(PString(name)), "");
}

// The group is asked first: a deletion the user refuses leaves the accounts' modes.
TEST_F(GroupModes, ADeletionRefusedInTheGroupLeavesTheAccountsModes)
{
    AddAccountFile("Courant.zebcompte");
    ZEBCompte* account = Open(1);
    ASSERT_NE(account, nullptr);
    ZEBUserModesSet* masters = G().GetModes();
    const ResID master = AddMode(masters, "Titre-restaurant");
    if (!Named(account->GetModes(), "Titre-restaurant"))
        AddMode(account->GetModes(), "Titre-restaurant");
    auto pane = MakePane();
    services.ExpectAsk("Confirmez-vous la suppression", false);
    pane->DeleteRecords({UInt64(master)});
    EXPECT_TRUE(masters->Exists(master));
    EXPECT_NE(Named(account->GetModes(), "Titre-restaurant"), 0);
    // Confirmed: gone from the group and from the account.
    services.ExpectAsk("Confirmez-vous la suppression", true);
    pane->DeleteRecords({UInt64(master)});
    EXPECT_FALSE(masters->Exists(master));
    EXPECT_EQ(Named(account->GetModes(), "Titre-restaurant"), 0);
}

TEST_F(GroupModes, UpdatingAnAccountKeepsItsOwnModeOfThatName)
{
    AddAccountFile("Courant.zebcompte");
    ZEBCompte* account = Open(1);
    ASSERT_NE(account, nullptr);
    ZEBUserModesSet* masters = G().GetModes();
    const ResID master = AddMode(masters, "Prélèvement");
    ResID own = Named(account->GetModes(), "Prélèvement");
    if (!own)
        own = AddMode(account->GetModes(), "Prélèvement");
    Mode mine;
    account->GetModes()->ReadRecord(own, mine);
    mine.type = 4;
    mine.releveSepare = true;
    account->GetModes()->WriteRecord(own, mine);
    auto pane = MakePane();
    pane->UpdateAccountRecord(master, PString::FromUTF8("Prélèvement"), *dynamic_cast<ZEBGroupAccount*>(account), true);
    Mode now;
    account->GetModes()->ReadRecord(own, now);
    EXPECT_EQ(now.type, 4);
    EXPECT_TRUE(now.releveSepare);
    EXPECT_EQ(Names(G().GetModes()).size(), size_t(masters->Count()));
    // The list shows the name alone, after "Tri".
    EXPECT_EQ(Titles(*pane), (std::vector<std::string>{"Tri", "Nom"}));
}

// "Mettre à jour les comptes…" from the group's modes: the chosen closed account gets
// the master mode, and goes back to being closed.
TEST_F(GroupModes, UpdatingTheAccountsBringsTheMasterModeToAClosedAccount)
{
    AddAccountFile("Courant.zebcompte");
    {
        ZEBCompte* account = Open(1);
        ASSERT_NE(account, nullptr);
        if (ResID id = Named(account->GetModes(), "Chèque"))
            account->GetModes()->Remove(id);
        Close(account);
    }
    ZEBUserModesSet* masters = G().GetModes();
    const ResID master = Named(masters, "Chèque") ? Named(masters, "Chèque") : AddMode(masters, "Chèque");
    const ZEBChooseComptesProc previous =
        ZEBSetChooseComptes([](const std::vector<CPFileSpec>& files, std::vector<CPFileSpec>& chosen) {
            chosen = files;
            return true;
        });
    auto pane = MakePane();
    pane->UpdateAccounts({master}, {PString::FromUTF8("Chèque")}, true, true);
    ZEBSetChooseComptes(previous);
    ZEBGroupAccount* open = nullptr;
    EXPECT_FALSE(A().FindOpenAccount(1, open, false));
    ZEBCompte* account = Open(1);
    ASSERT_NE(account, nullptr);
    EXPECT_NE(Named(account->GetModes(), "Chèque"), 0);
}

// Deleting a master mode opens the closed accounts to take it out of them, and closes
// them again; an account the user had open stays open.
TEST_F(GroupModes, DeletingAMasterModeClosesTheAccountsItOpened)
{
    AddAccountFile("Courant.zebcompte");
    AddAccountFile("Livret.zebcompte");
    ZEBUserModesSet* masters = G().GetModes();
    const ResID master = AddMode(masters, "Titre-restaurant");
    for (SInt16 position : {1, 2}) {
        ZEBCompte* account = Open(position);
        ASSERT_NE(account, nullptr);
        if (!Named(account->GetModes(), "Titre-restaurant"))
            AddMode(account->GetModes(), "Titre-restaurant");
        if (position == 2)
            Close(account);
    }
    auto pane = MakePane();
    services.ExpectAsk("Confirmez-vous la suppression", true);
    pane->DeleteRecords({UInt64(master)});
    EXPECT_FALSE(masters->Exists(master));
    ZEBGroupAccount* open = nullptr;
    EXPECT_TRUE(A().FindOpenAccount(1, open, false));
    EXPECT_FALSE(A().FindOpenAccount(2, open, false));
    ZEBCompte* livret = Open(2);
    ASSERT_NE(livret, nullptr);
    EXPECT_EQ(Named(livret->GetModes(), "Titre-restaurant"), 0);
}

} // namespace
