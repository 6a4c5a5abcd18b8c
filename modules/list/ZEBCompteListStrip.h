// ZEBCompteListStrip: what the two strips that frame an account's operations list
// share: pages of panels with a figure each, a page menu on a right click and the
// detail of the operations behind a figure on a double click. The figure shows the
// amount in the account's currency, then in the list's when it shows another one.
#pragma once

#include "core/CPListener.h"
#include "core/text/PString.h"
#include "records/Montant.h"
#include "ui/views/ZEBSlidingPanels.h"

class ZEBCompte;
class ZEBCompteList;
class CPGraphicEnv;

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
    static constexpr SInt16 kSlideSteps = 30;

    // The figure drawn in a panel: the amount, with its converted amount when the list
    // shows another currency.
    PString FigureText(double amount);
    // The amount with the currency's symbol.
    static PString WithSymbol(double amount, DeviseCode code);

protected:
    virtual void DrawFigure(CPGraphicEnv& env, const Rect& box, const ZEBStripFigure& figure) = 0;
    ZEBCompte& mAccount;
    ZEBCompteList& mList;
};
