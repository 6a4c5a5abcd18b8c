#include "modules/list/ZEBCompteListPrinter.h"

#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "modules/list/ZEBCompteListSoldesView.h"
#include "modules/list/ZEBCompteListTotauxView.h"
#include "modules/list/ZEBCompteListView.h"

ZEBCompteListPrinter::ZEBCompteListPrinter(ZEBCompteListView& view, ZEBCompteListTotauxView* totaux,
                                           ZEBCompteListSoldesView* soldes)
    : mView(view), mTotaux(totaux), mSoldes(soldes)
{
}

ZEBCompteListPrinter::~ZEBCompteListPrinter()
{
    if (mView.GetList().GetPrintViews() == this)
        mView.GetList().SetPrintViews(nullptr);
}

ZEBCompteListPrintHeights ZEBCompteListPrinter::GetPrintHeights()
{
    ZEBCompteListPrintHeights heights;
    if (mSoldes)
        heights.soldesLine = ZEBCompteListSoldesView::kPrintRowHeight;
    heights.header = SInt16(mView.GetHeaderHeight());
    if (mTotaux)
        heights.totaux = SInt16(mTotaux->GetHeight());
    heights.line = SInt16(mView.GetLineHeight());
    return heights;
}

void ZEBCompteListPrinter::MeasureColumns(CPGraphicEnv& env) { mView.MeasurePrintColumns(env); }

bool ZEBCompteListPrinter::PrintTopView(CPPrintDoc&, CPPrintPage&, CPGraphicEnv& env, const Rect& area)
{
    return mView.GetHeaderView().PrintTitles(env, area);
}

void ZEBCompteListPrinter::PrintLines(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env,
                                      const ListPageInfos& infos, const Rect& area)
{
    mView.PrintLines(doc, page, env, infos, area);
}

void ZEBCompteListPrinter::PrintTotaux(CPPrintDoc&, CPPrintPage&, CPGraphicEnv& env, const ExtMontantSet& totals,
                                       const TvaMontant& vat, const Rect& area)
{
    if (mTotaux)
        mTotaux->PrintTotals(env, totals, vat, area);
}

void ZEBCompteListPrinter::PrintSoldes(CPPrintDoc&, CPPrintPage&, CPGraphicEnv& env, const Rect& area)
{
    if (mSoldes)
        mSoldes->PrintBalances(env, area);
}
