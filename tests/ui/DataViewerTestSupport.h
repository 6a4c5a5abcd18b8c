// A small record type over a user-ordered set, its six-field descriptor and a document
// to hold them, for the record-list tests.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/CPListener.h"
#include "records/descriptors/ZEBRecordDataStructure.h"
#include "storage/CPSortableResourceSet.h"
#include "tests/storage/StorageTestSupport.h"

struct DVTestRow {
    double amount = 0;
    SInt32 count = 0;
    OSType code = 'none';
    SInt16 level = 0;
    UInt8 active = 0;
};

class DVTestStructure : public ZEBRecordDataStructure_T<DVTestRow> {
public:
    explicit DVTestStructure(CPResourceSet* set)
        : ZEBRecordDataStructure_T<DVTestRow>(6, set, 274,
                                              {{2, 'mont', 'num ', 0, 8},
                                               {3, 'nbre', 'long', 8, 4},
                                               {4, 'code', 'code', 12, 4},
                                               {5, 'nivo', 'shrt', 16, 2},
                                               {6, 'actf', 'bool', 18, 1}})
    {
    }
    void FieldName(SInt16 n, StringPtr name) const override
    {
        static const char* const names[] = {"Nom", "Montant", "Nombre", "Code", "Niveau", "Actif"};
        name[0] = 0;
        if (n >= 1 && n <= 6)
            StringToPString(names[n - 1], name);
    }
};

class DVTestSet : public CPSortableResourceSet {
public:
    DVTestSet(CPResourceStorage* storage, CPResourceSet* hier)
        : CPSortableResourceSet(storage, 'DVTS', hier, CPStoredOrderID('DVTS'), SInt32(sizeof(DVTestRow)))
    {
    }
    void GetPluralName(StringPtr out) override { StringToPString("Dépenses", out); }
    bool refuseRemove = false;
    bool CanRemoveRecord(ResID id) override { return !refuseRemove && CPSortableResourceSet::CanRemoveRecord(id); }
};

// Every message of one kind, with the first 32-bit (or 16-bit pair) parameter.
class DVMessageLog : public CPListener {
public:
    explicit DVMessageLog(OSType kind) : mKind(kind) {}
    struct Entry {
        SInt32 code;
        SInt32 value;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        if (kind != mKind)
            return;
        SInt32 value = 0;
        if (param && (code == 4 || code == 5 || code == 7))
            value = *static_cast<SInt32*>(param);
        entries.push_back({code, value});
    }
    std::vector<SInt32> Codes() const
    {
        std::vector<SInt32> codes;
        for (const Entry& e : entries)
            codes.push_back(e.code);
        return codes;
    }

private:
    OSType mKind;
};

class DataViewerTest : public StorageTest {
protected:
    Document doc;
    std::unique_ptr<CPResourceSet> hier;
    std::unique_ptr<DVTestSet> set;
    std::unique_ptr<DVTestStructure> structure;

    void SetUp() override
    {
        StorageTest::SetUp();
        doc = Document::Create(Spec("Compte"));
        hier = std::make_unique<CPResourceSet>(doc.storage.get(), kCPStoredOrdersType, -1);
        set = std::make_unique<DVTestSet>(doc.storage.get(), hier.get());
        set->AttachIndex();
        structure = std::make_unique<DVTestStructure>(set.get());
    }
    void TearDown() override
    {
        structure.reset();
        set.reset();
        hier.reset();
        doc.Close();
        StorageTest::TearDown();
    }
    ResID AddRow(const char* name, double amount, SInt32 count = 0)
    {
        DVTestRow row;
        row.amount = amount;
        row.count = count;
        Str255 n;
        StringToPString(name, n);
        const ResID id = set->UniqueID();
        set->Add(id, n, &row, SInt32(sizeof row), nullptr);
        return id;
    }
    std::string NameAt(SInt16 position)
    {
        Str255 name;
        set->GetName(set->IdAt(position, true), name);
        return StringWithPString(name);
    }
};
