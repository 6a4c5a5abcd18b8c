// The printing of the operations list: the page geometry, the pagination into pages of
// whole lines and the drawing of each page (strips, column header, rows, totals).
#include <algorithm>

#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "modules/list/ZEBCompteListPageSetupDialog.h"
#include "modules/base/ZEBPrintStrips.h"
#include "ui/printing/CPPrintPage.h"

ZEBCompteListPrintViews::~ZEBCompteListPrintViews() = default;

void ZEBCompteListPrintViews::MeasureColumns(CPGraphicEnv&) {}

namespace {

SInt16 Percent110(SInt16 v) { return SInt16(SInt32(v) * 110 / 100); }

// The field a break key compares; false for a key that never breaks a page.
bool BreakValue(const Operation& op, Classement key, SInt16& out)
{
    switch (key) {
    case 4: out = SInt16(op.categorie); return true;
    case 5: out = SInt16(op.mode); return true;
    case 6: out = SInt16(op.mois); return true;
    case 10: out = SInt16(op.tva); return true;
    case 20: out = SInt16(op.tiers); return true;
    case 21: out = SInt16(op.affaire); return true;
    case 22: out = SInt16(op.affectation); return true;
    default: return false;
    }
}

void TakeValues(const Operation& op, ListPageInfos& values)
{
    values.categorie = SInt16(op.categorie);
    values.affectation = SInt16(op.affectation);
    values.tiers = SInt16(op.tiers);
    values.affaire = SInt16(op.affaire);
    values.tva = SInt16(op.tva);
    values.mode = SInt16(op.mode);
    values.mois = SInt16(op.mois);
}

SInt16 CurrentValue(const ListPageInfos& values, Classement key)
{
    switch (key) {
    case 4: return values.categorie;
    case 5: return values.mode;
    case 6: return values.mois;
    case 10: return values.tva;
    case 20: return values.tiers;
    case 21: return values.affaire;
    case 22: return values.affectation;
    default: return 0;
    }
}

bool Differs(const Operation& op, const ListPageInfos& current, Classement key)
{
    SInt16 value = 0;
    return BreakValue(op, key, value) && value != CurrentValue(current, key);
}

} // namespace

ZEBCompteList::PrintRows::PrintRows(ZEBCompteList& list) : mList(list)
{
    if (list.mInPrintRows)
        return;
    list.PlacePendingRows();
    CPBroadcastArray_T<ListDataItem>& rows = list.mRows;
    mSaved.resize(rows.GetCount());
    if (!mSaved.empty())
        rows.CopyItemsTo(mSaved.data());
    mRowHint = list.mRowHint;
    mWasBroadcasting = rows.SetBroadcastEnabled(false);
    mActive = list.mInPrintRows = true;
    // Parts spread under their own groups have their rows already.
    if (list.mSpread)
        return;
    std::vector<ListDataItem> printed, parts;
    printed.reserve(mSaved.size());
    bool opened = false;
    for (ListDataItem item : mSaved) {
        if (item.type != kListDataOperation || item.data.op.extended) {
            printed.push_back(item);
            continue;
        }
        parts.clear();
        list.CollectSousOperationRows(item.data.op.op, parts);
        if (!parts.empty()) {
            item.data.op.extended = 1;
            opened = true;
        }
        printed.push_back(item);
        printed.insert(printed.end(), parts.begin(), parts.end());
    }
    if (!opened)
        return;
    mOpened = true;
    rows.RemoveAll();
    rows.AppendItems(UInt32(printed.size()), printed.data());
}

ZEBCompteList::PrintRows::~PrintRows()
{
    if (!mActive)
        return;
    CPBroadcastArray_T<ListDataItem>& rows = mList.mRows;
    if (mOpened) {
        rows.RemoveAll();
        if (!mSaved.empty())
            rows.AppendItems(UInt32(mSaved.size()), mSaved.data());
    }
    rows.SetBroadcastEnabled(mWasBroadcasting);
    mList.mRowHint = mRowHint;
    mList.mInPrintRows = false;
}

bool ZEBCompteList::IsContinuationRow(UInt32 line) const
{
    if (line < 1 || line > mRows.GetCount())
        return false;
    const UInt8 type = mRows.GetItem(line).type;
    return type == kListDataSousOperation || type == kListDataOperationRow;
}

bool ZEBCompteList::IsPrintBreakKey(Classement key)
{
    Operation op{};
    SInt16 value = 0;
    return BreakValue(op, key, value);
}

void ZEBCompteList::SetPrintOptions(const ZEBCompteListPrefs& prefs)
{
    mPrefs.printTotaux = prefs.printTotaux;
    mPrefs.rupture1 = prefs.rupture1;
    mPrefs.rupture2 = prefs.rupture2;
    mPrefs.printFont = prefs.printFont;
    mPrefs.printSize = prefs.printSize;
    ListMessage(kListPrintChanged, &mPrefs);
}

void ZEBCompteList::DoPageSetup() { ZEBCompteListPageSetupDialog::RunFor(*this, GetWindow()); }

void ZEBCompteList::ComputePageLayout(const Rect& page, const ZEBCompteListPrintHeights& heights, bool showTotaux,
                                      ZEBCompteListPageLayout& out)
{
    out = ZEBCompteListPageLayout();
    ZEBPrintHeaderRect(page, out.header);
    ZEBPrintFooterRect(page, out.footer);
    out.soldes = page;
    out.soldes.top = SInt16(out.header.bottom + 10);
    out.soldes.bottom = SInt16(out.soldes.top + 5 * heights.soldesLine);
    out.columnHeader = page;
    out.columnHeader.top = SInt16(out.header.bottom + 5);
    out.columnHeader.bottom = SInt16(out.columnHeader.top + Percent110(heights.header));
    out.rowsTop = SInt16(out.columnHeader.bottom - 1);
    out.totaux = page;
    out.totaux.bottom = SInt16(out.footer.top - 5);
    out.totaux.top = showTotaux ? SInt16(out.totaux.bottom - heights.totaux) : out.totaux.bottom;
    out.rowsBottom = SInt16(out.totaux.top + 1);
    out.lineHeight = std::max<SInt16>(Percent110(heights.line), 5);
    const SInt32 room = SInt32(out.rowsBottom) - (SInt32(out.rowsTop) + heights.header);
    // A page too small for one line still takes one, so the pagination ends.
    out.linesPerPage = SInt16(std::max<SInt32>(room / out.lineHeight, 1));
}

void ZEBCompteList::ComputeFirstPageLayout(const Rect& page, const ZEBCompteListPrintHeights& heights,
                                           bool showTotaux, ZEBCompteListPageLayout& out)
{
    ComputePageLayout(page, heights, showTotaux, out);
    const SInt16 headerHeight = SInt16(out.columnHeader.bottom - out.columnHeader.top);
    out.columnHeader.top = SInt16(out.soldes.bottom + 5);
    out.columnHeader.bottom = SInt16(out.columnHeader.top + headerHeight);
    out.rowsTop = SInt16(out.columnHeader.bottom - 1);
    const SInt32 room = SInt32(out.rowsBottom) - (SInt32(out.rowsTop) + heights.header);
    out.linesPerPage = SInt16(std::max<SInt32>(room / out.lineHeight, 1));
}

void ZEBCompteList::Paginate(const Rect& page, SInt16& outFirst, SInt16& outLast, bool& outFlag)
{
    const ZEBCompteListPrintHeights heights = mPrintViews ? mPrintViews->GetPrintHeights() : ZEBCompteListPrintHeights();
    Paginate(page, heights, outFirst, outLast, outFlag);
}

void ZEBCompteList::Paginate(const Rect& page, const ZEBCompteListPrintHeights& heights, SInt16& outFirst,
                             SInt16& outLast, bool& outFlag)
{
    ZEBCompteListPageLayout layout, firstLayout;
    ComputePageLayout(page, heights, mPrefs.showTotaux != 0, layout);
    if (mPrefs.printTotaux)
        ComputeFirstPageLayout(page, heights, mPrefs.showTotaux != 0, firstLayout);
    else
        firstLayout = layout;
    mPageInfos.clear();
    // A new job: its columns are measured on its first page of rows.
    mPrintColumnsMeasured = false;
    GetHeader().SetPrintTextWidths({}, {});
    PrintRows printed(*this);
    const UInt32 lines = std::min<UInt32>(CountRows(), 0x7FFF);
    ExtMontantSet running;
    TvaMontant vat;
    ListDataItem item;
    Operation op;

    // The operation a line stands for, when it is an operation or a group header.
    auto keyLine = [&](UInt32 line) {
        return GetRowData(line, &item, &op, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) &&
               (item.type == kListDataOperation || item.type == kListDataGroup);
    };

    if (lines > 0 && keyLine(1)) {
        ListPageInfos current;
        TakeValues(op, current);
        const Classement key1 = mPrefs.classement1, key2 = mPrefs.classement2;
        UInt32 first = 1;
        while (first <= lines) {
            ListPageInfos info = current;
            info.firstLine = UInt16(first);
            info.lineHeight = UInt16(layout.lineHeight);
            const SInt32 linesPerPage = mPageInfos.empty() ? firstLayout.linesPerPage : layout.linesPerPage;
            if (keyLine(first)) {
                TakeValues(op, current);
                TakeValues(op, info);
            }
            info.carried = running.Combined();
            UInt32 line = first, next = 0;
            // The page's last operation and the totals before it: a page that would end
            // between an operation and its parts ends before the operation instead.
            UInt32 lastOperation = 0;
            ExtMontantSet runningBefore;
            TvaMontant vatBefore;
            for (SInt32 taken = 0; line <= lines && taken < linesPerPage; ++line, ++taken) {
                if (!keyLine(line))
                    continue;
                if (line > first && mPrefs.rupture1) {
                    UInt8 kind = 0;
                    if (Differs(op, current, key1))
                        kind = 1;
                    else if (mPrefs.rupture2 && Differs(op, current, key2))
                        kind = 2;
                    if (kind) {
                        info.breakKind = kind;
                        TakeValues(op, current);
                        next = line;
                        break;
                    }
                }
                if (item.type == kListDataOperation) {
                    lastOperation = line;
                    runningBefore = running;
                    vatBefore = vat;
                    running.AddByStatus(op.status, op.montant > 0, op.montant);
                    vat.Add(op.montant - op.montantTva, op.montantTva);
                }
            }
            if (!next && line <= lines && lastOperation > first && IsContinuationRow(line)) {
                next = lastOperation;
                running = runningBefore;
                vat = vatBefore;
            }
            if (!next)
                next = line;
            info.lastLine = UInt16(next - 1);
            info.totals = running;
            info.vat = vat;
            mPageInfos.push_back(info);
            first = next;
        }
    }
    outFirst = 1;
    outLast = SInt16(std::max<size_t>(mPageInfos.size(), mPrefs.printTotaux ? 1 : 0));
    outFlag = false;
}

void ZEBCompteList::GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    SInt16 first = 1, last = 0;
    bool flag = false;
    Paginate(page, first, last, flag);
    across = 1;
    down = last;
    acrossFirst = false;
}

bool ZEBCompteList::DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    const ZEBCompteListPrintHeights heights = mPrintViews ? mPrintViews->GetPrintHeights() : ZEBCompteListPrintHeights();
    ZEBCompteListPageLayout layout;
    ComputePageLayout(rect, heights, mPrefs.showTotaux != 0, layout);
    PrintRows printed(*this);
    const SInt16 number = page.GetNumber();
    DrawPageHeader(doc, page, env, layout);
    DrawPageFooter(doc, page, env, layout);
    if (mPrefs.printTotaux && number == 1) {
        PrintTotalsPage(doc, page, env, layout.soldes);
        ZEBCompteListPageLayout first;
        ComputeFirstPageLayout(rect, heights, mPrefs.showTotaux != 0, first);
        PrintPageBody(doc, page, env, rect, number, first);
        return true;
    }
    return PrintPageBody(doc, page, env, rect, number, layout);
}

bool ZEBCompteList::PrintPageBody(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect,
                                  SInt16 pageOfRows, const ZEBCompteListPageLayout& layout)
{
    if (pageOfRows < 1 || size_t(pageOfRows) > mPageInfos.size() || !mPrintViews)
        return pageOfRows >= 1 && size_t(pageOfRows) <= mPageInfos.size();
    const ListPageInfos& infos = mPageInfos[size_t(pageOfRows - 1)];
    if (!mPrintColumnsMeasured) {
        mPrintViews->MeasureColumns(env);
        mPrintColumnsMeasured = true;
    }
    Rect rows = rect;
    rows.top = mPrintViews->PrintTopView(doc, page, env, layout.columnHeader) ? layout.rowsTop
                                                                              : layout.columnHeader.top;
    rows.bottom = layout.rowsBottom;
    mPrintViews->PrintLines(doc, page, env, infos, rows);
    if (mPrefs.showTotaux)
        mPrintViews->PrintTotaux(doc, page, env, infos.totals, infos.vat, layout.totaux);
    return true;
}

void ZEBCompteList::DrawPageHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env,
                                   const ZEBCompteListPageLayout& layout)
{
    PString title;
    GetPrintTitle(title);
    ZEBDrawPrintHeader(doc, page, env, layout.header, title, nullptr);
}

void ZEBCompteList::DrawPageFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env,
                                   const ZEBCompteListPageLayout& layout)
{
    ZEBDrawPrintFooter(doc, page, env, layout.footer);
}

void ZEBCompteList::PrintTotalsPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& area)
{
    if (mPrintViews)
        mPrintViews->PrintSoldes(doc, page, env, area);
}
