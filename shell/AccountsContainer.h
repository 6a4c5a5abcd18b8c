// AccountsContainer: the application object as the account and group documents see
// it. Header only and free of Qt and of the test framework, so the tests and the
// benchmarks share it until the application object takes its place in the shell.
#pragma once

#include "account/ZEB3Compte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBContainer.h"
#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"
#include "core/text/PString.h"
#include "group/ZEBGroupAccountOf.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserStoreBatch.h"

// The application object as the two documents see it: the account layer's container
// (its accounts are also the group's accounts) and the group's container, whose open
// group answers what the accounts ask of a group.
class AccountsContainer : public ZEBContainer, public ZEBGroupContainer, public ZEBCompteGroup {
public:
    using Account = ZEBGroupAccountOf<ZEB3Compte>;

    AccountsContainer() { ZEBContainer::SetGroup(this); }
    ~AccountsContainer() override
    {
        CloseAllAccounts();
        CloseGroup();
    }

    ZEBUserPreferences* Group() const { return ZEBGroupContainer::GetGroup(); }
    // What the group stores of the accounts as they close reaches its file in one write.
    void CloseAllAccounts() override
    {
        ZEBUserStoreBatch batch(Group());
        ZEBContainer::CloseAllAccounts();
    }
    // The accounts' group is always this object (it answers 'EUR ', 2 decimals and no
    // conversion without an open group), so the container itself refuses to open or
    // create an account file while no group is open (351/6).
    bool OpenAccountFile(const CPFileSpec& spec, ZEBCompte*& out) override
    {
        ZEBCompte* open = nullptr;
        if (!Group() && !FindOpenAccountByFile(spec, open)) {
            CPAlertFromList(351, 6);
            return false;
        }
        return ZEBContainer::OpenAccountFile(spec, out);
    }
    bool CreateAccountFile(const CPFileSpec& spec, bool skipHook, bool noTrailer, ZEBCompte*& out) override
    {
        if (!Group()) {
            CPAlertFromList(351, 6);
            return false;
        }
        return ZEBContainer::CreateAccountFile(spec, skipHook, noTrailer, out);
    }

    // The group's container.
    CPBroadcaster& GetContainerBroadcaster() override { return *this; }
    UInt32 CountOpenAccountDocuments() override { return CountOpenAccounts(); }
    ZEBGroupAccount* GetOpenAccountDocument(UInt32 index) override
    {
        return dynamic_cast<ZEBGroupAccount*>(GetOpenAccount(index));
    }
    ZEBGroupAccount* GetMessageAccount(void* param) override
    {
        return dynamic_cast<ZEBGroupAccount*>(static_cast<ZEBCompte*>(param));
    }
    bool OpenAccountDocument(const CPFileSpec& file, ZEBGroupAccount*& out) override
    {
        ZEBCompte* account = nullptr;
        if (!OpenAccountFile(file, account))
            return false;
        out = dynamic_cast<ZEBGroupAccount*>(account);
        return out != nullptr;
    }
    void CloseAccountDocument(ZEBGroupAccount* account) override { CloseAccount(dynamic_cast<ZEBCompte*>(account)); }

    bool CreateAccountDocument(const CPFileSpec& file, ZEBGroupAccount*& out) override
    {
        ZEBCompte* account = nullptr;
        if (CPFileExists(file) || !CreateAccountFile(file, false, false, account))
            return false;
        out = dynamic_cast<ZEBGroupAccount*>(account);
        return out != nullptr;
    }

    // What an account asks of its group.
    DeviseCode GetReferenceCurrency() override { return Group() ? Group()->GetReferenceCurrency() : 'EUR '; }
    SInt16 GetDecimals() override { return Group() ? Group()->GetDecimals() : 2; }
    bool GetThousandsSeparator() override { return Group() && Group()->GetThousandsSeparator(); }
    double ConvertToReferenceCurrency(DeviseCode code, double amount) override
    {
        return Group() ? Group()->ConvertToReferenceCurrency(code, amount) : amount;
    }
    double ConvertFromReferenceCurrency(DeviseCode code, double amount) override
    {
        return Group() ? Group()->ConvertFromReferenceCurrency(code, amount) : amount;
    }
    // The open group's master lists, which the accounts update from and copy to.
    CPResourceSet* GetMasterCategories() override { return Group() ? Group()->GetCategories() : nullptr; }
    CPResourceSet* GetMasterAffectations() override { return Group() ? Group()->GetAffectations() : nullptr; }
    CPResourceSet* GetMasterModes() override { return Group() ? Group()->GetModes() : nullptr; }
    void GetRememberedPassword(StringPtr out) override { remembered.CopyTo(out); }
    void SetRememberedPassword(ConstStr255Param password) override { remembered = password; }
    void SetAccountCurrency(ZEBCompte* account, DeviseCode code) override
    {
        if (Group())
            Group()->SetAccountCurrency(dynamic_cast<ZEBGroupAccount*>(account), code);
    }

    // The group's entries of accounts: where an account is, adding one ("Ajouter au
    // groupe de comptes" is offered only for an account the group does not hold).
    bool FindGroupAccountPosition(ZEBCompte* account, SInt16& outPosition) override
    {
        if (!Group() || !account)
            return false;
        CPFileSpec file{};
        account->GetFileSpec(file);
        return Group()->GetAccounts().FindAccountByFileSpec(file, outPosition);
    }
    void AddGroupAccount(const CPFileSpec& file) override
    {
        SInt16 position = 0;
        if (Group() && !Group()->GetAccounts().FindAccountByFileSpec(file, position))
            Group()->GetAccounts().AddAccount(file, 0);
    }
    std::vector<CPFileSpec> GetGroupAccountFiles() override
    {
        std::vector<CPFileSpec> files;
        CPArray_T<CPFileSpec> list;
        if (Group() && Group()->GetAccounts().FillAccountFileList(list, false))
            for (UInt32 i = 1; i <= list.GetCount(); ++i)
                files.push_back(list.GetItem(i));
        return files;
    }
    bool GetGroupFile(CPFileSpec& out) override
    {
        if (!Group())
            return false;
        Group()->GetFileSpec(out);
        return !CPIsEmptyFileSpec(out);
    }

    PString remembered;

protected:
    ZEBCompte* NewAccount(const CPFileSpec& spec, bool noTrailer) override
    {
        return new Account(this, GetAccountOwner(), spec, noTrailer);
    }
};
