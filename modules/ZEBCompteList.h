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

#include <memory>
#include <vector>

#include "account/ZEBCompteModule.h"
#include "core/CPActionHandler.h"
#include "core/CPBroadcaster.h"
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
class ZEBCompteListSelection;
class ZEBCompteListHeader;
class CPPopUpButton;

constexpr OSType kListMessage = 'LIST';
enum : SInt32 {
    kListSorted = 1,
    kListSoldesMode = 2,
    kListDisplayChanged = 3,
    kListTotauxMode = 4,
    kListPrintOptions = 5,
    kListClickModeChanged = 6,
    kListSelectionChanged = 7,
    kListSettlePrefs = 8,
    kListVATTotals = 9,
    kListCurrencyChanged = 100,   // the display currency
    kListStripsChanged = 101,     // balances or totals strip shown or hidden
};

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
    // Also tells the view its list; null detaches the view.
    void SetView(ZEBCompteListSelection* view);
    ZEBCompteListSelection* GetView() const { return mView; }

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


    // --- Display settings, host controls and click totals -----------------------------------
    // (ZEBCompteListSettings.cpp.) Every change of a setting is broadcast by the list's
    // broadcaster as 'LIST' (kListMessage) with the code of the setting.
    CPBroadcaster& GetListBroadcaster() { return mListBroadcaster; }
    void BroadcastList(SInt32 code, void* param = nullptr);
    // The column set (made on first use, saved with the list).
    ZEBCompteListHeader& GetHeader();

    // The display currency (0: the account's).
    DeviseCode GetCurrency();
    void SetCurrency(DeviseCode code);
    void GetCurrencyName(PString& name);
    // An amount of currency a (and the same amount in b, or b 0) in the display currency.
    double ConvertAmount(DeviseCode a, DeviseCode b, double amountA, double amountB);
    double ConvertFromAccount(double amount) { return ConvertAmount(mAccount.GetCurrency(), 0, amount, 0); }
    // The display currency is set and is not the account's.
    bool ShowsOtherCurrency();

    ExtMontant GetSettleTotal() const { return mSettleTotal; }
    void ResetSettleTotal() { mSettleTotal.Init(); }
    void AddToSettleTotal(double amount) { mSettleTotal.AddSigned(amount); }

    void SetSoldesMode(SInt16 mode);
    void SetColorMode(ColorMode mode);
    void SetTotauxDisplay(bool shown, ListTotauxViewMode mode);
    void SetPrintOptions(bool break1, bool break2, CPTextFont font, CPTextSize size, bool totals);
    void SetSettleDate(bool keep, CPDate date);
    void SetReconcilePrefs(bool hideReconciled, bool keepDate, CPDate date, ConstStr255Param statement);
    // Shows or hides the balances or totals strip (the page lays the panes out again).
    void ToggleSoldes();
    void ToggleTotaux();
    void SetClickMode(ListClickMode mode);
    ListClickMode GetClickMode() const { return mPrefs.clickMode; }
    ExtMontant GetClickTotal();
    void ResetClickTotal();
    void CopyClickTotal();
    ExtMontant SumSelectedLines();
    UInt32 CountSelectedOperationLines();
    // The signed amount a row stands for (an expanded group title: none).
    double GetLineAmount(const ListDataItem& row);
    // "OP ..." variables of a row (types 1 to 3); the others by the account.
    bool ResolveTemplateVariable(ConstStr255Param name, PString& out, const ListDataItem& row);

    // The list's font (0: the system font) and size; 'LIST' 3.
    void SetListFont(UInt16 fontId);
    void SetListFontByName(ConstStr255Param name);
    UInt16 GetListFont() const { return mFontId; }
    void SetListFontSize(UInt16 size);
    UInt16 GetListFontSize() const { return mFontSize; }

    // Host controls, given by the page that shows the list (null: none).
    virtual class CPPopUpButton* GetCurrencyControl() { return nullptr; }
    virtual class CPPopUpButton* GetSelectionsControl() { return nullptr; }
    virtual class CPPopUpButton* GetColorModeControl() { return nullptr; }
    virtual class CPPopUpButton* GetPredefinedControl() { return nullptr; }
    virtual class CPPopUpButton* GetPredefinedSsOpControl() { return nullptr; }
    DeviseCode GetChosenCurrency();
    void ShowCurrencyInControl(DeviseCode code);
    void FillSelectionsControl();
    void ShowColorModeInControl();
    ResID GetChosenPredefined();
    void FillPredefinedControl();
    ResID GetChosenPredefinedSsOp();
    void FillPredefinedSsOpControl();

    // A value of the contextual menu (1 payment mode, 2 category, 3 allocation, 4 month)
    // applied to the selected rows; a sub-operation row dragged onto an operation.
    bool ApplyToSelection(SInt16 field, SInt32 value);
    bool MoveSousOperation(const ListDataItem& row, UInt32 targetOperation);
    // Until the grouping lands: the visible rows under a group title.
    void GetGroupTitle(const ListDataItem& header, PString& out);
    void GetGroupTotals(UInt32 row, double& outExpense, double& outIncome) const;

    // The strips of the page, which register themselves.
    class ZEBCompteListSoldesView* mSoldesView = nullptr;
    class ZEBCompteListTotauxView* mTotauxView = nullptr;
    class ZEBCompteListBottomView* mBottomView = nullptr;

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
    ZEBCompteListSelection* mView = nullptr;
    CPBroadcastArray_T<ListDataItem> mRows{20};
    ZEBCompteListPrefs mPrefs;
    ZEBCompteListGroupPrefs mGroupPrefs;
    bool mInBatch = false;
    bool mBatchOpened = false;
    std::unique_ptr<ZEBCompteOrdering> mOrdering;
    mutable UInt32 mRowHint = 0;   // the row last inserted or found
    mutable std::vector<ListDataItem> mSnapshot;
    CPBroadcaster mListBroadcaster;
    std::unique_ptr<ZEBCompteListHeader> mHeader;
    DeviseCode mCurrency = 0;
    UInt16 mFontId = 0;
    UInt16 mFontSize = 11;
    ExtMontant mSettleTotal;
    // Last: the actions it keeps go before the rest of the list.
    CPActionHandler mUndo{this};
};
