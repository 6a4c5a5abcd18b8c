// The strips that frame an account's operations list. ZEBCompteListSoldesView, above
// the list: the account's carried-forward amounts, sums, capital gains, totals and
// balances, a page of three panels (reconciled, committed, planned) at a time.
// ZEBCompteListTotauxView, below it: the totals of the operations the list shows, by
// status, by side or by VAT part. A right click opens the menu of pages, a double
// click the detail of the operations behind a figure.
#pragma once

#include "core/CPListener.h"
#include "core/PString.h"
#include "records/Montant.h"
#include "ui/ZEBSlidingPanels.h"

class ZEBCompte;
class ZEBCompteList;
class ZEBCompteOperationFilter;

// One figure of a strip.
struct ZEBStripFigure {
    double amount = 0;
    PString label;
    SInt16 colour = 0;   // the group's colour index
};

class ZEBCompteListStrip : public ZEBSlidingPanels, public CPListener {
public:
    ZEBCompteListStrip(ZEBCompte& account, ZEBCompteList& list, CPWindow* window, CPPaneContainer* container,
                       SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);

    virtual bool GetPanelValue(SInt16 page, SInt16 panel, ZEBStripFigure& out) = 0;
    virtual SInt16 CountFigures(SInt16 page) = 0;
    // The detail of a figure; false when it has none.
    virtual bool OpenPanelDetail(SInt16 page, SInt16 panel) = 0;
    // The page menu for a right click.
    virtual void RunPageMenu() = 0;

    void DrawPanelContent(CPGraphicEnv& env, SInt16 page, const Rect* r) override;
    void AdjustPanelCursor(SInt16 panel, const Rect* bounds, Point where, Rect& area) override;
    SInt32 HandlePanelClick(const Point* click, SInt16 panel, const Rect* bounds, Point where, SInt16 button,
                            SInt16 clicks, UInt32 modifiers) override;
    // The figure drawn in a panel: the amount, with its converted amount when the list
    // shows another currency.
    PString FigureText(double amount);

protected:
    virtual void DrawFigure(CPGraphicEnv& env, const Rect& box, const ZEBStripFigure& figure) = 0;
    ZEBCompte& mAccount;
    ZEBCompteList& mList;
};

class ZEBCompteListSoldesView : public ZEBCompteListStrip {
public:
    ZEBCompteListSoldesView(ZEBCompte& account, ZEBCompteList& list, CPWindow* window, CPPaneContainer* container,
                            SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBCompteListSoldesView() override;

    SInt16 CountPanels() override { return 5; }
    SInt16 GetFirstShownPanel() override;
    void SetFirstShownPanel(SInt16 page) override;
    bool GetPanelToolTip(const Point* mouse, SInt16 panel, const Rect* bounds, Point where, PString& text,
                         Rect& area) override;
    bool GetPanelValue(SInt16 page, SInt16 panel, ZEBStripFigure& out) override;
    SInt16 CountFigures(SInt16) override { return 3; }
    bool OpenPanelDetail(SInt16 page, SInt16 panel) override;
    void RunPageMenu() override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

protected:
    void DrawFigure(CPGraphicEnv& env, const Rect& box, const ZEBStripFigure& figure) override;
};

class ZEBCompteListTotauxView : public ZEBCompteListStrip {
public:
    ZEBCompteListTotauxView(ZEBCompte& account, ZEBCompteList& list, CPWindow* window, CPPaneContainer* container,
                            SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBCompteListTotauxView() override;

    SInt16 CountPanels() override { return 2; }
    SInt16 GetFirstShownPanel() override;
    void SetFirstShownPanel(SInt16 page) override;
    bool GetPanelToolTip(const Point* mouse, SInt16 panel, const Rect* bounds, Point where, PString& text,
                         Rect& area) override;
    bool GetPanelValue(SInt16 page, SInt16 panel, ZEBStripFigure& out) override;
    SInt16 CountFigures(SInt16 page) override { return page == 1 ? 4 : 3; }
    bool OpenPanelDetail(SInt16 page, SInt16 panel) override;
    void RunPageMenu() override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // The values printing shows.
    void SetPrintValues(const ExtMontantSet& totals, const TvaMontant& vat);
    // The totals of the operations the list shows, by status and side, and by VAT part.
    void ComputeTotals(ExtMontantSet& totals, TvaMontant& vat);

protected:
    void DrawFigure(CPGraphicEnv& env, const Rect& box, const ZEBStripFigure& figure) override;

private:
    bool mHasPrintValues = false;
    ExtMontantSet mPrintTotals;
    TvaMontant mPrintVAT;
};
