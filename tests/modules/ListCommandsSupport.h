// The fixture of the list command and action tests: an account with the cheque book
// "CCP" of 25 cheques on the mode "Chèque", one transfer destination, a group of two
// currencies, scripted operation dialogs, list dialogs and a menu bar that keeps the
// texts the commands give their items.
#pragma once

#include <map>

#include "account/sets/ZEBCompteChequiersSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "core/CPCommandMenuBar.h"
#include "modules/list/ZEBCompteListDialogs.h"
#include "records/Chequier.h"
#include "records/CompteTarget.h"
#include "records/Mode.h"
#include "tests/account/ActionTestSupport.h"
#include "tests/modules/ListTestSupport.h"
#include "tests/support/TextMenuBar.h"

class TwoCurrenciesGroup : public FakeGroup {
public:
    SInt16 CountCurrencies() override { return 2; }
    bool GetCurrencyAt(SInt16 position, DeviseCode& code, StringPtr symbol, StringPtr) override
    {
        if (position < 1 || position > 2)
            return false;
        code = position == 1 ? 'EUR ' : 'USD ';
        PString(position == 1 ? "EUR" : "USD").CopyTo(symbol);
        return true;
    }
};

class ListCommandsTest : public ListTest {
protected:
    TwoCurrenciesGroup currencies;
    DialogScript dialogs;
    TextMenuBar menuBar;
    ResID chequeMode = 0;
    ResID book = 0;
    ResID target = 0;
    static constexpr SInt32 kFirstCheque = 4512001;

    ListCommandsTest()
    {
        container.SetGroup(&currencies);
        Chequier ccp;
        Chequier::Init(ccp);
        ccp.first = kFirstCheque;
        ccp.number = 25;
        ccp.next = 1;
        PString name("CCP");
        book = account->GetChequiers()->UniqueID();
        account->GetChequiers()->AddRecord(book, name, ccp, nullptr);
        Mode mode;
        Mode::Init(mode);
        mode.chequierID = book;
        PString modeName = PString::FromUTF8("Chèque");
        chequeMode = account->GetModes()->UniqueID();
        account->GetModes()->AddRecord(chequeMode, modeName, mode, nullptr);
        CompteTarget dest;
        PString destName = PString::FromUTF8("Épargne");
        target = account->GetTargets()->UniqueID();
        account->GetTargets()->AddRecord(target, destName, dest, nullptr);
    }
    void TearDown() override
    {
        ZEBGetCompteListDialogs() = ZEBCompteListDialogs();
        services.modifiers = 0;
        ListTest::TearDown();
    }

    void Select(std::initializer_list<long> lines)
    {
        view.selected.clear();
        for (long line : lines)
            view.selected.insert(line);
    }
    // The line of the operation's row.
    long LineOf(UInt32 id)
    {
        UInt32 row = 0;
        EXPECT_TRUE(list->FindRow(id, row));
        return long(row) - 1;
    }
    Operation Read(UInt32 id)
    {
        Operation op;
        account->GetOperation(id, op);
        return op;
    }
    UInt32 AddSub(UInt32 id, const char* label, double amount)
    {
        SousOperation sop = MakeSousOperation(amount);
        PString::FromUTF8(label).CopyTo(sop.libelle);
        UInt32 sid = 0;
        account->AddSousOperation(id, sop, sid);
        return sid;
    }
    bool Enabled(CPCommand command)
    {
        bool enabled = false, marked = false;
        EXPECT_TRUE(list->GetCommandState(command, enabled, marked));
        return enabled;
    }
    bool Marked(CPCommand command)
    {
        bool enabled = false, marked = false;
        list->GetCommandState(command, enabled, marked);
        return marked;
    }
    bool Run(CPCommand command) { return list->RunCommand(command); }
    bool CanUndo() { return list->GetUndoHandler().CanUndo(); }
    std::string UndoText()
    {
        bool enabled = false, marked = false;
        list->GetUndoHandler().GetCommandState(11, enabled, marked);
        return menuBar.texts[11];
    }
    Chequier Book()
    {
        Chequier c;
        account->GetChequiers()->ReadRecord(book, c);
        return c;
    }
};
