// The group portfolio report over a securities account C in euros holding "Action X":
// purchases of 10 for 1000 on 15/01/2024 and 10 for 1400 on 15/02, a sale of 5 for 750
// on 15/03, all reconciled; selling quote 130 dated today; period 2024; five quantity
// decimals, two amount decimals. Quotes come from a scripted service on loopback.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "editors/ZEBEditorsInstall.h"
#include "group/ZEBUserTitresSet.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "reports/group/ZEBCompteTitres.h"
#include "reports/group/ZEBUserTitres.h"
#include "tests/dialogs/support/NextDialogPlatform.h"
#include "tests/reports/ReportsTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/ZEBTableView.h"
#include "web/CPWebBrowser.h"
#include "web/CPWorkSpaceClient.h"

namespace {

using Texts = std::vector<std::string>;

void SetText(unsigned char* field, size_t capacity, const std::string& text)
{
    const size_t n = std::min(text.size(), capacity);
    field[0] = UInt8(n);
    std::memcpy(field + 1, text.data(), n);
}

class UserTitresTest : public ReportsGroupTest {
protected:
    ZEBCompte* c = nullptr;
    SInt16 positionC = 0;
    ResID actionX = 0;
    UInt32 sale = 0;
    std::map<std::string, std::string> replies;   // isin -> reply
    std::vector<std::string> asked;
    LoopbackServer server{{}, [this](const LoopbackServer::Request& request) {
                              const nlohmann::json sent = nlohmann::json::parse(request.body);
                              const std::string isin = sent.value("isin", "");
                              asked.push_back(isin);
                              auto it = replies.find(isin);
                              return LoopbackServer::Reply{
                                  200, it == replies.end() ? R"({"result":"error"})" : it->second, ""};
                          }};

    void SetUp() override
    {
        ReportsGroupTest::SetUp();
        services.SetNow(2024, 6, 1);
        container->SetWorkSpaceSettings({server.URL(""), "U", "Q"});
        G().SetQuantityDecimals(5);
        positionC = AddAccountFile("C.zebcompte");
        A().SetModuleFlag(positionC, 7, true);
        c = Open(positionC);
        ASSERT_TRUE(c);
        actionX = AddTitre(c, "Action X", "FR0000000001", 130);
        Move(c, actionX, 1000, 10, 15, 1);
        Move(c, actionX, 1400, 10, 15, 2);
        sale = Move(c, actionX, -750, -5, 15, 3);
        ZEBCompteTitresPrefs prefs;
        prefs.period.begin = D(1, 1);
        prefs.period.end = D(31, 12);
        G().SetTitresPrefs(prefs);
    }

    static CPDate D(int day, int month, int year = 2024) { return CPMakeDate(SInt16(day), SInt16(month), SInt16(year)); }
    ResID AddTitre(ZEBCompte* account, const std::string& name, const std::string& isin, double quote,
                   CPDate quoted = 0)
    {
        Titre t;
        Titre::Init(t);
        SetText(t.codeISIN, 12, isin);
        t.coursVente = quote;
        t.dateMAJ = quoted != 0 ? quoted : CPGetCurrentDate();
        const ResID id = account->GetTitres()->UniqueID();
        account->GetTitres()->AddRecord(id, PString::FromUTF8(name), t, nullptr);
        return id;
    }
    static UInt32 Move(ZEBCompte* account, ResID titre, double amount, double quantity, int day, int month,
                       OpStatus status = kOpPointe)
    {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(SInt16(day), SInt16(month), 2024);
        op.mois = CPMonth(month);
        op.montant = amount;
        op.status = status;
        op.isATitre = 1;
        op.titre = titre;
        op.quantity = quantity;
        PString("Titre").CopyTo(op.libelle);
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    template <class Report>
    static std::vector<std::string> Row(Report& report, SInt16 row, std::vector<UInt8>* styles = nullptr)
    {
        CPTable& t = report.GetTable();
        std::vector<std::string> out;
        const SInt16 data = report.GetRows().GetEntryCount();
        for (SInt16 col = 1; col <= kZEBTitresColumnCount; ++col) {
            Str255 text = {};
            CPRGBColor colour{0, 0, 0};
            UInt8 style = 0, alignment = 0;
            if (row <= data) {
                t.PrepareRow(row);
                t.GetCellText(row, col, 1, text, colour, style, alignment);
            } else {
                t.PrepareTotalRow(col);
                t.GetTotalRowText(col, 1, text, colour, style, alignment);
            }
            out.push_back(U(text));
            if (styles)
                styles->push_back(style);
        }
        return out;
    }
    template <class Report>
    std::string Cell(Report& report, SInt16 row, SInt16 column)
    {
        return Row(report, row)[size_t(column - 1)];
    }
    static std::string Price(double price)
    {
        return nlohmann::json{{"status", "success"}, {"data", {{"price", price}, {"url", ""}}}}.dump();
    }
    static std::string Failure(const std::string& text)
    {
        return nlohmann::json{{"result", "error"}, {"error", text}}.dump();
    }
    Titre Read(ZEBCompte* account, ResID id)
    {
        Titre t;
        account->GetTitres()->ReadRecord(id, t);
        return t;
    }
    template <class Report>
    static bool Enabled(Report& report, CPCommand command)
    {
        bool enabled = false, marked = false;
        EXPECT_TRUE(report.GetCommandState(command, enabled, marked)) << command;
        return enabled;
    }
};

// A table view over the report, with a selection.
struct View {
    ZEBTableView view;
    ZEBUserTitres& report;
    explicit View(ZEBUserTitres& r)
        : view(&r, &r.GetTable(), nullptr, 0, nullptr, nullptr, r.GetReportTopLeft(), &r.GetColumns(), &r.GetRows(),
               nullptr, nullptr, 1, 0, 0, 800, 400, 0),
          report(r)
    {
        view.CreateSubViews();
        r.SetTableView(&view);
        view.SetSelection(view.NewSelection());
    }
    ~View() { report.SetTableView(nullptr); }
    void SelectRow(SInt16 row)
    {
        view.GetSelection()->Clear();
        view.GetSelection()->SelectRow(row, 0);
    }
};

// A report whose host shows security pages in a browser of its own.
class HostedTitres : public ZEBUserTitres {
public:
    struct Browser : CPWebBrowser {
        std::vector<std::string> loaded;
        void LoadURL(ConstStr255Param address) override { loaded.push_back(StringWithPString(address)); }
    } browser;
    using ZEBUserTitres::ZEBUserTitres;
    CPWebBrowser* GetInfoWebView() override { return &browser; }
};

TEST_F(UserTitresTest, TheYearShowsThePositionTheSalesAndTheValuation)
{
    ZEBUserTitres report(&G(), true);
    report.GetTable().Changed();
    ASSERT_EQ(report.GetRows().GetEntryCount(), 1);   // A and B hold no securities
    std::vector<UInt8> styles;
    EXPECT_EQ(Row(report, 1, &styles), (Texts{"", "", "20", "2 400,00", "5", "750,00", "150,00", "25%", "15",
                                              "120,00", "130,00", "1 950,00", "150,00", "8,33%"}));
    // Bold: start and final quantities, both gains, and the quote of today.
    EXPECT_EQ(styles, (std::vector<UInt8>{1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
    Str255 name = {};
    UInt8 style = 0;
    CPRGBColor colour{0, 0, 0};
    report.GetRows().GetTitle(1, name, style, colour);
    EXPECT_EQ(U(name), "Action X");
    report.GetRows().GetTitle(2, name, style, colour);
    EXPECT_EQ(U(name), "Total");
    Texts titles;
    Texts bold;
    for (SInt16 col = 1; col <= kZEBTitresColumnCount; ++col) {
        report.GetColumns().GetTitle(col, name, style, colour);
        titles.push_back(U(name));
        if (style == kCPStyleBold)
            bold.push_back(U(name));
    }
    EXPECT_EQ(titles, (Texts{"Qté initiale", "PAMP", "Qté achetée", "Total achats", "Qté vendue", "Total ventes",
                             "Gain fiscal", "% Gain", "Qté finale", "PAMP", "Cours", "Valorisation", "Gain latent",
                             "% Gain latent"}));
    EXPECT_EQ(bold, (Texts{"Qté initiale", "Gain fiscal", "Qté finale", "Gain latent"}));
    for (SInt16 col = 1; col <= kZEBTitresColumnCount; ++col)
        EXPECT_EQ(report.GetColumns().IsDividerBefore(col), col == 3 || col == 5 || col == 9 || col == 11) << col;

    // Colours by sign: a loss in the expense colour, a gain in the income colour.
    CPRGBColor income{0, 0, 0}, expense{0, 0, 0};
    ASSERT_TRUE(G().GetColor(2, income));
    ASSERT_TRUE(G().GetColor(1, expense));
    CPRGBColor shown{0, 0, 0};
    UInt8 alignment = 0;
    report.GetTable().GetCellValue(1, kTitresColumnLatentGain, 1, shown, style, alignment);
    EXPECT_TRUE(shown.red == income.red && shown.green == income.green && shown.blue == income.blue);
    // A quote of yesterday is plain.
    Titre t = Read(c, actionX);
    t.dateMAJ = D(31, 5);
    c->GetTitres()->WriteRecord(actionX, t);
    styles.clear();
    Row(report, 1, &styles);
    EXPECT_EQ(styles[kTitresColumnQuote - 1], 0);
    t.coursVente = 100;   // below the average price: a latent loss
    c->GetTitres()->WriteRecord(actionX, t);
    EXPECT_EQ(Cell(report, 1, kTitresColumnLatentGain), "-300,00");
    report.GetTable().GetCellValue(1, kTitresColumnLatentGain, 1, shown, style, alignment);
    EXPECT_TRUE(shown.red == expense.red && shown.green == expense.green && shown.blue == expense.blue);
}

TEST_F(UserTitresTest, TextsAreTrimmedByTheGroupsDecimals)
{
    struct Case {
        SInt16 column, quantityDecimals, amountDecimals;
        const char* formatted;
        const char* shown;
    };
    const Case cases[] = {
        {3, 5, 2, "20,00000", "20"},           {9, 5, 2, "1 234,50000", "1 234,5"},
        {1, 5, 2, "0,12500", "0,125"},         {3, 0, 2, "20", "20"},
        {8, 0, 2, "25,00", "25,00"},            {14, 0, 2, "8,33", "8,33"},
        {8, 5, 0, "10", "10%"},                 {8, 5, 2, "12,50", "12,5%"},
        {14, 5, 2, "8,33", "8,33%"},            {14, 5, 2, "", ""},
        {8, 5, 2, "100,00", "100%"},            {4, 5, 2, "2 400,00", "2 400,00"},
    };
    for (const Case& k : cases) {
        Str255 text = {};
        P(k.formatted).CopyTo(text);
        ZEBTitresTrimText(k.column, k.quantityDecimals, k.amountDecimals, text);
        EXPECT_EQ(U(text), k.shown) << k.column << " " << k.formatted;
    }
    // In the report: no quantity decimals leave every text as formatted.
    G().SetQuantityDecimals(0);
    ZEBUserTitres report(&G(), false);
    report.GetTable().Changed();
    EXPECT_EQ(Cell(report, 1, kTitresColumnBought), "20");
    EXPECT_EQ(Cell(report, 1, kTitresColumnGainPercent), "25,00");
}

TEST_F(UserTitresTest, ThePeriodAndTheStatusesShownChangeTheFigures)
{
    ZEBUserTitres report(&G(), true);
    // January and February: nothing sold yet.
    report.SetMonthCount(2);
    EXPECT_EQ(Row(report, 1), (Texts{"", "", "20", "2 400,00", "", "", "", "", "20", "120,00", "130,00", "2 600,00",
                                     "200,00", "8,33%"}));
    // From March: the start holds the purchases at their average price.
    report.SetMonthCount(12);
    report.GetPeriod().SetStart(D(1, 3));
    report.GetPeriod().SetMonthCount(10);
    report.PeriodChangeSteps(false);
    EXPECT_EQ(Row(report, 1), (Texts{"20", "120,00", "", "", "5", "750,00", "150,00", "25%", "15", "120,00",
                                     "130,00", "1 950,00", "150,00", "8,33%"}));

    // The sale planned and the planned amounts hidden: the sale counts nowhere but in
    // the valuation of the final quantity of every status.
    report.GetPeriod().SetStart(D(1, 1));
    report.GetPeriod().SetMonthCount(12);
    report.PeriodChangeSteps(false);
    Operation op;
    c->GetOperation(sale, op);
    op.status = kOpPrevu;
    c->ModifyOperation(sale, op);
    report.SetStatusDisplay(false, true, true);
    const Texts row = Row(report, 1);
    EXPECT_EQ(row[kTitresColumnSold - 1], "");
    EXPECT_EQ(row[kTitresColumnGain - 1], "");
    EXPECT_EQ(row[kTitresColumnQuantity - 1], "20");
    EXPECT_EQ(row[kTitresColumnValue - 1], "1 950,00");
    report.SetStatusDisplay(true, true, true);
    EXPECT_EQ(Cell(report, 1, kTitresColumnSold), "5");
}

TEST_F(UserTitresTest, OperationsAndQuotesChangingShowAtOnce)
{
    ZEBUserTitres report(&G(), true);
    report.GetTable().Changed();
    ASSERT_EQ(Cell(report, 1, kTitresColumnQuantity), "15");
    // A purchase added to the account: the securities part announces it.
    Move(c, actionX, 520, 4, 10, 4);
    EXPECT_EQ(Cell(report, 1, kTitresColumnBought), "24");
    EXPECT_EQ(Cell(report, 1, kTitresColumnQuantity), "19");
    // A split 1 for 2 after the period's end, before the quote's date: a quote of 65
    // counts as 130 for the shares as they were at the end of the period.
    Titre t = Read(c, actionX);
    t.coursVente = 65;
    t.dateMAJ = D(1, 2, 2025);
    t.nbOfSplits = 1;
    t.splits[0].date = D(15, 1, 2025);
    t.splits[0].from = 1;
    t.splits[0].to = 2;
    c->GetTitres()->WriteRecord(actionX, t);
    EXPECT_EQ(Cell(report, 1, kTitresColumnQuote), "130,00");
    EXPECT_EQ(Cell(report, 1, kTitresColumnValue), "2 470,00");
}

TEST_F(UserTitresTest, TheSameSecurityInTwoAccountsGivesTwoLinesAndTheirTotal)
{
    const SInt16 positionD = AddAccountFile("D.zebcompte");
    A().SetModuleFlag(positionD, 7, true);
    ZEBCompte* d = Open(positionD);
    ASSERT_TRUE(d);
    const ResID x = AddTitre(d, "Action X", "FR0000000001", 130);
    Move(d, x, 440, 4, 10, 1);
    ZEBUserTitres report(&G(), true);
    report.GetTable().Changed();
    ASSERT_EQ(report.GetRows().GetEntryCount(), 2);
    Str255 name = {};
    UInt8 style = 0;
    CPRGBColor colour{0, 0, 0};
    report.GetRows().GetTitle(2, name, style, colour);
    EXPECT_EQ(U(name), "Action X");
    EXPECT_EQ(Row(report, 2), (Texts{"", "", "4", "440,00", "", "", "", "", "4", "110,00", "130,00", "520,00",
                                     "80,00", "18,18%"}));
    // The sums; no price nor percent.
    EXPECT_EQ(Row(report, 3), (Texts{"", "", "24", "2 840,00", "5", "750,00", "150,00", "", "19", "", "",
                                     "2 470,00", "230,00", ""}));
}

TEST_F(UserTitresTest, AnAccountInDollarsCountsInTheReportsCurrency)
{
    const SInt16 positionD = AddAccountFile("D.zebcompte");
    A().SetModuleFlag(positionD, 7, true);
    ZEBCompte* d = Open(positionD);
    ASSERT_TRUE(d);
    d->SetCurrency('USD ');
    const ResID y = AddTitre(d, "Action Y", "US0000000002", 50);
    Move(d, y, 400, 10, 10, 1);
    ZEBUserTitres report(&G(), true);
    report.GetTable().Changed();
    // 0.9 euro the dollar: the amounts and prices, not the quantities.
    EXPECT_EQ(Row(report, 2), (Texts{"", "", "10", "360,00", "", "", "", "", "10", "36,00", "45,00", "450,00",
                                     "90,00", "25%"}));
}

TEST_F(UserTitresTest, CellsOpenTheirSecuritysOperations)
{
    ZEBUserTitres report(&G(), true);
    report.GetTable().Changed();
    const auto opened = [&](SInt16 row, SInt16 column) {
        std::unique_ptr<ZEBDetailFilter> filter = report.GetTable().NewCellFilter(row, column, 1, 0);
        auto* titres = dynamic_cast<ZEBCompteTitresDetailFilter*>(filter.get());
        if (!titres)
            return std::vector<UInt32>{UInt32(filter ? 999 : 0)};
        EXPECT_EQ(&titres->GetAccount(), c);
        EXPECT_EQ(titres->GetKind(), 8);
        std::vector<UInt32> ids;
        titres->Collect(ids);
        return ids;
    };
    // Another operation of the account that is no security's.
    Operation other;
    Operation::Init(other);
    other.date = D(20, 1);
    other.montant = 5000;
    UInt32 otherId = 0;
    c->AddOperation(other, otherId);
    Operation op;
    std::vector<UInt32> purchases;
    for (UInt32 id : opened(1, kTitresColumnBought)) {
        c->GetOperation(id, op);
        purchases.push_back(UInt32(op.montant));
    }
    EXPECT_EQ(purchases, (std::vector<UInt32>{1000, 1400}));
    EXPECT_EQ(opened(1, kTitresColumnPurchases).size(), 2u);
    EXPECT_EQ(opened(1, kTitresColumnSales), (std::vector<UInt32>{sale}));
    EXPECT_EQ(opened(1, kTitresColumnSold), (std::vector<UInt32>{sale}));
    EXPECT_EQ(opened(1, kTitresColumnValue).size(), 3u);
    EXPECT_EQ(opened(1, kTitresColumnQuantity).size(), 3u);
    for (SInt16 column : {kTitresColumnStartPAMP, kTitresColumnGain, kTitresColumnQuote, kTitresColumnEndPAMP,
                          kTitresColumnStartQuantity, kTitresColumnGainPercent})
        EXPECT_EQ(opened(1, column), (std::vector<UInt32>{0})) << column;
    EXPECT_EQ(opened(2, kTitresColumnBought), (std::vector<UInt32>{0}));   // "Total"
}

TEST_F(UserTitresTest, TheQuotesUpdateReportsItsFailuresOnce)
{
    const ResID y = AddTitre(c, "Action Y", "FR0000000002", 10, D(1, 1));
    const ResID none = AddTitre(c, "Sans code", "", 5, D(1, 1));
    replies["FR0000000001"] = Price(131.5);
    replies["FR0000000002"] = Price(11);
    ZEBUserTitres report(&G(), true);
    report.GetTable().Changed();
    EXPECT_TRUE(Enabled(report, kZEBTitresUpdateQuotesCommand));
    ASSERT_TRUE(report.RunCommand(kZEBTitresUpdateQuotesCommand));
    EXPECT_EQ(asked, (Texts{"FR0000000001", "FR0000000002"}));   // nothing asked without a code
    EXPECT_DOUBLE_EQ(Read(c, actionX).coursVente, 131.5);
    EXPECT_DOUBLE_EQ(Read(c, y).coursVente, 11);
    EXPECT_EQ(Read(c, none).dateMAJ, 0u);
    EXPECT_EQ(Cell(report, 1, kTitresColumnQuote), "131,50");   // the set's change shows
    EXPECT_TRUE(services.messages.empty());

    // One failure, then two: the last text.
    replies["FR0000000002"] = Failure("Titre inconnu");
    services.ExpectAlert("Une erreur est intervenue (Titre inconnu)");
    report.RunCommand(kZEBTitresUpdateQuotesCommand);
    EXPECT_EQ(Read(c, y).dateMAJ, 0u);
    EXPECT_DOUBLE_EQ(Read(c, y).coursVente, 11);
    replies["FR0000000001"] = Failure("Service fermé");
    services.ExpectAlert("Plusieurs erreurs sont intervenues dont : Titre inconnu");
    report.RunCommand(kZEBTitresUpdateQuotesCommand);
    replies["FR0000000001"] = Failure("");
    replies["FR0000000002"] = Failure("");
    services.ExpectAlert("Plusieurs erreurs sont intervenues !");
    report.RunCommand(kZEBTitresUpdateQuotesCommand);
    services.VerifyAllConsumed();

    // A report that is not the main one does not update.
    ZEBUserTitres other(&G(), false);
    EXPECT_FALSE(Enabled(other, kZEBTitresUpdateQuotesCommand));
    EXPECT_FALSE(Enabled(other, kZEBTitresFileQuotesCommand));
}

TEST_F(UserTitresTest, AGroupWithoutSecuritiesShowsOnlyItsTotal)
{
    A().SetModuleFlag(positionC, 7, false);
    ZEBUserTitres report(&G(), true);
    report.GetTable().Changed();
    EXPECT_EQ(report.GetRows().GetEntryCount(), 0);
    EXPECT_EQ(Row(report, 1), Texts(kZEBTitresColumnCount, ""));
    const int before = services.progressUpdates;
    // The progress dialog, then why no quote changed.
    services.ExpectAlert("Aucun titre n'a de code de cotation : aucun cours n'a été mis à jour.");
    ASSERT_TRUE(report.RunCommand(kZEBTitresUpdateQuotesCommand));
    services.VerifyAllConsumed();
    EXPECT_GT(services.progressUpdates, before);
    EXPECT_TRUE(asked.empty());
}

TEST_F(UserTitresTest, SecurityCommandsNeedASelectedSecurityLine)
{
    HostedTitres report(&G(), true);
    report.GetTable().Changed();
    View view(report);
    for (CPCommand command : {kZEBTitresInfoCommand, kZEBTitresUpdateQuoteCommand, kZEBTitresEditCommand})
        EXPECT_FALSE(Enabled(report, command)) << command;
    view.SelectRow(2);   // "Total"
    for (CPCommand command : {kZEBTitresInfoCommand, kZEBTitresUpdateQuoteCommand, kZEBTitresEditCommand})
        EXPECT_FALSE(Enabled(report, command)) << command;
    view.SelectRow(1);
    for (CPCommand command : {kZEBTitresInfoCommand, kZEBTitresUpdateQuoteCommand, kZEBTitresEditCommand})
        EXPECT_TRUE(Enabled(report, command)) << command;
    EXPECT_FALSE(Enabled(report, kZEBTitresFileQuotesCommand));
    ZEBCompte* account = nullptr;
    SInt16 id = 0;
    ASSERT_TRUE(report.GetSelectedSecurity(account, id));
    EXPECT_EQ(account, c);
    EXPECT_EQ(id, 1);

    // The page in the host's browser, or its failure told.
    replies["FR0000000001"] = nlohmann::json{{"status", "success"},
                                             {"data", {{"price", 1}, {"url", "https://127.0.0.1/x"}}}}
                                  .dump();
    ASSERT_TRUE(report.RunCommand(kZEBTitresInfoCommand));
    EXPECT_EQ(report.browser.loaded, (Texts{"https://127.0.0.1/x"}));
    replies["FR0000000001"] = Failure("Titre inconnu");
    services.ExpectAlert("Une erreur est intervenue (Titre inconnu)");
    report.RunCommand(kZEBTitresInfoCommand);
    replies["FR0000000001"] = Failure("");
    services.ExpectAlert("Une erreur est intervenue !");
    report.RunCommand(kZEBTitresUpdateQuoteCommand);
    services.VerifyAllConsumed();

    // In a window of its own there is no browser: no information page.
    ZEBUserTitres own(&G(), false);
    own.GetTable().Changed();
    View ownView(own);
    ownView.SelectRow(1);
    EXPECT_FALSE(Enabled(own, kZEBTitresInfoCommand));
    EXPECT_TRUE(Enabled(own, kZEBTitresEditCommand));
}

TEST_F(UserTitresTest, EditingWritesTheRecordAndItsNameInTheAccount)
{
    const ResID taken = AddTitre(c, "Action Y", "FR0000000002", 10);
    ZEBUserTitres report(&G(), true);
    report.GetTable().Changed();
    View view(report);
    view.SelectRow(1);
    NextDialogPlatform dialogs;
    CPSetPlatform(&dialogs);
    const auto retype = [](FakeDialogPeer& p, SInt32 index, const std::string& text) {
        p.Item(index)->text = PString();
        p.Item(index)->selStart = p.Item(index)->selEnd = 0;
        p.Type(index, text);
    };
    // Another security's name: the set makes it unique.
    dialogs.actions = {[&](FakeDialogPeer& p) { retype(p, 4, "Action Y"); },
                       [&](FakeDialogPeer& p) { retype(p, 20, "140"); }, [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(report.RunCommand(kZEBTitresEditCommand));
    EXPECT_EQ(dialogs.made, 1);
    EXPECT_DOUBLE_EQ(Read(c, actionX).coursVente, 140);
    Str255 name = {};
    c->GetTitres()->GetName(actionX, name);
    EXPECT_NE(U(name), "Action Y");
    EXPECT_EQ(U(name).rfind("Action Y", 0), 0u);
    c->GetTitres()->GetName(taken, name);
    EXPECT_EQ(U(name), "Action Y");
    EXPECT_EQ(Cell(report, 1, kTitresColumnQuote), "140,00");
    // Cancelled: nothing written.
    dialogs.actions = {[&](FakeDialogPeer& p) { retype(p, 20, "1"); }, [](FakeDialogPeer& p) { p.PressEscape(); }};
    report.RunCommand(kZEBTitresEditCommand);
    EXPECT_DOUBLE_EQ(Read(c, actionX).coursVente, 140);
    CPSetPlatform(&platform);
}

TEST_F(UserTitresTest, TheMonthCountMustBeAPeriod)
{
    ZEBUserTitres report(&G(), true);
    for (const char* answer : {"0", "-3", "121"}) {
        services.ExpectAskText("Afficher combien de mois", answer);
        ASSERT_TRUE(report.RunCommand(9106));
        EXPECT_EQ(report.CountMonths(), 12) << answer;
    }
    EXPECT_EQ(services.beeps, 3);
    services.ExpectAskText("Afficher combien de mois", "6");
    report.RunCommand(9106);
    EXPECT_EQ(report.CountMonths(), 6);
    bool enabled = false, marked = false;
    ASSERT_TRUE(report.GetCommandState(9111, enabled, marked));
    EXPECT_TRUE(marked);
    services.VerifyAllConsumed();
}

TEST_F(UserTitresTest, TheDisplayRecordIsReadSaneAndWrittenBack)
{
    ZEBCompteTitresPrefs stored;
    stored.devise = 'XXX ';   // no such currency
    stored.showPrevu = 7;
    stored.showEngage = 0;
    stored.showFisc = 1;
    stored.autoUpdate = 1;
    stored.pad9 = 0x55;
    stored.autoFileRefID = 9;
    stored.period.begin = D(1, 6);
    stored.period.end = D(1, 1);   // before its start
    G().SetTitresPrefs(stored);
    {
        ZEBUserTitres report(&G(), true);
        EXPECT_EQ(G().GetTitresWindow(), &report);
        const ZEBCompteTitresPrefs& prefs = report.GetPrefs();
        EXPECT_EQ(prefs.devise, 0u);
        EXPECT_TRUE(report.ShowsPlanned());
        EXPECT_FALSE(report.ShowsCommitted());
        EXPECT_EQ(prefs.showFisc, 1);
        EXPECT_EQ(prefs.autoUpdate, 1);
        EXPECT_EQ(prefs.pad9, 0x55);
        EXPECT_EQ(prefs.autoFileRefID, 9);
        EXPECT_EQ(report.CountMonths(), 12);
        report.SetMonthCount(3);
    }
    EXPECT_EQ(G().GetTitresWindow(), nullptr);
    PString title;
    ZEBUserTitres printed(&G(), false);
    printed.GetPrintTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Famille (Portefeuille global)");   // the report heads the pages
    ZEBCompteTitresPrefs back;
    G().GetTitresPrefs(back);
    EXPECT_EQ(back.pad9, 0x55);
    EXPECT_EQ(back.autoFileRefID, 9);
    EXPECT_EQ(back.showPrevu, 1);
    EXPECT_EQ(CPMonthPeriod(back.period.begin, back.period.end).GetMonthCount(), 3);
    // A report that is not the main one writes nothing back.
    {
        ZEBUserTitres other(&G(), false);
        other.SetMonthCount(5);
    }
    G().GetTitresPrefs(back);
    EXPECT_EQ(CPMonthPeriod(back.period.begin, back.period.end).GetMonthCount(), 3);
}

// --- The account's portfolio ------------------------------------------------------------

class CompteTitresTest : public UserTitresTest {
protected:
    struct Hosted : ZEBCompteTitres {
        using ZEBCompteTitres::ZEBCompteTitres;
        struct Browser : CPWebBrowser {
            std::vector<std::string> loaded;
            void LoadURL(ConstStr255Param address) override { loaded.push_back(StringWithPString(address)); }
        } browser;
        int shown = 0;
        CPWebBrowser* GetInfoWebView() override { return &browser; }
        void ShowTitres() override { ++shown; }
    };
};

TEST_F(CompteTitresTest, TheAccountsPortfolioShowsItsSecuritiesInItsCurrency)
{
    c->SetTitresPrefs(ZEBCompteTitresPrefs());
    ZEBCompteTitresPrefs prefs;
    prefs.period.begin = D(1, 1);
    prefs.period.end = D(31, 12);
    c->SetTitresPrefs(prefs);
    {
        ZEBCompteTitres portfolio(*c, true);
        EXPECT_EQ(c->GetModule(ZEBCompteModuleKind::Titres), &portfolio);
        portfolio.GetTable().Changed();
        ASSERT_EQ(portfolio.GetRows().GetEntryCount(), 1);
        EXPECT_EQ(Row(portfolio, 1), (Texts{"", "", "20", "2 400,00", "5", "750,00", "150,00", "25%", "15",
                                            "120,00", "130,00", "1 950,00", "150,00", "8,33%"}));
        EXPECT_EQ(Row(portfolio, 2), (Texts{"", "", "20", "2 400,00", "5", "750,00", "150,00", "", "15", "", "",
                                            "1 950,00", "150,00", ""}));
        // An operation of the account shows at once; the statuses shown count.
        Move(c, actionX, 520, 4, 10, 4, kOpPrevu);
        EXPECT_EQ(Cell(portfolio, 1, kTitresColumnBought), "24");
        portfolio.SetStatusDisplay(false, true, true);
        EXPECT_EQ(Cell(portfolio, 1, kTitresColumnBought), "20");
        EXPECT_EQ(Cell(portfolio, 1, kTitresColumnQuantity), "15");
        // Two months: nothing sold yet.
        portfolio.SetMonthCount(2);
        EXPECT_EQ(Cell(portfolio, 1, kTitresColumnSold), "");
        services.ExpectAskText("Afficher combien de mois", "0");
        portfolio.RunCommand(9106);
        EXPECT_EQ(portfolio.CountMonths(), 2);
        EXPECT_EQ(services.beeps, 1);
        std::unique_ptr<ZEBDetailFilter> filter = portfolio.GetTable().NewCellFilter(1, kTitresColumnSales, 1, 0);
        auto* sales = dynamic_cast<ZEBCompteTitresDetailFilter*>(filter.get());
        ASSERT_NE(sales, nullptr);
        std::vector<UInt32> ids;
        sales->Collect(ids);
        EXPECT_EQ(ids, (std::vector<UInt32>{sale}));
    }
    EXPECT_EQ(c->GetModule(ZEBCompteModuleKind::Titres), nullptr);
    ZEBCompteTitresPrefs back;
    c->GetTitresPrefs(back);
    EXPECT_EQ(back.showPrevu, 0);
    EXPECT_EQ(CPMonthPeriod(back.period.begin, back.period.end).GetMonthCount(), 2);

    // An account in dollars shows its own figures, in dollars.
    const SInt16 positionD = AddAccountFile("D.zebcompte");
    ZEBCompte* d = Open(positionD);
    ASSERT_TRUE(d);
    d->SetCurrency('USD ');
    const ResID y = AddTitre(d, "Action Y", "US0000000002", 50);
    Move(d, y, 400, 10, 10, 1);
    d->SetTitresPrefs(prefs);
    ZEBCompteTitres dollars(*d, false);
    dollars.GetTable().Changed();
    EXPECT_EQ(Row(dollars, 1), (Texts{"", "", "10", "400,00", "", "", "", "", "10", "40,00", "50,00", "500,00",
                                      "100,00", "25%"}));
}

TEST_F(CompteTitresTest, TheAccountsSecurityCommands)
{
    c->SetTitresPrefs(ZEBCompteTitresPrefs());
    Hosted portfolio(*c, true);
    portfolio.GetTable().Changed();
    ZEBTableView view(&portfolio, &portfolio.GetTable(), nullptr, 0, nullptr, nullptr, portfolio.GetTopLeft(),
                      &portfolio.GetColumns(), &portfolio.GetRows(), nullptr, nullptr, 1, 0, 0, 800, 400, 0);
    view.CreateSubViews();
    portfolio.AttachTableView(&view);
    view.SetSelection(view.NewSelection());
    for (CPCommand command : {kZEBTitresInfoCommand, kZEBTitresUpdateQuoteCommand, kZEBTitresEditCommand})
        EXPECT_FALSE(Enabled(portfolio, command)) << command;
    for (CPCommand command : {CPCommand(kZEBTitresFileQuotesCommand), CPCommand(kZEBTitresUpdateQuotesCommand), CPCommand(kZEBCompteTitresShowCommand),
                              CPCommand(kZEBCompteTitresAddCommand)})
        EXPECT_TRUE(Enabled(portfolio, command)) << command;
    view.GetSelection()->SelectRow(1, 0);
    ResID selected = 0;
    ASSERT_TRUE(portfolio.GetSelectedTitre(selected));
    EXPECT_EQ(selected, actionX);
    for (CPCommand command : {kZEBTitresInfoCommand, kZEBTitresUpdateQuoteCommand, kZEBTitresEditCommand})
        EXPECT_TRUE(Enabled(portfolio, command)) << command;
    portfolio.RunCommand(kZEBCompteTitresShowCommand);
    EXPECT_EQ(portfolio.shown, 1);

    replies["FR0000000001"] = Price(135);
    ASSERT_TRUE(portfolio.RunCommand(kZEBTitresUpdateQuoteCommand));
    EXPECT_DOUBLE_EQ(Read(c, actionX).coursVente, 135);
    EXPECT_EQ(Cell(portfolio, 1, kTitresColumnQuote), "135,00");
    replies["FR0000000001"] = Failure("Titre inconnu");
    services.ExpectAlert("Une erreur est intervenue (Titre inconnu)");
    portfolio.RunCommand(kZEBTitresInfoCommand);
    services.ExpectAlert("Une erreur est intervenue (Titre inconnu)");
    portfolio.RunCommand(kZEBTitresUpdateQuotesCommand);

    // Quotes from a file: a file that is not one is told.
    folder.Write("cours.txt", "Action X\t\t1\t142\r");
    services.ExpectOpenFile(folder.Path("cours.txt"));
    portfolio.RunCommand(kZEBTitresFileQuotesCommand);
    EXPECT_DOUBLE_EQ(Read(c, actionX).coursVente, 142);
    folder.Write("mauvais.txt", "Action X\r");
    services.ExpectOpenFile(folder.Path("mauvais.txt"));
    services.ExpectAlert("Erreur de format de fichier de mise à jour des cours");
    portfolio.RunCommand(kZEBTitresFileQuotesCommand);

    // A new security through its dialog.
    ZEBInstallEditors();
    NextDialogPlatform dialogs;
    CPSetPlatform(&dialogs);
    dialogs.actions = {[](FakeDialogPeer& p) {
                           p.Item(4)->text = PString();
                           p.Item(4)->selStart = p.Item(4)->selEnd = 0;
                           p.Type(4, "Action Z");
                       },
                       [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(portfolio.RunCommand(kZEBCompteTitresAddCommand));
    CPSetPlatform(&platform);
    EXPECT_EQ(portfolio.GetRows().GetEntryCount(), 2);
    Str255 name = {};
    UInt8 style = 0;
    CPRGBColor colour{0, 0, 0};
    portfolio.GetRows().GetTitle(2, name, style, colour);
    EXPECT_EQ(U(name), "Action Z");
    services.VerifyAllConsumed();
    portfolio.AttachTableView(nullptr);
}

}  // namespace
