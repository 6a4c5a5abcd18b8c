// A statement module for the fuzz targets: it keeps what the converters write and
// answers as a module in normal or card mode would.
#pragma once

#include <string>
#include <vector>

#include "core/text/PString.h"
#include "statements/ZEBStatementSink.h"

class FuzzStatementSink : public ZEBStatementSink {
public:
    ZEBCompteInternetPrefs prefs;
    bool cardMode = false;
    std::string store;
    std::vector<ZEBInternetDataItem> lines;

    ZEBCompteInternetPrefs GetInternetPrefs() override { return prefs; }
    void SetInternetPrefs(const ZEBCompteInternetPrefs& p) override { prefs = p; }
    void GetAccountNumber(StringPtr out) override { PString("12345678").CopyTo(out); }
    bool IsInCardMode() override { return cardMode; }
    bool GetCardNumber(StringPtr out) override
    {
        PString("4970 1111").CopyTo(out);
        return true;
    }
    bool IsNewCardLine(const ZEBInternetDataItem& line) override
    {
        for (const ZEBInternetDataItem& held : lines)
            if (held.date == line.date && held.amount == line.amount)
                return false;
        return true;
    }
    void PurgeCardLines(ConstStr255Param) override {}
    void AppendLine(ZEBInternetDataItem& line) override
    {
        line.position = UInt32(store.size());
        store += ZEBStatementLineStore::LineRecord(line, 2);
        if (lines.size() < 4096)
            lines.push_back(line);
    }
    void SetBankBalance(CPDate, double) override {}
    void AskBankBalance() override {}
    SInt16 GetDecimals() override { return 2; }
};
