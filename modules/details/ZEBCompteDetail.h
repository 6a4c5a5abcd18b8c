// ZEBCompteDetail: the detail module of an account (module 1007): the operations its
// filter lets pass, one line each (Date, Libellé, Catégorie, Montant, and Cumul when the
// filter asks for the running total) and the forecast's occurrences a cash-flow filter
// adds, over a list with its column set, a totals strip
// and a status text. The filter is the module's own; a search with criteria replaces it
// by the criteria's. The module opens in a window of its own (Open) or in a container
// of a page with the page's status view (OpenIn); the page answers the hooks of its
// strip (currency pop-up, notes and attachments pull-downs) and the jump to the list.
#pragma once

#include <memory>
#include <vector>

#include "modules/base/ZEBCompteModule.h"
#include "modules/details/ZEBDetailSupport.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "modules/list/actions/ZEBCompteListNoteActions.h"
#include "records/ZEBSelectionMask.h"
#include "ui/lists/CPListHeader.h"
#include "ui/lists/CPListWithHeaderView.h"

class CPPaneContainer;
class CPPopUpButton;
class CPStaticText;
class ZEBCompteDetail;

constexpr SInt16 kZEBDetailModuleID = 1007;

// The detail's commands.
constexpr CPCommand kZEBDetailCriteriaCommand = 4400;    // "Nouvelle recherche"
constexpr CPCommand kZEBDetailNewWindowCommand = 4401;   // "Nouvelle fenêtre"
constexpr CPCommand kZEBDetailEditCommand = 9000;        // "Éditer…"
constexpr CPCommand kZEBDetailShowInListCommand = 9001;  // "Voir dans la Liste"
constexpr CPCommand kZEBDetailFindCommand = 9002;        // "Atteindre…"
constexpr CPCommand kZEBDetailFindNextCommand = 9003;    // "Suivant"
constexpr CPCommand kZEBDetailTotalsCommand = 9004;      // "Afficher les totaux"
constexpr CPCommand kZEBDetailEnclosureCommand = 9011;   // attachments pull-down
constexpr CPCommand kZEBDetailNoteCommand = 9012;        // notes pull-down
constexpr CPCommand kZEBDetailCurrencyCommand = 9200;

// One line: an operation, or an occurrence the forecast adds (no operation: it cannot
// be edited, noted or found in the list), in the module's currency.
struct ZEBCompteDetailItem {
    UInt32 operation = 0;
    bool forecast = false;
    CPDate date = 0;
    PString libelle;
    PString categorie;
    double amount = 0;
    double cumul = 0;
};

class ZEBCompteDetailHeader : public CPListHeader {
public:
    explicit ZEBCompteDetailHeader(ZEBCompteDetail& detail) : mDetail(detail) {}
    // The columns, Cumul only with the running total.
    void Define(bool runningTotal);
    CPListView* GetListView() override;

private:
    ZEBCompteDetail& mDetail;
};

class ZEBCompteDetailListView : public CPListWithHeaderView {
public:
    ZEBCompteDetailListView(ZEBCompteDetail& detail, CPWindow* window, CPPaneContainer* container, SInt32 id,
                            SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                            CPListHeader* header);
    // Lines drawn from 1 (selected lines count from 0).
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
    // A double click edits the operation.
    bool HandleLineClick(SInt32 row, Point where, SInt16 kind, UInt32 modifiers) override;

private:
    ZEBCompteDetail& mDetail;
};

class ZEBCompteDetail : public ZEBCompteModule {
public:
    // filter: owned (none lists nothing); the currencies: the display currency and the
    // account's (the account page passes the account's twice); kind and flag as the
    // callers give them.
    ZEBCompteDetail(ZEBCompte& account, std::unique_ptr<ZEBCompteOperationFilter> filter, DeviseCode currency,
                    DeviseCode accountCurrency, SInt16 kind, SInt16 flag);
    ~ZEBCompteDetail() override;

    // A detail window of its own over the filter, titled "<account> - Détail"; the
    // account's dependant (it goes with it). Null without a filter.
    static ZEBCompteDetail* Open(ZEBCompte& account, std::unique_ptr<ZEBCompteOperationFilter> filter, SInt16 kind,
                                 SInt16 flag);

    // Builds the totals strip, the header and the list in the container (null: the
    // window's content), the status text in the status view (none without one).
    void OpenIn(CPWindow* window, CPPaneContainer* container, CPPaneContainer* statusView);
    // Removes and deletes the views.
    void CloseViews();

    // --- Search ---------------------------------------------------------------------------
    // 4400: the criteria dialog "Détail" on a copy of the criteria (or the choice of a
    // saved selection with the option key), then the search. False when cancelled.
    virtual bool EditCriteria();
    // The criteria's filter, all statuses, running total as the page's values say.
    virtual void SearchWith(const ZEBSelectionMask& criteria);
    // 4401: a new detail window on a copy of the criteria, or on none.
    virtual void OpenNewWindow();
    bool HasCriteria() const { return mHasCriteria; }
    const ZEBSelectionMask& GetCriteria() const { return mCriteria; }
    void SetRunningTotalOption(bool on) { mRunningTotalOption = on; }

    // --- Items ----------------------------------------------------------------------------
    // The lines read again from the account through the filter.
    void Fill();
    const std::vector<ZEBCompteDetailItem>& GetItems() const { return mItems; }
    // The operations' lines only.
    std::vector<UInt32> GetItemIds() const;
    // Lines of the operations given that still exist (a restored array), with the
    // filter's forecast.
    void SetItemIds(const std::vector<UInt32>& ids);
    double GetTotal() const;
    bool ShowsRunningTotal() const { return mFilter && mFilter->GetShowRunningTotal(); }
    ZEBCompteOperationFilter* GetFilter() const { return mFilter.get(); }
    ZEBCompteDetailListView* GetListView() const { return mList.get(); }
    ZEBCompteDetailHeader& GetHeader() { return mHeader; }
    bool ShowsTotals() const { return mShowTotals; }
    PString GetTotalsText() const;
    PString GetStatusText() const;
    // The operation of the first selected line; false without one.
    bool GetSelectedOperation(UInt32& id) const;
    std::vector<ZEBNoteOwner> GetSelectedOwners() const;

    // --- Hooks answered by the page (none here) -------------------------------------------
    virtual CPPopUpButton* GetCurrencyPopUp() { return nullptr; }
    virtual CPPopUpButton* GetNotesPullDown() { return nullptr; }
    virtual CPPopUpButton* GetAttachmentsPullDown() { return nullptr; }
    // 9001: the operation in the account's list; nothing here.
    virtual void ShowOperationInList(ZEBCompte& account, UInt32 operationId);

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void GetTitle(PString& title) override;
    void GetPrintTitle(PString& title) override { GetTitle(title); }
    // Printed: the list's column titles and lines between the module strips.
    SInt16 ChoosePrintOrientation(const Rect& upright, const Rect& turned) override;
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;
    OSType GetKind() override { return 'eDet'; }
    void SetCurrency(DeviseCode code) override;

    void OperationAdded(UInt32 id, const Operation& op) override;
    void OperationModified(UInt32 id, const Operation& before, const Operation& after) override;
    void OperationRemoved(UInt32 id, const Operation& op) override;
    // The automatic operations and simulations: a forecast listed again.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    void RefreshViews();
    void FindLabel(bool next);

    std::unique_ptr<ZEBCompteOperationFilter> mFilter;
    DeviseCode mAccountCurrency;
    SInt16 mDetailKind;
    SInt16 mFlag;
    bool mHasCriteria = false;
    bool mRunningTotalOption = true;
    ZEBSelectionMask mCriteria;
    std::vector<ZEBCompteDetailItem> mItems;
    ZEBCompteDetailHeader mHeader;
    std::unique_ptr<ZEBCompteDetailListView> mList;
    ZEBDetailViews mViews;
    bool mShowTotals = true;
    bool mOwnWindow = false;
    PString mFindText;
};
