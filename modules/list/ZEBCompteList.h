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
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/collections/CPArray_T.h"
#include "core/collections/CPBroadcastArray_T.h"
#include "modules/list/ZEBCompteListPrintViews.h"
#include "modules/list/ZEBCompteListHost.h"
#include "modules/base/ZEBCompteModule.h"
#include "records/ListDataItem.h"
#include "records/Operation.h"
#include "records/SousOperation.h"
#include "records/prefs/ZEBCompteListGroupPref.h"
#include "records/prefs/ZEBCompteListPrefs.h"
#include "records/ZEBSelectionMask.h"
#include "account/ZEBCompte.h"

class ZEBCompteOrdering;
class CPAction;
class CPStream;
struct CPFileSpec;
class CPFormattedStream;
class CPImExStructure;
class ZEBCompteListSelection;
class CPPopUpButton;
class ZEBCompteListHeader;

// Further 'LIST' codes of the page and its strips.
enum : SInt32 {
    kListStripsChanged = 101,     // balances or totals strip shown or hidden
};

class ZEBCompteList : public ZEBCompteModule {
public:
    static constexpr SInt16 kModuleID = 1000;
    static constexpr OSType kKind = 'eLis';
    // 'LIST' messages (the parameter points to the list settings unless said).
    static constexpr OSType kListMessage = 'LIST';
    enum : SInt32 {
        kListSortChanged = 1,
        kListSoldesChanged = 2,
        kListDisplayChanged = 3,   // colour mode, font or size
        kListTotauxChanged = 4,
        kListPrintChanged = 5,
        kListClickModeChanged = 6, // parameter: the click-mode byte
        kListSelectionChanged = 7, // no parameter
        kListPointageChanged = 8,
        kListVATChanged = 9,       // parameter: the TvaMontant
    };
    // The bytes of the list settings that are copied (the last is padding).
    static constexpr size_t kListPrefsSignificant = 51;
    // Longest quick-search text.
    static constexpr UInt8 kSearchTextMax = 32;

    explicit ZEBCompteList(ZEBCompte& account);
    ~ZEBCompteList() override;
    ZEBCompteList(const ZEBCompteList&) = delete;
    ZEBCompteList& operator=(const ZEBCompteList&) = delete;

    OSType GetKind() override { return kKind; }

    // --- Module --------------------------------------------------------------------------
    // Shows the list in the window, or in a window of its own titled with the account's
    // name at its kept place; then rebuilds the rows.
    void Open(CPWindow* window) override;
    // The user closes the list: the balance warnings, then the window goes with it.
    bool CloseWindow() override;
    // The display currency is the list settings' devise (the group's first currency
    // while none is set).
    void SetCurrency(DeviseCode code) override;
    DeviseCode GetCurrency() override;
    // 'Oper' n: the operation of the n-th operation row.
    bool GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element) override;

    // --- The view and its selection (none without a view) ------------------------------
    // Also tells the view its list; null detaches the view.
    void SetView(ZEBCompteListSelection* view);
    ZEBCompteListSelection* GetView() const { return mView; }

    // --- Rows (1-based; line n is row n) ----------------------------------------------
    // Every reader of the rows sees the rows added in a batch in their places.
    CPBroadcastArray_T<ListDataItem>& GetRows()
    {
        PlacePendingRows();
        return mRows;
    }
    // Whether a message comes from the rows (places nothing).
    bool IsRowsBroadcaster(const CPBroadcaster* broadcaster) const
    {
        return broadcaster == static_cast<const CPBroadcaster*>(&mRows);
    }
    UInt32 CountRows() const
    {
        PlaceRows();
        return mRows.GetCount();
    }
    ListDataItem GetRow(UInt32 row) const
    {
        PlaceRows();
        return mRows.GetItem(row);
    }
    // Rewrites the row (the views redraw it).
    void SetRow(UInt32 row, const ListDataItem& item)
    {
        PlacePendingRows();
        mGroupsBuilt = false;
        mRows.SetItem(row, item);
    }
    ListDataType GetRowType(UInt32 row) const { return GetRow(row).type; }
    // The row of the operation (type 1).
    bool FindRow(UInt32 operationId, UInt32& outRow) const;
    // The group header (type 4) whose first operation it is.
    bool FindGroupRow(UInt32 operationId, UInt32& outRow) const;
    // The nearest operation row at or above the row (clipped to the rows).
    bool GetOperationRowAt(UInt32 row, ListDataItem& outItem, UInt32& outRow) const;
    // The row and what it stands for; each out may be null. Types 1 and 3 read the
    // operation, 2 the operation and the sub-operation, 4 the group's first operation,
    // its extended flag and (when asked) the group's totals. False for other rows and
    // lines outside the rows.
    bool GetRowData(UInt32 row, ListDataItem* outItem, Operation* outOp, UInt32* outId, SousOperation* outSop,
                    UInt32* outSousId, bool* outExtended, double* outGroupExpense, double* outGroupIncome);
    // The amount of the line: an operation's, a sub-operation's, what a split leaves
    // over, a group's income less its expense. False for other lines.
    bool GetLineAmount(UInt32 row, double& out);
    // What the row adds to the running balance: an operation its amount (grouped by
    // category, the part its own group counts), a sub-operation spread under another
    // category its amount; false for a row that adds nothing.
    bool GetRunningAmount(UInt32 row, double& out);
    // The walk over the operation rows: the first from row 1, the next after the row
    // given; each gives the operation, its id and its row. False at the end.
    bool GetFirstRowOperation(Operation& outOp, UInt32& outId, UInt32& inOutRow);
    bool GetNextRowOperation(Operation& outOp, UInt32& outId, UInt32& inOutRow);

    // --- What is shown ------------------------------------------------------------------
    // Rebuilds the rows: the quick search when pending, else every operation when show
    // all is set, else the selection mask in its mode.
    void Rebuild() override;
    // Empties the rows, then the totals.
    void ResetTotals() override;
    // Show all follows: set when the count is the account's.
    void SetOperationCount(SInt64 count) override;
    bool IsShowAll() const { return mShowAll; }
    void ShowAll() { ShowAllAndRebuild(); }
    void ShowAllAndRebuild();
    // The mask edited in the selection dialog; on OK it applies. True on OK.
    bool EditSelectionMask();
    void SetSelectionMask(const ZEBSelectionMask& mask);
    // The saved selection of the account with that id; false when there is none.
    bool ApplySavedSelection(ResID id);
    // True when a selection is in force (show all clear).
    bool GetSelectionMask(ZEBSelectionMask& out) const;
    // The mode of the last mask rebuild (1 to 4).
    SInt16 GetMaskMode() const { return mMaskMode; }
    // A text cut to 32 characters, searched at the next rebuild; the empty text shows
    // every operation. It is read as a date, an amount or a name, never evaluated.
    void SetSearchText(ConstStr255Param text);
    PString GetSearchText() const { return PString(mSearchText); }
    // Selects the first operation after the row (or from the top) that meets the
    // mask; beeps when none does. True when one was found.
    bool FindWithMask(const ZEBSelectionMask& mask);
    bool FindFrom(UInt32 row, bool fromStart);
    bool IsFindMaskSet() const { return mFindMaskSet; }
    // Shows the operation when it has no row (reading it as added); with the flag its
    // sub-operation rows too.
    void AddOperationRow(UInt32 operationId, bool deploy);
    // Takes the operation's rows away; show all is then clear.
    void HideOperationRow(UInt32 operationId);
    // Shows (deploy) or hides the sub-operation rows of the operation at or above the
    // row; answers whether they were shown.
    bool SetOperationDeployed(UInt32 row, bool deploy);
    // The same for every operation row.
    void DeployAll(bool deploy);
    // The rows handed to the account's totals, to be restored at the next opening.
    void SaveRows();
    // The saved rows back; false when there were none or they could not be read (the
    // caller rebuilds). Rows the account moved past since they were saved are let go.
    bool RestoreRows();
    // The same for a caller that replays its changes (changesFollow: rows the account
    // moved past serve it); replay, when given, makes its calls of the Replay... below in
    // one batch: in groups the rows come back plain, take the changes, and are grouped
    // once from the operations read for the totals.
    bool RestoreRows(bool changesFollow, const std::function<void()>& replay);
    // Changes of the account made while no page showed the list, replayed on restored
    // rows (which already count the operations as they are now): an addition counts the
    // operation, a modification places its row again, a removal takes its row away.
    // Inside ReplayChanges they make one batch: the groups taken off and set again once,
    // the additions placed together (HasOperationRow answers without placing them).
    void ReplayChanges(const std::function<void()>& replay);
    bool HasOperationRow(UInt32 operationId) const;
    void ReplayOperationAdded(UInt32 id, const Operation& op)
    {
        NoteReplayed(id);
        OperationAdded(id, op);
    }
    void ReplayOperationModified(UInt32 id, const Operation& now)
    {
        NoteReplayed(id);
        OperationModified(id, now, now);
    }
    void ReplayOperationRemoved(UInt32 id, const Operation& op)
    {
        NoteReplayed(id);
        OperationRemoved(id, op);
    }
    // The VAT of the shown operations ('LIST' 9 when set).
    void GetVATTotals(TvaMontant& out) const { out = mVATTotals; }
    void SetVATTotals(const TvaMontant& totals);
    // The font of the list (0: the default) and its size ('LIST' 3 when set).
    SInt16 GetListFont() const { return mListFont; }
    SInt16 GetListFontSize() const { return mListFontSize; }
    void SetListFont(SInt16 font, SInt16 size);
    UInt8 GetPreviousClickMode() const { return mPreviousClickMode; }
    void SetPreviousClickMode(UInt8 mode) { mPreviousClickMode = mode; }
    ExtMontant& GetRemiseTotal() { return mRemiseTotal; }
    ExtMontant& GetSettleTotal() { return mSettleTotal; }

    // --- Groups ------------------------------------------------------------------------
    // Grouping on or off (building or removing the headers); answers the previous state.
    bool SetDisplayGroups(bool on);
    bool GetDisplayGroups() const { return mPrefs.displayGroups != 0; }
    void BuildGroups();
    void RemoveGroups();
    // On a header row; with the mark flag the group's state is kept in the group states.
    void CollapseGroup(UInt32 row, bool mark);
    void ExpandGroup(UInt32 row, bool mark);
    // Every collapsed header expanded without marking (before the rows are saved).
    void ExpandCollapsedGroups();
    // After restored rows: the headers' states recorded, the collapsed ones collapsed.
    void ApplySavedGroupStates();
    // The text of a header row (empty for other rows).
    void GetGroupTitle(const ListDataItem& header, PString& out);
    // The operation a header row stands for: its first operation, or the operation of the
    // sub-operation that heads it (grouped by category). False for other rows.
    bool GetGroupOperation(const ListDataItem& header, Operation& out, UInt32& outId);
    // The income and the expense (positive) of the group's operations.
    void GetGroupTotals(UInt32 row, double& outExpense, double& outIncome) const;
    static void GetPeriodTitle(UInt8 kind, CPDate date, PString& out);
    // The rows of the collapsed groups, each group its header's copy first.
    const CPArray_T<ListDataItem>& GetHiddenRows() const { return mHiddenRows; }
    const ZEBCompteListGroupPrefs& GetGroupStates() const { return mGroupPrefs; }

    // The order of two rows under the list settings: negative when a comes first.
    SInt32 CompareRows(const ListDataItem& a, const ListDataItem& b);
    // The same with the operations the rows stand for when the caller has them (null:
    // read from the account).
    SInt32 CompareRows(const ListDataItem& a, const Operation* opA, const ListDataItem& b, const Operation* opB);

    // Tells the views to redraw ('LIST' 7).
    void RefreshViews() { NotifyListeners(kListMessage, kListSelectionChanged, nullptr); }

    // The closing warnings of a cash account below zero and of a non-bank account not
    // at zero; shown when the user closes the list, not when it is destroyed.
    void WarnOfBalances();


    // --- Printing ------------------------------------------------------------------------
    // The views that print the pages (the heights' defaults and no drawing without them).
    void SetPrintViews(ZEBCompteListPrintViews* views) { mPrintViews = views; }
    ZEBCompteListPrintViews* GetPrintViews() const { return mPrintViews; }
    // The geometry of a page of the rectangle for the views' heights.
    static void ComputePageLayout(const Rect& page, const ZEBCompteListPrintHeights& heights, bool showTotaux,
                                  ZEBCompteListPageLayout& out);
    // The geometry of the first page when it holds the balances: the column header and
    // the rows below the balances area.
    static void ComputeFirstPageLayout(const Rect& page, const ZEBCompteListPrintHeights& heights, bool showTotaux,
                                       ZEBCompteListPageLayout& out);
    // Cuts the lines into pages of whole lines (at least one a page), breaking early
    // where the list settings ask; with the balances printed, the first page holds them
    // above its rows (and alone when there is no row). The first page is 1.
    void Paginate(const Rect& page, const ZEBCompteListPrintHeights& heights, SInt16& outFirst, SInt16& outLast,
                  bool& outFlag);
    void Paginate(const Rect& page, SInt16& outFirst, SInt16& outLast, bool& outFlag);
    const std::vector<ListPageInfos>& GetPageInfos() const { return mPageInfos; }
    // "Famille - Courant (Liste des opérations)": the header's and the document's title.
    void GetPrintTitle(PString& title) override { title = ListPrintTitle(); }
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;
    // The rows of page of rows n (1-based); false beyond the pages.
    bool PrintPageBody(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect, SInt16 pageOfRows,
                       const ZEBCompteListPageLayout& layout);
    void DrawPageHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const ZEBCompteListPageLayout& layout);
    void DrawPageFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const ZEBCompteListPageLayout& layout);
    void PrintTotalsPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& area);
    // The keys whose change may start a page: 4, 5, 6, 10, 20, 21, 22.
    static bool IsPrintBreakKey(Classement key);
    // The print options of the settings (totals page, breaks, font and size): 'LIST' 5.
    void SetPrintOptions(const ZEBCompteListPrefs& prefs);
    // Command 8: the list's page setup with its print options.
    void DoPageSetup() override;
    // While it lives the rows hold the parts of every split operation under it, as the
    // opened operation shows them on screen; at its end the rows are as they were.
    // Nothing is announced to the views either way. Nested scopes do nothing.
    class PrintRows {
    public:
        explicit PrintRows(ZEBCompteList& list);
        ~PrintRows();
        PrintRows(const PrintRows&) = delete;
        PrintRows& operator=(const PrintRows&) = delete;

    private:
        ZEBCompteList& mList;
        bool mActive = false;
        bool mOpened = false;
        bool mWasBroadcasting = true;
        UInt32 mRowHint = 0;
        std::vector<ListDataItem> mSaved;
    };

    // --- Export ----------------------------------------------------------------------------
    // Command 501: the account's own text or XMD export with the option key, else the
    // export dialog, the save panel and ExportToFile. False when cancelled.
    bool Export();
    // The rows into the file (1 tab-separated with CR, 2 CSV with ";"), written beside
    // it under a temporary name and put in place once whole; another format writes
    // nothing. Errors are thrown (the file at the name is then as it was).
    void ExportToFile(const CPImExStructure& layout, SInt16 format, const CPFileSpec& file);
    void ExportToFileDefault(const CPFileSpec& file, SInt16 format);
    // The title line when the layout asks for one, then each operation row's line and,
    // when the layout holds the sub-operations, their lines after it.
    void ExportRows(const CPImExStructure& layout, CPFormattedStream& output);
    void ExportRowsDefault(CPFormattedStream& output);
    // The file as tab-separated text through WriteTextContent (nothing in the list).
    void WriteTextFile(const CPFileSpec& file);
    virtual void WriteTextContent(CPFormattedStream& output);
    // For each selected line: (1, operation id, 0) for an operation, (2, operation id,
    // sub-operation id) for a sub-operation unless operations only.
    using SelectionCollector = std::function<void(UInt8 kind, UInt32 operationId, UInt32 sousId)>;
    void CollectSelection(const SelectionCollector& collector, bool operationsOnly);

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
    bool ImportFailed() override;
    bool LastImportRefused() const override { return mImportRefused; }
    // The import-file action refused its file and told the user why.
    void NoteImportRefused() { mImportRefused = true; }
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
    CPBroadcaster& GetListBroadcaster() { return *this; }
    void BroadcastList(SInt32 code, void* param = nullptr);
    // The name of a record of one of the account's sets; empty for 0 or a missing one.
    static PString RecordName(class CPResourceSet* set, ResID id);
    // The column set (made on first use, saved with the list).
    ZEBCompteListHeader& GetHeader();

    // The display currency is set and is not the account's.
    bool ShowsOtherCurrency();

    void ResetSettleTotal() { mSettleTotal.Init(); }
    void AddToSettleTotal(double amount) { mSettleTotal.AddSigned(amount); }

    void SetSoldesMode(SInt16 mode);
    bool ShowFigure(SInt16 page) override
    {
        if (page < 1 || page > 5)
            return false;
        SetSoldesMode(page);
        return true;
    }
    void SetColorMode(ColorMode mode);
    void SetTotauxDisplay(bool shown, ListTotauxViewMode mode);
    void SetPrintOptions(bool break1, bool break2, CPTextFont font, CPTextSize size, bool totals);
    void SetSettleDate(bool keep, CPDate date);
    void SetReconcilePrefs(bool hideReconciled, bool keepDate, CPDate date, ConstStr255Param statement);
    // Shows or hides the balances (3105) or totals (3106) strip, kept in the list
    // settings: 'LIST' 2 then 101, or 4 (the strip slides, the page lays the panes out).
    void ToggleSoldes();
    void ToggleTotaux();
    void SetClickMode(ListClickMode mode);
    ListClickMode GetClickMode() const { return mPrefs.clickMode; }
    ExtMontant GetClickTotal();
    void ResetClickTotal();
    void CopyClickTotal();
    ExtMontant SumSelectedLines();
    UInt32 CountSelectedOperationLines();
    // "OP ..." variables of a row (types 1 to 3, names compared without case and
    // accents); the others by the account's template variables, then by those of the
    // labels of the row's operation (of the account without one).
    bool ResolveTemplateVariable(ConstStr255Param name, PString& out, const ListDataItem& row);

    // The list's font (0: the system font) or its size alone, given to the column set
    // too; 'LIST' 3.
    void SetListFont(UInt16 fontId);
    void SetListFontByName(ConstStr255Param name);
    void SetListFontSize(UInt16 size);

    // Host controls, given by the page that shows the list (null: none).
    void SetHost(ZEBCompteListHost* host) { mHost = host; }
    ZEBCompteListHost* GetHost() const { return mHost; }
    virtual class CPPopUpButton* GetCurrencyControl();
    virtual class CPPopUpButton* GetSelectionsControl();
    virtual class CPPopUpButton* GetColorModeControl();
    virtual class CPPopUpButton* GetPredefinedControl();
    virtual class CPPopUpButton* GetPredefinedSsOpControl();
    // The further menu controls: 1 notes, 2 attachments, 3 the date adjustments.
    virtual class CPPopUpButton* GetMenuControl(SInt16 which);
    // The chosen item of a further menu control (0 for none); the control is left
    // with no choice.
    SInt32 TakeMenuChoice(SInt16 which);
    DeviseCode GetChosenCurrency();
    void ShowCurrencyInControl(DeviseCode code);
    void FillSelectionsControl();
    void ShowColorModeInControl();
    ResID GetChosenPredefined();
    void FillPredefinedControl();
    ResID GetChosenPredefinedSsOp();
    void FillPredefinedSsOpControl();

    // The values the rows all share, each with its "same" flag; false without a row.
    bool CollectApplyToInfos(const std::vector<ListDataItem>& rows, struct ZEBApplyToInfos& infos);
    // A value of the contextual menu (1 payment mode, 2 category, 3 allocation, 4 month)
    // applied to the selected rows; a sub-operation row dragged onto an operation.
    bool ApplyToSelection(SInt16 field, SInt32 value);
    bool MoveSousOperation(const ListDataItem& row, UInt32 targetOperation);

    // The strips of the page, which register themselves.
    class ZEBCompteListSoldesView* mSoldesView = nullptr;
    class ZEBCompteListTotauxView* mTotauxView = nullptr;
    class ZEBCompteListBottomView* mBottomView = nullptr;
    // Commands (ZEBCompteListCommands.cpp)
    // The list's commands (find, copy, import, transfers, documents, events, toggles,
    // the actions that change the account); any other goes on along the chain.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // Return, Enter and Delete as commands, tried only when enabled; true when the key
    // gave one.
    bool KeyToCommand(UInt16 character, UInt32 modifiers);
    bool HandleKey(UInt16 character, UInt32 modifiers) override { return KeyToCommand(character, modifiers); }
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
    // The toolbar's pop-ups: the chosen item of each control.
    void NewOperationButton();
    void SelectionMenu();
    void ColorModeMenu();
    void EnclosureMenu();
    void NoteMenu();
    void AdjustDatesMenu();
    // Notes can be shown (the account's container makes their windows).
    bool NotesAvailable() const;
    // The detail window over a saved selection; over criteria the user enters ("Détail"),
    // or with Option over a saved selection the user chooses.
    void OpenSelectionDetail(ResID id);
    void NewSelectionDetail();
    // A saved selection chosen by the user ("Indiquez la sélection à supprimer") leaves
    // the account's set.
    void DeleteSavedSelection();
    // Back to the mode before the last switch when already in it (0 when that was it).
    void ToggleMode(ListClickMode mode);
    // The click of the ticking mode: the selected operation ticked, or unticked when it
    // is reconciled; undoable.
    void ToggleTick();
    // The host page shows another account's list with the operation selected; set by
    // the window layer (without it the other account's list, when open, reveals it).
    using RevealInHandler = std::function<void(ZEBCompte& account, UInt32 operationId)>;
    void SetRevealInHandler(RevealInHandler handler) { mRevealIn = std::move(handler); }
    void RevealOperationIn(ZEBCompte& account, UInt32 operationId);
    // The first selected line's row (1-based) and the number of selected lines.
    bool GetFirstSelectedRow(UInt32& outRow, UInt32* outCount = nullptr) const;
    // A selected operation has sub-operations (when asked, shown or hidden, "extended"
    // as wanted); a selected group title whose rows are shown or hidden as wanted counts
    // as one. What "Additionner les sous-opérations", "Déployer" and "Contracter" need.
    bool SelectionHasParts(bool any, bool extended) const;
    void Find();
    void FindNext();
    // The selected rows as tab-separated text on the clipboard, every field of the
    // operation (or sub-operation) descriptor, each line ended by CR.
    void CopySelection();
    // The window's search field text (9201, 9203); given by the host page.
    using SearchTextSource = std::function<PString()>;
    void SetSearchTextSource(SearchTextSource source) { mSearchSource = std::move(source); }
    void QuickSearch();

private:
    bool PassCommandState(CPCommand command, bool& enabled, bool& marked);
    bool PassCommand(CPCommand command);
    RevealInHandler mRevealIn;
    SearchTextSource mSearchSource;
    ZEBCompteListHost* mHost = nullptr;

protected:
    // The account's changes; each ends with the module's own (totals, 'CMOD').
    void OperationAdded(UInt32 id, const Operation& op) override;
    void OperationModified(UInt32 id, const Operation& before, const Operation& after) override;
    void OperationRemoved(UInt32 id, const Operation& op) override;
    void SousOperationAdded(UInt32 operationId, const Operation& op, UInt32 sousId, const SousOperation& sop) override;
    void SousOperationModified(UInt32 operationId, const Operation& op, UInt32 sousId, const SousOperation& before,
                               const SousOperation& after) override;
    void SousOperationRemoved(UInt32 operationId, const Operation& op, UInt32 sousId,
                              const SousOperation& sop) override;

private:
    // The rows of a changed or removed sub-operation and the remainder line.
    void UpdateSousOperationRows(UInt32 operationId, const Operation& op, UInt32 sousId,
                                 const SousOperation& before, const SousOperation& after);
    void RemoveSousOperationRow(UInt32 operationId, const Operation& op, UInt32 sousId);

    static ListDataItem OperationRow(UInt32 id);
    static ListDataItem SousOperationRow(UInt32 operationId, UInt32 sousId);
    static ListDataItem RemainderRow(UInt32 operationId);
    UInt32 InsertRow(const ListDataItem& row);
    // The same search of its place in other rows.
    UInt32 InsertRowInto(CPArray_T<ListDataItem>& rows, const ListDataItem& row);
    // Removes the rows of types 2 and 3 after the operation row; false when none.
    bool RemoveSousOperationRows(UInt32 row);
    // Removes every row of the operation; answers whether its sub-operations were shown.
    bool RemoveOperationRows(UInt32 operationId);
    bool FindRemainderRow(UInt32 operationId, UInt32& outRow) const;
    void SelectRow(UInt32 row);
    // The sub-operation rows (and remainder) of the operation after the row; answers
    // how many rows went in.
    UInt32 InsertSousOperationRows(UInt32 row, UInt32 operationId);
    // The rows of the quick search, each operation counted.
    void BuildSearchRows(std::vector<UInt32>& outIds, std::vector<Operation>& outOps);
    bool MatchesSearch(const Operation& op, const struct SearchTerms& terms);
    // The totals of a rebuild made known.
    void PublishTotals(const ExtMontantSet& totals, const TvaMontant& vat, SInt64 count);
    void AddVAT(const Operation& op, double sign);
    void ListMessage(SInt32 code, void* param) { NotifyListeners(kListMessage, code, param); }
    // Grouping off for a single change, then back on.
    bool SuspendGroups();
    void ResumeGroups(bool wereOn);
    bool SameGroup(const Operation& a, const Operation& b, const DatePeriodToday& today) const;
    // Whether a group headed by the operation is open under the group states.
    bool GroupExtended(const Operation& first, const DatePeriodToday& today) const;
    // One operation's rows taken out (remove) and put back in their place (insert) with
    // grouping on, only the groups around them set anew: the rows, headers and hidden rows
    // that removing the groups, changing the rows and building the groups again give.
    // False, nothing changed, unless the groups are those a build gave. outListed: the
    // operation had a row.
    bool ChangeGroupedOperation(UInt32 id, bool remove, bool insert, bool& outListed);
    void StoreGroupState(Classement key, bool extended, const Operation& op);
    // Grouped by category, the sub-operations whose category is not their operation's
    // are rows of their own category's groups (a header of such a group refers to its
    // first sub-operation). The rows of the operations back in their plain form: every
    // operation row in order, each followed by its sub-operation rows when deployed.
    void GatherSpreadRows();
    // The rows as taking the groups away gives them (the rows stay).
    std::vector<ListDataItem> PlainRowsNow();
    // The headers and hidden rows of plain rows, on that day.
    // An operation row's operation as the caller has read it.
    struct KnownRowOperation {
        UInt32 id;
        const Operation* op;
    };
    // With known: the operations of the rows at the same places, where the ids agree.
    void GroupRows(std::vector<ListDataItem> rows, const DatePeriodToday& today, std::vector<ListDataItem>& shown,
                   std::vector<ListDataItem>& hidden, const std::vector<KnownRowOperation>* known = nullptr);
    void BuildGroups(const std::vector<KnownRowOperation>* known);
    // The rows and hidden rows become the new ones, only the lines that differ written.
    void WriteChangedRows(const std::vector<ListDataItem>& shown, const std::vector<ListDataItem>& newShown,
                          const std::vector<ListDataItem>& hidden, const std::vector<ListDataItem>& newHidden);
    // Grouped by category as a build gave the groups: the change made to the plain rows
    // (false: nothing to do), then grouped again in place. False, nothing changed, when
    // the groups are not those of a build (the caller takes them down and up).
    bool RegroupByCategory(const std::function<bool(std::vector<ListDataItem>&)>& change);
    // The operation's rows in plain rows as a deploy (1), a fold (0) or its present
    // state (-1) gives them; false when it has no row.
    bool RedeployPlain(std::vector<ListDataItem>& plain, UInt32 operationId, int deploy);
    // The rows with each spread sub-operation at its category's place; keys: what each
    // row is grouped by (keyOf an index into keys, -1 for a row following its operation).
    void SpreadRows(std::vector<ListDataItem>& rows, std::vector<Operation>& keys, std::vector<SInt32>& keyOf);
    // The operation standing for a group row (type 1, or a sub-operation spread under
    // its category: its operation under the sub-operation's category).
    bool GroupKeyOfRow(const ListDataItem& row, Operation& out) const;
    // Whether the sub-operation row sits in another group than its operation's.
    bool IsSpreadRow(const ListDataItem& row) const;
    // The part of an operation row that counts in its own group.
    double OwnGroupAmount(const Operation& op) const;
    // Grouped by category: changes to sub-operations take the groups down and up again.
    bool SpreadsSousOperations() const { return mPrefs.displayGroups && !mInBatch && mPrefs.classement1 == 4; }
    std::vector<ListDataItem> SaveViewSelection();
    void RestoreViewSelection(const std::vector<ListDataItem>& rows);
    // The mask's operations in its mode; false when it cannot be encoded (the rows stay).
    bool BuildMaskRows(std::vector<UInt32>& outIds, std::vector<Operation>& outOps);
    // Group headers taken out of rows restored while grouping is off.
    void RemoveHeaderRows();
    // Copies of a row out of the hidden rows of its group.
    bool IsHidden(UInt32 operationId) const;
    // Expands (marking) the collapsed group holding the operation.
    void ExpandGroupOf(UInt32 operationId);

    // The rows copied out in one go, for a scan.
    const std::vector<ListDataItem>& Snapshot() const;
    // Rows added in a batch wait outside the rows (each operation's row followed by the
    // rows of its sub-operations) until a reader or another change needs them; this puts
    // them where inserting them one by one puts them, the rows before them keeping their
    // lines (no emptying of the views).
    void PlacePendingRows();
    // The account's batch ('CPTE' 20 and 21) and a replay: the groups off, the views'
    // changes held, the additions waiting; at the end placed, the groups set again.
    void BeginBatch();
    void EndBatch();
    // The same for readers: the rows they read are complete.
    void PlaceRows() const
    {
        if (!mPendingRows.empty() || HasPendingRemovals())
            const_cast<ZEBCompteList*>(this)->PlacePendingRows();
    }
    // Rows removed in a batch likewise wait, still in the rows, until a reader or another
    // change needs them: then they go in one pass (the views keeping the lines before
    // them), the sub-operations' remainder lines set for what is left.
    bool HasPendingRemovals() const { return !mRemovedOperations.empty() || !mRemovedSousOperations.empty(); }
    // The removal of an operation or of a sub-operation's row kept for later; false when
    // it cannot wait (outside a batch, additions waiting).
    bool RemoveLater(UInt32 id, const Operation& op);
    bool RemoveSousOperationLater(UInt32 operationId, UInt32 sousId);
    void TakeOutRemovedRows();
    // Whether the operation has its row, removals kept for later counted as done, found
    // through an index of the rows made once while they wait.
    bool ListedWhileRemoving(UInt32 operationId) const;
    // The sub-operation rows (and remainder line) of the operation as a deploy inserts them.
    void CollectSousOperationRows(UInt32 operationId, std::vector<ListDataItem>& out);
    // The order of two operations of different ids under the list settings.
    SInt32 CompareOperations(const Operation& a, UInt32 idA, const Operation& b, UInt32 idB);
    // The indices of the operations in list order, equal ones kept in their order.
    std::vector<UInt32> StableOrder(const std::vector<Operation>& ops, const std::vector<UInt32>& ids);
    // The rows put in CompareRows' order, each operation read and its keys made once.
    void SortRows();

    ZEBCompteListSelection* mView = nullptr;
    ZEBCompteListPrintViews* mPrintViews = nullptr;
    bool mInPrintRows = false;
    // A part of a split or a further line of an operation: printed with its operation.
    bool IsContinuationRow(UInt32 line) const;
    bool mPrintColumnsMeasured = false;
    std::vector<ListPageInfos> mPageInfos;
    CPBroadcastArray_T<ListDataItem> mRows{20};
    ZEBCompteListPrefs mPrefs;
    ZEBCompteListGroupPrefs mGroupPrefs;
    bool mInBatch = false;
    bool mBatchOpened = false;
    // The headers and hidden rows are those BuildGroups gave for the rows, on that day.
    bool mGroupsBuilt = false;
    // Some sub-operation rows sit in other groups than their operation's.
    bool mSpread = false;
    DatePeriodToday mGroupsToday;
    Classement mGroupsKey = 0;
    // Rows added in the batch, not yet placed.
    std::vector<ListDataItem> mPendingRows;
    // Operations and sub-operations (with their operations) removed in the batch whose
    // rows are still there; the operations whose remainder line is then set again.
    std::unordered_set<UInt32> mRemovedOperations;
    std::unordered_map<UInt32, UInt32> mRemovedSousOperations;
    std::vector<UInt32> mRemainderChecks;
    // The operations' rows by operation, while removals wait (valid for that count).
    mutable std::unordered_map<UInt32, UInt32> mWaitingIndex;
    mutable UInt32 mWaitingIndexCount = 0;
    mutable bool mWaitingIndexMade = false;
    // Grouping on with a first key that makes groups.
    bool MakesGroups() const;
    // The operations a replay inside RestoreRows changed: read again when grouped.
    void NoteReplayed(UInt32 id)
    {
        if (mReplaying)
            mReplayed.push_back(id);
    }
    bool mReplaying = false;
    std::vector<UInt32> mReplayed;
    long mSavedFirstLine = 0;
    bool mGroupsWereOn = false;
    CPArray_T<ListDataItem> mHiddenRows{20};
    bool mShowAll = true;
    ZEBSelectionMask mMask;
    SInt16 mMaskMode = 1;
    bool mSearchPending = false;
    unsigned char mSearchText[kSearchTextMax + 1] = {};
    ZEBSelectionMask mFindMask;
    bool mFindMaskSet = false;
    bool mImportRefused = false;   // the last ImportFile refused its file
    TvaMontant mVATTotals;
    SInt16 mListFont = 0;
    SInt16 mListFontSize = 12;
    UInt8 mPreviousClickMode = 0;
    ExtMontant mRemiseTotal;
    ExtMontant mSettleTotal;
    std::unique_ptr<ZEBCompteOrdering> mOrdering;
    mutable UInt32 mRowHint = 0;   // the row last inserted or found
    mutable std::vector<ListDataItem> mSnapshot;
    std::unique_ptr<ZEBCompteListHeader> mHeader;
};
