// ZEBCompteList: the operations list of one account (module id 1000, kind 'eLis'),
// the model behind the list page of an account. It keeps the rows of the list in
// display order (an operation, the sub-operations of an operation whose rows are
// shown, the remainder line of a split operation), sorted on the two keys of the
// account's list settings, and follows the account's changes. The commands that
// change the account are actions posted to the list's undo handler.
//
// The list registers as the account's list module when built and unregisters when
// destroyed; the account deletes the list when it closes. The list settings are read
// from the account when the list is built and written back when it goes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "account/ZEBCompteModule.h"
#include "core/CPActionHandler.h"
#include "core/CPBroadcastArray_T.h"
#include "core/CPListener.h"
#include "records/ListDataItem.h"
#include "records/Operation.h"
#include "records/SousOperation.h"
#include "records/ZEBCompteListPrefs.h"
#include "account/ZEBCompte.h"

class ZEBCompteOrdering;
class CPAction;
class CPStream;
class ZEBCompteListView;

class ZEBCompteList : public ZEBCompteModule, public CPListener {
public:
    static constexpr SInt16 kModuleID = 1000;
    static constexpr OSType kKind = 'eLis';

    explicit ZEBCompteList(ZEBCompte& account);
    ~ZEBCompteList() override;
    ZEBCompteList(const ZEBCompteList&) = delete;
    ZEBCompteList& operator=(const ZEBCompteList&) = delete;

    ZEBCompte& GetCompte() const { return mAccount; }
    OSType GetKind() const { return kKind; }

    // --- The view and its selection (none without a view) ------------------------------
    void SetView(ZEBCompteListView* view) { mView = view; }
    ZEBCompteListView* GetView() const { return mView; }

    // --- Undo ---------------------------------------------------------------------------
    CPActionHandler& GetUndoHandler() { return mUndo; }
    // Runs the action; it is kept for undo only when its Do answers true.
    bool PostAction(CPAction* action);

    // --- Rows (1-based) -------------------------------------------------------------------
    CPBroadcastArray_T<ListDataItem>& GetRows() { return mRows; }
    UInt32 CountRows() const { return mRows.GetCount(); }
    ListDataItem GetRow(UInt32 row) const { return mRows.GetItem(row); }
    ListDataType GetRowType(UInt32 row) const { return mRows.GetItem(row).type; }
    // The row of the operation (type 1).
    bool FindRow(UInt32 operationId, UInt32& outRow) const;
    // Every operation of the account, sorted.
    void Rebuild();
    // Shows (deploy) or hides the sub-operation rows of the operation at or above the
    // row; answers whether they were shown.
    bool SetOperationDeployed(UInt32 row, bool deploy);
    // The order of two rows under the list settings: negative when a comes first.
    SInt32 CompareRows(const ListDataItem& a, const ListDataItem& b);
    // The same with the operations the rows stand for when the caller has them (null:
    // read from the account).
    SInt32 CompareRows(const ListDataItem& a, const Operation* opA, const ListDataItem& b, const Operation* opB);

    // --- List settings ---------------------------------------------------------------------
    ZEBCompteListPrefs* GetListPrefs() { return &mPrefs; }
    // Copies and writes them to the account.
    void SetListPrefs(const ZEBCompteListPrefs& prefs);
    // Stores the keys and sorts the rows again.
    void SetSortKeys(UInt8 key1, bool ascending1, UInt8 key2, bool ascending2);
    void GetSortKeys(UInt8& key1, bool& ascending1, UInt8& key2, bool& ascending2) const;

    // --- Imports -----------------------------------------------------------------------------
    // Posts the import-file action (tab-separated text, QIF, XMD or another account
    // file); the flag updates the securities' prices. The import-in-progress flag is set
    // while the action runs. True when the action was kept.
    bool ImportFile(const CPFileSpec& file, bool updatePrices) override;
    // Posts the drop action on dropped tab-separated text (the stream is not kept).
    bool PostDropAction(CPStream& stream);
    // Posts the paste action (the pasteboard's text).
    bool Paste();
    static bool IsImportInProgress();

    // --- What the account asks of its list ------------------------------------------------
    bool RevealOperation(UInt32 id, bool flag) override;
    bool GetLiveListPrefs(ZEBCompteListPrefs& out) override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    bool IsInBatch() const { return mInBatch; }

    // Commands (ZEBCompteListCommands.cpp)
    // The list's commands (find, copy, import, transfers, documents, events, toggles,
    // the actions that change the account); any other goes on along the chain.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked);
    bool RunCommand(CPCommand command);
    // Return, Enter and Delete as commands, tried only when enabled; true when the key
    // gave one.
    bool KeyToCommand(UInt16 character, UInt32 modifiers);
    // The command of a key in the current click mode; 0 for a key left to others.
    CPCommand CommandForKey(UInt16 character, UInt32 modifiers) const;
    void EditSelection();
    void AddOperations(CPResID predefinedId);
    void AddSousOperations(CPResID predefinedId);
    void AddTitresOperations();
    void AddChequeAnnule();
    void Import();
    void ShowTransfer();
    void FillDocuments();
    void ProcessEvents();
    // Back to the mode before the last switch when already in it (0 when that was it).
    void ToggleMode(ListClickMode mode);
    ListClickMode GetClickMode() const { return mPrefs.clickMode; }
    void ToggleSoldes();
    void ToggleTotaux();
    // The host page shows another account's list with the operation selected; set by
    // the window layer (without it the other account's list, when open, reveals it).
    using RevealInHandler = std::function<void(ZEBCompte& account, UInt32 operationId)>;
    void SetRevealInHandler(RevealInHandler handler) { mRevealIn = std::move(handler); }
    void RevealOperationIn(ZEBCompte& account, UInt32 operationId);
    // The first selected line's row (1-based) and the number of selected lines.
    bool GetFirstSelectedRow(UInt32& outRow, UInt32* outCount = nullptr) const;
    // A reconciled operation leaves the rows when the settings hide them.
    void HideOperationRow(UInt32 operationId);
    // The running total of the amounts settled since the list was made.
    void AddToSettledTotal(double amount) { mSettledTotal += amount; }
    double GetSettledTotal() const { return mSettledTotal; }

private:
    bool PassCommandState(CPCommand command, bool& enabled, bool& marked);
    bool PassCommand(CPCommand command);
    // A variable of a document filled for the row: the operation's, then the account's.
    bool ResolveDocumentVariable(ConstStr255Param name, const ListDataItem& row, PString& value);
    ListClickMode mPreviousClickMode = 0;
    double mSettledTotal = 0;
    RevealInHandler mRevealIn;

public:

protected:
    // The account's changes.
    virtual void OperationAdded(UInt32 id, const Operation& op);
    virtual void OperationModified(UInt32 id, const Operation& before, const Operation& after);
    virtual void OperationRemoved(UInt32 id, const Operation& op);
    virtual void SousOperationAdded(UInt32 operationId, const Operation& op, UInt32 sousId);
    virtual void SousOperationModified(UInt32 operationId, const Operation& op, UInt32 sousId,
                                       const SousOperation& before, const SousOperation& after);
    virtual void SousOperationRemoved(UInt32 operationId, const Operation& op, UInt32 sousId);

private:

    static ListDataItem OperationRow(UInt32 id);
    static ListDataItem SousOperationRow(UInt32 operationId, UInt32 sousId);
    static ListDataItem RemainderRow(UInt32 operationId);
    UInt32 InsertRow(const ListDataItem& row);
    // Removes the rows of types 2 and 3 after the operation row; false when none.
    bool RemoveSousOperationRows(UInt32 row);
    // Removes every row of the operation; answers whether its sub-operations were shown.
    bool RemoveOperationRows(UInt32 operationId);
    bool FindRemainderRow(UInt32 operationId, UInt32& outRow) const;
    void SelectRow(UInt32 row);
    // The rows copied out in one go, for a scan.
    const std::vector<ListDataItem>& Snapshot() const;
    // The order of two operations of different ids under the list settings.
    SInt32 CompareOperations(const Operation& a, UInt32 idA, const Operation& b, UInt32 idB);

    ZEBCompte& mAccount;
    ZEBCompteListView* mView = nullptr;
    CPBroadcastArray_T<ListDataItem> mRows{20};
    ZEBCompteListPrefs mPrefs;
    ZEBCompteListGroupPrefs mGroupPrefs;
    bool mInBatch = false;
    bool mBatchOpened = false;
    std::unique_ptr<ZEBCompteOrdering> mOrdering;
    mutable UInt32 mRowHint = 0;   // the row last inserted or found
    mutable std::vector<ListDataItem> mSnapshot;
    // Last: the actions it keeps go before the rest of the list.
    CPActionHandler mUndo{this};
};
