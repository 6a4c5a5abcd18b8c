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
#include "tests/core/TempFolder.h"
#include "tests/records/MemoryStorage.h"
#include "tests/support/ScriptedServices.h"

// Mac Roman text as UTF-8 (P, the other way, comes with TempFolder.h).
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

#include "account/ZEB3Compte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBContainer.h"
#include "core/CPFileOperations.h"
#include "core/CPListener.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserComptesEventsSet.h"
#include "group/ZEBUserComptesSet.h"

// Records the messages of one kind: code and parameter as received.
class KindLog : public CPListener {
public:
    explicit KindLog(OSType kind) : mKind(kind) {}
    std::vector<SInt32> codes;
    std::vector<std::vector<unsigned char>> params;   // the first bytes the parameter points to
    size_t paramSize = 4;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        if (kind != mKind)
            return;
        codes.push_back(code);
        const auto* p = static_cast<const unsigned char*>(param);
        params.push_back(p ? std::vector<unsigned char>(p, p + paramSize) : std::vector<unsigned char>{});
    }

private:
    OSType mKind;
};

// A group over a storage in memory, with its accounts set, schedule events cache and
// currencies, and the part of the group that the accounts ask for; it caches an
// account's figures when the container lets the account go, as the group does.
class TestGroup : public ZEBCompteGroup, public CPBroadcaster, public CPListener {
public:
    MemoryStorage storage;
    ZEBStdUserPrefs display;
    CPFileSpec file;
    ZEBContainer& container;
    std::unique_ptr<CPResourceSet> hier;
    std::unique_ptr<ZEBUserComptesSet> comptes;
    std::unique_ptr<ZEBUserComptesEventsSet> events;
    std::unique_ptr<ZEBUserDevisesSet> devises;
    std::unique_ptr<ZEBUserCurrencies> currencies;
    std::unique_ptr<ZEBUserAccounts> accounts;
    PString remembered;

    TestGroup(const CPFileSpec& groupFile, ZEBContainer& c) : file(groupFile), container(c)
    {
        Open();
        container.SetGroup(this);
        container.AttachListener(this);
    }
    ~TestGroup() override
    {
        container.SetGroup(nullptr);
        Close();
    }
    void Open()
    {
        hier = std::make_unique<CPResourceSet>(&storage, 'HIER', -1);
        comptes = CPMakeOrderedSet<ZEBUserComptesSet>(&storage, hier.get());
        events = std::make_unique<ZEBUserComptesEventsSet>(&storage, comptes.get());
        devises = CPMakeOrderedSet<ZEBUserDevisesSet>(&storage, hier.get());
        currencies = std::make_unique<ZEBUserCurrencies>(*devises, display);
        currencies->Normalise();
        accounts = std::make_unique<ZEBUserAccounts>(*this, *comptes, *events, *currencies, storage, file, container);
    }
    void Close()
    {
        accounts.reset();
        currencies.reset();
        devises.reset();
        events.reset();
        comptes.reset();
        hier.reset();
    }
    void Reopen()
    {
        Close();
        Open();
    }

    DeviseCode GetReferenceCurrency() override { return currencies->GetReferenceCurrency(); }
    SInt16 GetDecimals() override { return currencies->GetDecimals(); }
    bool GetThousandsSeparator() override { return display.milliers != 0; }
    double ConvertToReferenceCurrency(DeviseCode c, double amount) override
    {
        return currencies->ConvertToReferenceCurrency(c, amount);
    }
    double ConvertFromReferenceCurrency(DeviseCode c, double amount) override
    {
        return currencies->ConvertFromReferenceCurrency(c, amount);
    }
    void GetRememberedPassword(StringPtr out) override { remembered.CopyTo(out); }
    void SetRememberedPassword(ConstStr255Param password) override { remembered = password; }
    void SetAccountCurrency(ZEBCompte* account, DeviseCode code) override
    {
        accounts->SetAccountCurrency(account, code);
    }

    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        if (kind != kZEBContainerMessage || code != kContainerAccountRemoved)
            return;
        auto* account = static_cast<ZEBCompte*>(param);
        SInt16 position = 0;
        if (accounts && accounts->FindAccountPosition(account, position))
            accounts->StoreAccountSummary(account, position);
    }

    UserCompte Entry(SInt16 position)
    {
        UserCompte entry;
        EXPECT_TRUE(accounts->ReadAccountEntry(position, entry));
        return entry;
    }
    std::string EntryName(SInt16 position)
    {
        ResID id = 0;
        if (!accounts->GetAccountIdAt(position, id))
            return "?";
        Str255 name = {};
        comptes->GetName(id, name);
        return U(name);
    }
};

// A temporary folder with a group file in it and a container over the group.
class GroupTest : public ServicesTest {
protected:
    TempFolder folder;
    ZEBContainer container;
    std::unique_ptr<TestGroup> group = std::make_unique<TestGroup>(folder.Spec("Groupe.zebgroupe"), container);

    ZEBUserAccounts& A() { return *group->accounts; }
    CPFileSpec Spec(const std::string& name) const { return folder.Spec(name); }

    ~GroupTest() override { container.CloseAllAccounts(); }

    // A new account file, closed again.
    void MakeAccountFile(const std::string& name)
    {
        std::filesystem::create_directories(std::filesystem::path(folder.Path(name)).parent_path());
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(container.CreateAccountFile(Spec(name), false, false, account));
        container.CloseAccount(account);
    }
    // An account file added to the group; its position.
    SInt16 AddAccountFile(const std::string& name)
    {
        MakeAccountFile(name);
        return A().AddAccount(Spec(name), 0);
    }
    // Moves an account file (with its side files) into another folder of the test.
    void MoveToFolder(const std::string& name, const std::string& to)
    {
        std::filesystem::create_directories(folder.Path(to));
        ASSERT_TRUE(CPMoveFileToFolder(Spec(name), to.empty() ? folder.Spec() : Spec(to)));
    }
    void RenameFile(const std::string& name, const std::string& newName)
    {
        ASSERT_TRUE(CPRenameFile(Spec(name), P(newName)));
    }
};
