// What the operations list prints with: the pagination record of one page of rows
// (ListPageInfos), the geometry of a page (ZEBCompteListPageLayout), the heights the
// views give (ZEBCompteListPrintHeights) and the views themselves as they print
// (ZEBCompteListPrintViews, set on the list by the window layer).
#pragma once

#include "records/Montant.h"
#include "ui/CPGeometry.h"

class CPGraphicEnv;
class CPPrintDoc;
class CPPrintPage;

struct ListPageInfos {
    UInt16 firstLine = 0;
    UInt16 lastLine = 0;
    UInt16 lineHeight = 0;
    UInt8 breakKind = 0;   // 0 none, 1 the first key changed, 2 the second
    SInt16 categorie = 0;
    SInt16 affectation = 0;
    SInt16 tiers = 0;
    SInt16 affaire = 0;
    SInt16 tva = 0;
    SInt16 mode = 0;
    SInt16 mois = 0;
    MontantSet carried;     // running sums by status carried into the page
    ExtMontantSet totals;   // running status totals at the end of the page
    TvaMontant vat;         // running VAT totals at the end of the page
};

// The heights of the views, in points.
struct ZEBCompteListPrintHeights {
    SInt16 soldesLine = 16;   // a line of the balances view
    SInt16 header = 17;       // the list's column header
    SInt16 totaux = 35;       // the totals strip
    SInt16 line = 16;         // a row of the list
};

struct ZEBCompteListPageLayout {
    Rect header{};       // the header strip
    Rect footer{};        // the footer strip
    Rect soldes{};        // the balances area (the totals page)
    Rect columnHeader{};  // the list's column header
    Rect totaux{};        // the totals area (empty without the totals strip)
    SInt16 rowsTop = 0;
    SInt16 rowsBottom = 0;
    SInt16 lineHeight = 0;
    SInt16 linesPerPage = 0;   // at least 1
};

class ZEBCompteListPrintViews {
public:
    virtual ~ZEBCompteListPrintViews();
    virtual ZEBCompteListPrintHeights GetPrintHeights() = 0;
    // Once a print job, before its first page of rows: the columns' printed texts are
    // measured in env, for the columns to take their widths.
    virtual void MeasureColumns(CPGraphicEnv& env);
    // The column header prints itself in the rectangle; false when the list has none.
    virtual bool PrintTopView(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& area) = 0;
    // The lines of the page (SetPrintPageInfos, then the list view's printing).
    virtual void PrintLines(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const ListPageInfos& infos,
                            const Rect& area) = 0;
    // The totals strip with the page's running totals (SetPrintValues).
    virtual void PrintTotaux(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const ExtMontantSet& totals,
                             const TvaMontant& vat, const Rect& area) = 0;
    // The balances view.
    virtual void PrintSoldes(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& area) = 0;
};
