#include <gtest/gtest.h>

#include "core/formats/CPComptaEcriture.h"
#include "tests/support/ScriptedServices.h"

namespace {

class ComptaRecordsTest : public ServicesTest {};

TEST_F(ComptaRecordsTest, LedgerAccountCutsItsNumber)
{
    CPComptaCompte account(PString("4011234567890123"), PString("Fournisseurs divers"));
    EXPECT_EQ(StringWithPString(account.number), "40112345678901");
    EXPECT_EQ(StringWithPString(account.title), "Fournisseurs divers");
    CPComptaCompte empty;
    EXPECT_EQ(empty.number[0], 0);
    EXPECT_EQ(empty.title[0], 0);
}

TEST_F(ComptaRecordsTest, EntryStartsTodayEmptyAndReverses)
{
    services.SetNow(2024, 3, 5, 9, 30);
    const CPDate now = CPGetCurrentDate();
    CPComptaEcriture entry;
    EXPECT_EQ(entry.date, now);
    EXPECT_EQ(entry.reservedDate, now);
    EXPECT_EQ(entry.movement, 0u);
    EXPECT_EQ(entry.debit, 0);
    EXPECT_EQ(entry.credit, 0);
    EXPECT_EQ(entry.euroAmount, 0);
    for (const unsigned char* text : {entry.journal, entry.account.number, entry.account.title,
                                      entry.label, entry.currency, entry.voucher, entry.lettering,
                                      entry.centralising.number, entry.auxiliary.number,
                                      entry.analytic.number})
        EXPECT_EQ(text[0], 0);

    entry.debit = 120.5;
    entry.euroAmount = 120.5;
    entry.Reverse();
    EXPECT_EQ(entry.debit, 0);
    EXPECT_EQ(entry.credit, 120.5);
    EXPECT_EQ(entry.euroAmount, -120.5);
    entry.Reverse();
    EXPECT_EQ(entry.debit, 120.5);
    EXPECT_EQ(entry.credit, 0);
}

TEST_F(ComptaRecordsTest, OperationStartsWithTheWholeShareProfessional)
{
    CPComptaOperation operation;
    const CPDate now = CPGetCurrentDate();
    EXPECT_EQ(operation.firstDate, now);
    EXPECT_EQ(operation.operationDate, now);
    EXPECT_EQ(operation.secondDate, now);
    EXPECT_EQ(operation.professionalPercent, 100);
    EXPECT_EQ(operation.amount, 0);
    EXPECT_EQ(operation.vatRate, 0);
    EXPECT_EQ(operation.securities, 0);
    EXPECT_EQ(operation.label[0], 0);
    EXPECT_EQ(operation.clientID[0], 0);
}

} // namespace
