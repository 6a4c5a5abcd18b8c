// ZEBCompteListPrinter: what an operations list prints with when its views are built:
// the row view's lines and column titles, the totals strip with each page's running
// totals and the balances strip's five pages. The window layer that builds the views
// sets it on the list (ZEBCompteList::SetPrintViews) and clears it before they go.
#pragma once

#include "modules/list/ZEBCompteListPrintViews.h"

class ZEBCompteListSoldesView;
class ZEBCompteListTotauxView;
class ZEBCompteListView;

class ZEBCompteListPrinter : public ZEBCompteListPrintViews {
public:
    // The strips may be absent.
    ZEBCompteListPrinter(ZEBCompteListView& view, ZEBCompteListTotauxView* totaux, ZEBCompteListSoldesView* soldes);
    // Clears the list's pointer when it is still this one.
    ~ZEBCompteListPrinter() override;

    ZEBCompteListPrintHeights GetPrintHeights() override;
    void MeasureColumns(CPGraphicEnv& env) override;
    bool PrintTopView(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& area) override;
    void PrintLines(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const ListPageInfos& infos,
                    const Rect& area) override;
    void PrintTotaux(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const ExtMontantSet& totals,
                     const TvaMontant& vat, const Rect& area) override;
    void PrintSoldes(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& area) override;

private:
    ZEBCompteListView& mView;
    ZEBCompteListTotauxView* mTotaux;
    ZEBCompteListSoldesView* mSoldes;
};
