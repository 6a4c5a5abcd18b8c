// Shared pieces of the tests of the group's currencies and accounts: the currency set
// over a storage in memory; a real group file with real account files, through a
// container that is the account layer's and the group's at once (as the application
// object is); a recorder of one kind of message.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account/ZEB3Compte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBContainer.h"
#include "core/files/CPFileOperations.h"
#include "core/CPListener.h"
#include "core/text/PString.h"
#include "group/ZEBGroupAccountOf.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserComptesEventsSet.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/Devise.h"
#include "records/prefs/ZEBStdUserPrefs.h"
#include "storage/CPResourceSet.h"
#include "tests/core/TempFolder.h"
#include "shell/AccountsContainer.h"
#include "tests/records/MemoryStorage.h"
#include "tests/support/Currencies.h"
#include "tests/support/ScriptedServices.h"

// Mac Roman text as UTF-8 (P, the other way, comes with TempFolder.h).
inline std::string U(ConstStr255Param s) { return StringWithPString(s); }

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
        devises = CPMakeOrderedSet<ZEBUserDevisesSet>(nullptr, &storage, hier.get());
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

// Records the messages of one kind: code and the first bytes of the parameter.
class KindLog : public CPListener {
public:
    explicit KindLog(OSType kind, size_t paramSize = 4) : paramSize(paramSize), mKind(kind) {}
    std::vector<SInt32> codes;
    std::vector<std::vector<unsigned char>> params;
    size_t paramSize;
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

// A folder with the group file "Famille" open in it, and account files beside it.
class AccountsGroupTest : public ServicesTest {
protected:
    TempFolder folder;
    CPFileSpec groupFile = folder.Spec("Famille");
    std::unique_ptr<AccountsContainer> container = std::make_unique<AccountsContainer>();

    AccountsGroupTest() { OpenGroup(); }
    void TearDown() override
    {
        container.reset();
        ServicesTest::TearDown();
    }

    ZEBUserPreferences& G() { return *container->Group(); }
    ZEBUserAccounts& A() { return G().GetAccounts(); }
    CPFileSpec Spec(const std::string& name) const { return folder.Spec(name); }

    void OpenGroup() { ASSERT_TRUE(container->OpenGroupFile(groupFile)); }
    // Closes the accounts and the group, and opens the group again.
    void ReopenGroup()
    {
        container->CloseAllAccounts();
        container->CloseGroup();
        OpenGroup();
    }

    // A new account file, closed again.
    void MakeAccountFile(const std::string& name)
    {
        std::filesystem::create_directories(std::filesystem::path(folder.Path(name)).parent_path());
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(container->CreateAccountFile(Spec(name), false, false, account));
        container->CloseAccount(account);
    }
    // An account file added to the group; its position.
    SInt16 AddAccountFile(const std::string& name)
    {
        MakeAccountFile(name);
        return A().AddAccount(Spec(name), 0);
    }
    ZEBCompte* AsCompte(ZEBGroupAccount* account) { return dynamic_cast<ZEBCompte*>(account); }
    ZEBCompte* Open(SInt16 position)
    {
        ZEBCompte* account = AsCompte(A().OpenAccount(position));
        EXPECT_NE(account, nullptr);
        return account;
    }
    void Close(ZEBCompte* account) { container->CloseAccount(account); }

    UserCompte Entry(SInt16 position)
    {
        UserCompte entry;
        EXPECT_TRUE(A().ReadAccountEntry(position, entry));
        return entry;
    }
    std::string EntryName(SInt16 position)
    {
        ResID id = 0;
        if (!A().GetAccountIdAt(position, id))
            return "?";
        Str255 name = {};
        G().GetComptes()->GetName(id, name);
        return U(name);
    }
    // The entry as the group file holds it.
    std::vector<unsigned char> Stored(SInt16 position)
    {
        ResID id = 0;
        EXPECT_TRUE(A().GetAccountIdAt(position, id));
        std::vector<unsigned char> bytes(sizeof(UserCompte));
        CPDataEncoding context;
        bytes.resize(G().GetComptes()->ReadRaw(id, context, bytes.data(), SInt32(bytes.size())));
        return bytes;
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
