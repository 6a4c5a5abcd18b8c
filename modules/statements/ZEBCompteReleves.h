// ZEBCompteReleves: the statements module of an account. From the statement number and
// reconciliation date of each reconciled operation it rebuilds the account's statements
// (dates, balances, debits, credits, count, and the part paid with each payment mode
// marked "separate statement"), renames a statement undoably and keeps one PDF per
// statement in "<account file> (Relevés)/Relevés PDF".
#pragma once

#include <memory>

#include "account/actions/ZEBCompteAction.h"
#include "core/collections/CPArray_T.h"
#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "modules/base/ZEBCompteModule.h"
#include "records/Mode.h"
#include "records/RecordTypes.h"
#include "records/prefs/ZEBComptePrefs.h"
#include "storage/CPSubResourceSet_T.h"

constexpr SInt16 kZEBRelevesModuleID = 1019;
constexpr OSType kZEBRelevesKind = 'eRel';

enum : CPCommand {
    kZEBRenameReleveCommand = 3801,
    kZEBReleveModesCommand = 3802,
    kZEBRelevePdfMenuCommand = 3803,
    kZEBLoadRelevePdfCommand = 3804,
    kZEBShowRelevePdfCommand = 3805,
    kZEBOpenRelevePdfCommand = 3806,
    kZEBDeleteRelevePdfCommand = 3807,
    kZEBShowRelevePdfFolderCommand = 3808,
    kZEBRelevesCurrencyCommand = 9200,
};

#pragma pack(push, 2)
struct ZEBReleveOpItem {
    CPDate date;
    Releve number;
    double amount;
    ResID mode;
};
struct ZEBReleveItem {
    Releve number;
    CPDate firstDate;
    CPDate lastDate;
    double opening;
    double closing;
    double debits;
    double credits;
    SInt64 count;
};
struct ZEBReleveSepareItem {
    UInt32 row;   // 1-based
    ResID mode;
    double amount;
};
#pragma pack(pop)

// The payment modes marked "separate statement".
class ZEBCompteRelevesSeparesModes : public CPSubResourceSet_T<Mode> {
public:
    explicit ZEBCompteRelevesSeparesModes(CPResourceSet* modes) : CPSubResourceSet_T(modes) {}
    bool MatchesRecord(ConstStr255Param, const Mode& mode) override { return mode.releveSepare != 0; }
};

// True when the statement number can name a file of its own: one component, no
// separator, NUL or control character, not "." or "..", no leading ".".
bool ZEBIsSafeReleveName(ConstStr255Param number);

class CPPaneContainer;
class CPPopUpButton;
class CPTableView;
class CPViewToolbarView;
class ZEBCompteRelevesTable;
class ZEBCompteRelevesColumns;
class ZEBCompteRelevesRows;
class ZEBCompteRelevesTopLeft;

// The page command of the statements.
constexpr CPCommand kZEBRelevesPageCommand = 1103;
// The pop-up menu of the PDF control: items 1 to 4 run 3804 to 3807.
constexpr SInt16 kZEBRelevesPdfMenu = 148;

class ZEBCompteReleves : public ZEBCompteModule {
public:
    ZEBCompteReleves(ZEBCompte& account, bool main);
    ~ZEBCompteReleves() override;

    OSType GetKind() override { return kZEBRelevesKind; }

    // Opens the module and fills it from the account. Without a window it makes its own,
    // titled "^1 (Relevés)", with its toolbar and table view, and shows it; a host that
    // gives its window has made the panes (MakePanes) or set its table view first.
    virtual void ShowStatements(CPWindow* window);

    // The statements, rebuilt first when stale.
    virtual UInt32 CountStatements();
    virtual bool GetStatement(UInt32 row, ZEBReleveItem& out);
    virtual SInt16 CountSeparateModes();
    virtual ResID GetSeparateModeId(SInt16 position);
    virtual void GetSeparateModeName(SInt16 position, StringPtr out);
    virtual bool GetSeparateAmount(UInt32 row, SInt16 position, ZEBReleveSepareItem& out);

    // PDFs of statements; every path is checked to lie in the PDF folder.
    virtual bool GetPdfFile(const ZEBReleveItem& item, CPFileSpec& out);
    virtual bool HasPdf(const ZEBReleveItem& item);
    virtual bool OpenPdf(const ZEBReleveItem& item);
    virtual bool RevealPdf(const ZEBReleveItem& item);
    virtual bool RenamePdf(const ZEBReleveItem& item, ConstStr255Param newNumber);
    virtual bool DeletePdf(const ZEBReleveItem& item);
    // False, with the existing file left, when the statement has a PDF already.
    virtual bool AttachPdf(const ZEBReleveItem& item, const CPFileSpec& source);
    virtual bool GetPdfFolder(CPFileSpec& out, bool create);

    // The statement the table's selection designates (0: none): with a table view, the
    // first selected row (normal orientation) or column (transposed), or the row of the
    // first selected cell; without one, the statement last set. Setting it selects the
    // statement's row (its column once transposed) in the view.
    virtual void SetSelectedStatement(UInt32 row);
    virtual UInt32 GetSelectedStatement();

    // The table view that shows the module (not owned); the module listens to it. None
    // once that view went.
    virtual void SetTableView(CPTableView* view);
    CPTableView* GetTableView() { return LiveTableView(); }
    // The host's controls: the currency pop-up (9200) and the PDF pop-up (3803); those of
    // the own window unless a host supplies its own.
    virtual CPPopUpButton* GetCurrencyControl() { return mCurrencyControl; }
    virtual CPPopUpButton* GetPdfMenuControl() { return mPdfControl; }
    // The currency chosen in the currency pop-up becomes the module's.
    virtual void ChooseCurrency();
    // The pop-up filled with the group's currencies and showing the code's.
    virtual void ShowCurrency(DeviseCode code);
    // Kept in the statements preferences, set on the module ('MODU' 1) and shown.
    void SetCurrency(DeviseCode code) override;
    // The PDF pop-up's chosen item 1 to 4 runs 3804 to 3807.
    virtual void PdfMenu();
    // On the table view's selection changes: the PDF control follows the selection.
    virtual void SelectionChanged();
    // The account's preferences on their payment-modes tab; the page shows its own.
    virtual void EditPaymentModes();

    // Printing: the table view's pages under the module's header and footer strips,
    // titled "Courant (Relevés)" whatever window shows them, on the side that takes
    // fewer pages (the settings' own when both take as many).
    void GetPrintTitle(PString& title) override { title = AccountTitle(15); }
    SInt16 ChoosePrintOrientation(const Rect& upright, const Rect& turned) override;
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    void Rebuild() override;
    void ResetTotals() override;
    void OperationAdded(UInt32 id, const Operation& op) override;
    void OperationModified(UInt32 id, const Operation& before, const Operation& after) override;
    void OperationRemoved(UInt32 id, const Operation& op) override;

    // Command actions, also called by the page.
    virtual void RenameSelected();
    virtual void LoadPdf();
    virtual void DeleteSelectedPdf();
    virtual void ShowPdfFolder();

    ZEBCompteRelevesSeparesModes& GetSeparesModes() { return mModes; }
    ZEBCompteRelevesTopLeft& GetTopLeft() const { return *mTopLeft; }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    ZEBCompteRelevesTable& GetTable() const { return *mTable; }
    const ZEBCompteRelevesPrefs& GetPrefs() const { return mPrefs; }

    static constexpr SInt32 kToolbarHeight = 34;

protected:
    // The toolbar strip (currency and PDF pop-ups) and the table view under it, filling
    // the container's area; the module owns them. The own window and the page use it.
    void MakePanes(CPWindow* window, CPPaneContainer* container, SInt32 width, SInt32 height);
    // The panes go before the window that shows them.
    void DeletePanes();

private:
    static bool Counts(const Operation& op);
    static int CompareItems(const ZEBReleveOpItem& a, const ZEBReleveOpItem& b);
    static ZEBReleveOpItem ItemOf(const Operation& op);
    void InsertOpItem(const ZEBReleveOpItem& item);
    void RemoveOpItem(const ZEBReleveOpItem& item);
    void BuildStatements();
    bool PdfSpec(ConstStr255Param number, CPFileSpec& out, bool create);
    bool SelectedItem(ZEBReleveItem& out);
    CPTableView* LiveTableView();
    // The PDF column shows the files as they are now.
    void RefreshTableView();

    bool mMain;
    ZEBCompteRelevesSeparesModes mModes;
    CPArray_T<ZEBReleveOpItem> mItems{5};
    CPArray_T<ZEBReleveItem> mStatements{5};
    CPArray_T<ZEBReleveSepareItem> mSepares{5};
    bool mStale = true;
    UInt32 mSelected = 0;
    ZEBCompteRelevesPrefs mPrefs;
    std::unique_ptr<ZEBCompteRelevesTable> mTable;
    std::unique_ptr<ZEBCompteRelevesTopLeft> mTopLeft;
    std::unique_ptr<ZEBCompteRelevesColumns> mColumns;
    std::unique_ptr<ZEBCompteRelevesRows> mRows;
    CPTableView* mTableView = nullptr;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    CPPopUpButton* mCurrencyControl = nullptr;   // the toolbar's
    CPPopUpButton* mPdfControl = nullptr;        // the toolbar's
    std::unique_ptr<CPTableView> mOwnTableView;
};

// Renames one statement: the operations of its number reconciled within its dates get
// the new number, and its PDF follows when an operation changed.
class ZEBCompteRelevesSetAction : public ZEBCompteAction {
public:
    ZEBCompteRelevesSetAction(ZEBCompteReleves& module, const ZEBReleveItem& item, ConstStr255Param newNumber);
    bool Do() override;
    bool Undo() override;
    bool Redo() override;

private:
    void Exchange();
    ZEBCompteReleves& mModule;
    ZEBReleveItem mItem;
    Releve mOther;
};
