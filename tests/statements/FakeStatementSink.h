// A statement module for the converters' tests: it keeps the store text the converters
// write, their lines, purges, balances and questions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/text/PString.h"
#include "statements/ZEBStatementSink.h"

inline std::string Text(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

class FakeSink : public ZEBStatementSink {
public:
    ZEBCompteInternetPrefs prefs;
    std::string accountNumber;
    bool cardMode = false;
    std::string cardNumber;
    std::string store;
    std::vector<ZEBInternetDataItem> lines;
    std::vector<std::string> purges;
    int balances = 0;
    CPDate balanceDate = 0;
    double balance = 0;
    int asked = 0;
    UInt8 room = 255;   // what the refusal's alert leaves of its text
    // The lines earlier statements brought, by day, amount and label, each answering for
    // one line of the filter date's day; without them the sink holds that day whole.
    std::optional<std::vector<ZEBInternetDataItem>> received;
    int investmentLeftOut = 0;

    ZEBCompteInternetPrefs GetInternetPrefs() override { return prefs; }
    void SetInternetPrefs(const ZEBCompteInternetPrefs& p) override { prefs = p; }
    void GetAccountNumber(StringPtr out) override { PString(accountNumber.c_str()).CopyTo(out); }
    bool IsInCardMode() override { return cardMode; }
    bool GetCardNumber(StringPtr out) override
    {
        PString(cardNumber.c_str()).CopyTo(out);
        return !cardNumber.empty();
    }
    bool IsNewCardLine(const ZEBInternetDataItem& line) override
    {
        for (const ZEBInternetDataItem& held : lines)
            if (held.kind == 'ECCB' && held.date == line.date && held.amount == line.amount &&
                Text(held.label) == Text(line.label))
                return false;
        return true;
    }
    void PurgeCardLines(ConstStr255Param number) override { purges.push_back(number ? Text(number) : "*"); }
    void AppendLine(ZEBInternetDataItem& line) override
    {
        line.position = UInt32(store.size());
        store += ZEBStatementLineStore::LineRecord(line, 2);
        lines.push_back(line);
    }
    bool HoldsReceivedLine(const ZEBInternetDataItem& line) override
    {
        if (!received)
            return ZEBStatementSink::HoldsReceivedLine(line);
        for (auto held = received->begin(); held != received->end(); ++held)
            if (CPCompareDates(held->date, line.date, false) == 0 && held->amount == line.amount &&
                Text(held->label) == Text(line.label)) {
                received->erase(held);
                return true;
            }
        return false;
    }
    void InvestmentRecordsLeftOut(UInt32 count) override { investmentLeftOut += int(count); }
    void SetBankBalance(CPDate date, double amount) override
    {
        ++balances;
        balanceDate = date;
        balance = amount;
    }
    void AskBankBalance() override { ++asked; }
    SInt16 GetDecimals() override { return 2; }
    UInt8 RefusalRoom() override { return room; }
    // The account's currency is the euro; a dollar is 0.9 euro.
    double ConvertToAccountCurrency(OSType currency, double amount) override
    {
        return currency == 'USD ' ? amount * 0.9 : amount;
    }
};

