// ZEBStatementSink: what a statement converter asks of the statement module of the
// account it imports into. The module implements it; the tests give a small fake. The
// dispatch's reading sink (ZEBStatementImport.cpp) forwards every member: a new one goes
// there too.
#pragma once

#include "core/CPDate.h"
#include "core/CPTypes.h"
#include "records/prefs/ZEBCompteInternetPrefs.h"
#include "statements/ZEBStatementLineStore.h"

// One record of the statement source kind 1: 1 a balance, 2 an operation, 3 a card
// operation; the first 7 characters of the number are used.
struct CPComptaReleveItem {
    UInt8 kind = 0;
    CPDate date = 0;
    Str255 label = {};
    double amount = 0;
    Str255 number = {};
};

class ZEBStatementSink {
public:
    virtual ~ZEBStatementSink() = default;

    virtual ZEBCompteInternetPrefs GetInternetPrefs() = 0;
    virtual void SetInternetPrefs(const ZEBCompteInternetPrefs& prefs) = 0;
    // The account number of the account's bank information, empty when none.
    virtual void GetAccountNumber(StringPtr out) = 0;
    // Card outstanding or card-line reconciliation.
    virtual bool IsInCardMode() = 0;
    // The current card's number, cut to 20; false without a current card.
    virtual bool GetCardNumber(StringPtr out) = 0;
    // False when the lines hold the same card line already.
    virtual bool IsNewCardLine(const ZEBInternetDataItem& line) = 0;
    // The earlier card lines of that card (null: the current one) to go at the next read.
    virtual void PurgeCardLines(ConstStr255Param cardNumber) = 0;
    // The line's record appended to the store (tag, short date, label, amount in the
    // group's decimals, number, the note); its position set to where the record starts.
    virtual void AppendLine(ZEBInternetDataItem& line) = 0;
    // A main record of the statement (not in card mode): its date, and whether the
    // filter date leaves it out.
    virtual void MainRecordRead(CPDate, bool /*filteredOut*/) {}
    // A statement of another account passed over (its identifier as the file gives it).
    virtual void OtherAccountPassedOver(ConstStr255Param /*accountId*/) {}
    // Whether the store already holds this main line, each line held answering for one
    // line of the import: the guard of formats whose records carry an identifier.
    virtual bool HoldsLine(const ZEBInternetDataItem&) { return false; }
    // Whether this main line of the filter date's own day came already with an earlier
    // statement (a line of the store, dealt with or not), each line received answering
    // for one line of the import. A sink that keeps no lines holds that day whole.
    virtual bool HoldsReceivedLine(const ZEBInternetDataItem&) { return true; }
    // Records of a securities account that a file of bank records also holds, left out.
    virtual void InvestmentRecordsLeftOut(UInt32 /*count*/) {}
    virtual void SetBankBalance(CPDate date, double amount) = 0;
    virtual void AskBankBalance() = 0;
    // The question starting from start, or from an empty entry without one.
    virtual void AskBankBalanceFrom(const double* start)
    {
        (void)start;
        AskBankBalance();
    }
    virtual SInt16 GetDecimals() = 0;
    // The characters the reason of a refusal may take in the alert that shows it.
    virtual UInt8 RefusalRoom() { return 255; }
    // An amount in a currency (its code) in the account's currency.
    virtual double ConvertToAccountCurrency(OSType, double amount) { return amount; }
    // The account's currency code; whether the group knows a currency.
    virtual OSType GetAccountCurrency() { return 'EUR '; }
    virtual bool IsKnownCurrency(OSType currency) { return currency == 'EUR '; }
};
