// An account's XMD file imported into a real account of a real group, which is then
// closed and opened again: what the import stored reads back without a repair, and
// what it could not store was named to the user.
#include <filesystem>
#include <string>
#include <vector>

#include "account/ZEBCompte.h"
#include "shell/AccountsContainer.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

namespace {

const std::string kHeader = "<XMD>\r<HEADER>\r<CONTENT_TYPE>COMPTE</CONTENT_TYPE>\r<CONTENT_VERS>2</CONTENT_VERS>\r\r";

// An operation block, with its sub-operations' amounts.
std::string OperationBlock(const std::string& label, const std::string& amount,
                           const std::vector<std::string>& parts = {})
{
    std::string block = "<OPERATION>\r<DATA>\r<Libell\x8E>" + label + "</Libell\x8E>\r<Montant>" + amount +
                        "</Montant>\r</DATA>\r<NOTE>\r<COUNT>0</COUNT>\r</NOTE>\r<SOUSOPS>\r<COUNT>" +
                        std::to_string(parts.size()) + "</COUNT>\r";
    for (const std::string& part : parts)
        block += "<SOUSOP>\r<DATA>\r<Montant>" + part + "</Montant>\r</DATA>\r<NOTE>\r<COUNT>0</COUNT>\r</NOTE>\r"
                 "</SOUSOP>\r";
    return block + "</SOUSOPS>\r</OPERATION>\r";
}

struct Stored {
    size_t operations = 0;
    size_t sousOperations = 0;
    double total = 0;
    DeviseCode currency = 0;
    MontantSet report;
};

Stored Read(ZEBCompte& account)
{
    Stored out;
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id)) {
        ++out.operations;
        out.total += op.montant;
        SousOperation sop;
        UInt32 sid = 0;
        for (bool part = account.FirstSousOperationOf(op, sop, sid); part; part = account.NextSousOperationOf(op, sop, sid))
            ++out.sousOperations;
    }
    out.currency = account.GetCurrency();
    out.report = account.GetReport();
    return out;
}

} // namespace

class AccountXMDImportTest : public ServicesTest {
protected:
    TempFolder folder;
};

// The file found from outside (a currency code holding the byte 0x99), and a file whose
// amounts go beyond what an account holds: each imports what the account reads back.
TEST_F(AccountXMDImportTest, WhatTheImportStoresOpensAgainWithoutARepair)
{
    struct Case {
        const char* name;
        std::string xmd;
        const char* told;   // the end of the alert, empty when none
        Stored expected;
    };
    const std::vector<Case> cases = {
        {"currency byte 0x99",
         kHeader + "<COMPTE>\r\t\t<DEVISE>R\x99" "E</DEVISE>\r\t</COMPTE>",
         " : la devise du compte, qui garde la devise de r\xC3\xA9" "f\xC3\xA9rence.",
         {0, 0, 0, 'EUR ', {}}},
        {"amounts beyond an account's",
         kHeader + "<COMPTE>\r<REPORT_PREVU>100000000000000</REPORT_PREVU>\r<REPORT_ENGAGE>12,50</REPORT_ENGAGE>\r"
                   "<DEVISE> DSU</DEVISE>\r<OPERATIONS>\r<COUNT>4</COUNT>\r" +
             OperationBlock("Loyer", "-500,00") + OperationBlock("Trop", "20000000000000", {"-1,00"}) +
             OperationBlock("Courses", "-60,00", {"-40,00", "-100000000000000", "-20,00"}) + OperationBlock("Salaire", "1234,56") +
             "</OPERATIONS>\r</COMPTE>\r",
         " : 1 op\xC3\xA9ration, 1 sous-op\xC3\xA9ration et les reports du compte, laiss\xC3\xA9s \xC3\xA0 0.",
         {3, 2, 674.56, 'USD ', {}}},
        {"nothing refused",
         kHeader + "<COMPTE>\r<DEVISE> DSU</DEVISE>\r<OPERATIONS>\r<COUNT>1</COUNT>\r" +
             OperationBlock("Loyer", "-500,00", {"-400,00"}) + "</OPERATIONS>\r</COMPTE>\r",
         "", {1, 1, -500, 'USD ', {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("import.xmd", c.xmd);
        const std::string account = std::string(c.name) + ".zebcompte";
        {
            AccountsContainer container;
            ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
            ZEBCompte* opened = nullptr;
            ASSERT_TRUE(container.CreateAccountFile(folder.Spec(account), false, false, opened));
            container.Group()->AddAccount(folder.Spec(account), 0);
            const size_t before = services.messages.size();
            if (*c.told)
                services.ExpectAlert("Une partie du fichier n'a pas \xC3\xA9t\xC3\xA9 import\xC3\xA9" "e car le compte "
                                     "ne pourrait pas la relire");
            EXPECT_TRUE(opened->ImportXMD(folder.Spec("import.xmd")));
            if (*c.told) {
                EXPECT_EQ(services.messages.size(), before + 1);
                const std::string told = services.messages.size() > before ? services.messages.back() : "";
                const std::string end = c.told;
                EXPECT_TRUE(told.size() > end.size() && told.compare(told.size() - end.size(), end.size(), end) == 0)
                    << told;
            } else {
                EXPECT_EQ(services.messages.size(), before);
            }
            container.CloseAllAccounts();
            container.CloseGroup();
        }
        // Opened again: no question (a repair would be one), nothing kept aside.
        AccountsContainer container;
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("Famille"), false));
        ZEBCompte* opened = nullptr;
        ASSERT_TRUE(container.OpenAccountFile(folder.Spec(account), opened));
        const Stored stored = Read(*opened);
        EXPECT_EQ(stored.operations, c.expected.operations);
        EXPECT_EQ(stored.sousOperations, c.expected.sousOperations);
        EXPECT_NEAR(stored.total, c.expected.total, 0.005);
        EXPECT_EQ(stored.currency, c.expected.currency);
        EXPECT_NEAR(stored.report.prevu, c.expected.report.prevu, 0.005);
        EXPECT_NEAR(stored.report.engage, c.expected.report.engage, 0.005);
        container.CloseAllAccounts();
        container.CloseGroup();
        EXPECT_FALSE(std::filesystem::exists(folder.Path(std::string(c.name) + " (endommag\xC3\xA9).zebcompte")));
        services.VerifyAllConsumed();
    }
}
