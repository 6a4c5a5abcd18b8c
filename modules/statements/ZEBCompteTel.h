// ZEBCompteTel: the Internet statement module of an account (id 1006, kind 'eTel').
// It keeps the bank lines of the account's line store (statements/ZEBStatementLineStore.h)
// beside the operations still to reconcile, the card outstanding mode and the settings
// of the statement page. The page derives from it and supplies its two pop-ups; its
// views register through the small interfaces below.
//
// Two broadcasters: the module's (ZEBModule: 'INTE', 'CMDN', 'CMOD') and the operations
// list owner's (ZEBStdListOwner: 'STDL'). The arrays broadcast 'ARAY'.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "account/sets/ZEBCartesResourceSet.h"
#include "core/collections/CPBroadcastArray_T.h"
#include "core/CPDateParts.h"
#include "modules/base/ZEBCompteModule.h"
#include "records/Mode.h"
#include "records/Operation.h"
#include "records/prefs/ZEBCompteInternetPrefs.h"
#include "statements/ZEBStatementLineStore.h"
#include "statements/ZEBStatementSink.h"
#include "ui/lists/ZEBStdListOwner.h"

class CPPopUpButton;
class ZEBInternetDataHeader;
class ZEBInternetOpHeader;

constexpr SInt16 kZEBCompteTelModuleID = 1006;
constexpr OSType kZEBCompteTelKind = 'eTel';

constexpr OSType kZEBInternetMessage = 'INTE';
enum : SInt32 {
    kInternetCardModeChanged = 1,     // pointer to the SInt16 2 (entered) or 1 (left)
    kInternetBankBalanceSet = 2,      // pointer to the double amount
    kInternetLinesFontSet = 3,        // none
    kInternetCurrentCardSet = 5,      // pointer to the UInt16 mode id
    kInternetColorModeSet = 6,        // pointer to the ZEBCompteInternetPrefs
};
constexpr OSType kZEBCommandStatesMessage = 'CMDN';
constexpr UInt32 kZEBLineNotInStore = 0xFFFFFFFF;

// Commands the keys run.
constexpr CPCommand kZEBTelReturnCommand = 3402;
constexpr CPCommand kZEBTelBackspaceCommand = 15;
constexpr CPCommand kZEBTelAddCommand = 3400;

// Settings pages of the account's settings dialog.
constexpr SInt16 kZEBSettingsInternetPage = 14;
constexpr SInt16 kZEBSettingsBankLabelsPage = 15;

// What the module asks of the page's views.
class ZEBCompteTelView {
public:
    virtual ~ZEBCompteTelView() = default;
    virtual void Redraw() {}
};
// The divider between the operations and the lines.
class ZEBCompteTelDivider {
public:
    virtual ~ZEBCompteTelDivider() = default;
    virtual SInt16 GetDividerPosition() = 0;
    virtual void SetDividerPosition(SInt16 position) = 0;
};
// A list of the page whose selection the module sets (1-based indexes); the list tells
// the module its user's selections (LinesSelected, RowsSelected).
class ZEBCompteTelList {
public:
    virtual ~ZEBCompteTelList() = default;
    // Selects exactly these and scrolls them into view.
    virtual void ShowSelected(const std::vector<UInt32>& indexes) = 0;
};
// A part printed at the top of the first page (the balances panel).
class ZEBCompteTelPrintPart {
public:
    virtual ~ZEBCompteTelPrintPart() = default;
    virtual SInt16 GetPrintHeight() = 0;
    virtual void PrintPart(CPGraphicEnv& env, const Rect& area) = 0;
};

class ZEBCompteTel : public ZEBCompteModule, public ZEBStdListOwner, public ZEBStatementSink {
public:
    explicit ZEBCompteTel(ZEBCompte& account);
    ~ZEBCompteTel() override;

    OSType GetKind() override { return kZEBCompteTelKind; }
    CPBroadcaster& ModuleBroadcaster() { return static_cast<ZEBModule&>(*this); }
    CPBroadcaster& ListBroadcaster() { return static_cast<ZEBStdListOwner&>(*this); }

    // --- Life ---------------------------------------------------------------------------
    // Rows, lines and card mode from the account; without a window the module makes its
    // own, titled "^1 (Internet)".
    virtual void OpenModule(CPWindow* window);
    // Card mode ended, the store written back, the divider and the rows' sort stored.
    virtual void CloseModule();
    bool IsOpen() const { return mOpen; }

    // --- Settings ---------------------------------------------------------------------------
    ZEBCompteInternetPrefs GetPrefs();
    void SetPrefs(const ZEBCompteInternetPrefs& prefs);
    SInt16 GetColorMode() override;
    virtual void SetColorMode(SInt16 mode);
    virtual void RefreshColorMode();
    void SetBankBalance(CPDate date, double amount) override;
    virtual void ResetFilterDate();
    // The settings, their record written in the account at once.
    void StorePrefs(const ZEBCompteInternetPrefs& prefs);
    // The account's settings dialog on a page: the page number set, then the dialog
    // opened on the account's current page (the account's preferences opener).
    virtual void OpenBankLabelsSettings();
    virtual void OpenStatementSettings();
    virtual void OpenSettingsDialog();

    // --- The line store -----------------------------------------------------------------------
    void GetStoreFile(CPFileSpec& out);
    virtual void ReadLineStore(CPStream& stream);
    virtual void ReadLineStoreFile(const CPFileSpec& file);
    // The records an import appended to the store: where they begin in its new text,
    // their length and the lines as they read; not in place when the commit moved them.
    struct WrittenRecords {
        bool inPlace = false;
        size_t from = 0;
        size_t length = 0;
        std::vector<ZEBInternetDataItem> lines;
    };
    // The same from the store's bytes as they were just written, the records given in
    // written taken as they read.
    void ReadLines(const CPFileSpec& file, const std::string* bytes, WrittenRecords* written = nullptr);
    virtual void WriteLineStoreFile(const CPFileSpec& file);
    virtual void WriteLineStore(CPStream& stream);
    // Both through the account's store file. Writing the store also brings back the
    // records of lines given back (an undo) since their record left the store.
    void ReadStore();
    void WriteStore();
    static bool FindChequeNumber(ConstStr255Param text, StringPtr out)
    {
        return ZEBStatementLineStore::FindChequeNumber(text, out);
    }

    // --- A statement action's step ------------------------------------------------------------
    // The lines a step changes, as they will be once it is done (found by position), and
    // the witness of the account's first write of the step: written into the store with
    // the lines as they are, before that write. Until the step ends the store keeps both
    // sides; read again after a kill, it gives the side the account holds, and is
    // written so at once. False when the store could not be written.
    struct StepPart {
        std::vector<std::string> witness;
        std::vector<ZEBInternetDataItem> after;
    };
    bool BeginStep(const std::vector<ZEBInternetDataItem>& after, const std::vector<std::string>& witness)
    {
        return BeginStep({StepPart{witness, after}});
    }
    // A step of several writes: each part's lines follow its own write.
    bool BeginStep(const std::vector<StepPart>& parts);
    // The error of the last write of the lines' file, when the disk refused it (else 0).
    SInt16 LastStoreWriteError() const { return mStoreWriteError; }
    // The lines as the module holds them written, the step's records gone.
    void EndStep();
    // The step forgotten without a write; the next write leaves its records out.
    void ForgetStep();
    bool IsStepPending() const { return !mStepLines.empty(); }
    // The first part's witness.
    std::vector<std::string> GetStepWitness() const
    {
        return mStepWitnesses.empty() ? std::vector<std::string>{} : mStepWitnesses.front();
    }
    const std::vector<ZEBInternetDataItem>& GetStepChanges() const { return mStepAfter; }
    // Witnesses of a first write: op added (as given to the account, before it fills
    // its head), the operation at id stored as op, the operation at id deleted.
    std::vector<std::string> AdditionWitness(const Operation& op);
    std::vector<std::string> ChangeWitness(UInt32 id, const Operation& op);
    std::vector<std::string> DeletionWitness(UInt32 id);
    // Whether the account holds the write a witness stands for: "A" floor digest, an
    // operation numbered above floor of that stored form (head, note, enclosure and
    // sub-operation summaries aside); "M" id number digest, the operation at id of that
    // number and stored form (dates aside); "D" id number, that operation deleted; "T",
    // lines changed without a write of their own. False for a witness not understood.
    bool AccountHolds(const std::vector<std::string>& witness) { return AccountHolds(mAccount, witness); }
    static bool AccountHolds(ZEBCompte& account, const std::vector<std::string>& witness);
    // The steps a kill left under way in the account's line store, settled as the
    // account holds them: called as the account opens (InstallStepSettling), before
    // its operations can change and stop matching the steps' witnesses.
    static void SettleSteps(ZEBCompte& account);
    static void InstallStepSettling();

    // --- Lines --------------------------------------------------------------------------------
    // The lines to deal with, in the lines' sort: neither taken nor answered by an
    // operation ticked already. An operation ticked without a statement line (no "@":
    // by hand, against a paper statement) answers for one line of its day (its date,
    // else its ticking date) and amount, among the operations the page lists in its
    // mode: that line is in the account already and is not offered.
    virtual void RebuildDisplayedLines();
    ZEBInternetLines& GetAllLines() { return mAllLines; }
    ZEBInternetLines& GetDisplayedLines() { return mDisplayedLines; }
    ZEBStatementPurgeList& GetPurgeList() { return mPurgeList; }
    // The lines' sort, applied to the displayed lines.
    virtual void SetLinesSort(const ZEBLineSortKeys& keys);
    const ZEBLineSortKeys& GetLinesSort() const { return mLinesSort; }
    SInt32 CompareDisplayed(const ZEBInternetDataItem& a, const ZEBInternetDataItem& b) const;

    // Indexes are 1-based; 0 answers none.
    virtual bool GetDisplayedLine(UInt32 index, ZEBInternetDataItem& out);
    virtual UInt32 TakeDisplayedLine(UInt32 index);
    virtual UInt32 TakeLine(const ZEBInternetDataItem& line);
    virtual UInt32 RestoreLine(UInt32 allIndex);
    virtual UInt32 SetLineNotToReconcileAt(UInt32 allIndex, bool flag);
    virtual UInt32 SetLineNotToReconcile(const ZEBInternetDataItem& line, bool flag);
    virtual UInt32 SetLineAddedAt(UInt32 allIndex, bool flag);
    virtual UInt32 SetLineAdded(const ZEBInternetDataItem& line, bool flag);
    UInt32 FindLine(ZEBInternetLines& lines, UInt32 position);

    // --- Lines font ------------------------------------------------------------------------------
    virtual void SetLinesFontId(UInt16 fontId);
    virtual void SetLinesFontName(ConstStr255Param name);
    virtual void SetLinesFontSize(UInt16 size);
    UInt16 GetLinesFontId() const { return mLinesFontId; }
    UInt16 GetLinesFontSize() const { return mLinesFontSize; }
    SInt16 GetLinesLineHeight() const { return SInt16(mLinesFontSize + 5); }

    // --- Cards ----------------------------------------------------------------------------------
    virtual CPPopUpButton* GetCardPopup() = 0;
    virtual CPPopUpButton* GetColorPopup() = 0;
    virtual void FillCardPopup();
    // The card chosen in the card pop-up becomes the current one.
    virtual void CardChosen();
    virtual void SetCardMode(UInt16 modeId, bool importCardFiles);
    bool GetCardMode(UInt16& outId);
    bool GetCardModeRecord(Mode& out);
    // The current card's number (its noCarte), cut to 20; false without a card.
    bool GetCardNumber(StringPtr out) override;
    ZEBCartesResourceSet& GetCards() { return mCards; }
    ZEBCartesSepareesResourceSet& GetSeparateCards() { return mSeparateCards; }
    bool IsCardConsultation() const { return mCardMode && !mCardLineMode; }
    bool IsCardReconciliation() const { return mCardMode && mCardLineMode; }
    bool IsCardMode() const { return mCardMode; }
    // Card outstanding: the card's operations against its lines. False when on already.
    virtual bool BeginCardOutstanding();
    // A card debit line of the main statement (displayed index) against card operations.
    virtual bool SelectCardLine(UInt32 displayedIndex);
    // False when card mode is off.
    virtual bool EndCardMode();
    double GetCardTotal() const { return mCardTotal; }
    double GetCardDone() const { return mCardDone; }
    void SetCardDone(double done) { mCardDone = done; }
    // The current card's statement files waiting in the download folder.
    virtual void ImportCardFiles() { ImportFolderFiles(); }

    // --- Import ---------------------------------------------------------------------------------
    struct ImportOutcome {
        bool accepted = false;   // a probe took the file
        bool failed = false;     // the import stopped on an error (shown)
        UInt32 written = 0;      // lines appended
    };
    // The store written back, the file's format found by the probes and its converter
    // run (a zip expanded into the private temporary folder first), the store read
    // again. True when a probe accepted the file.
    virtual bool ImportStatementFile(const CPFileSpec& store, const CPFileSpec& file, bool monthFirst,
                                     bool askBalance);
    ImportOutcome ImportStatement(const CPFileSpec& store, const CPFileSpec& file, bool monthFirst, bool askBalance);
    // The main statements waiting in the download folder, then its balance file; a file
    // whose import failed is renamed "Relevé en erreur <n><ext>" and named in an alert.
    virtual void ImportFiles();
    // The current card's statement files.
    virtual void ImportFolderFiles();
    // The file the statement assistant picked, read as the connection settings say.
    virtual void ReadStatement(const CPFileSpec& file);
    virtual void ImportChosenFile();
    virtual void ImportReleveItems(const CPFileSpec& store, const std::vector<CPComptaReleveItem>& items);
    // "Veuillez entrer le solde lu sur Internet :" until an amount, Cancel, or OK on an
    // empty entry (which leaves the balance as Cancel does), starting from the balance
    // held (from start, or an empty entry without one).
    void AskBankBalance() override;
    void AskBankBalanceFrom(const double* start) override;
    // After an import of the assistant or of a chosen file; the matching comes later.
    virtual void SelectFirstLineToCheck();

    // --- What the converters ask --------------------------------------------------------------
    ZEBCompteInternetPrefs GetInternetPrefs() override { return GetPrefs(); }
    void SetInternetPrefs(const ZEBCompteInternetPrefs& prefs) override { SetPrefs(prefs); }
    void GetAccountNumber(StringPtr out) override;
    bool IsInCardMode() override { return mCardMode; }
    // A card line already held (among the store's lines and those of this import) is
    // not new; an earlier line it repeats stays (its purge is cancelled).
    bool IsNewCardLine(const ZEBInternetDataItem& line) override;
    void PurgeCardLines(ConstStr255Param cardNumber) override;
    void AppendLine(ZEBInternetDataItem& line) override;
    void MainRecordRead(CPDate date, bool filteredOut) override;
    // Among the store's lines, or among the lines dealt with that an operation of the
    // account, reconciled on that day at that amount, was made from.
    bool HoldsLine(const ZEBInternetDataItem& line) override;
    // Among the store's lines, or among the lines dealt with, whatever became of them.
    bool HoldsReceivedLine(const ZEBInternetDataItem& line) override;
    void InvestmentRecordsLeftOut(UInt32 count) override;
    SInt16 GetDecimals() override;
    // What "Le fichier « name » n'a pas été importé : " leaves of an alert, during an import.
    UInt8 RefusalRoom() override { return mRefusalRoom; }
    // Through the group's reference currency, when the code is set and not the account's.
    double ConvertToAccountCurrency(OSType currency, double amount) override;
    OSType GetAccountCurrency() override;
    bool IsKnownCurrency(OSType currency) override;

    // --- Operation rows ---------------------------------------------------------------------------
    CPBroadcastArray_T<ZEBStdListData>& GetOperationRows() { return mRows; }
    // Whether the operation is a row in the current mode.
    bool IsOperationShown(const Operation& op);
    virtual void AddOperationRow(UInt32 id, const Operation& op);
    virtual void UpdateOperationRow(UInt32 id, const Operation& op);
    virtual void RemoveOperationRow(UInt32 id);
    virtual void ClearRows();
    virtual void RebuildRows();
    virtual bool GetRowOperation(UInt32 row, Operation& out);
    // The first selected row (1-based), 0 for none; the page's list answers.
    virtual UInt32 GetFirstSelectedRow() { return mSelectedRows.empty() ? 0 : mSelectedRows.front(); }
    void SetSelectedRow(UInt32 row) { SelectRows(row ? RowList{row} : RowList{}); }
    virtual void EditRowOperation();
    virtual void ShowOperationInList(UInt32 operationId);
    void GetRowsSortKeys(ZEBStdListSort& out) const { out = mRowsSort; }
    virtual void SetRowsSortKeys(UInt8 key1, bool ascending1, UInt8 key2, bool ascending2);

    // --- Selections (1-based indexes into the displayed lines and the rows) ----------------
    using RowList = std::vector<UInt32>;
    const std::vector<UInt32>& GetSelectedLines() const { return mSelectedLines; }
    const RowList& GetSelectedRows() const { return mSelectedRows; }
    // The first selected line, 0 for none.
    UInt32 GetSelectedLine() const { return mSelectedLines.empty() ? 0 : mSelectedLines.front(); }
    // Set by the module: the lists follow.
    virtual void SelectLines(const std::vector<UInt32>& lines);
    virtual void SelectRows(const RowList& rows);
    // The line and the rows a search chose, both shown.
    virtual void SelectResult(UInt32 line, const RowList& rows);
    // Set by the user in a list: kept, then SelectionChanged.
    void LinesSelected(const std::vector<UInt32>& lines);
    void RowsSelected(const RowList& rows);
    void SetLinesList(ZEBCompteTelList* list) { mLinesList = list; }
    void SetRowsList(ZEBCompteTelList* list) { mRowsList = list; }

    // --- Matching lines with operations ------------------------------------------------------
    // The operation whose amount is the line's, searched from row on; row is the chosen
    // one on success. Strict: only within 1e-4; otherwise also within 0.1, then 1.0.
    virtual bool MatchLine(const ZEBInternetDataItem& line, bool strict, UInt32& row);
    // Operations that add up to the line: rows of one cheque number, then (not strict)
    // pairs and triples; the group selected in rows, row its first.
    virtual bool MatchLineWithRun(const ZEBInternetDataItem& line, bool strict, UInt32& row, RowList& rows);
    // The displayed line's operation or group from the first row (again: from the row
    // after the given one).
    virtual bool CheckLine(UInt32 index, bool strict, UInt32& row, RowList& rows);
    virtual bool CheckLineAgain(UInt32 index, bool strict, UInt32& row, RowList& rows);
    // The first displayed line after index that matches; index becomes it.
    virtual bool FindNextLineToCheck(UInt32& index, bool strict, UInt32& row, RowList& rows);
    // The first line (not set aside, not marked added) that matches, strictly then not,
    // selected with its operations.
    virtual bool SelectNextLineToCheck(bool beep);
    // After a dating or a reconciliation: the selected line again after its row, then
    // the lines after it, then from the start.
    virtual bool SelectNextLineAfterDating(bool beep);
    virtual bool CheckLineAt(UInt32 index);
    virtual bool CheckLineAgainAt(UInt32 index, UInt32 row);
    // A double click on a line: its operation, else the line added.
    virtual void RunLineDoubleClick();
    virtual void CheckSelectedLineAgain();
    // What a group search of one search call may take (3 seconds).
    static void SetSearchBudget(std::chrono::milliseconds budget);
    static std::chrono::milliseconds GetSearchBudget();

    // A date written in a label: dd/mm/yyyy, dd/mm/yy or dd/mm between blanks, else a
    // run of digits and separators of this year or the last, not after today.
    static bool ParseDateInText(ConstStr255Param text, CPDate& out);
    static bool ParseCompactDate(ConstStr255Param text, CPDate& out);
    // The day of the operation a bank line's label (else its note) gives, when the
    // posting date allows it: a date written once in the text (a text holding two
    // different dates names a period), read month first when the account reads its
    // statements so (americanDates) or when only that order reads it, else as the locale
    // reads it; not after the posting date, nor more than two months before it.
    static bool OperationDateOfLine(const ZEBInternetDataItem& line, bool monthFirst, CPDate& out);
    // The operation of a line, over the account's defaults already in op: the line's
    // texts and amount, the status of the mode, the cheque book's mode, the rules of
    // the bank labels.
    virtual void MakeOperationFromLine(const ZEBInternetDataItem& line, Operation& op);

    // --- Card mode commands -------------------------------------------------------------------
    // Card consultation (3411); a card debit line (3412); back to the main statement.
    virtual void EnterCardMode();
    virtual void EnterCardLineMode(UInt32 index);
    virtual void LeaveCardMode();
    CPDate GetCardLineDate() const { return mCardLineDate; }
    UInt32 GetCardLineIndex() const { return mCardLineIndex; }
    // Nothing in the base; the add command of the statement commands.
    virtual void AddSelectedLines() { TryCommand(kZEBTelAddCommand); }

    // --- Statement commands -------------------------------------------------------------------
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // The default action on the selection: reconcile or date as the mode and settings say.
    virtual void RunDefaultAction();
    // "Réinitialiser la date de filtrage" with the filter date in parentheses (none for 0).
    static PString FilterDateItemText(const PString& current, CPDate importDate);
    // The first selected line's label as a new bank label, through its dialog.
    virtual void MemoriseLabel();
    // The selected lines' flag set to the opposite of the first one's.
    virtual void ToggleNotToReconcile();
    virtual void ToggleMarkedAdded();
    // Copies of the selected displayed lines, in selection order.
    std::vector<ZEBInternetDataItem> SelectedLineCopies();
    // The line's number as an operation's cheque number: its last 7 characters in card
    // mode, else its first 7.
    static void ChequeNumberOfLine(const ZEBInternetDataItem& line, bool cardMode, unsigned char* noCheque);
    // The selected displayed lines' amounts negated (every displayed line without a
    // selection).
    virtual void SwapExpensesAndIncome();
    virtual void MoveFilterDateBack();
    // The statement assistant (command 3410); the page's own.
    virtual void RunStatementAssistant();

    // --- Keys and commands --------------------------------------------------------------------------
    // Enter (3) and Return (13) run 3402, Backspace (8) runs 15; true for those keys.
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    virtual void SelectionChanged();

    // --- The list owner -----------------------------------------------------------------------------
    bool GetSort(SInt16& key1, bool& ascending1, SInt16& key2, bool& ascending2) override;
    void SetSort(SInt16 key1, bool ascending1, SInt16 key2, bool ascending2) override;
    CPResourceSet* GetGroupColumnSets() override;
    CPResourceSet* GetAccountColumnSets() override;
    void GetCurrencyName(PString& text) override { ZEBCompteModule::GetCurrencyName(text); }

    // --- Module -------------------------------------------------------------------------------------
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    void OperationAdded(UInt32 id, const Operation& op) override;
    void OperationModified(UInt32 id, const Operation& before, const Operation& after) override;
    void OperationRemoved(UInt32 id, const Operation& op) override;
    void GetTitle(PString& title) override;
    // "Courant (Internet)", whatever window shows it.
    void GetPrintTitle(PString& title) override;

    // Printing: the balances part, then the lines' titles and the lines, between the
    // module's header and footer strips.
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;

    // --- Headers and views ------------------------------------------------------------------------
    ZEBInternetOpHeader& GetOpHeader() const { return *mOpHeader; }
    ZEBInternetDataHeader& GetDataHeader() const { return *mDataHeader; }
    void SetBalancesView(ZEBCompteTelView* view) { mBalancesView = view; }
    void SetBottomView(ZEBCompteTelView* view) { mBottomView = view; }
    void SetLinesView(ZEBCompteTelView* view) { mLinesView = view; }
    void SetDivider(ZEBCompteTelDivider* divider) { mDivider = divider; }
    void SetBalancesPrintPart(ZEBCompteTelPrintPart* part) { mBalancesPrint = part; }

protected:
    void Broadcast(SInt32 code, void* param) { ZEBModule::NotifyListeners(kZEBInternetMessage, code, param); }

private:
    bool RowSorted(const ZEBStdListData& a, const ZEBStdListData& b);
    void InsertRow(UInt32 id);
    UInt32 FindRow(UInt32 id);
    SInt32 CompareRows(const ZEBStdListData& a, const ZEBStdListData& b);
    void InsertDisplayed(const ZEBInternetDataItem& line, UInt32* outIndex);
    bool ModeIsCurrentCard(ResID mode);
    void StoreLinesFont();
    // The flag in the displayed copy and in the line; the line's index.
    UInt32 SetLineFlag(const ZEBInternetDataItem& line, bool ZEBInternetDataItem::*member, bool flag);
    void FlushPending(const CPFileSpec& store);
    // HoldsLine, or with received HoldsReceivedLine.
    bool HoldsLineOf(const ZEBInternetDataItem& line, bool received);
    // The operations ticked without a statement line, read again after a change of
    // the operations or of the mode; the lines they answer for, paired again with them.
    struct Ticked {
        UInt32 day = 0;
        UInt32 tickDay = 0;
        double montant = 0;
    };
    void ReadTickedOperations();
    bool IsTickedWithoutLine(const Operation& op);
    // The lines of allLines the list would show (indexes from 0) and, among them, those
    // a ticked operation answers for (positions).
    void ShownLines(std::vector<UInt32>& shown, std::unordered_set<UInt32>& answered);
    // After a change of the ticked operations: the lines rebuilt when they now answer
    // for other lines.
    void TickedOperationsChanged();
    // The store rewritten from the lines (flags, taken lines left out, lines given back
    // appended, the step under way at the end) in one write; the lines keep their
    // positions, mFileOffsets follows. Without a judge, records of a step found in the
    // file are the module's own and left out.
    bool PersistLines(const CPFileSpec& store, const ZEBStatementLineStore::IntentJudge& judge = {});
    // The same made, not written: the store's bytes (read: the file was there) and its
    // new text (rewritten: the rewrite was not abandoned), with what the lines learn of
    // it once it is written (AdoptRewrite).
    struct StoreRewrite {
        bool read = false;
        bool rewritten = false;
        std::string bytes;
        std::string text;
        std::unordered_map<UInt32, UInt32> offsets;
        std::vector<UInt32> recorded;
    };
    bool PrepareLines(const CPFileSpec& store, const ZEBStatementLineStore::IntentJudge& judge, StoreRewrite& out);
    void AdoptRewrite(StoreRewrite& rewrite);
    UInt32 FileOffsetOf(UInt32 position) const;
    // The import's records and settings to the disk: the store as base leaves it, the
    // records and the new filter date in one write, then the account's settings. The
    // store's new text.
    std::string CommitImport(const CPFileSpec& store, const ZEBCompteInternetPrefs& before, StoreRewrite& base,
                             WrittenRecords& written);
    void AdoptFilterDate(CPDate date);
    void ImportWaitingFiles(const CPArray_T<CPFileSpec>& files);
    bool IsHeld(const ZEBInternetDataItem& held, const ZEBInternetDataItem& line, bool severalCards);
    // Pages of the lines: how many lines fit under the first page's parts and the others.
    void PrintLayout(const Rect& page, SInt16& firstCount, SInt16& otherCount);

    // What the searches compare of each row.
    struct Candidate {
        double montant = 0;
        UInt8 status = 0;
        CPDate date = 0;
        unsigned char noCheque[8] = {};
        bool valid = false;
    };
    class SearchScope;
    friend class SearchScope;
    const std::vector<Candidate>& Candidates();
    bool SearchTimeOver() const;
    bool CheckLineFrom(UInt32 index, bool strict, UInt32& row, RowList& rows);
    bool SelectMatchFrom(UInt32 first, bool strict);
    void UseChequeBook(Operation& op);
    void ApplyBankLabels(const ZEBInternetDataItem& line, Operation& op);
    int mSearchDepth = 0;
    std::chrono::steady_clock::time_point mSearchDeadline;
    // The rows' amounts, statuses, dates and numbers, read again after any change of
    // the rows.
    std::vector<Candidate> mCandidates;
    bool mCandidatesStale = true;
    std::vector<Ticked> mTicked;
    bool mTickedStale = true;
    bool mTickedInCardMode = false;
    UInt16 mTickedCard = 0;
    bool mTickedChangedInBatch = false;
    std::unordered_set<UInt32> mAnswered;

    ZEBInternetLines mAllLines;
    ZEBInternetLines mDisplayedLines;
    ZEBStatementPurgeList mPurgeList;
    CPBroadcastArray_T<ZEBStdListData> mRows;
    ZEBCartesResourceSet mCards;
    ZEBCartesSepareesResourceSet mSeparateCards;

    UInt16 mLinesFontId = 0;
    UInt16 mLinesFontSize = 12;
    ZEBLineSortKeys mLinesSort;
    ZEBStdListSort mRowsSort{1, 1, 1, 1};

    bool mCardMode = false;
    bool mCardLineMode = false;
    double mCardTotal = 0;
    double mCardDone = 0;
    CPDate mCardLineDate = 0;
    UInt32 mCardLineIndex = 0;
    UInt16 mLineBeforeCard = 0;

    bool mOpen = false;
    bool mOwnWindow = false;
    bool mInBatch = false;
    bool mRowsStale = false;
    std::vector<UInt32> mSelectedLines;
    RowList mSelectedRows;
    ZEBCompteTelList* mLinesList = nullptr;
    ZEBCompteTelList* mRowsList = nullptr;

    std::unique_ptr<ZEBInternetOpHeader> mOpHeader;
    std::unique_ptr<ZEBInternetDataHeader> mDataHeader;
    ZEBCompteTelView* mBalancesView = nullptr;
    ZEBCompteTelView* mBottomView = nullptr;
    ZEBCompteTelView* mLinesView = nullptr;
    ZEBCompteTelDivider* mDivider = nullptr;
    ZEBCompteTelPrintPart* mBalancesPrint = nullptr;

    // Records of the import under way, appended to the store at its end.
    std::string mPendingBytes;
    std::vector<ZEBInternetDataItem> mPendingLines;
    // Every line of mPendingBytes as a reading of its record makes it, positioned in it.
    std::vector<ZEBInternetDataItem> mWrittenLines;
    std::optional<ZEBLineRecordWriter> mRecordWriter;
    UInt32 mStoreLength = 0;
    UInt8 mRefusalRoom = 255;
    // What the import under way read: main records left out by the filter date, the
    // latest record date, the store's lines already answering for a line.
    UInt32 mImportFiltered = 0;
    CPDate mImportLatest = 0;
    // The user gave the balance the import asked for.
    bool mBalanceAnswered = false;
    std::vector<bool> mHeldUsed;
    // The lines that may answer for a line, by their day (mHeldByDay: indexes in
    // mAllLines; mTakenByDay: in mTakenLines), gathered at the first line asked.
    std::unique_ptr<CPDayNumbers> mImportDays;
    std::unordered_map<UInt32, std::vector<UInt32>> mHeldByDay;
    std::unordered_map<UInt32, std::vector<UInt32>> mTakenByDay;
    // Main records left out as held already; the lines dealt with that the store keeps
    // ('PRIS'), and the reconciled operations (day, amount), each answering for one line;
    // the latest date of the main lines the store knows.
    UInt32 mImportHeld = 0;
    UInt32 mImportInvestment = 0;   // securities records of the file left out
    std::vector<ZEBInternetDataItem> mTakenLines;
    std::vector<bool> mTakenUsed;
    std::vector<std::pair<CPDate, double>> mReconciledOperations;
    bool mReconciledRead = false;
    CPDate mLatestKnown = 0;
    // Lines (by position) whose 'PRIS' record the store has.
    std::unordered_set<UInt32> mTakenRecorded;
    // Where a line's record lies in the store when not at its position (written since
    // the last read); kZEBLineNotInStore when the store no longer holds it.
    std::unordered_map<UInt32, UInt32> mFileOffsets;
    // The step under way: its lines (indexes in mAllLines) and what they will be, its
    // witness, and its records as the store holds them once written.
    std::vector<UInt32> mStepLines;
    std::vector<ZEBInternetDataItem> mStepAfter;
    std::vector<size_t> mStepParts;   // each line's part
    std::vector<std::vector<std::string>> mStepWitnesses;
    std::string mStepRecords;
    SInt16 mStoreWriteError = 0;   // of the last write of the lines' file the disk refused
};
