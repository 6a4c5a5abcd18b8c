// The group balances report over the fixture group: the figures of open and closed
// accounts, the three-value display and the details of its cells.
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "records/UserCompte.h"
#include "reports/group/ZEBUserSoldes.h"
#include "tests/reports/ReportsTestSupport.h"

namespace {

class UserSoldesTest : public ReportsGroupTest {
protected:
    std::vector<std::string> Row(ZEBUserSoldes& report, SInt16 row, SInt16 line = 1)
    {
        CPTable& t = report.GetTable();
        std::vector<std::string> out;
        const SInt16 data = report.GetRows().GetEntryCount();
        for (SInt16 c = 1; c <= 7; ++c) {
            Str255 text = {};
            CPRGBColor colour{0, 0, 0};
            UInt8 style = 0, alignment = 0;
            if (row <= data) {
                t.PrepareRow(row);
                t.GetCellText(row, c, line, text, colour, style, alignment);
            } else {
                t.PrepareTotalRow(c);
                t.GetTotalRowText(c, line, text, colour, style, alignment);
            }
            out.push_back(U(text));
        }
        return out;
    }
    using Texts = std::vector<std::string>;
};

TEST_F(UserSoldesTest, OpenAccountsShowTheirOwnFigures)
{
    ZEBUserSoldes report(&G(), true);
    report.GetTable().Changed();
    EXPECT_EQ(Row(report, 1),
              (Texts{"1 000,00", "1 920,00", "", "2 920,00", "950,00", "2 950,00", "2 920,00"}));
    // B in dollars, converted before the Total line adds it.
    EXPECT_EQ(Row(report, 2), (Texts{"", "-99,00", "", "-99,00", "-90,00", "-90,00", "-99,00"}));
    EXPECT_EQ(Row(report, 3),
              (Texts{"1 000,00", "1 821,00", "", "2 821,00", "860,00", "2 860,00", "2 821,00"}));
    std::vector<std::string> titles;
    for (SInt16 c = 1; c <= 7; ++c) {
        Str255 text = {};
        UInt8 style = 0;
        CPRGBColor colour{0, 0, 0};
        report.GetColumns().GetTitle(c, text, style, colour);
        titles.push_back(U(text));
    }
    EXPECT_EQ(titles, (Texts{"Report", "Somme", "Plus-value", "Total", "Solde en banque", "Solde réel", "Solde final"}));
    Str255 title = {};
    UInt8 style = 0;
    CPRGBColor colour{0, 0, 0};
    report.GetRows().GetTitle(1, title, style, colour);
    EXPECT_EQ(U(title), "A.zebcompte");
    EXPECT_EQ(style, kCPStyleBold);   // open

    // Three values a cell: "Solde réel" on the "Engagé" line only.
    ASSERT_TRUE(report.RunCommand(5000));
    EXPECT_TRUE(report.IsDetailed());
    EXPECT_EQ(Row(report, 1, 1), (Texts{"1 000,00", "-50,00", "", "950,00", "950,00", "", ""}));
    EXPECT_EQ(Row(report, 1, 2), (Texts{"", "2 000,00", "", "2 000,00", "", "2 950,00", ""}));
    EXPECT_EQ(Row(report, 1, 3), (Texts{"", "-30,00", "", "-30,00", "", "", "2 920,00"}));
}

TEST_F(UserSoldesTest, ClosedAccountsShowTheirEntryUnlessProtected)
{
    Close(b);
    b = nullptr;
    {
        ZEBUserSoldes report(&G(), false);
        report.GetTable().Changed();
        EXPECT_EQ(Row(report, 2), (Texts{"", "-99,00", "", "-99,00", "-90,00", "-90,00", "-99,00"}));
        Str255 title = {};
        UInt8 style = 0;
        CPRGBColor colour{0, 0, 0};
        report.GetRows().GetTitle(2, title, style, colour);
        EXPECT_EQ(style, 0);
        // A closed account's row has no detail: a beep.
        EXPECT_FALSE(report.GetTable().NewCellFilter(2, 2, 1, 0));
        EXPECT_EQ(services.beeps, 1);
    }
    UserCompte entry;
    ASSERT_TRUE(A().ReadAccountEntry(2, entry));
    UserCompte::SetPassword(entry, PString("secret"));
    ASSERT_TRUE(A().WriteAccountEntry(2, entry));
    ZEBUserSoldes report(&G(), false);
    report.GetTable().Changed();
    EXPECT_EQ(Row(report, 2), (Texts{"", "", "", "", "", "", ""}));
}

TEST_F(UserSoldesTest, CellsOpenTheAccountsOperationsOrTheGroups)
{
    ZEBUserSoldes report(&G(), false);
    auto sum = report.GetTable().NewCellFilter(1, 2, 1, 0);
    auto* account = dynamic_cast<ZEBCompteSumDetailFilter*>(sum.get());
    ASSERT_NE(account, nullptr);
    std::vector<UInt32> ids;
    account->Collect(ids);
    EXPECT_EQ(ids, (std::vector<UInt32>{a1, a2, a3}));
    auto bank = report.GetTable().NewCellFilter(1, 5, 1, 0);
    ASSERT_TRUE(dynamic_cast<ZEBCompteSoldeDetailFilter*>(bank.get()));
    EXPECT_EQ(dynamic_cast<ZEBCompteSoldeDetailFilter&>(*bank).GetStatusMask(), 4);
    // The carried-forward figure has no list of its own.
    EXPECT_FALSE(report.GetTable().NewCellFilter(1, 1, 1, 0));
    // The Total line: the group's operations.
    auto total = report.GetTable().NewCellFilter(3, 6, 1, 0);
    auto* group = dynamic_cast<ZEBUserSoldeDetailFilter*>(total.get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetStatusMask(), 6);
    EXPECT_EQ(Labels(*group), (std::vector<std::string>{"A1", "B1", "A3"}));
    EXPECT_FALSE(report.GetTable().NewCellFilter(3, 1, 1, 0));
}

TEST_F(UserSoldesTest, ADamagedRecordGivesOneValueAndTheReferenceCurrency)
{
    ZEBUserSoldesPrefs bad;
    bad.display = 7;
    bad.devise = 'XYZ ';
    G().SetSoldesPrefs(bad);
    ZEBUserSoldes report(&G(), false);
    EXPECT_FALSE(report.IsDetailed());
    EXPECT_EQ(report.GetPrefs().devise, DeviseCode(0));
    EXPECT_EQ(report.GetKind(), OSType('eSol'));
}

}  // namespace
