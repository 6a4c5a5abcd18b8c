#include "modules/list/ZEBCompteListView.h"

#include <algorithm>
#include <cmath>

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "account/exchange/ZEBCompteSmallNotes.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "core/collections/CPBroadcastArray_T.h"
#include "core/CPDate.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPServices.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBApplyToInfos.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/base/ZEBModule.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "modules/list/ZEBCompteListMenu.h"
#include "records/Categorie.h"
#include "records/Mode.h"
#include "storage/CPResourceSet.h"
#include "ui/CPDragSession.h"
#include "ui/CPDroppable.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"
#include "ui/printing/CPPrintPage.h"

namespace {

constexpr UInt16 kLeftArrow = 28, kRightArrow = 29;
constexpr OSType kSsOpFlavor = 'ssOp';
constexpr RGBColor kGroupColor{0x5000, 0x5D00, 0x6D00};

// Mac Roman: "•" 0xA5, "√" 0xC3.
PString StatusText(OpStatus status)
{
    switch (status) {
    case 0: return PString("?");
    case 1: return PString(static_cast<unsigned char>(0xA5));
    case 2: return PString(static_cast<unsigned char>(0xC3));
    default: return PString();
    }
}

bool GroupColor(SInt32 index, RGBColor& out)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    CPRGBColor colour{0, 0, 0};
    if (index < 0 || !group || !group->GetColor(ResID(index), colour))
        return false;
    out = RGBColor{colour.red, colour.green, colour.blue};
    return true;
}

// A square as high as the cell, centred in it.
// A cell narrower than it is high (a column scaled to the paper) gets a smaller square,
// centred in both directions, so the picture stays inside its column.
Rect IconSquare(const Rect& cell)
{
    const SInt16 height = SInt16(cell.bottom - cell.top);
    const SInt16 side = std::min<SInt16>(height, SInt16(std::max(0, cell.right - cell.left)));
    const SInt16 left = SInt16((cell.left + cell.right - side) / 2);
    const SInt16 top = SInt16(cell.top + (height - side) / 2);
    return Rect{top, left, SInt16(top + side), SInt16(left + side)};
}

Rect Inset(const Rect& r, SInt16 d) { return Rect{SInt16(r.top + d), SInt16(r.left + d), SInt16(r.bottom - d), SInt16(r.right - d)}; }

}  // namespace

// --- The selection the list asks for ---------------------------------------------------------

void ZEBCompteListView::Selection::GetSelectedLines(std::vector<long>& out)
{
    out.clear();
    CPRowArray rows;
    mView.GetSelection(rows);
    for (UInt32 i = 1; i <= rows.GetCount(); ++i)
        out.push_back(long(rows.GetItem(i)));
}

void ZEBCompteListView::Selection::GetUnselectedLines(std::vector<long>& out)
{
    out.clear();
    CPRowArray rows;
    mView.CPListView::GetUnselectedLines(rows);
    for (UInt32 i = 1; i <= rows.GetCount(); ++i)
        out.push_back(long(rows.GetItem(i)));
}

// --- Construction ------------------------------------------------------------------------------

ZEBCompteListView::ZEBCompteListView(ZEBCompte& account, ZEBCompteList& list, CPWindow* window,
                                             CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                             SInt32 width, SInt32 height, UInt32 autoresize)
    : CPListWithHeaderView(window, container, id, left, top, width, height, autoresize, &list.GetHeader()),
      mAccount(account), mList(list)
{
    Operation::Init(mOperation);
    SousOperation::Init(mSousOperation);
    mList.GetHeader().SetView(this);
    mList.SetView(&mSelection);
    mList.GetListBroadcaster().AttachListener(this);
    mAccount.AttachListener(this);
    if (ZEBContainer* app = ZEBContainer::GetCurrent())
        app->AttachListener(this);
    SetCollection(&mList.GetRows());
    SetAllowsReordering(true);
    SetDragOut(true);
    SetWholeSelectionDrag(false);
    if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent()) {
        group->AttachListener(this);
        SetColumnSeparator(group->GetColumnSeparators());
        SetLineSeparator(group->GetLineSeparators());
        SetAlternatingRows(group->GetAlternatingRows());
    }
    SetFocusRing(false);
    UseSourceListStyle();
    SetLineHeight(mList.GetListFontSize() + 5);
    mCommands = dynamic_cast<CPCommandHandler*>(&mList);
}

ZEBCompteListView::~ZEBCompteListView()
{
    if (mList.GetView() == &mSelection)
        mList.SetView(nullptr);
    if (mList.GetHeader().GetView() == this)
        mList.GetHeader().SetView(nullptr);
}

CPListHeader* ZEBCompteListView::GetHeader() { return &mList.GetHeader(); }

ZEBCompteListHeader& ZEBCompteListView::GetHeaderView() { return mList.GetHeader(); }

void ZEBCompteListView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kZEBContainerMessage) {
        if (code == kContainerGroupOpened)
            if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent())
                group->AttachListener(this);
        return;
    }
    if (kind == kZEBUserMessage) {
        if (param && (code == kUserColumnSeparatorsChanged || code == kUserLineSeparatorsChanged ||
                      code == kUserAlternatingRowsChanged)) {
            const bool on = *static_cast<const UInt8*>(param) != 0;
            if (code == kUserColumnSeparatorsChanged)
                SetColumnSeparator(on);
            else if (code == kUserLineSeparatorsChanged)
                SetLineSeparator(on);
            else
                SetAlternatingRows(on);
        }
        return;
    }
    if (kind == kZEBCompteMessage) {
        // The carried-forward amounts and the operations' amounts move the balances.
        mBalancesValid = false;
        return;
    }
    if (kind == kZEBModuleMessage && code == kModuleCurrencySet && broadcaster == &mList.GetListBroadcaster()) {
        Refresh();
        return;
    }
    if (kind == ZEBCompteList::kListMessage && broadcaster == &mList.GetListBroadcaster()) {
        mBalancesValid = false;
        if (code == ZEBCompteList::kListSortChanged || code == ZEBCompteList::kListDisplayChanged) {
            if (code == ZEBCompteList::kListDisplayChanged)
                SetLineHeight(mList.GetListFontSize() + 5);
            Refresh();
        }
        return;
    }
    if (mList.IsRowsBroadcaster(broadcaster))
        mBalancesValid = false;
    CPListWithHeaderView::ReceiveMessage(broadcaster, kind, code, param);
}

void ZEBCompteListView::FrameChanged(SInt16 width, SInt16 height)
{
    CPListWithHeaderView::FrameChanged(width, height);
    if (width > 0 && mList.GetHeader().GetLastFitWidth() != width - 12)
        mList.GetHeader().ResetColumns();
}

void ZEBCompteListView::SelectionChanged()
{
    CPListWithHeaderView::SelectionChanged();
    mList.BroadcastList(ZEBCompteList::kListSelectionChanged);
}

// --- Lines and cells --------------------------------------------------------------------------

bool ZEBCompteListView::LineRow(SInt32 line, ListDataItem& row) const
{
    if (line < 1 || UInt32(line) > mList.CountRows())
        return false;
    row = mList.GetRow(UInt32(line));
    return true;
}

void ZEBCompteListView::PrepareLine(SInt32 line)
{
    mLine = line;
    if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent()) {
        mDecimals = group->GetDecimals();
        mQuantityDecimals = group->GetQuantityDecimals();
        mThousands = group->GetThousandsSeparator();
    }
    ListDataItem::Init(mRow);
    mExtended = false;
    mGroupDebits = mGroupCredits = 0;
    try {
        if (!LineRow(line, mRow))
            return;
        switch (mRow.type) {
        case kListDataOperation:
            mAccount.GetOperation(mRow.data.op.op, mOperation);
            mExtended = mRow.data.op.extended != 0;
            break;
        case kListDataSousOperation:
            mAccount.GetSousOperation(mRow.data.sousOp.sousOp, mSousOperation);
            mAccount.GetOperation(mRow.data.sousOp.op, mOperation);
            break;
        case kListDataOperationRow: mAccount.GetOperation(mRow.data.sousOp.op, mOperation); break;
        case kListDataGroup: {
            UInt32 first = 0;
            mList.GetGroupOperation(mRow, mOperation, first);
            mExtended = mRow.data.group.extended != 0;
            mList.GetGroupTotals(UInt32(line), mGroupDebits, mGroupCredits);
            break;
        }
        default: break;
        }
    } catch (...) {
        ListDataItem::Init(mRow);
    }
}

PString ZEBCompteListView::AmountText(double value) const { return CPNumberToString(mDecimals, mThousands, value); }

void ZEBCompteListView::GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text)
{
    text = PString();
    if (line != mLine)
        PrepareLine(line);
    const Operation& op = mOperation;
    const SousOperation& sop = mSousOperation;
    auto sides = [&](double amount) {
        if (id == kListColMontant)
            text = AmountText(amount);
        else if (id == kListColDepense && amount < 0)
            text = AmountText(-amount);
        else if (id == kListColRecette && amount >= 0)
            text = AmountText(amount);
    };
    switch (mRow.type) {
    case kListDataOperation:
        switch (id) {
        case kListColTriangle:
            if (op.sousOpsNbr > 0)
                text = PString(mExtended ? "-" : "+");
            break;
        case kListColDate: text = CPDateToString(op.date); break;
        case kListColDatePointe: text = CPDateToString(Operation::EffectiveDate(op)); break;
        case kListColNote:
            if (op.note)
                text = PString("N");
            break;
        case kListColPJ:
            if (op.pj)
                text = PString("P");
            break;
        case kListColCheque: text = PString(op.noCheque); break;
        case kListColLibelle: text = PString(op.libelle); break;
        case kListColCategorie: text = ZEBCompteList::RecordName(mAccount.GetCategories(), op.categorie); break;
        case kListColMode: text = ZEBCompteList::RecordName(mAccount.GetModes(), op.mode); break;
        case kListColMois: text = CPGetMonthName(op.mois); break;
        case kListColReleve: text = PString(op.releve); break;
        case kListColVirement: text = ZEBCompteList::RecordName(mAccount.GetTargets(), op.virementId); break;
        case kListColCreation: text = CPDateToString(op.header.creation); break;
        case kListColModification: text = CPDateToString(op.header.modification); break;
        case kListColQuantite:
            text = CPNumberToString(mQuantityDecimals, mThousands, op.isATitre ? double(op.quantity) : 0.0);
            CPTrimTrailingZeros(text);
            break;
        case kListColDevise:
            text = AmountText(mList.ConvertAmount(mAccount.GetCurrency(), op.deviseOrigine, op.montant,
                                                  double(op.montantOrigine)));
            break;
        case kListColMontant:
        case kListColDepense:
        case kListColRecette: sides(op.montant); break;
        case kListColStatus: text = StatusText(op.status); break;
        case kListColTitre: text = ZEBCompteList::RecordName(mAccount.GetTitres(), op.titre); break;
        case kListColSolde: {
            double balance = 0;
            if (GetRunningBalance(UInt32(line), balance))
                text = AmountText(balance);
            break;
        }
        case kListColAffectation: text = ZEBCompteList::RecordName(mAccount.GetAffectations(), op.affectation); break;
        default: break;
        }
        break;
    case kListDataSousOperation:
        switch (id) {
        case kListColNote:
            if (sop.note)
                text = PString("N");
            break;
        case kListColPJ:
            if (sop.pj)
                text = PString("P");
            break;
        case kListColLibelle: text = PString(sop.libelle); break;
        case kListColCategorie: text = ZEBCompteList::RecordName(mAccount.GetCategories(), sop.categorie); break;
        case kListColMois: text = CPGetMonthName(sop.mois); break;
        case kListColDevise:
            text = AmountText(mList.ConvertAmount(mAccount.GetCurrency(), sop.deviseOrigine, sop.montant,
                                                  double(sop.montantOrigine)));
            break;
        case kListColMontant:
        case kListColDepense:
        case kListColRecette: sides(sop.montant); break;
        case kListColAffectation: text = ZEBCompteList::RecordName(mAccount.GetAffectations(), sop.affectation); break;
        default: break;
        }
        break;
    case kListDataOperationRow:
        switch (id) {
        case kListColLibelle: text = PString(437, 4); break;
        case kListColCategorie: text = ZEBCompteList::RecordName(mAccount.GetCategories(), op.categorie); break;
        case kListColMois: text = CPGetMonthName(op.mois); break;
        case kListColDevise: text = AmountText(mList.ConvertAmount(mAccount.GetCurrency(), 0, Remainder(), 0)); break;
        case kListColMontant:
        case kListColDepense:
        case kListColRecette: sides(Remainder()); break;
        case kListColAffectation: text = ZEBCompteList::RecordName(mAccount.GetAffectations(), op.affectation); break;
        default: break;
        }
        break;
    case kListDataGroup:
        switch (id) {
        case kListColTriangle: text = PString(mExtended ? "-" : "+"); break;
        case kListColLibelle: mList.GetGroupTitle(mRow, text); break;
        case kListColMontant: text = AmountText(mGroupCredits - mGroupDebits); break;
        case kListColDepense:
            if (mGroupDebits > 0)
                text = AmountText(mGroupDebits);
            break;
        case kListColRecette:
            if (mGroupCredits >= 0)
                text = AmountText(mGroupCredits);
            break;
        default: break;
        }
        break;
    default: break;
    }
}

// --- Running balance --------------------------------------------------------------------------

void ZEBCompteListView::ComputeBalances()
{
    const UInt32 count = mList.CountRows();
    mBalances.assign(count, 0.0);
    mHasBalance.assign(count, false);
    double balance = 0;
    // From the carried-forward total only when every operation is listed.
    UInt32 listed = 0;
    for (UInt32 row = 1; row <= count; ++row)
        if (mList.GetRowType(row) == kListDataOperation)
            ++listed;
    if (listed == mAccount.CountOperations())
        balance = mAccount.GetReport().Total();
    UInt8 k1 = 0, k2 = 0;
    bool ascending = true, a2 = true;
    mList.GetSortKeys(k1, ascending, k2, a2);
    for (UInt32 i = 0; i < count; ++i) {
        const UInt32 row = ascending ? i + 1 : count - i;
        const ListDataItem item = mList.GetRow(row);
        try {
            double amount = 0;
            if (item.type != kListDataGroup && mList.GetRunningAmount(row, amount)) {
                // A split's parts grouped under other categories count at their own rows.
                balance += amount;
                mBalances[row - 1] = balance;
                mHasBalance[row - 1] = true;
            } else if (item.type == kListDataGroup && !item.data.group.extended) {
                double expense = 0, income = 0;
                mList.GetGroupTotals(row, expense, income);
                balance += income - expense;
            }
        } catch (...) {
        }
    }
    mBalancesValid = true;
}

bool ZEBCompteListView::GetRunningBalance(UInt32 row, double& out)
{
    if (!mBalancesValid || mBalances.size() != mList.CountRows())
        ComputeBalances();
    if (row < 1 || row > mBalances.size() || !mHasBalance[row - 1])
        return false;
    out = mBalances[row - 1];
    return true;
}

// --- Colours and drawing -------------------------------------------------------------------------

bool ZEBCompteListView::GetLineColor(ColorMode mode, OpStatus status, ResID modeId, ResID category,
                                         ResID allocation, double amount, bool groupRow, RGBColor& out)
{
    if (groupRow) {
        out = kGroupColor;
        return true;
    }
    auto recordColour = [&](CPResourceSet* set, ResID id, auto record) {
        if (!set || id == 0 || !set->SafeRead(id, &record, sizeof record))
            return false;
        return GroupColor(record.colorID, out);
    };
    switch (mode) {
    case 0: return GroupColor(0, out);
    case 1: return GroupColor(amount < 0 ? 1 : 2, out);
    case 2: return status <= 2 && GroupColor(3 + status, out);
    case 3: return recordColour(mAccount.GetCategories(), category, Categorie());
    case 4: return recordColour(mAccount.GetModes(), modeId, Mode());
    case 8: return recordColour(mAccount.GetAffectations(), allocation, Categorie());
    default: return false;
    }
}

void ZEBCompteListView::PrepareCell(CPGraphicEnv& env, SInt32 line)
{
    if (line != mLine)
        PrepareLine(line);
    env.RGBForeColor(env.GetDefaultForeColor());
    UInt8 face = kCPPlainFace;
    mHasColor = false;
    if (line >= 1 && env.IsColor()) {
        const ZEBCompteListPrefs* prefs = mList.GetListPrefs();
        ColorMode mode = prefs->colorMode;
        OpStatus status = mOperation.status;
        ResID modeId = mOperation.mode, category = mOperation.categorie, allocation = mOperation.affectation;
        double amount = mOperation.montant;
        switch (mRow.type) {
        case kListDataOperation:
            if (prefs->classement1 == 1 && mOperation.datePointe == 0)
                face = kCPItalicFace;
            break;
        case kListDataSousOperation:
            category = mSousOperation.categorie, allocation = mSousOperation.affectation;
            amount = mSousOperation.montant;
            break;
        case kListDataOperationRow: amount = Remainder(); break;
        case kListDataGroup:
            amount = mGroupCredits - mGroupDebits;
            face = kCPBoldFace;
            break;
        default: mode = 1, status = 1, modeId = category = allocation = 0, amount = 0; break;
        }
        mHasColor = GetLineColor(mode, status, modeId, category, allocation, amount, mRow.type == kListDataGroup,
                                 mLineColor);
        if (mHasColor && !IsDarkMode())
            env.RGBForeColor(mLineColor);
    }
    // On paper the list takes its print font and size.
    const ZEBCompteListPrefs* prefs = mList.GetListPrefs();
    if (IsPrinting() && prefs->printSize > 0)
        env.SetFont(UInt16(prefs->printFont), UInt16(prefs->printSize), face, 1);
    else
        env.SetFont(mList.GetListFont(), mList.GetListFontSize(), face, 1);
}

void ZEBCompteListView::DrawLine(CPGraphicEnv& env, SInt32 line, const Rect& r, bool selected)
{
    Rect moved = r;
    if (IsPrinting())
        CPOffsetRect(moved, 0, 2);
    CPListWithHeaderView::DrawLine(env, line, moved, selected);
}

void ZEBCompteListView::DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r,
                                     CPListHeaderStyle style, bool selected)
{
    if (line != mLine)
        PrepareLine(line);
    CPListHeader& header = mList.GetHeader();
    const Rect icon = IconSquare(r);
    auto image = [&](const char* name, const Rect& where) { env.DrawImageNamed(PString(name), where); };
    if (mRow.type == kListDataGroup) {
        const UInt32 visible = header.CountVisibleColumns();
        const bool first = header.VisibleIndexOfColumnId(id) == 1;
        const bool last = header.VisibleIndexOfColumnId(id) == visible;
        if (IsPrinting()) {
            const RGBColor saved = env.GetForeColor();
            env.RGBForeColor(RGBColor{0xDDDD, 0xDDDD, 0xDDDD});
            env.PaintRect(r);
            env.RGBForeColor(saved);
        } else {
            const bool dark = HasAlternatingRows();
            const SInt16 side = SInt16(r.bottom - r.top);
            Rect centre{r.top, r.left, r.bottom, SInt16(r.right + GetColumnSpacing())};
            if (first) {
                image(dark ? "list_group_bkg_dark_left.tiff" : "list_group_bkg_light_left.tiff",
                      Rect{r.top, r.left, r.bottom, SInt16(r.left + side + 1)});
                centre.left = SInt16(r.left + side + 1);
            }
            if (last)
                centre.right = SInt16(r.right - side);
            if (centre.right > centre.left)
                image(dark ? "list_group_bkg_dark_center.tiff" : "list_group_bkg_light_center.tiff", centre);
            if (last)
                image(dark ? "list_group_bkg_dark_right.tiff" : "list_group_bkg_light_right.tiff",
                      Rect{r.top, SInt16(r.right - side), r.bottom, r.right});
            if (first)
                image(mExtended ? "list_group_disclosure_open.tiff" : "list_group_disclosure_closed.tiff",
                      Rect{r.top, r.left, r.bottom, SInt16(r.left + side)});
            // The text keeps the group row's colour: white would not read on the light bar.
            if (mHasColor)
                env.RGBForeColor(mLineColor);
        }
        if (id == kListColTriangle)
            return;
        if (header.VisibleIndexOfColumnId(id) == 1 && !IsPrinting()) {
            Rect text = r;
            text.left = SInt16(r.left + (r.bottom - r.top));
            CPListWithHeaderView::DrawCell(env, line, id, text, style, selected);
            return;
        }
        CPListWithHeaderView::DrawCell(env, line, id, r, style, selected);
        return;
    }
    if (mRow.type == kListDataOperation) {
        switch (id) {
        case kListColTriangle:
            if (IsDarkMode() && mHasColor) {
                const RGBColor saved = env.GetForeColor();
                env.RGBForeColor(mLineColor);
                env.FillRoundRect(Inset(r, 1), 5);
                env.RGBForeColor(saved);
            }
            if (mOperation.sousOpsNbr > 0)
                env.DrawDisclosureTriangle(icon, mExtended, IsActive());
            return;
        case kListColNote:
            if (mOperation.note)
                image("smallpicture_note.tiff", icon);
            return;
        case kListColPJ:
            if (mOperation.pj)
                image("smallpicture_pj.tiff", icon);
            return;
        case kListColStatus: {
            if (IsPrinting())
                break;
            RGBColor colour{0, 0, 0};
            const OpStatus status = mOperation.status;
            if (status > 2)
                return;
            const RGBColor saved = env.GetForeColor();
            if (GroupColor(3 + status, colour)) {
                env.RGBForeColor(colour);
                env.PaintOval(Inset(icon, 1));
            }
            env.RGBForeColor(saved);
            image(status == 0 ? "smallpicture_prevu.tiff" : status == 1 ? "smallpicture_engage.tiff"
                                                                        : "smallpicture_pointe.tiff",
                  icon);
            return;
        }
        default: break;
        }
    } else if (mRow.type == kListDataSousOperation || mRow.type == kListDataOperationRow) {
        if (mRow.type == kListDataSousOperation && (id == kListColNote || id == kListColPJ)) {
            if (id == kListColNote ? mSousOperation.note != 0 : mSousOperation.pj != 0)
                image(id == kListColNote ? "smallpicture_note.tiff" : "smallpicture_pj.tiff", icon);
            return;
        }
        if (id == kListColLibelle) {
            Rect indented = r;
            indented.left = SInt16(r.left + 15);
            CPListWithHeaderView::DrawCell(env, line, id, indented, style, selected);
            return;
        }
    }
    CPListWithHeaderView::DrawCell(env, line, id, r, style, selected);
}

// --- Printing ---------------------------------------------------------------------------------------

void ZEBCompteListView::SetPrintPageInfos(const ListPageInfos& infos)
{
    mPrintInfos = infos;
    mHasPrintInfos = true;
}

SInt32 ZEBCompteListView::GetLineHeight()
{
    if (IsPrinting() && mHasPrintInfos && mPrintInfos.lineHeight > 0)
        return mPrintInfos.lineHeight;
    return CPListWithHeaderView::GetLineHeight();
}

SInt32 ZEBCompteListView::FirstLineOfPage(SInt32 page)
{
    if (IsPrinting() && mHasPrintInfos)
        return mPrintInfos.firstLine;
    return CPListWithHeaderView::FirstLineOfPage(page);
}

SInt32 ZEBCompteListView::LastLineOfPage(SInt32 page, SInt32 first, const Rect& r)
{
    // The printed rows may hold more lines than the screen's (the parts of splits).
    if (IsPrinting() && mHasPrintInfos)
        return std::min<SInt32>(mPrintInfos.lastLine, SInt32(mList.CountRows()));
    return CPListWithHeaderView::LastLineOfPage(page, first, r);
}

void ZEBCompteListView::ForgetPreparedRows()
{
    mLine = 0;
    mBalancesValid = false;
}

void ZEBCompteListView::MeasurePrintColumns(CPGraphicEnv& env)
{
    ForgetPreparedRows();
    ZEBCompteListHeader& header = mList.GetHeader();
    const ZEBCompteListPrefs* prefs = mList.GetListPrefs();
    auto font = [&](UInt8 face) {
        if (prefs->printSize > 0)
            env.SetFont(UInt16(prefs->printFont), UInt16(prefs->printSize), face, 1);
        else
            env.SetFont(mList.GetListFont(), mList.GetListFontSize(), face, 1);
    };
    const UInt32 columns = header.CountColumns();
    std::vector<SInt32> texts(columns, 0), titles(columns, 0);
    std::vector<CPListHeaderColumnID> ids(columns, 0);
    font(kCPPlainFace);
    for (UInt32 n = 1; n <= columns; ++n) {
        CPListHeaderItem item{};
        header.GetColumn(n, item);
        if (!item.visible)
            continue;
        ids[n - 1] = item.columnId;
        PString title;
        header.GetColumnTitle(n, title);
        const PString shown = CPListShortTitle(title);
        if (!shown.IsEmpty() && !(item.style & 0x0040))
            titles[n - 1] = env.StringWidth(shown);
    }
    const SInt32 lines = SInt32(mList.CountRows());
    for (SInt32 line = 1; line <= lines; ++line) {
        PrepareLine(line);
        font(mRow.type == kListDataGroup ? kCPBoldFace : kCPPlainFace);
        for (UInt32 n = 1; n <= columns; ++n) {
            if (ids[n - 1] == 0)
                continue;
            PString text;
            GetCellText(line, ids[n - 1], text);
            if (!text.IsEmpty())
                texts[n - 1] = std::max<SInt32>(texts[n - 1], env.StringWidth(text));
        }
    }
    header.SetPrintTextWidths(std::move(texts), std::move(titles));
    ForgetPreparedRows();
}

void ZEBCompteListView::PrintLines(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const ListPageInfos& infos,
                                   const Rect& area)
{
    ForgetPreparedRows();
    SetPrintPageInfos(infos);
    ZEBCompteListHeader::PrintFit fit(mList.GetHeader(), CPRectWidth(area));
    CPListView::PrintPage(doc, page, env, area);
    env.RGBForeColor(env.GetDefaultForeColor());
    env.RGBBackColor(env.GetDefaultBackColor());
    env.FrameRect(area);
    mHasPrintInfos = false;
    ForgetPreparedRows();
}

// --- Clicks, keys, cursor ---------------------------------------------------------------------------

bool ZEBCompteListView::SendCommand(CPCommand command)
{
    if (!mCommands)
        return false;
    return mCommands->TryCommand(command);
}

CPCommand ZEBCompteListView::DoubleClickCommand(UInt32 modifiers) const
{
    const bool option = (modifiers & kCPOptionKey) != 0;
    const ListClickMode mode = mList.GetClickMode();
    if (mode == 4)
        return option ? kListCmdEdit : kListCmdSettle;
    if (mode == 1 ? !option : option)
        return kListCmdTick;
    return kListCmdEdit;
}

bool ZEBCompteListView::HandleCellClick(SInt32 row, CPListHeaderColumnID id, Point where, SInt16 kind,
                                            UInt32 modifiers)
{
    const SInt32 line = row + 1;
    ListDataItem item;
    if (!LineRow(line, item))
        return CPListWithHeaderView::HandleCellClick(row, id, where, kind, modifiers);
    const bool doubleClick = kind == kCPListDoubleClick;
    if (item.type == kListDataGroup) {
        if (id == kListColTriangle || doubleClick) {
            SendCommand(item.data.group.extended ? kListCmdCollapseGroup : kListCmdExpandGroup);
            return true;
        }
        // The group's lines follow its title's new state.
        const bool select = !IsLineSelected(row);
        SelectLine(row, select);
        for (UInt32 r = UInt32(line) + 1; r <= mList.CountRows() && mList.GetRowType(r) != kListDataGroup; ++r)
            SelectLine(SInt32(r - 1), select);
        SelectionChanged();
        return false;
    }
    // In the ticking mode a plain click ticks or unticks the operation under the mouse;
    // the double click that may follow adds nothing.
    const bool clickTicks = mList.GetClickMode() == 1 && id != kListColTriangle && id != kListColPJ &&
                            id != kListColNote && item.type != kListDataOperationRow &&
                            !(modifiers & (kCPOptionKey | kCPShiftKey | kCPCmdKey | kCPControlKey));
    if (!doubleClick) {
        if (id == kListColTriangle && item.type == kListDataOperation) {
            SendCommand(item.data.op.extended ? kListCmdContract : kListCmdDeploy);
            return true;
        }
        mClickTickedLine = 0;
        if (clickTicks) {
            SelectOneLine(row);
            mList.ToggleTick();
            mClickTickedLine = line;
            return false;
        }
        return true;
    }
    const bool tickedByItsFirstClick = clickTicks && mClickTickedLine == line;
    mClickTickedLine = 0;
    if (tickedByItsFirstClick)
        return true;
    CPCommand command = 0;
    if (id == kListColPJ)
        command = (modifiers & kCPOptionKey) ? kListCmdShowAttachment : kListCmdOpenAttachment;
    else if (id == kListColNote)
        command = kListCmdShowNote;
    else if (item.type == kListDataOperationRow)
        command = kListCmdNewSousOps;
    else
        command = DoubleClickCommand(modifiers);
    SendCommand(command);
    return true;
}

bool ZEBCompteListView::HandleKey(UInt16 character, UInt32 modifiers)
{
    if (character == kRightArrow || character == kLeftArrow) {
        SInt32 first = 0;
        const bool group =
            GetFirstSelected(first) && UInt32(first + 1) <= mList.CountRows() &&
            mList.GetRowType(UInt32(first + 1)) == kListDataGroup;
        if (character == kRightArrow)
            SendCommand(group ? kListCmdExpandGroup : kListCmdDeploy);
        else
            SendCommand(group ? kListCmdCollapseGroup : kListCmdContract);
        return true;
    }
    return CPListWithHeaderView::HandleKey(character, modifiers);
}

void ZEBCompteListView::UpdateCursor(Point where, Rect& area)
{
    SInt32 row = 0;
    if (LineAtPoint(where, row))
        GetLineRect(row, area);
    else
        area = GetBounds();
    const CPCommand command = DoubleClickCommand(CPGetKeyModifiers());
    CPSetCursor(command == kListCmdTick || command == kListCmdSettle ? kCPDisappearingItemCursor : kCPArrowCursor);
}

bool ZEBCompteListView::GetToolTip(Point where, PString& text, Rect& area)
{
    text = PString();
    area = GetBounds();
    SInt32 row = 0;
    if (!LineAtPoint(where, row))
        return false;
    CPListHeader& header = mList.GetHeader();
    const UInt32 column = header.ColumnAtPosition(where.h);
    if (column == 0 || header.GetColumnIdAt(column) != kListColNote)
        return false;
    ListDataItem item;
    if (!LineRow(row + 1, item))
        return false;
    try {
        ResID note = 0;
        if (item.type == kListDataOperation) {
            Operation op;
            mAccount.GetOperation(item.data.op.op, op);
            note = op.note;
        } else if (item.type == kListDataSousOperation) {
            SousOperation sop;
            mAccount.GetSousOperation(item.data.sousOp.sousOp, sop);
            note = sop.note;
        }
        if (note == 0)
            return false;
        const std::string body = ZEBReadSmallNoteText(mAccount, note);
        text = PString(reinterpret_cast<const unsigned char*>(body.data()), SInt16(std::min<size_t>(body.size(), 255)));
    } catch (...) {
        return false;
    }
    GetLineRect(row, area);
    return !text.IsEmpty();
}

// --- Contextual menu ------------------------------------------------------------------------------

void ZEBCompteListView::HandleContextualClick(SInt32 row, Point where)
{
    (void)where;
    if (!IsActive() && GetWindow())
        return;
    if (row >= 0 && !IsLineSelected(row))
        CPListView::SelectOneLine(row);
    ZEBCompteListMenu modes(15), categories(16), allocations(70), months(14);
    struct SetMenu {
        ZEBCompteListMenu* menu;
        CPResourceSet* set;
    };
    SetMenu sets[] = {{&modes, mAccount.GetModes()},
                      {&categories, mAccount.GetCategories()},
                      {&allocations, mAccount.GetAffectations()}};
    for (SetMenu& s : sets)
        if (s.set)
            s.menu->AppendItemsFromList(*s.set, false);
    // The values the selected rows share are checked.
    std::vector<ListDataItem> selected;
    mSelection.SaveSelection(selected);
    ZEBApplyToInfos common;
    if (mList.CollectApplyToInfos(selected, common)) {
        auto mark = [](ZEBCompteListMenu& menu, CPResourceSet* set, Boolean same, CPResID id) {
            if (!same)
                return;
            if (id == 0)
                menu.Mark(1);
            else if (set && set->Exists(id))
                menu.Mark(SInt16(set->PositionOf(id) + 1));
        };
        mark(modes, sets[0].set, common.applyMode, common.mode);
        mark(categories, sets[1].set, common.applyCategorie, common.categorie);
        mark(allocations, sets[2].set, common.applyAffectation, common.affectation);
        if (common.applyMois && common.mois >= 1 && common.mois <= 12)
            months.Mark(SInt16(common.mois));
    }
    ZEBCompteListMenu menu;
    std::vector<CPCommand> commands(1, 0);   // by platform position, 0 for no command
    bool separatorDue = false;
    auto add = [&](CPCommand command) {
        if (command == 0) {
            separatorDue = true;
            return;
        }
        bool enabled = false, marked = false;
        if (!mCommands || !mCommands->GetCommandState(command, enabled, marked))
            return;
        if (separatorDue && menu.CountItems() > 0) {
            menu.AppendSeparator(false);
            commands.push_back(0);
        }
        separatorDue = false;
        PString title;
        mCommands->GetCommandText(command, title);
        const SInt16 item = menu.AppendItem(title, enabled, marked, false);
        menu.Enable(item, enabled);
        menu.Mark(item, marked);
        commands.push_back(command);
    };
    for (CPCommand c : {3000, 3001, 3015, 0, 15, 0, 13, 14, 0, 501, 3018, 0, 3006, 3017, 0})
        add(CPCommand(c));
    if (menu.CountItems() > 0) {
        menu.AppendSeparator(false);
        commands.push_back(0);
    }
    const SInt16 subMenusAt = SInt16(commands.size());
    auto setTitle = [](CPResourceSet* set, SInt16 fallbackList, SInt16 fallbackItem) {
        Str255 name = {};
        if (set)
            set->GetPluralName(name);
        return name[0] == 0 ? PString(fallbackList, fallbackItem) : PString(name);
    };
    menu.AppendSubMenu(setTitle(mAccount.GetModes(), 362, 13), true, modes);
    menu.AppendSubMenu(setTitle(mAccount.GetCategories(), 362, 8), true, categories);
    menu.AppendSubMenu(setTitle(mAccount.GetAffectations(), 362, 9), true, allocations);
    menu.AppendSubMenu(PString(362, 10), true, months);
    commands.insert(commands.end(), 4, 0);
    separatorDue = true;
    for (CPCommand c : {3008, 3021, 0, 3009, 3010, 0, 3002, 3003, 0, 3004, 3005, 0, 3107})
        add(CPCommand(c));
    SInt16 subTag = 0, subItem = 0;
    const SInt16 chosen = menu.PopUp(this, &subTag, &subItem);
    if (chosen <= 0)
        return;
    if (chosen > subMenusAt && chosen <= subMenusAt + 4) {
        if (subItem <= 0)
            return;
        const SInt16 which = SInt16(chosen - subMenusAt);
        ResID id = 0;
        if (which <= 3 && subItem > 1 && sets[which - 1].set)
            id = sets[which - 1].set->IdAt(SInt16(subItem - 1));
        mList.ApplyToSelection(which, which == 4 ? subItem : id);
        return;
    }
    if (size_t(chosen) < commands.size() && commands[size_t(chosen)] != 0)
        SendCommand(commands[size_t(chosen)]);
}

// --- Drags --------------------------------------------------------------------------------------------

bool ZEBCompteListView::CanDragOut()
{
    CPRowArray selected;
    GetSelection(selected);
    if (selected.GetCount() != 1)
        return false;
    const SInt32 line = SInt32(selected.GetItem(1)) + 1;
    return UInt32(line) <= mList.CountRows() && mList.GetRowType(UInt32(line)) == kListDataSousOperation;
}

void ZEBCompteListView::MoveLine(SInt32 from, SInt32 to)
{
    ListDataItem dragged, target;
    if (!LineRow(from + 1, dragged) || dragged.type != kListDataSousOperation)
        return;
    const SInt32 targetLine = (to > from ? to + 1 : to) + 1;
    if (!LineRow(std::min<SInt32>(targetLine, SInt32(mList.CountRows())), target))
        return;
    UInt32 operation = 0;
    if (target.type == kListDataOperation)
        operation = target.data.op.op;
    else if (target.type == kListDataSousOperation || target.type == kListDataOperationRow)
        operation = target.data.sousOp.op;
    else if (target.type == kListDataGroup) {
        Operation first;
        if (!mList.GetGroupOperation(target, first, operation))   // the group's first operation
            operation = 0;
    }
    if (operation == 0 || operation == dragged.data.sousOp.op)
        return;
    mMoveRow = dragged;
    mMoveTarget = operation;
    mList.MoveSousOperation(dragged, operation);
}

bool ZEBCompteListView::IsAcceptedFileType(OSType type) { return type == 'TEXT' || type == 'CPT3'; }

bool ZEBCompteListView::AcceptsDrag(CPDragSession* drag)
{
    const UInt32 items = CountDragItems(drag);
    for (UInt32 item = 1; item <= items; ++item) {
        UInt32 size = 0;
        // Sub-operations travel only inside this list (the framework's own row drag).
        if (GetFlavorSize(drag, item, kSsOpFlavor, size))
            return false;
        if (GetFlavorSize(drag, item, kCPTextFlavor, size))
            return true;
        OSType creator = 0, type = 0;
        if (FindFileInDrag(drag, item, creator, type))
            return IsAcceptedFileType(type);
    }
    return CPListWithHeaderView::AcceptsDrag(drag);
}

bool ZEBCompteListView::HandleDrop(CPDragSession* drag)
{
    if (!AcceptsDrag(drag))
        return false;
    const UInt32 items = CountDragItems(drag);
    for (UInt32 item = 1; item <= items; ++item) {
        CPHandleStream text;
        if (ReadFlavorIntoStream(drag, item, kCPTextFlavor, text)) {
            text.SetPosition(0, kCPFromStart);
            return mList.PostDropAction(text);
        }
        OSType creator = 0, type = 0;
        if (FindFileInDrag(drag, item, creator, type) && IsAcceptedFileType(type)) {
            // The whole record: a path longer than the classic record's room is never cut.
            unsigned char record[kCPFileFlavorFullSize] = {};
            UInt32 size = sizeof record;
            CPFileSpec spec;
            if (!GetFlavorData(drag, item, kCPFileFlavor, size, record) ||
                !CPFileSpecFromFileFlavor(record, size, spec))
                return false;
            return mList.ImportFile(spec, false);
        }
    }
    return false;
}
