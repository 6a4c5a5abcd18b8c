// ZEBUserSynchronizer: listens to one group document, its five record sets ('DEVI',
// 'COLO', 'CATE', 'AFFE', 'MODE') and, for each of its open accounts the filter
// accepts, the account document and five of its sets ('CATE', 'AFFE', 'MODE', 'CHQS',
// 'AUTO'; not the predefined operations). Each change message it hears becomes one
// call of a virtual change operation with typed arguments; here those only hand a
// trace line to Trace, which drops it. The phone synchronizer overrides them.
//
// The log (log.txt of the group's synchronisation folder): one line per entry, "date
// TAB time TAB message" ended by CR alone, both fields in local time, the message
// with its placeholders filled and cut at 255 characters (Mac Roman bytes). The base
// has no log file, so it writes nothing.
//
// ZEBStackSynchronizeState switches the listening on or off for a scope and puts back
// what it found, on every exit path.
#pragma once

#include "core/files/CPFileSpec.h"
#include "core/CPListener.h"
#include "core/text/PString.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

class CPBroadcaster;
class CPResourceSet;
class ZEBCompte;
class ZEBUserPreferences;

// The message with its first "^1", "^2" and "^3" replaced by the given texts (each
// only when given, in that order; a '^' in the last place is no placeholder), cut so
// that it ends at 255 characters.
PString ZEBSyncFillMessage(ConstStr255Param message, ConstStr255Param text1 = nullptr,
                           ConstStr255Param text2 = nullptr, ConstStr255Param text3 = nullptr);

class ZEBUserSynchronizer : public CPListener {
public:
    // Attaches to the group, its five sets and every open account the filter accepts.
    explicit ZEBUserSynchronizer(ZEBUserPreferences* group);
    ~ZEBUserSynchronizer() override;
    ZEBUserSynchronizer(const ZEBUserSynchronizer&) = delete;
    ZEBUserSynchronizer& operator=(const ZEBUserSynchronizer&) = delete;

    ZEBUserPreferences* GetGroup() const { return mGroup; }
    bool IsListening() const { return mListening; }

    // 'USER' 7 from the group; 'RSRC' 4 to 7 from any set; 'CPTE' 1, 2, 18 and 6 to 11
    // from an account. Nothing while not listening.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    virtual void Synchronize(bool /*inbound*/, bool /*outbound*/) {}
    virtual bool IsDispatchSuspended() { return false; }

    // --- The group's sets. Modified's two records are passed empty by the dispatch. ----
    virtual void UserColorAdded(CPResourceSet* set, ResID id);
    virtual void UserColorModified(CPResourceSet* set, ResID id, const void* before, const void* after);
    virtual void UserColorRenamed(CPResourceSet* set, ResID id);
    virtual void UserColorDeleted(CPResourceSet* set, ResID id);
    virtual void UserDeviseAdded(CPResourceSet* set, ResID id);
    virtual void UserDeviseModified(CPResourceSet* set, ResID id, const void* before, const void* after);
    virtual void UserDeviseRenamed(CPResourceSet* set, ResID id);
    virtual void UserDeviseDeleted(CPResourceSet* set, ResID id);
    virtual void UserCategorieAdded(CPResourceSet* set, ResID id);
    virtual void UserCategorieModified(CPResourceSet* set, ResID id, const void* before, const void* after);
    virtual void UserCategorieRenamed(CPResourceSet* set, ResID id);
    virtual void UserCategorieDeleted(CPResourceSet* set, ResID id);
    virtual void UserAffectationAdded(CPResourceSet* set, ResID id);
    virtual void UserAffectationModified(CPResourceSet* set, ResID id, const void* before, const void* after);
    virtual void UserAffectationRenamed(CPResourceSet* set, ResID id);
    virtual void UserAffectationDeleted(CPResourceSet* set, ResID id);
    virtual void UserModeAdded(CPResourceSet* set, ResID id);
    virtual void UserModeModified(CPResourceSet* set, ResID id, const void* before, const void* after);
    virtual void UserModeRenamed(CPResourceSet* set, ResID id);
    virtual void UserModeDeleted(CPResourceSet* set, ResID id);

    // --- Accounts ---------------------------------------------------------------------
    // Here every account of the group is synchronised.
    virtual bool IsCompteSynchronized(ZEBCompte* account);
    // The id of the account's entry in the group; false when it has none.
    virtual bool GetCompteID(ZEBCompte* account, ResID& outId);
    // Attaches to the account and its five sets when the filter accepts it; detaches
    // from them without asking.
    virtual void EnableListening(ZEBCompte* account);
    virtual void DisableListening(ZEBCompte* account);

    virtual void CompteDeviseChanged(ZEBCompte* account);
    virtual void CompteTypeChanged(ZEBCompte* account);
    virtual void CompteBanqueInfosChanged(ZEBCompte* account);
    virtual void CompteOperationAdded(ZEBCompte* account, UInt32 id, const Operation& operation);
    virtual void CompteOperationModified(ZEBCompte* account, UInt32 id, const Operation& before,
                                         const Operation& after);
    virtual void CompteOperationDeleted(ZEBCompte* account, UInt32 id, const Operation& operation);
    virtual void CompteSousOperationAdded(ZEBCompte* account, UInt32 operationId, const Operation& operation,
                                          UInt32 id, const SousOperation& sousOperation);
    virtual void CompteSousOperationModified(ZEBCompte* account, UInt32 operationId, const Operation& operation,
                                             UInt32 id, const SousOperation& before, const SousOperation& after);
    virtual void CompteSousOperationDeleted(ZEBCompte* account, UInt32 operationId, const Operation& operation,
                                            UInt32 id, const SousOperation& sousOperation);

    // --- The account's sets. Modified's two records are passed empty by the dispatch. ---
    virtual void CompteCategorieAdded(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteCategorieModified(ZEBCompte* account, CPResourceSet* set, ResID id, const void* before,
                                         const void* after);
    virtual void CompteCategorieRenamed(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteCategorieDeleted(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteAffectationAdded(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteAffectationModified(ZEBCompte* account, CPResourceSet* set, ResID id, const void* before,
                                           const void* after);
    virtual void CompteAffectationRenamed(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteAffectationDeleted(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteModeAdded(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteModeModified(ZEBCompte* account, CPResourceSet* set, ResID id, const void* before,
                                    const void* after);
    virtual void CompteModeRenamed(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteModeDeleted(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteChequierAdded(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteChequierModified(ZEBCompte* account, CPResourceSet* set, ResID id, const void* before,
                                        const void* after);
    virtual void CompteChequierRenamed(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteChequierDeleted(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteOperationPredefinieAdded(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteOperationPredefinieModified(ZEBCompte* account, CPResourceSet* set, ResID id,
                                                   const void* before, const void* after);
    virtual void CompteOperationPredefinieRenamed(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteOperationPredefinieDeleted(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteOperationAutomatiqueAdded(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteOperationAutomatiqueModified(ZEBCompte* account, CPResourceSet* set, ResID id,
                                                    const void* before, const void* after);
    virtual void CompteOperationAutomatiqueRenamed(ZEBCompte* account, CPResourceSet* set, ResID id);
    virtual void CompteOperationAutomatiqueDeleted(ZEBCompte* account, CPResourceSet* set, ResID id);

    // --- Dispatch by the set's class (group sets first, then the account's); a set of
    // another class is ignored. ---------------------------------------------------------
    virtual void ResourceAdded(CPBroadcaster* broadcaster, CPResourceSet* set, ResID id);
    virtual void ResourceModified(CPBroadcaster* broadcaster, CPResourceSet* set, ResID id);
    virtual void ResourceRenamed(CPBroadcaster* broadcaster, CPResourceSet* set, ResID id);
    virtual void ResourceDeleted(CPBroadcaster* broadcaster, CPResourceSet* set, ResID id);

    // --- Transfer links between two accounts of the group (only open accounts; nothing
    // is asked and nothing opened) ----------------------------------------------------------
    // The account's destination record that leads to the group's account entry, added
    // (named after that account's file) when there is none.
    virtual bool GetTransferDestination(ZEBCompte* account, ResID groupAccountId, ResID& outDestId);
    // The operation (the caller's copy of the stored one) gets the destination; when the
    // other account is open and holds the counterpart (its data id), both get one new
    // key and are written.
    virtual void LinkTransfer(ZEBCompte* account, UInt32 operationId, Operation& operation, ResID otherAccountId,
                              UInt32 counterpartKey);
    // Nothing when the link already leads to that counterpart; else LinkTransfer.
    virtual void RelinkTransfer(ZEBCompte* account, UInt32 operationId, Operation& operation, ResID otherAccountId,
                                UInt32 counterpartKey);
    // The counterpart loses its key when it can be found; the operation loses its
    // destination and key and is written in every case.
    virtual void UnlinkTransfer(ZEBCompte* account, UInt32 operationId, Operation& operation);

    // --- Log ----------------------------------------------------------------------------
    // Here there is no log file.
    virtual bool GetLogFile(CPFileSpec& /*out*/) { return false; }
    // Appends one entry (see above); a failure to write raises CPException.
    virtual void Log(ConstStr255Param message, ConstStr255Param text1 = nullptr, ConstStr255Param text2 = nullptr,
                     ConstStr255Param text3 = nullptr);
    virtual void LogError(ConstStr255Param message, ConstStr255Param text1 = nullptr,
                          ConstStr255Param text2 = nullptr, ConstStr255Param text3 = nullptr);
    // The method traces: dropped. Once one is, the lines are no longer made (an heir that
    // keeps them overrides this; the constructors, which call this one whatever the heir,
    // end with KeepTracesAgain).
    virtual void Trace(ConstStr255Param /*message*/, ConstStr255Param /*text1*/ = nullptr,
                       ConstStr255Param /*text2*/ = nullptr, ConstStr255Param /*text3*/ = nullptr)
    {
        mTracesDropped = true;
    }
    bool TracesDropped() const { return mTracesDropped; }
    void KeepTracesAgain() { mTracesDropped = false; }

    // The account's name as the trace lines give it: "Compte " and its file name without
    // extension.
    static PString TraceAccount(ZEBCompte* account);

private:
    friend class ZEBStackSynchronizeState;
    enum class Verb { Added, Modified, Renamed, Deleted };
    void Dispatch(Verb verb, CPBroadcaster* broadcaster, CPResourceSet* set, ResID id);
    void TraceSet(ConstStr255Param where, const char* action, CPResourceSet* set, ResID id);
    void TraceSet(ZEBCompte* account, const char* action, CPResourceSet* set, ResID id);

    ZEBUserPreferences* mGroup;
    bool mListening = true;
    bool mTracesDropped = false;
};

class ZEBStackSynchronizeState {
public:
    ZEBStackSynchronizeState(ZEBUserSynchronizer* synchronizer, bool listening);
    virtual ~ZEBStackSynchronizeState();
    ZEBStackSynchronizeState(const ZEBStackSynchronizeState&) = delete;
    ZEBStackSynchronizeState& operator=(const ZEBStackSynchronizeState&) = delete;

private:
    ZEBUserSynchronizer* mSynchronizer;
    bool mSaved;
};
