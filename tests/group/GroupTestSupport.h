// Shared pieces of the group tests: the group's sets over a storage in memory, and
// small helpers.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/PString.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserDevisesSet.h"
#include "records/Devise.h"
#include "records/ZEBStdUserPrefs.h"
#include "storage/CPResourceSet.h"
#include "tests/records/MemoryStorage.h"
#include "tests/support/ScriptedServices.h"

// UTF-8 text as a Mac Roman string, and back.
inline PString P(const std::string& utf8) { return PString::FromUTF8(utf8); }
inline std::string U(ConstStr255Param s) { return StringWithPString(s); }

inline Devise MakeDevise(double rate, double base, const std::string& name, const std::string& symbol)
{
    Devise d;
    Devise::Init(d);
    d.taux = rate;
    d.base = base;
    P(name).CopyTo(d.monnaie);
    P(symbol).CopyTo(d.symbol);
    return d;
}

// The 'HIER' and 'DEVI' sets of a group over one storage, and its currencies.
struct CurrencyGroup {
    MemoryStorage& storage;
    ZEBStdUserPrefs display;
    std::unique_ptr<CPResourceSet> hier;
    std::unique_ptr<ZEBUserDevisesSet> devises;
    std::unique_ptr<ZEBUserCurrencies> currencies;

    explicit CurrencyGroup(MemoryStorage& s) : storage(s) { Open(); }
    void Open()
    {
        hier = std::make_unique<CPResourceSet>(&storage, 'HIER', -1);
        devises = CPMakeOrderedSet<ZEBUserDevisesSet>(&storage, hier.get());
        currencies = std::make_unique<ZEBUserCurrencies>(*devises, display);
    }
    void Close()
    {
        currencies.reset();
        devises.reset();
        hier.reset();
    }
    void Reopen()
    {
        Close();
        Open();
    }
    void Add(ResID id, const std::string& code, const Devise& d)
    {
        PString name = P(code);
        devises->AddRecord(id, name, d, nullptr);
    }
    Devise Read(ResID id)
    {
        Devise d;
        devises->ReadRecord(id, d);
        return d;
    }
    std::string NameOf(ResID id)
    {
        Str255 name = {};
        devises->GetName(id, name);
        return U(name);
    }
};
