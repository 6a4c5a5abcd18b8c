// AccountsContainer: the application object as the account and group documents see
// it. Header only and free of Qt and of the test framework, so the tests and the
// benchmarks share it until the application object takes its place in the shell.
#pragma once

#include "account/ZEB3Compte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBContainer.h"
#include "account/ZEBOperationFunctions.h"
#include "account/ZEBOperationVariables.h"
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
    // Matched on the accounts themselves: only the one found is cast.
    ZEBGroupAccount* FindOpenAccountDocument(const CPFileSpec& file) override
    {
        for (UInt32 i = 1, count = CountOpenAccounts(); i <= count; ++i)
            if (ZEBCompte* account = GetOpenAccount(i); account && !account->IsClosing() && account->IsFile(file))
                if (auto* member = dynamic_cast<ZEBGroupAccount*>(account))
                    return member;
        return nullptr;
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
    void DiscardAccountDocument(ZEBGroupAccount* account) override
    {
        DiscardNewAccount(dynamic_cast<ZEBCompte*>(account));
    }
    void CloseAccountDocument(ZEBGroupAccount* account) override { CloseAccount(dynamic_cast<ZEBCompte*>(account)); }

    void SettleHeldChanges(const CPFileSpec& groupFile, const std::function<bool(const CPFileSpec&)>& takenIn) override
    {
        ZEB3CompteUnfinished::TakeInMarkersBeside(StringWithFileSpec(groupFile), [&](const std::string& account) {
            return takenIn(CPFileSpecFromString(account));
        });
    }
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
    double GetCurrencyFactor(DeviseCode code) override { return Group() ? Group()->GetCurrencyFactor(code) : 1.0; }
    SInt16 CountCurrencies() override { return Group() ? Group()->CountCurrencies() : 0; }
    bool GetCurrencyAt(SInt16 position, DeviseCode& code, StringPtr symbol, StringPtr functionName) override
    {
        PString symbolText, nameText;
        if (!Group() || !Group()->GetCurrencyFunctionAt(position, code, symbolText, nameText))
            return false;
        symbolText.CopyTo(symbol);
        nameText.CopyTo(functionName);
        return true;
    }
    // The group's formula functions and text variables, which lead on to the standard
    // ones (the accounts' chains end there).
    CPFunctionsProvider* GetFunctionsProvider() override
    {
        ZEBUserPreferences* group = Group();
        if (group && !group->CPFunctionsProvider::GetNext())
            group->SetFunctionsNext(&ZEBStandardFunctions());
        return group;
    }
    CPVariablesProvider* GetVariablesProvider() override
    {
        ZEBUserPreferences* group = Group();
        if (group && !group->CPVariablesProvider::GetNext())
            group->SetVariablesNext(&ZEBStandardVariables());
        return group;
    }
    bool GetColor(SInt16 colorID, CPRGBColor& out) override { return Group() && Group()->GetColor(colorID, out); }
    ZEBUserPreferencesSetsAccess* GetSetsAccess() override { return Group() ? &Group()->GetSetsAccess() : nullptr; }
    // Its address (all fields empty when the user gave none).
    bool GetGroupAddress(ZEBUserAddress& out) override
    {
        if (!Group())
            return false;
        Group()->GetAddress(out);
        return true;
    }
    // 'USER' messages of an account's copies and rewrites, from the group.
    void BroadcastGroupMessage(SInt32 code, void* param) override
    {
        if (Group())
            Group()->NotifyListeners(kZEBUserMessage, code, param);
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
    void SetGroupAccountFile(SInt16 position, const CPFileSpec& file) override
    {
        if (Group())
            Group()->RelocateAccount(position, file);
    }
    // Opened through the group, then shown ('CONT' 8), as an account the user opens.
    bool OpenGroupAccountFile(const CPFileSpec& file) override
    {
        auto* account = Group() ? dynamic_cast<ZEBCompte*>(Group()->OpenAccountFile(file)) : nullptr;
        if (!account)
            return false;
        NotifyAccount(account);
        return true;
    }
    bool AddGroupAccount(const CPFileSpec& file) override
    {
        SInt16 position = 0;
        if (!Group())
            return false;
        return Group()->GetAccounts().FindAccountByFileSpec(file, position) ||
               Group()->GetAccounts().AddAccount(file, 0) != 0;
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
    // The header of the closed account's file against the entry: other balances, or a
    // recomputation asked, is a lag.
    bool AccountFiguresLag(const CPFileSpec& file, const MontantSet& reports, const MontantSet& sums) override
    {
        MontantSet report, total;
        bool recompute = false;
        if (!ZEB3Compte::ReadFileTotals(file, report, total, recompute))
            return false;
        auto same = [](const MontantSet& a, const MontantSet& b) {
            return a.prevu == b.prevu && a.engage == b.engage && a.pointe == b.pointe;
        };
        return recompute || !same(report, reports) || !same(total, sums);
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
