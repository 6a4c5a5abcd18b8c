// ZEBInternetSoldesView: the balances panel above the bank lines: the bank balance, the
// balance read on the bank's site and their gap, or in card mode the card outstanding
// to reconcile and what is reconciled of it. The panels follow the module's card mode
// and choosing the other panel enters or leaves it.
#pragma once

#include "core/CPListener.h"
#include "modules/statements/ZEBCompteTel.h"
#include "ui/views/ZEBSlidingPanels.h"

class ZEBInternetSoldesView : public ZEBSlidingPanels,
                              public CPListener,
                              public ZEBCompteTelView,
                              public ZEBCompteTelPrintPart {
public:
    ZEBInternetSoldesView(ZEBCompte& account, ZEBCompteTel& module, CPWindow* window, CPPaneContainer* container,
                          SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBInternetSoldesView() override;

    SInt16 CountPanels() override { return 2; }
    SInt16 GetFirstShownPanel() override;
    void SetFirstShownPanel(SInt16 panel) override;
    void DrawPanelContent(CPGraphicEnv& env, SInt16 panel, const Rect* r) override;
    void AdjustPanelCursor(SInt16 panel, const Rect* bounds, Point where, Rect& area) override;
    SInt32 HandlePanelClick(const Point* click, SInt16 panel, const Rect* bounds, Point where, SInt16 button,
                            SInt16 clicks, UInt32 modifiers) override;
    bool GetPanelToolTip(const Point*, SInt16, const Rect*, Point, PString&, Rect&) override { return false; }
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // One figure of a panel: its label, its amount (none: "-,--") and colour id.
    struct Figure {
        PString label;
        bool shown = true;
        double amount = 0;
        SInt16 colour = 5;
    };
    Figure GetFigure(SInt16 panel, SInt16 figure);
    // The detail of figure 1 of the balances, the bank balance asked for figure 2.
    bool OpenFigure(SInt16 panel, SInt16 figure);

    void Redraw() override { Invalidate(); }
    SInt16 GetPrintHeight() override { return 50; }
    void PrintPart(CPGraphicEnv& env, const Rect& area) override;

private:
    SInt16 FigureAt(const Rect* bounds, Point where);

    ZEBCompte& mAccount;
    ZEBCompteTel& mModule;
};
