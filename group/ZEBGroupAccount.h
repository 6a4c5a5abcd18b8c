// ZEBGroupAccount: what the group document needs of an open account document. The
// account document implements it (its operations of the same names and signatures
// answer these); the group listens to the account's 'CPTE' messages through the
// account's broadcaster.
#pragma once

#include <functional>
#include <vector>

#include "core/collections/CPArray_T.h"
#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"
#include "records/Montant.h"
#include "records/RecordTypes.h"
#include "records/TitreTotalValues.h"
#include "records/ZEBCompteBanqueInfos.h"
#include "records/ZEBTotaux.h"
#include "records/prefs/ZEBCompteInternetPrefs.h"
#include "records/ZEBUserAddress.h"
#include "records/ZEBEcheancierKeys.h"
#include "records/ZEBUserEcheancierItem.h"

class CPBroadcaster;
class CPStream;
class CPXMLWriterNode;
class CPResourceSet;

class ZEBGroupAccount {
public:
    virtual ~ZEBGroupAccount();

    // True once the account has finished opening; true once it has begun closing.
    virtual bool IsOpened() const = 0;
    virtual bool IsClosing() const = 0;
    // Whether the file is the account's file; where its file is.
    virtual bool IsFile(const CPFileSpec& spec) const = 0;
    virtual void GetFileSpec(CPFileSpec& out) const = 0;
    // The broadcaster of the account's 'CPTE' messages: the account itself when it is
    // a broadcaster, else none.
    virtual CPBroadcaster* GetAccountBroadcaster();

    // --- What the group keeps of an account (the defaults: an account with nothing) ---
    // The file name without its extension.
    virtual void GetName(StringPtr out) const;
    // Writes a copy of the account as the file; here the account's file and side
    // files are copied. False when nothing could be written.
    virtual bool SaveCopyAs(const CPFileSpec& file);
    // The account's own exchange content: its XML element under the parent; its XMD
    // content at the level, and read back from a stream (false when it cannot be
    // read). Nothing written and nothing read here.
    virtual void WriteXML(CPXMLWriterNode&) {}
    virtual void WriteXMD(CPStream&, SInt16&, UInt8, bool) {}
    virtual bool ReadXMD(CPStream&, UInt8) { return false; }
    // The operations list imports a statement file (QIF or tab-separated text); the
    // first file of an account has its flag set. False without an operations list or
    // when the file was refused or the import failed with an error (the user told why).
    virtual bool ImportStatementFile(const CPFileSpec&, bool) { return false; }
    // Whether the last ImportStatementFile failed on a refused write (the disk), rather
    // than refusing its file.
    virtual bool LastImportWriteFailed() const { return false; }
    // Built aside, to be taken in by the group at its place: what its imports write in
    // the group's other accounts (transfers' counterparts) is held until then. The held
    // changes taken, each to be settled once with whether the group took the account in
    // (kept), or not (put back).
    virtual void HoldChangesUntilTakenIn(const CPFileSpec&) {}
    virtual std::vector<std::function<void(bool takenIn)>> TakeHeldChanges() { return {}; }
    // The container shows the account ('CONT' 8).
    virtual void NotifyContainer() {}
    // Carried-over amounts, totals of the live operations by status, securities gains.
    virtual MontantSet GetReport() { return {}; }
    virtual MontantSet GetTotal() { return {}; }
    virtual MontantSet GetPlusValue() { return {}; }
    // One of its securities over a period, in the account's currency: its totals by
    // status and the average purchase price method over the statuses given. False, all
    // zero, without that security.
    virtual bool GetTitreTotals(const PeriodRec&, ResID, TitreTotalValues& out)
    {
        out = TitreTotalValues();
        return false;
    }
    virtual bool GetTitreResults(const PeriodRec&, ResID, TitreResults& out, bool, bool, bool)
    {
        out = TitreResults();
        return false;
    }
    // The deferred-card amount still to be debited (0 without one).
    virtual double GetCardOutstanding() { return 0; }
    virtual CPDate GetHistoryDate() { return 0; }
    virtual CPDate GetLockDate() { return 0; }
    // Its first amount is the last balance read from the bank.
    virtual void GetInternetPrefs(ZEBCompteInternetPrefs& out) { out = ZEBCompteInternetPrefs(); }
    // 0 when the account has no currency of its own.
    virtual DeviseCode GetCurrency() { return 0; }
    // The password in clear, empty when none. Never kept, logged or shown.
    virtual void GetPassword(StringPtr out) { out[0] = 0; }
    virtual UInt8 GetAccountType() { return 1; }
    virtual void SetAccountType(UInt8) {}
    virtual void GetUserAddress(ZEBUserAddress& out) { out = ZEBUserAddress(); }
    virtual void GetBankRecord(ZEBCompteBanqueInfos& out) { out = ZEBCompteBanqueInfos(); }
    virtual double GetCardOutstanding() const { return 0; }
    // Appends the account's schedule items (compteID left 0).
    virtual void GetScheduleItems(CPArray_T<ZEBUserEcheancierItem>&) {}
    // The same items appended to a vector.
    virtual void AppendScheduleItems(std::vector<ZEBUserEcheancierItem>&) {}
    // The same items in the schedule's order, their keys (account left out) appended to
    // keys; with shared, the operations' items may be given there as the account keeps
    // them instead (null when not). False, the items appended as AppendScheduleItems
    // gives them and no key, when the account keeps no order.
    virtual bool AppendOrderedScheduleItems(std::vector<ZEBUserEcheancierItem>& items, std::vector<ZEBEcheancierKey>&,
                                            std::shared_ptr<const ZEBEcheancierRun>* shared)
    {
        if (shared)
            shared->reset();
        AppendScheduleItems(items);
        return false;
    }
    // A number renewed at every change that may change those items, never given to
    // another account; 0 when it keeps none.
    virtual UInt64 GetScheduleStamp() { return 0; }
    // Whether those items are still what its opening found (nothing that reaches them
    // changed since, none depends on the day); false when not known.
    virtual bool ScheduleKeptSinceOpened() { return false; }
    // When its file last changed (0 when not known).
    virtual CPDate GetLastFileChange() { return 0; }
    // Every live operation with its live sub-operations, in the account's order.
    virtual void ForEachOperation(const ZEBTotauxOperationVisitor&) {}
    // The same records read straight off the account's store, in records reused from
    // one operation to the next, with the fields asked (the others as a new record
    // has them); here ForEachOperation's. The visitor changes nothing in the account.
    virtual void ForEachStoredOperation(ZEBStoredFields, const ZEBTotauxOperationVisitor& visit)
    {
        ForEachOperation(visit);
    }
    // ForEachStoredOperation's records by their figures, kept by the account while it
    // does not change (valid until its next change); null when it keeps none.
    virtual const ZEBRecordFiguresList* GetRecordFigures() { return nullptr; }
    // The stamp of that list as it stands: the same while it stays as it is, never
    // given to another list; 0 when there is none.
    virtual UInt64 GetRecordFiguresStamp() { return 0; }
    // The live operations alone, without gathering their sub-operations.
    virtual void ForEachOperationAlone(const std::function<void(const Operation&)>& visit)
    {
        ForEachOperation([&](const Operation& op, const std::vector<SousOperation>&) { visit(op); });
    }
    // The figures of the live operations (each followed by those of its live
    // sub-operations when withSubOperations), replacing out's; the same records as
    // ForEachOperation gives.
    virtual void GetOperationFigures(ZEBOperationFiguresList& out, bool withSubOperations);
    // The name of one of the account's categories (from its category set); false when
    // it has none of that id.
    virtual bool GetCategoryName(ResID id, StringPtr out);

    // --- The account's own lists, matched with the group's by name (none by default) ---
    // Its 'CATE', 'AFFE', 'MODE' and 'TITR' sets.
    virtual CPResourceSet* GetCategorySet() { return nullptr; }
    virtual CPResourceSet* GetAllocationSet() { return nullptr; }
    virtual CPResourceSet* GetModeSet() { return nullptr; }
    virtual CPResourceSet* GetSecuritySet() { return nullptr; }
    // Whether a live operation or sub-operation (operations only for modes) carries the
    // record; the account's file name goes into outFile first.
    virtual bool IsCategoryUsed(ResID, StringPtr outFile) { return NoUse(outFile); }
    virtual bool IsAffectationUsed(ResID, StringPtr outFile) { return NoUse(outFile); }
    virtual bool IsModeUsed(ResID, StringPtr outFile) { return NoUse(outFile); }
    // The record takes the name; when another record of the account has it, every use
    // of the record goes to that one and the record is removed.
    virtual void RenameCategory(ResID, ConstStr255Param) {}
    virtual void RenameAffectation(ResID, ConstStr255Param) {}
    virtual void RenameMode(ResID, ConstStr255Param) {}

private:
    bool NoUse(StringPtr outFile)
    {
        if (outFile)
            outFile[0] = 0;
        return false;
    }
};
