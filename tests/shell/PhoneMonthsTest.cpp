// Operations the phone sends without a month, in the running program offscreen: read by
// the group's own synchronizer from "Synchroniser", they fall in their date's month, so
// "Bilan par catégories" counts them in December with the desktop's own operation and
// its December total is the account's balance.
#include <QTest>

#include "records/Categorie.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowGroupeBilanDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "modules/accounts/ZEBUserComptesListView.h"
#include "tests/shell/ReportPagesSupport.h"
#include "tests/shell/ReportGridSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"

namespace {

class PhoneMonths : public ShellTest {
protected:
    ZEBPageFactory::Registrations pages = ZEBPageFactory::Registered();
    std::string groupFolder;

    void SetUp() override
    {
        services.SetNow(2027, 1, 4);
        ZEBInstallReports();
        ZEBRegisterGroupPages();
        ZEBMainWindowGroupeReportDisplay::Register();
        ZEBMainWindowCompteListDisplay::Register();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBTableView::SetDetailMaker(nullptr);
        CPGraphTableView::SetChartMaker(nullptr);
        ZEBPageFactory::Restore(std::move(pages));
    }
    // A figure of the grid as it shows it; "(none)" without its row or column.
    static std::string Shown(CPTable& table, const std::string& row, const std::string& column)
    {
        CPTableHeader* rows = table.GetRowHeader();
        CPTableHeader* columns = table.GetColumnHeader();
        const SInt16 r = rows ? FindTitle(*rows, row) : 0;
        const SInt16 c = columns ? FindTitle(*columns, column) : 0;
        if (r == 0 || c == 0)
            return "(none)";
        return CellText(*rows, r, c, 1);
    }
};

// An operation the phone adds to the account of that id, without "mois".
CPPlistRef PhoneOperation(ResID account, SInt64 distant, const char* label, double amount, SInt64 date, ResID category)
{
    CPPlistRef data = Dict({{"id", CPPlistObject::NewInteger(distant)},
                            {"libl", CPPlistObject::NewString(label)},
                            {"mont", CPPlistObject::NewReal(amount)},
                            {"cate", CPPlistObject::NewInteger(category)},
                            {"date", CPPlistObject::NewDate(date)}});
    return Dict({{"from", CPPlistObject::NewInteger(2)},
                 {"action", CPPlistObject::NewString("add")},
                 {"object", CPPlistObject::NewString("oper")},
                 {"cpte", CPPlistObject::NewInteger(account)},
                 {"data", data}});
}

} // namespace

TEST_F(PhoneMonths, OperationsSentWithoutAMonthAreCountedInTheirDatesMonth)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBUserPreferences* group = app->Group();
    Categorie category;
    Categorie::Init(category);
    category.type = 1;
    const ResID alimentation = AddNamedRecord(group->GetCategories(), "Alimentation", &category, sizeof category);
    category.type = 2;
    const ResID salaire = AddNamedRecord(group->GetCategories(), "Salaire", &category, sizeof category);
    {
        // The desktop's own December operation.
        ZEBCompte* courant = nullptr;
        ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), courant));
        category.type = 1;
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(15, 12, 2026);
        op.mois = 12;
        op.montant = -63.45;
        op.categorie = AddNamedRecord(courant->GetCategories(), "Alimentation", &category, sizeof category);
        PString::FromUTF8("Courses").CopyTo(op.libelle);
        UInt32 id = 0;
        courant->AddOperation(op, id);
    }
    StartPhoneSync("FAMILLE01", groupFolder);
    ResID courantId = 0;
    ASSERT_TRUE(group->GetAccounts().GetAccountIdAt(1, courantId));
    ASSERT_TRUE(ShowMainWindow());
    QWidget* native = NativeOf(Window());

    // 30 and 31 December 2026 at noon in Paris, read on 4 January 2027.
    CPPlistRef events = CPPlistObject::NewArray();
    events->Append(PhoneOperation(courantId, 6000001, "Salaire", 1800, 1798628400, salaire));
    events->Append(PhoneOperation(courantId, 6000002, "Boulangerie", -17.15, 1798714800, alimentation));
    ASSERT_TRUE(CPPlistWriteFile(groupFolder + "/Synchros/Desktop/Events/events_01.plist", *Dict({{"events", events}})));
    ASSERT_TRUE(CocoaCommands::Run(2033, Window()->GetWindow()));
    Settle();

    // Each in December, as its date.
    ZEBCompte* courant = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), courant));
    std::vector<std::pair<std::string, int>> months;
    Operation op;
    UInt32 handle = 0;
    for (bool more = courant->FirstOperation(op, handle); more; more = courant->NextOperation(op, handle))
        months.emplace_back(PString(op.libelle).ToUTF8(), int(op.mois));
    std::sort(months.begin(), months.end());
    EXPECT_EQ(months, (std::vector<std::pair<std::string, int>>{{"Boulangerie", 12}, {"Courses", 12}, {"Salaire", 12}}));

    // The report of November to January: December holds the three, January nothing, and
    // December's total is the account's balance on the accounts page.
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    Settle();
    auto* accounts = dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(accounts, nullptr);
    std::string balance;
    for (SInt32 line = 1; line <= accounts->GetListView()->CountLines(); ++line) {
        accounts->GetListView()->PrepareLine(line);
        PString name, final;
        accounts->GetListView()->GetCellText(line, kComptesColName, name);
        accounts->GetListView()->GetCellText(line, kComptesColFinal, final);
        if (name.ToUTF8() == "Courant")
            balance = final.ToUTF8();
    }
    EXPECT_EQ(balance, "1 719,40");
    Window()->ShowPage(kZEBGroupBilanPage);
    Settle();
    auto* page = dynamic_cast<ZEBMainWindowGroupeReportDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetFrame().GetTableView(), nullptr);
    services.ExpectAskText("Date de début de période", "01/11/2026");
    ASSERT_TRUE(Window()->RunCommand(9105));
    ASSERT_TRUE(Window()->RunCommand(9110));   // 3 months
    services.VerifyAllConsumed();
    Settle();
    CPTable& table = *page->GetFrame().GetTableView()->GetTable();
    struct Case {
        const char* row;
        const char* column;
        const char* shown;
    };
    const Case cases[] = {
        {"Alimentation", "Décembre 26", "-81"}, {"Salaire", "Décembre 26", "1 800"}, {"Total", "Décembre 26", "1 719"},
        {"Total", "Janvier 27", ""},            {"Total", "Total", "1 719"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " / " + c.column);
        EXPECT_EQ(Shown(table, c.row, c.column), c.shown);
    }
    QTest::qWait(50);
    native->grab().save("/tmp/zeb_phone_months_report.png");
}
