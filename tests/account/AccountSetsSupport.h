// Shared pieces of the tests of the account's resource sets: an account stand-in that
// owns the 'HIER' set over a storage and records what the sets ask of it, a listener
// of 'RSRC' messages, and helpers on names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account/sets/ZEBCompteRecordDialogs.h"
#include "account/sets/ZEBCompteResIndexesSet.h"
#include "core/CPListener.h"
#include "core/CPRect.h"
#include "tests/records/MemoryStorage.h"
#include "tests/support/ScriptedServices.h"

class FakeCompte : public ZEBCompteSetsOwner {
public:
    explicit FakeCompte(CPResourceStorage* storage) : hier(std::make_unique<ZEBCompteResIndexesSet>(this, storage)) {}

    ZEBCompte* GetCompte() override { return reinterpret_cast<ZEBCompte*>(this); }
    CPResourceSet* GetResIndexes() const override { return hier.get(); }
    void AnnounceRecordAdded(SInt32 code) override { announced.push_back(code); }
    // The group's 32 colours: id n is {n * 1000, 1, 2}; ids 0 to 31.
    bool GetGroupColor(SInt16 colorID, CPRGBColor& outColor) override
    {
        if (colorID < 0 || colorID > 31)
            return false;
        outColor = {UInt16(colorID * 1000), 1, 2};
        return true;
    }
    ZEBRecordDialogSettings GetRecordDialogSettings() override { return {3, true, &colorState}; }

    std::unique_ptr<ZEBCompteResIndexesSet> hier;
    std::vector<SInt32> announced;   // 'CPTE' codes
    int colorState = 0;
};

class RsrcLog : public CPListener {
public:
    std::vector<SInt32> codes;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
    {
        if (kind == kCPResourceSetMessage)
            codes.push_back(code);
    }
};

inline std::string Text(ConstStr255Param s) { return StringWithPString(s); }

inline std::vector<std::string> NamesInOrder(CPResourceSet& set)
{
    std::vector<std::string> names;
    for (SInt16 p = 1; p <= set.Count(); ++p) {
        Str255 name = {};
        set.GetName(set.IdAt(p), name);
        names.push_back(Text(name));
    }
    return names;
}

// Fresh dialogs for every test.
class AccountSetsTest : public ServicesTest {
protected:
    MemoryStorage storage;
    FakeCompte compte{&storage};

    void SetUp() override { ZEBGetRecordDialogs() = {}; }
    void TearDown() override
    {
        ZEBGetRecordDialogs() = {};
        ServicesTest::TearDown();
    }
};
