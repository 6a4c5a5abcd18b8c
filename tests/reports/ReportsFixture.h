// The group G1 of the report tests, in a real group "Famille" beside real account files:
// the reference currency the euro, the dollar at 0.9; account A in euros with a
// reconciled carry-over of 1000 (A1 10/01/2024 -50 reconciled, A2 05/02 -30 planned,
// A3 31/01 +2000 committed) and account B in dollars (B1 15/01 -100 $ reconciled, B2
// 20/03 -10 $ planned), every operation reconciled on its own date; the clock on
// 10/02/2024, the container current. G1Test adds the recording platform; the window
// tests install the Qt bridge's instead.
#pragma once

#include <string>

#include "records/Operation.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/ui/support/FakePlatform.h"

class G1Group : public AccountsGroupTest {
protected:
    ZEBCompte* A = nullptr;
    ZEBCompte* B = nullptr;
    SInt16 positionA = 0, positionB = 0;
    UInt32 A1 = 0, A2 = 0, A3 = 0, B1 = 0, B2 = 0;

    void SetUp() override
    {
        ZEBContainer::SetCurrent(container.get());
        services.SetNow(2024, 2, 10);
        PString usd("USD");
        G().GetDevises()->AddRecord(2, usd, MakeDevise(0.9, 1, "Dollar US", "$"), nullptr);
        positionA = AddAccountFile("A");
        positionB = AddAccountFile("B");
        A = Open(positionA);
        B = Open(positionB);
        ASSERT_TRUE(A && B);
        B->SetCurrency('USD ');
        A->SetReport(MontantSet(0, 0, 1000));
        A1 = Add(A, 10, 1, -50, kOpPointe, "A1");
        A2 = Add(A, 5, 2, -30, kOpPrevu, "A2");
        A3 = Add(A, 31, 1, 2000, kOpEngage, "A3");
        B1 = Add(B, 15, 1, -100, kOpPointe, "B1");
        B2 = Add(B, 20, 3, -10, kOpPrevu, "B2");
    }
    void TearDown() override
    {
        ZEBContainer::SetCurrent(nullptr);
        AccountsGroupTest::TearDown();
    }

    static UInt32 Add(ZEBCompte* account, SInt16 day, SInt16 month, double amount, UInt8 status,
                      const std::string& label, SInt16 year = 2024)
    {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(day, month, year);
        op.montant = amount;
        op.mois = CPMonth(month);   // attributed to its date's month
        op.status = status;
        if (status == kOpPointe)
            op.datePointe = op.date;
        P(label).CopyTo(op.libelle);
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    static CPDate D(SInt16 day, SInt16 month, SInt16 year = 2024) { return CPMakeDate(day, month, year); }
};

class G1Test : public G1Group {
protected:
    FakePlatform platform;
};
