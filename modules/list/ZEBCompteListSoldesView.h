// ZEBCompteListSoldesView: the strip above an account's operations list: the account's
// carried-forward amounts, sums, capital gains, totals and balances, a page of three
// panels (reconciled, committed, planned) at a time.
#pragma once

#include "modules/list/ZEBCompteListStrip.h"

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
    // The height of one page of figures on paper.
    static constexpr SInt16 kPrintRowHeight = 44;
    // The five pages one under the other in area, a row of kPrintRowHeight each.
    void PrintBalances(CPGraphicEnv& env, const Rect& area);
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

protected:
    void DrawFigure(CPGraphicEnv& env, const Rect& box, const ZEBStripFigure& figure) override;
};
