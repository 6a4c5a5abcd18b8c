// ZEBCompteListTotauxView: the strip below an account's operations list: the totals
// of the operations the list shows, by status, by side or by VAT part.
#pragma once

#include "modules/list/ZEBCompteListStrip.h"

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
    // The current page with those values, in area.
    void PrintTotals(CPGraphicEnv& env, const ExtMontantSet& totals, const TvaMontant& vat, const Rect& area);
    // The totals of the operations the list shows, by status and side, and by VAT part.
    void ComputeTotals(ExtMontantSet& totals, TvaMontant& vat);

protected:
    void DrawFigure(CPGraphicEnv& env, const Rect& box, const ZEBStripFigure& figure) override;

private:
    bool mHasPrintValues = false;
    ExtMontantSet mPrintTotals;
    TvaMontant mPrintVAT;
};
