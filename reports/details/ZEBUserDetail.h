// ZEBUserDetail: the group's detail module (1007): the operations of the open accounts
// of the filter's module that the filter accepts, one line each (Compte, Date, Libellé,
// Catégorie, Montant in the reference currency, and "Cumul" when the filter asks),
// sorted by the filter's column and titled by the filter's kind and add-on. It is filled
// with copies: an account that closes later leaves its lines as they were and is never
// read again. It owns its filter and is a dependant of the group, which deletes it when
// it closes.
//
// It opens in a window of its own over its table (Open), or in a page's container with
// the page's status view (OpenIn: a list with its column set, a totals strip and the
// status text). There it searches with the criteria the user gives (EditCriteria, a
// ZEBUserSelectionDetailFilter replacing the filter) and answers the detail commands;
// the page answers the hooks of its strip and the jump to the list.
#pragma once

#include <memory>
#include <vector>

#include "modules/details/ZEBDetailSupport.h"
#include "modules/list/actions/ZEBCompteListNoteActions.h"
#include "records/ZEBSelectionMask.h"
#include "reports/details/ZEBUserDetailFilter.h"
#include "reports/ZEBUserReport.h"
#include "ui/lists/CPListHeader.h"
#include "ui/lists/CPListWithHeaderView.h"
#include "ui/ZEBDetailFilter.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"

class CPPaneContainer;
class CPPopUpButton;
class CPStaticText;
class ZEBCompte;
class ZEBUserDetail;

class ZEBUserDetailTable : public CPTable {
public:
    explicit ZEBUserDetailTable(ZEBUserDetail& detail) : mDetail(detail) {}
    void GetNumberFormat(SInt16& decimals, bool& grouping) override;
    void GetCellText(SInt16 row, SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour, UInt8& style,
                     UInt8& alignment) override;
    double GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                        UInt8& alignment) override;
    // The total of the amounts under the Montant column.
    void GetTotalRowText(SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour, UInt8& style,
                         UInt8& alignment) override;

private:
    ZEBUserDetail& mDetail;
};

class ZEBUserDetailColumns : public CPTableHeader {
public:
    ZEBUserDetailColumns(CPTable* table, ZEBUserDetail& detail) : CPTableHeader(table, false), mDetail(detail) {}
    SInt16 GetEntryCount() override;
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;

private:
    ZEBUserDetail& mDetail;
};

class ZEBUserDetailRows : public CPTableHeader {
public:
    ZEBUserDetailRows(CPTable* table, ZEBUserDetail& detail) : CPTableHeader(table, true), mDetail(detail) {}
    SInt16 GetEntryCount() override;
    // The line's account.
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;
    bool HasTotal() override { return true; }

private:
    ZEBUserDetail& mDetail;
};

// Columns of the detail (the account is the row title).
enum : SInt16 {
    kUserDetailColumnDate = 1,
    kUserDetailColumnLibelle,
    kUserDetailColumnCategorie,
    kUserDetailColumnMontant,
    kUserDetailColumnCumul,
};

// The list of a detail shown in a page: Compte, Date, Libellé, Catégorie, Montant and
// Cumul (with the running total), the columns of modules/details/ZEBDetailSupport.h.
class ZEBUserDetailHeader : public CPListHeader {
public:
    explicit ZEBUserDetailHeader(ZEBUserDetail& detail) : mDetail(detail) {}
    void Define(bool runningTotal);
    CPListView* GetListView() override;

private:
    ZEBUserDetail& mDetail;
};

class ZEBUserDetailListView : public CPListWithHeaderView {
public:
    ZEBUserDetailListView(ZEBUserDetail& detail, CPWindow* window, CPPaneContainer* container, SInt32 id,
                          SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                          CPListHeader* header);
    // Lines drawn from 1 (selected lines count from 0).
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
    bool HandleLineClick(SInt32 row, Point where, SInt16 kind, UInt32 modifiers) override;

private:
    ZEBUserDetail& mDetail;
};

class ZEBUserDetail : public ZEBUserReport {
public:
    ZEBUserDetail(ZEBUserPreferences* group, std::unique_ptr<ZEBUserDetailFilter> filter);
    ~ZEBUserDetail() override;

    // A detail window over the filter's operations, shown in its own window; null (and
    // a beep) without a group or a filter.
    static ZEBUserDetail* Open(ZEBUserPreferences* group, std::unique_ptr<ZEBUserDetailFilter> filter);
    // Installs Open as the report tables' detail maker for the group's filters, and
    // OpenGlobal as the group's detail opener.
    static void InstallDetailMaker();
    // "Détail global…" (find: the search of operations): the criteria of a new search
    // titled "Détail global" ("Recherche d'opérations"), or with the option key a saved
    // selection of the group, then a detail window over the operations they keep; null
    // when cancelled.
    static ZEBUserDetail* OpenGlobal(ZEBUserPreferences& group, bool find);
    // The same for the cash flow (module), its amounts shown in the currency (0: the
    // reference currency).
    static ZEBUserDetail* OpenFromTresor(ZEBUserPreferences* group, SInt16 module,
                                         std::unique_ptr<ZEBUserDetailFilter> filter, DeviseCode currency);
    // The currency the rows' amounts are shown in; 0 the reference currency.
    void SetDisplayCurrency(DeviseCode code);
    DeviseCode GetDisplayCurrency() const { return mDisplayCurrency; }

    ZEBUserDetailFilter& GetFilter() const { return *mFilter; }
    const std::vector<ZEBUserDetailRow>& GetRows() const { return mRows; }
    double GetTotal() const;
    bool ShowsCumul() const { return mFilter->GetShowRunningTotal(); }
    // The kind's name and the add-on's description.
    void GetTitle(PString& title) override;
    // Printed: "<group> (<criteria title>) - <description>", the list's column titles and
    // lines between the module strips.
    void GetPrintTitle(PString& title) override;
    SInt16 ChoosePrintOrientation(const Rect& upright, const Rect& turned) override;
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;
    OSType GetKind() override { return 'eDet'; }
    // The rows read again from the open accounts.
    void Fill();

    // --- In a page ------------------------------------------------------------------------
    void OpenIn(CPWindow* window, CPPaneContainer* container, CPPaneContainer* statusView);
    void CloseViews();
    // The criteria dialog titled title (or, with the option key, the choice of a saved
    // selection of the group), then the search; false when cancelled.
    bool EditCriteria(const PString& title);
    // A new filter over the criteria ("personnalisé", every status), running total as
    // the values say; the lines read again.
    void SearchWith(const ZEBSelectionMask& criteria);
    // 4401: a detail window of its own on a copy of the criteria, or on none.
    void OpenNewWindow();
    void SetSearchValues(const ZEBDetailFilterValues& values) { mValues = values; }
    void SetCriteriaTitle(const PString& title) { mCriteriaTitle = title; }
    bool HasCriteria() const { return mHasCriteria; }
    const ZEBSelectionMask& GetCriteria() const { return mCriteria; }
    // The lines as (account position, operation, part); put back as they read now, less
    // the operations gone or whose account is no longer open.
    std::vector<ZEBUserDetailLineKey> GetItemKeys() const;
    void SetItemKeys(const std::vector<ZEBUserDetailLineKey>& keys);
    ZEBUserDetailListView* GetListView() const { return mList.get(); }
    ZEBUserDetailHeader& GetHeader() { return mHeader; }
    PString GetTotalsText() const;
    PString GetStatusText() const;
    bool ShowsTotals() const { return mShowTotals; }
    // The open account of a line (from 0), none when it is closed.
    ZEBCompte* AccountOfLine(SInt32 line) const;
    // The operation of a line in its open account; false when either is gone.
    bool OperationOfLine(SInt32 line, ZEBCompte*& account, UInt32& operationId) const;

    virtual CPPopUpButton* GetCurrencyPopUp() { return nullptr; }
    virtual CPPopUpButton* GetNotesPullDown() { return nullptr; }
    virtual CPPopUpButton* GetAttachmentsPullDown() { return nullptr; }
    // 9001 on an operation line; nothing here.
    virtual void ShowOperationInList(ZEBCompte& account, UInt32 operationId);

    CPTable* GetReportTable() override { return &mTable; }
    CPTableTopLeft* GetReportTopLeft() override { return &mTopLeft; }
    CPTableHeader* GetReportColumns() override { return &mColumns; }
    CPTableHeader* GetReportRows() override { return &mRowHeader; }
    SInt16 GetDisplayInfosId() override { return 0; }
    SInt16 GetDisplayMode() override { return 1; }
    void StoreDisplayMode(SInt16) override {}
    SInt16 CountDisplayModes() override { return 0; }
    void GetStatusFlags(bool& p, bool& c, bool& r) override { p = c = r = true; }
    void StoreStatusFlags(bool, bool, bool) override {}
    DeviseCode GetReportCurrency() override { return 0; }
    void StoreReportCurrency(DeviseCode) override {}
    PString GetPeriodText() override;
    // The module commands only: a detail has no period.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

private:
    // The criteria titled title (with the option key, a saved selection of the group)
    // into mask; false when cancelled.
    static bool ChooseCriteria(ZEBUserPreferences& group, const PString& title, ZEBSelectionMask& mask);
    // A window of its own searching with the values and the criteria (none: no search
    // yet), which it keeps for its next search.
    static ZEBUserDetail* OpenOn(ZEBUserPreferences* group, const ZEBDetailFilterValues& values,
                                 const ZEBSelectionMask* criteria);
    bool GetDetailCommandState(CPCommand command, bool& enabled, bool& marked);
    bool RunDetailCommand(CPCommand command);
    void RefreshViews();
    // The rows in the display currency, the table and views told.
    void ShowRows();
    bool SelectedLine(SInt32& line) const;
    // The selected lines of one account (the first selected line's).
    std::vector<ZEBNoteOwner> SelectedOwners(ZEBCompte*& account) const;
    void FindLabel(bool next);

    std::unique_ptr<ZEBUserDetailFilter> mFilter;
    std::vector<ZEBUserDetailRow> mRows;
    ZEBDetailFilterValues mValues = kZEBDetailPageValues;
    PString mCriteriaTitle;
    bool mHasCriteria = false;
    ZEBSelectionMask mCriteria;
    ZEBUserDetailHeader mHeader;
    std::unique_ptr<ZEBUserDetailListView> mList;
    ZEBDetailViews mViews;
    bool mShowTotals = true;
    PString mFindText;
    DeviseCode mDisplayCurrency = 0;
    ZEBUserDetailTable mTable;
    CPTableTopLeft mTopLeft;
    ZEBUserDetailColumns mColumns;
    ZEBUserDetailRows mRowHeader;
};
