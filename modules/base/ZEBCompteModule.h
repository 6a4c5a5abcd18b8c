// ZEBCompteModule: the base of every module of one account (operations list, notes,
// statements, reports...). It registers with the account (which deletes it with
// itself), keeps a running count of the account's operations with their totals by
// side and status, relays the account's operation changes ('CPTE' 6 to 11) to its
// views as 'CMOD' 5 to 10, answers the status display commands 1900 to 1903 and hands
// the commands it does not handle to the account, then to the group.
#pragma once

#include "account/ZEBCompteModuleLink.h"
#include "core/CPLifeControler.h"
#include "modules/base/ZEBModule.h"
#include "records/Montant.h"
#include "records/ZEBCompteOperationMessage.h"

class ZEBCompte;
class CPWindowOwner;

constexpr OSType kZEBCompteModuleMessage = 'CMOD';
enum : SInt32 {
    kCModTotalsReset = 1,              // no parameter
    kCModRebuilt = 2,                  // no parameter
    kCModOperationCountSet = 3,        // pointer to the SInt64 count
    kCModTotalsSet = 4,                // pointer to the ExtMontantSet
    kCModOperationAdded = 5,           // ZEBCompteOperationMessage
    kCModOperationModified = 6,        // ZEBCompteOperationChangeMessage
    kCModOperationRemoved = 7,         // ZEBCompteOperationMessage
    kCModSousOperationAdded = 8,       // ZEBCompteSousOperationMessage
    kCModSousOperationModified = 9,    // ZEBCompteSousOperationChangeMessage
    kCModSousOperationRemoved = 10,    // ZEBCompteSousOperationMessage
};

// The titles of the account printouts that name their report beside the account: the
// operations list's with its group, without it, the portfolio's.
constexpr SInt16 kZEBAccountPrintTitles = 5010;
constexpr SInt16 kZEBListPrintTitle = 1, kZEBListPrintTitleAlone = 2, kZEBPortfolioPrintTitle = 3;

class ZEBCompteModule : public ZEBModule, public CPLifeDependant, public ZEBCompteModuleLink {
public:
    // Registers with the account's open modules (and as its dependant).
    ZEBCompteModule(ZEBCompte& account, SInt16 moduleID);
    ~ZEBCompteModule() override;

    // The account's currency: the module's amounts are held in it.
    DeviseCode GetReferenceCurrency() override;

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // 'Oper': the operation count.
    bool CountElements(OSType classCode, SInt32& count) override;
    // 'CPTE' of the own account: 1 refreshes the currency, 6 to 11 keep the totals and are
    // relayed as 'CMOD'; then the module base's messages.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // Shows the module in the window (or a window of its own) and starts listening to
    // the container, the group, its currencies and the account.
    virtual void Open(CPWindow* window);
    ZEBCompte& GetCompte() const { return mAccount; }
    // Counts every operation of the account and its sub-operations into the totals, then
    // 'CMOD' 2. The totals are not reset first (ResetTotals).
    virtual void Rebuild();
    virtual void ResetTotals();
    virtual void SetOperationCount(SInt64 count);
    SInt64 GetOperationCount() const { return mOperationCount; }
    virtual void SetTotals(const ExtMontantSet* totals);
    void GetTotals(ExtMontantSet& out) const { out = mTotals; }

    // The account's changes: the operations enter the totals at their status, on the
    // income side when above 0; sub-operations only broadcast.
    virtual void OperationAdded(UInt32 id, const Operation& op);
    virtual void OperationModified(UInt32 id, const Operation& before, const Operation& after);
    virtual void OperationRemoved(UInt32 id, const Operation& op);
    virtual void SousOperationAdded(UInt32 operationId, const Operation& op, UInt32 sousId, const SousOperation& sop);
    virtual void SousOperationModified(UInt32 operationId, const Operation& op, UInt32 sousId,
                                       const SousOperation& before, const SousOperation& after);
    virtual void SousOperationRemoved(UInt32 operationId, const Operation& op, UInt32 sousId,
                                      const SousOperation& sop);

    // Its printouts are titled with the account's name.
    void GetPrintTitle(PString& title) override;
    // The print preview of a printable of the module in a window of its own, titled with
    // the printable's title; a dependant of the account.
    CPWindowOwner* CreatePrintPreview(CPPrintable& printable, const CPPrintFormat& format) override;

    // The module's 1-based place among the account's open modules.
    bool FindInAccount(UInt32& outIndex) const;

protected:
    // Entry of string list 360 with "^1" the account's name: "Courant (Relevés)".
    PString AccountTitle(SInt16 entry);
    // The operations list's title naming its group and report: "Famille - Courant (Liste
    // des opérations)" ("Courant (Liste des opérations)" without an open group).
    PString ListPrintTitle();

    ZEBCompte& mAccount;

private:
    void AddToTotals(const Operation& op, double sign);

    SInt64 mOperationCount = 0;
    ExtMontantSet mTotals;
};
