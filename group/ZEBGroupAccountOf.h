// ZEBGroupAccountOf<Account>: an account document class that is also what the group
// asks of its accounts (ZEBGroupAccount): every operation of the group's interface is
// answered by the account's operation of the same name. The application makes its
// accounts of this class (ZEBGroupAccountOf<ZEB3Compte>), so that the group reaches an
// open account through its container's open documents.
#pragma once

#include <utility>
#include <vector>

#include "group/ZEBGroupAccount.h"

template <class Account>
class ZEBGroupAccountOf : public Account, public ZEBGroupAccount {
public:
    template <class... Args>
    explicit ZEBGroupAccountOf(Args&&... args) : Account(std::forward<Args>(args)...)
    {
    }
    // Closed while the whole object still stands, so that whoever hears it close sees
    // the group's face of it.
    ~ZEBGroupAccountOf() override
    {
        try {
            this->Close();
        } catch (...) {
        }
    }

    bool IsOpened() const override { return Account::IsOpened(); }
    bool IsClosing() const override { return Account::IsClosing(); }
    bool IsFile(const CPFileSpec& spec) const override { return Account::IsFile(spec); }
    void GetFileSpec(CPFileSpec& out) const override { Account::GetFileSpec(out); }
    CPBroadcaster* GetAccountBroadcaster() override { return static_cast<Account*>(this); }
    void GetName(StringPtr out) const override { Account::GetName(out); }
    bool SaveCopyAs(const CPFileSpec& file) override
    {
        // The account writes a whole copy of itself, closed state included.
        if constexpr (requires(Account& a) { a.CopyInto(file, nullptr, DeviseCode(0), CPDate(0)); }) {
            try {
                Account::CopyInto(file, nullptr, DeviseCode(0), CPDate(0));
                return true;
            } catch (...) {
                return false;
            }
        } else {
            return ZEBGroupAccount::SaveCopyAs(file);
        }
    }
    void WriteXML(CPXMLWriterNode& parent) override
    {
        if constexpr (requires(Account& a) { a.WriteXML(parent); })
            Account::WriteXML(parent);
    }
    void WriteXMD(CPStream& stream, SInt16& level, UInt8 charSet, bool older) override
    {
        if constexpr (requires(Account& a) { a.WriteXMD(stream, level, charSet, older); })
            Account::WriteXMD(stream, level, charSet, older);
    }
    bool ReadXMD(CPStream& stream, UInt8 charSet) override
    {
        if constexpr (requires(Account& a) { a.ReadXMD(stream, charSet); })
            return Account::ReadXMD(stream, charSet);
        else
            return false;
    }
    bool ImportStatementFile(const CPFileSpec& file, bool firstFile) override
    {
        if constexpr (requires(Account& a) { a.ImportStatementFile(file, firstFile); })
            return Account::ImportStatementFile(file, firstFile);
        else
            return false;
    }
    bool LastImportWriteFailed() const override
    {
        if constexpr (requires(const Account& a) { a.LastImportWriteFailed(); })
            return Account::LastImportWriteFailed();
        else
            return false;
    }
    void HoldChangesUntilTakenIn(const CPFileSpec& place) override
    {
        if constexpr (requires(Account& a) { a.HoldChangesUntilTakenIn(place); })
            Account::HoldChangesUntilTakenIn(place);
    }
    std::vector<std::function<void(bool)>> TakeHeldChanges() override
    {
        if constexpr (requires(Account& a) { a.TakeHeldChanges(); })
            return Account::TakeHeldChanges();
        else
            return {};
    }
    void NotifyContainer() override { Account::NotifyContainer(); }
    MontantSet GetReport() override { return Account::GetReport(); }
    MontantSet GetTotal() override { return Account::GetTotal(); }
    MontantSet GetPlusValue() override { return Account::GetPlusValue(); }
    bool GetTitreTotals(const PeriodRec& period, ResID id, TitreTotalValues& out) override
    {
        if constexpr (requires(Account& a) { a.GetTitreTotals(period, id, out); })
            return Account::GetTitreTotals(period, id, out);
        else
            return ZEBGroupAccount::GetTitreTotals(period, id, out);
    }
    bool GetTitreResults(const PeriodRec& period, ResID id, TitreResults& out, bool planned, bool committed,
                         bool reconciled) override
    {
        if constexpr (requires(Account& a) { a.GetTitreResults(period, id, out, planned, committed, reconciled); })
            return Account::GetTitreResults(period, id, out, planned, committed, reconciled);
        else
            return ZEBGroupAccount::GetTitreResults(period, id, out, planned, committed, reconciled);
    }
    double GetCardOutstanding() override
    {
        if constexpr (requires(Account& a) { a.GetCardOutstanding(); })
            return Account::GetCardOutstanding();
        else
            return 0;
    }
    CPDate GetHistoryDate() override { return Account::GetHistoryDate(); }
    CPDate GetLockDate() override { return Account::GetLockDate(); }
    void GetInternetPrefs(ZEBCompteInternetPrefs& out) override { Account::GetInternetPrefs(out); }
    DeviseCode GetCurrency() override { return Account::GetCurrency(); }
    void GetPassword(StringPtr out) override { Account::GetPassword(out); }
    UInt8 GetAccountType() override { return Account::GetAccountType(); }
    void SetAccountType(UInt8 type) override
    {
        if constexpr (requires(Account& a) { a.SetAccountType(type); })
            Account::SetAccountType(type);
    }
    void GetUserAddress(ZEBUserAddress& out) override { Account::GetUserAddress(out); }
    void GetBankRecord(ZEBCompteBanqueInfos& out) override { Account::GetBankRecord(out); }
    double GetCardOutstanding() const override { return Account::GetCardOutstanding(); }
    void GetScheduleItems(CPArray_T<ZEBUserEcheancierItem>& items) override
    {
        // Accounts that do not compute schedule items yet have none.
        if constexpr (requires(Account& a) { a.GetScheduleItems(items); })
            Account::GetScheduleItems(items);
    }
    void AppendScheduleItems(std::vector<ZEBUserEcheancierItem>& items) override
    {
        if constexpr (requires(Account& a) { a.AppendScheduleItems(items); })
            Account::AppendScheduleItems(items);
    }
    bool AppendOrderedScheduleItems(std::vector<ZEBUserEcheancierItem>& items, std::vector<ZEBEcheancierKey>& keys,
                                    std::shared_ptr<const ZEBEcheancierRun>* shared) override
    {
        if constexpr (requires(Account& a) { a.AppendOrderedScheduleItems(items, keys, shared); }) {
            return Account::AppendOrderedScheduleItems(items, keys, shared);
        } else {
            if (shared)
                shared->reset();
            AppendScheduleItems(items);
            return false;
        }
    }
    UInt64 GetScheduleStamp() override
    {
        if constexpr (requires(Account& a) { a.GetScheduleStamp(); })
            return Account::GetScheduleStamp();
        else
            return 0;
    }
    bool ScheduleKeptSinceOpened() override
    {
        if constexpr (requires(Account& a) { a.ScheduleKeptSinceOpened(); })
            return Account::ScheduleKeptSinceOpened();
        else
            return false;
    }
    CPDate GetLastFileChange() override
    {
        if constexpr (requires(Account& a) { a.GetLastFileChange(); })
            return Account::GetLastFileChange();
        else
            return 0;
    }
    void ForEachOperation(const ZEBTotauxOperationVisitor& visit) override
    {
        Operation op;
        UInt32 id = 0;
        std::vector<SousOperation> sops;
        const std::vector<SousOperation> none;
        SousOperation sop;   // made once: a record made reads the clock
        for (bool more = Account::FirstOperation(op, id); more; more = Account::NextOperation(op, id)) {
            if (op.header.deleted)
                continue;
            if (op.sousOpsNbr <= 0) {
                visit(op, none);
                continue;
            }
            sops.clear();
            UInt32 sid = 0;
            for (bool sub = Account::FirstSousOperationOf(op, sop, sid); sub;
                 sub = Account::NextSousOperationOf(op, sop, sid))
                if (!sop.header.deleted)
                    sops.push_back(sop);
            visit(op, sops);
        }
    }

    void ForEachStoredOperation(ZEBStoredFields fields, const ZEBTotauxOperationVisitor& visit) override
    {
        if constexpr (requires(const Account& a) { a.ForEachStoredOperation(fields, visit); })
            Account::ForEachStoredOperation(fields, visit);
        else
            ZEBGroupAccount::ForEachStoredOperation(fields, visit);
    }

    const ZEBRecordFiguresList* GetRecordFigures() override
    {
        if constexpr (requires(const Account& a) { a.GetRecordFigures(); })
            return &Account::GetRecordFigures();
        else
            return ZEBGroupAccount::GetRecordFigures();
    }
    UInt64 GetRecordFiguresStamp() override
    {
        if constexpr (requires(const Account& a) { a.GetRecordFiguresStamp(); })
            return Account::GetRecordFiguresStamp();
        else
            return ZEBGroupAccount::GetRecordFiguresStamp();
    }

    void GetOperationFigures(ZEBOperationFiguresList& out, bool withSubOperations) override
    {
        // Read off the account's records where it can.
        if constexpr (requires(Account& a) { a.GetOperationFigures(out, withSubOperations); })
            Account::GetOperationFigures(out, withSubOperations);
        else
            ZEBGroupAccount::GetOperationFigures(out, withSubOperations);
    }

    void ForEachOperationAlone(const std::function<void(const Operation&)>& visit) override
    {
        Operation op;
        UInt32 id = 0;
        for (bool more = Account::FirstOperation(op, id); more; more = Account::NextOperation(op, id))
            if (!op.header.deleted)
                visit(op);
    }

    CPResourceSet* GetCategorySet() override { return Account::GetCategories(); }
    CPResourceSet* GetAllocationSet() override { return Account::GetAffectations(); }
    CPResourceSet* GetModeSet() override { return Account::GetModes(); }
    CPResourceSet* GetSecuritySet() override { return Account::GetTitres(); }
    bool IsCategoryUsed(ResID id, StringPtr outFile) override { return Account::IsCategoryUsed(id, outFile); }
    bool IsAffectationUsed(ResID id, StringPtr outFile) override { return Account::IsAffectationUsed(id, outFile); }
    bool IsModeUsed(ResID id, StringPtr outFile) override { return Account::IsModeUsed(id, outFile); }
    void RenameCategory(ResID id, ConstStr255Param name) override { Account::RenameCategorie(id, name); }
    void RenameAffectation(ResID id, ConstStr255Param name) override { Account::RenameAffectation(id, name); }
    void RenameMode(ResID id, ConstStr255Param name) override { Account::RenameMode(id, name); }
};
