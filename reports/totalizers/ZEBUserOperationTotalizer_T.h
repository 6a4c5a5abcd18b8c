// ZEBUserOperationTotalizer_T<Base>: an operation totalizer over the open accounts of the
// group, every amount in the group's reference currency. It follows the group (accounts
// opening and closing, inclusion changes), its currencies and each counted account's
// operations; an account counts exactly while the totalizer listens to it. Every change
// of the base is a rebuild over the group's accounts with a progress dialog.
//
// ZEBUserModuleOperationTotalizer_T<Base> counts the accounts included in one module.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/CPAlerts.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/ZEBCompteOperationMessage.h"

constexpr SInt16 kZEBTotalizerProgressList = 270;
constexpr SInt16 kZEBTotalizerProgressItem = 11;   // "Traitement en cours..."
constexpr int kZEBTotalizerProgressDelay = 3;

template <class Base>
class ZEBUserOperationTotalizer_T : public Base {
public:
    explicit ZEBUserOperationTotalizer_T(ZEBUserPreferences* group) : mGroup(group)
    {
        if (mGroup) {
            mGroup->AttachListener(this);
            if (CPBroadcaster* devises = Devises())
                devises->AttachListener(this);
        }
    }

    ZEBUserPreferences* GetGroup() const { return mGroup; }

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override
    {
        if (kind == 'CPTE') {
            if (ZEBGroupAccount* account = ListenedAccount(broadcaster); account && this->AcceptsAccount(*account)) {
                SetCurrentCurrency(*account);
                if (HandleAccountMessage(*account, code, param))
                    return;
            }
        } else if (kind == kZEBUserMessage && mGroup && broadcaster == static_cast<CPBroadcaster*>(mGroup)) {
            auto* account = static_cast<ZEBGroupAccount*>(param);
            if (code == kUserAccountOpened && account && this->AcceptsAccount(*account)) {
                AddAccountOperations(*account, false);
                Listen(*account);
            } else if (code == kUserAccountClosing && account && this->AcceptsAccount(*account)) {
                StopListening(*account);
                RemoveAccountOperations(*account, false);
            } else if (code == kUserModuleFlagChanged && param) {
                const auto* bytes = static_cast<const UInt8*>(param);
                SInt16 position = 0;
                std::memcpy(&position, bytes, sizeof position);
                ModuleFlagChanged(position, bytes[2], bytes[3] != 0);
            }
        } else if (kind == 'RSRC' && broadcaster == Devises() && (code == 5 || code == 6 || code == 8)) {
            this->ResetAndNotify();
        }
        Base::ReceiveMessage(broadcaster, kind, code, param);
    }

    // The rebuild: every open included account's operations, then the base's 'TOTO' 2.
    void BroadcastChanged() override
    {
        if (mGroup) {
            const SInt16 count = mGroup->CountAccounts();
            std::unique_ptr<CPDialDialog> progress;
            for (SInt16 i = 1; i <= count; ++i) {
                ZEBGroupAccount* account = nullptr;
                if (mGroup->FindOpenAccount(i, account, false) && account && !account->IsClosing()) {
                    if (!progress)
                        progress = std::make_unique<CPDialDialog>(kZEBTotalizerProgressList,
                                                                  kZEBTotalizerProgressItem, 0,
                                                                  kZEBTotalizerProgressDelay);
                    RebuildAccount(*account, this->AcceptsAccount(*account));
                }
                if (progress)
                    progress->SetProgress(i * 100 / count);
            }
        }
        Base::BroadcastChanged();
    }

    // The records copied, their amounts converted, then handed to the base (as they
    // stand when the account is in the reference currency).
    void AddOperation(ZEBGroupAccount& account, const Operation& op, bool quiet) override
    {
        if (!Converts())
            return Base::AddOperation(account, op, quiet);
        Base::AddOperation(account, Converted(op), quiet);
    }
    void ModifyOperation(ZEBGroupAccount& account, const Operation& before, const Operation& after) override
    {
        if (!Converts())
            return Base::ModifyOperation(account, before, after);
        Base::ModifyOperation(account, Converted(before), Converted(after));
    }
    void RemoveOperation(ZEBGroupAccount& account, const Operation& op, bool quiet) override
    {
        if (!Converts())
            return Base::RemoveOperation(account, op, quiet);
        Base::RemoveOperation(account, Converted(op), quiet);
    }
    void AddSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop,
                         bool quiet) override
    {
        if (!Converts())
            return Base::AddSubOperation(account, op, sop, quiet);
        Base::AddSubOperation(account, Converted(op), Converted(sop), quiet);
    }
    void ModifySubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& before,
                            const SousOperation& after) override
    {
        if (!Converts())
            return Base::ModifySubOperation(account, op, before, after);
        Base::ModifySubOperation(account, Converted(op), Converted(before), Converted(after));
    }
    void RemoveSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop,
                            bool quiet) override
    {
        if (!Converts())
            return Base::RemoveSubOperation(account, op, sop, quiet);
        Base::RemoveSubOperation(account, Converted(op), Converted(sop), quiet);
    }

    virtual bool IsModuleNumber(UInt8) { return true; }
    virtual void ModuleFlagChanged(SInt16 position, UInt8 module, bool included)
    {
        if (!IsModuleNumber(module) || !mGroup)
            return;
        ZEBGroupAccount* account = nullptr;
        if (!mGroup->FindOpenAccount(position, account, false) || !account)
            return;
        if (!included) {
            StopListening(*account);
            RemoveAccountOperations(*account, false);
        } else {
            AddAccountOperations(*account, false);
            Listen(*account);
        }
    }
    virtual void AddAccountOperations(ZEBGroupAccount& account, bool quiet)
    {
        SetCurrentCurrency(account);
        this->AddAllOperations(account, quiet);
    }
    virtual void RemoveAccountOperations(ZEBGroupAccount& account, bool quiet)
    {
        SetCurrentCurrency(account);
        this->RemoveAllOperations(account, quiet);
    }

    bool IsCounting(ZEBGroupAccount& account)
    {
        CPBroadcaster* broadcaster = account.GetAccountBroadcaster();
        return broadcaster && this->IsListeningTo(broadcaster);
    }

protected:
    // One open account in the rebuild: counted and listened to when it is included.
    virtual void RebuildAccount(ZEBGroupAccount& account, bool included)
    {
        if (included) {
            AddAccountOperations(account, true);
            Listen(account);
        } else {
            StopListening(account);
        }
    }
    void Listen(ZEBGroupAccount& account)
    {
        if (CPBroadcaster* broadcaster = account.GetAccountBroadcaster(); broadcaster && !this->IsListeningTo(broadcaster))
            broadcaster->AttachListener(this);
    }
    void StopListening(ZEBGroupAccount& account)
    {
        if (CPBroadcaster* broadcaster = account.GetAccountBroadcaster(); broadcaster && this->IsListeningTo(broadcaster))
            this->DetachFromBroadcaster(broadcaster);
    }
    // The copies AddOperation and the others hand to the base, amounts converted.
    bool ConvertsAmounts() const { return Converts(); }
    Operation ConvertedCopy(const Operation& op) const { return Converted(op); }
    SousOperation ConvertedCopy(const SousOperation& sop) const { return Converted(sop); }
    // One amount as the copies hold it.
    double ConvertedAmount(double amount) const { return Convert(amount); }
    // The conversion of the current account's amounts (when ConvertsAmounts).
    const ZEBUserCurrencies::ReferenceConversion& AmountConversion() const { return mConversion; }
    CPBroadcaster* Devises() const
    {
        return mGroup && mGroup->GetDevises() ? static_cast<CPBroadcaster*>(mGroup->GetDevises()) : nullptr;
    }

private:
    bool HandleAccountMessage(ZEBGroupAccount& account, SInt32 code, void* param)
    {
        if (code == 1) {
            this->ResetAndNotify();
            return true;
        }
        if (!param || code < 6 || code > 11)
            return false;
        switch (code) {
        case 6: AddOperation(account, static_cast<ZEBCompteOperationMessage*>(param)->operation, false); break;
        case 7: {
            auto* m = static_cast<ZEBCompteOperationChangeMessage*>(param);
            ModifyOperation(account, m->before, m->after);
            break;
        }
        case 8: RemoveOperation(account, static_cast<ZEBCompteOperationMessage*>(param)->operation, false); break;
        case 9: {
            auto* m = static_cast<ZEBCompteSousOperationMessage*>(param);
            AddSubOperation(account, m->operation, m->sousOperation, false);
            break;
        }
        case 10: {
            auto* m = static_cast<ZEBCompteSousOperationChangeMessage*>(param);
            ModifySubOperation(account, m->operation, m->before, m->after);
            break;
        }
        case 11: {
            auto* m = static_cast<ZEBCompteSousOperationMessage*>(param);
            RemoveSubOperation(account, m->operation, m->sousOperation, false);
            break;
        }
        default: break;
        }
        return true;
    }

    ZEBGroupAccount* ListenedAccount(CPBroadcaster* broadcaster)
    {
        if (!mGroup || !broadcaster)
            return nullptr;
        const SInt16 count = mGroup->CountAccounts();
        for (SInt16 i = 1; i <= count; ++i) {
            ZEBGroupAccount* account = nullptr;
            if (mGroup->FindOpenAccount(i, account, false) && account && account->GetAccountBroadcaster() == broadcaster)
                return account;
        }
        return nullptr;
    }
    void SetCurrentCurrency(ZEBGroupAccount& account)
    {
        mCurrency = account.GetCurrency();
        if (mCurrency == 0 && mGroup)
            mCurrency = mGroup->GetReferenceCurrency();
        mCurrencyId = mGroup ? mGroup->FindCurrency(mCurrency) : 0;
        // The account's rate, taken once: every amount converts as
        // ConvertToReferenceCurrency converts it.
        if (Converts()) {
            mConversion = mGroup->GetCurrencies().GetReferenceConversion(mCurrency);
            mMemo.Follow(mConversion);
        }
    }
    bool Converts() const { return mCurrency != 0 && mCurrencyId != 1 && mGroup; }
    double Convert(double amount) const { return Converts() ? mMemo.Convert(mConversion, amount) : amount; }

    // The conversions of the amounts met lately, by their bits, for one factor and number
    // of decimals: amount by amount what the conversion gives (an entry never written
    // holds +0, whose conversion is +0).
    class ConversionMemo {
    public:
        void Follow(const ZEBUserCurrencies::ReferenceConversion& conversion)
        {
            if (std::memcmp(&conversion.factor, &mFactor, sizeof mFactor) == 0 && conversion.decimals == mDecimals)
                return;
            mFactor = conversion.factor;
            mDecimals = conversion.decimals;
            mEntries.clear();
        }
        double Convert(const ZEBUserCurrencies::ReferenceConversion& conversion, double amount)
        {
            UInt64 bits = 0;
            std::memcpy(&bits, &amount, sizeof bits);
            if (mEntries.empty()) [[unlikely]]
                mEntries.assign(kSize, Entry{});
            Entry& entry = mEntries[size_t((bits * 0x9E3779B97F4A7C15ull) >> (64 - kBits))];
            if (entry.bits != bits) {
                entry.value = conversion(amount);
                entry.bits = bits;
            }
            return entry.value;
        }

    private:
        static constexpr int kBits = 12;
        static constexpr size_t kSize = size_t(1) << kBits;
        struct Entry {
            UInt64 bits = 0;
            double value = 0;
        };
        std::vector<Entry> mEntries;
        double mFactor = 0;
        SInt16 mDecimals = -1;
    };
    Operation Converted(const Operation& op) const
    {
        Operation copy = op;
        if (mCurrency != 0 && mCurrencyId != 1) {
            copy.montant = Convert(op.montant);
            copy.montantTva = Convert(op.montantTva);
            copy.montantSousOp = Convert(op.montantSousOp);
            copy.montantTvaSousOp = Convert(op.montantTvaSousOp);
        }
        return copy;
    }
    SousOperation Converted(const SousOperation& sop) const
    {
        SousOperation copy = sop;
        if (mCurrency != 0 && mCurrencyId != 1) {
            copy.montant = Convert(sop.montant);
            copy.montantTva = Convert(sop.montantTva);
        }
        return copy;
    }

    ZEBUserPreferences* mGroup;
    DeviseCode mCurrency = 0;
    ResID mCurrencyId = 0;
    ZEBUserCurrencies::ReferenceConversion mConversion;
    mutable ConversionMemo mMemo;
};

template <class Base>
class ZEBUserModuleOperationTotalizer_T : public ZEBUserOperationTotalizer_T<Base> {
public:
    ZEBUserModuleOperationTotalizer_T(ZEBUserPreferences* group, UInt8 module)
        : ZEBUserOperationTotalizer_T<Base>(group), mModule(module)
    {
    }
    UInt8 GetModuleNumber() const { return mModule; }
    bool AcceptsAccount(ZEBGroupAccount& account) override
    {
        ZEBUserPreferences* group = this->GetGroup();
        return group && group->GetModuleFlagOf(&account, mModule);
    }
    bool IsModuleNumber(UInt8 module) override { return module == mModule; }

private:
    UInt8 mModule;
};
