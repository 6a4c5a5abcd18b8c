// Shared pieces of the tests of automatic and predefined operations, formulas, cheque
// numbers and opening events: a group with colours and currencies, and an account
// fixture with helpers to add records and schedules.
#pragma once

#include <string>
#include <vector>

#include "account/ZEBCompteDialogs.h"
#include "account/sets/ZEBCompteRecordDialogs.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/support/TestText.h"

// A group with colours 0 to 31 ({index * 100, 0, 0}) and one currency, "Dollar"
// (symbol "USD", code 'USD ', 2 units of the reference currency).
class FormulaGroup : public FakeGroup {
public:
    FormulaGroup() { factors['USD '] = 2.0; }
    SInt16 CountCurrencies() override { return 1; }
    bool GetCurrencyAt(SInt16 position, DeviseCode& code, StringPtr symbol, StringPtr functionName) override
    {
        if (position != 1)
            return false;
        code = 'USD ';
        PString("USD").CopyTo(symbol);
        PString("DevDollar").CopyTo(functionName);
        return true;
    }
    bool GetColor(SInt16 index, CPRGBColor& outColor) override
    {
        if (index < 0 || index > 31)
            return false;
        outColor = {UInt16(index * 100), 0, 0};
        return true;
    }
};

inline std::string Text(ConstStr255Param s) { return PString(s).ToUTF8(); }

class AutoTest : public AccountTest {
protected:
    FormulaGroup richGroup;
    std::unique_ptr<ZEB3Compte> account;

    void SetUp() override
    {
        container.SetGroup(&richGroup);
        ZEBGetCompteDialogs() = {};
        ZEBGetRecordDialogs() = {};
        account = Create();
    }
    void TearDown() override
    {
        account.reset();
        ZEBGetCompteDialogs() = {};
        ZEBGetRecordDialogs() = {};
        AccountTest::TearDown();
    }

    template <class T, class B>
    ResID Add(CPResourceSet_T<T, B>* set, const std::string& name, const T& record)
    {
        const ResID id = set->UniqueID();
        PString n = PString::FromUTF8(name);
        set->AddRecord(id, n, record, nullptr);
        return id;
    }
    template <class T, class B>
    T Read(CPResourceSet_T<T, B>* set, ResID id)
    {
        T record;
        set->InitRecord(id, record);
        set->ReadRecord(id, record);
        return record;
    }

    ResID AddRate(double percent)
    {
        TauxTVA rate;
        TauxTVA::Init(rate);
        rate.taux = percent;
        return Add(account->GetTauxTVA(), "TVA " + std::to_string(int(percent)), rate);
    }

    // A monthly automatic operation of the amount formula, next on the date.
    OperationAuto Monthly(CPDate next, const std::string& formula = "100", const std::string& label = "Loyer")
    {
        return MakeMonthlyAuto(label.c_str(), next, formula.c_str());
    }
    ResID AddAuto(const OperationAuto& record, const std::string& name = "Auto")
    {
        return Add(account->GetOpAutos(), name, record);
    }

    ZEBOpenEvents List(CPDate limit)
    {
        ZEBOpenEvents events;
        account->ListDueAutoOperations(0, limit, events);
        return events;
    }

    std::vector<Operation> Operations()
    {
        std::vector<Operation> ops;
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
            ops.push_back(op);
        return ops;
    }
    UInt32 AddOp(Operation op)
    {
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
};
