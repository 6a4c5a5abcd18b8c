// An account for the selection tests: named categories, allocations, payment modes and
// VAT rates in a storage in memory, and sub-operations kept by operation number.
#pragma once

#include <map>
#include <vector>

#include "records/ZEBSelectionCriteria.h"
#include "storage/CPResourceSet.h"
#include "tests/records/MemoryStorage.h"

class SelectionAccount : public ZEBSelectionSource {
public:
    explicit SelectionAccount(CPDataEncoding format = CPDataEncoding::BigEndian()) : storage(format) {}

    MemoryStorage storage;
    mutable CPResourceSet categories{&storage, 'CATE', -1};
    mutable CPResourceSet allocations{&storage, 'AFFE', -1};
    mutable CPResourceSet modes{&storage, 'MODE', -1};
    mutable CPResourceSet rates{&storage, 'TVA ', -1};
    std::map<DataID, std::vector<SousOperation>> subs;
    SInt16 decimals = 2;

    static void AddNamed(CPResourceSet& set, ResID id, const char* utf8)
    {
        PString name = PString::FromUTF8(utf8);
        set.Add(id, name, "", 0, nullptr);
    }

    CPResourceSet* GetCategories() const override { return &categories; }
    CPResourceSet* GetAffectations() const override { return &allocations; }
    CPResourceSet* GetModes() const override { return &modes; }
    CPResourceSet* GetTauxTVA() const override { return &rates; }
    SInt16 GetDecimals() override { return decimals; }
    bool FirstSousOperationOf(const Operation& op, SousOperation& out, UInt32& outId) override
    {
        outId = 0;
        return At(op, outId, out);
    }
    bool NextSousOperationOf(const Operation& op, SousOperation& out, UInt32& id) override
    {
        ++id;
        return At(op, id, out);
    }

private:
    bool At(const Operation& op, UInt32 index, SousOperation& out)
    {
        const DataID number = op.header.dataID;   // a packed field: find takes a reference
        auto it = subs.find(number);
        if (it == subs.end() || index >= it->second.size())
            return false;
        out = it->second[index];
        return true;
    }
};
