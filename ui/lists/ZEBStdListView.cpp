#include "ui/lists/ZEBStdListView.h"

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "core/CPDate.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "records/Categorie.h"
#include "records/Mode.h"
#include "ui/CPGraphicEnv.h"
#include "ui/lists/ZEBStdListHeader.h"

namespace {

constexpr UInt8 kOperationRow = 1, kSousOperationRow = 2, kComplementRow = 3;

void NameOf(CPResourceSet* set, ResID id, PString& text)
{
    text = PString();
    if (!set || id == 0)
        return;
    try {
        if (set->Exists(id))
            set->GetName(id, text);
    } catch (...) {
        text = PString();
    }
}

PString TextField(const unsigned char* field, SInt16 capacity) { return PString(field, capacity); }

// The status marks: planned, committed, reconciled (Mac Roman).
PString StatusMark(OpStatus status)
{
    switch (status) {
    case 0: return PString("?");
    case 1: return PString(static_cast<unsigned char>(0xA5));
    case 2: return PString(static_cast<unsigned char>(0xC3));
    default: return PString();
    }
}

}  // namespace

ZEBStdListView::ZEBStdListView(ZEBStdListOwner* owner, CPWindow* window, CPPaneContainer* container, SInt32 id,
                               SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                               ZEBStdListHeader* header)
    : CPListWithHeaderView(window, container, id, left, top, width, height, autoresize, header), mOwner(owner)
{
    Operation::Init(mOperation);
    SousOperation::Init(mSousOperation);
    if (mOwner) {
        mOwner->mList = this;
        mOwner->AttachListener(this);
    }
    if (ZEBContainer* container = ZEBContainer::GetCurrent())
        container->AttachListener(this);
    if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent()) {
        group->AttachListener(this);
        SetColumnSeparator(group->GetColumnSeparators());
        SetLineSeparator(group->GetLineSeparators());
        SetAlternatingRows(group->GetAlternatingRows());
    }
    SetFocusRing(false);
    UseSourceListStyle();
}

ZEBStdListView::~ZEBStdListView()
{
    if (mOwner && mOwner->mList == this)
        mOwner->mList = nullptr;
}

CPListHeader* ZEBStdListView::GetHeader()
{
    return mOwner && mOwner->mHeader ? static_cast<CPListHeader*>(mOwner->mHeader) : CPListWithHeaderView::GetHeader();
}

void ZEBStdListView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kZEBContainerMessage) {
        if (code == kContainerGroupOpened) {
            if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent())
                group->AttachListener(this);
            GroupChanged(true);
        } else if (code == kContainerGroupClosed) {
            GroupChanged(false);
        }
        return;
    }
    if (kind == kZEBUserMessage && param &&
        (code == kUserColumnSeparatorsChanged || code == kUserLineSeparatorsChanged ||
         code == kUserAlternatingRowsChanged)) {
        const bool on = *static_cast<const UInt8*>(param) != 0;
        if (code == kUserColumnSeparatorsChanged)
            SetColumnSeparator(on);
        else if (code == kUserLineSeparatorsChanged)
            SetLineSeparator(on);
        else
            SetAlternatingRows(on);
        return;
    }
    if (kind == kZEBStdListMessage && mOwner && broadcaster == static_cast<CPBroadcaster*>(mOwner)) {
        if (code == kZEBStdListSortChanged || code == kZEBStdListFontChanged)
            Refresh();
        return;
    }
    CPListWithHeaderView::ReceiveMessage(broadcaster, kind, code, param);
}

bool ZEBStdListView::GetRowData(SInt32 line, UInt8& kind, ZEBCompte*& account, Operation& operation,
                                SInt32& operationId, SousOperation& sousOperation, SInt32& sousOperationId, bool& open)
{
    ZEBStdListData row;
    if (!GetRow(line, row) || row.kind == 0 || !row.account)
        return false;
    kind = row.kind;
    account = row.account;
    operationId = row.operationId;
    sousOperationId = row.sousOperationId;
    open = row.open != 0;
    account->GetOperation(UInt32(row.operationId), operation);
    if (kind == kSousOperationRow)
        account->GetSousOperation(UInt32(row.sousOperationId), sousOperation);
    return true;
}

void ZEBStdListView::PrepareLine(SInt32 line)
{
    if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent()) {
        mDecimals = group->GetDecimals();
        mQuantityDecimals = group->GetQuantityDecimals();
        mThousands = group->GetThousandsSeparator();
    }
    if (mOwner) {
        mFontId = mOwner->GetFontId();
        mFontSize = mOwner->GetFontSize();
    }
    SInt32 operationId = 0, sousOperationId = 0;
    mKind = 0;
    try {
        if (!GetRowData(line, mKind, mAccount, mOperation, operationId, mSousOperation, sousOperationId, mOpen)) {
            mKind = 0;
            mAccount = nullptr;
        }
    } catch (...) {
        mKind = 0;
        mAccount = nullptr;
    }
}

void ZEBStdListView::SaveSelection(std::vector<ZEBStdListData>& rows)
{
    CPRowArray selected;
    GetSelection(selected);
    for (UInt32 i = 1; i <= selected.GetCount(); ++i) {
        ZEBStdListData row;
        if (GetRow(SInt32(selected.GetItem(i)) + 1, row))
            rows.push_back(row);
    }
}

void ZEBStdListView::RestoreSelection(const std::vector<ZEBStdListData>& rows)
{
    SelectAllLines(false);
    for (const ZEBStdListData& row : rows) {
        SInt32 line = 0;
        if (FindRow(row, line))
            SelectLine(line - 1, true);
    }
}

void ZEBStdListView::DrawLine(CPGraphicEnv& env, SInt32 line, const Rect& r, bool selected)
{
    Rect moved = r;
    if (IsPrinting())
        CPOffsetRect(moved, 0, 2);
    CPListWithHeaderView::DrawLine(env, line, moved, selected);
}

void ZEBStdListView::DrawLineBackground(CPGraphicEnv& env, SInt32 line, const Rect& r, bool selected)
{
    Rect moved = r;
    if (IsPrinting())
        CPOffsetRect(moved, 0, 2);
    CPListWithHeaderView::DrawLineBackground(env, line, moved, selected);
}

void ZEBStdListView::GetCellText(SInt32, CPListHeaderColumnID id, PString& text)
{
    text = PString();
    if (!mAccount || mKind == 0)
        return;
    auto amount = [this](double value) { return CPNumberToString(mDecimals, mThousands, value); };
    auto amountColumns = [&](double value) {
        if (id == 20)
            text = amount(value);
        else if (id == 21 && value < 0)
            text = amount(-value);
        else if (id == 22 && value >= 0)
            text = amount(value);
    };
    const Operation& op = mOperation;
    if (mKind == kOperationRow) {
        switch (id) {
        case 1:
            if (op.sousOpsNbr > 0)
                text = PString(mOpen ? "-" : "+");
            break;
        case 2: text = CPDateToString(op.date); break;
        case 3: text = CPDateToString(Operation::EffectiveDate(op)); break;
        case 4:
            if (op.note != 0)
                text = PString("N");
            break;
        case 5:
            if (op.pj != 0)
                text = PString("P");
            break;
        case 6: text = TextField(op.noCheque, 7); break;
        case 7: text = TextField(op.libelle, 99); break;
        case 8: NameOf(mAccount->GetCategories(), op.categorie, text); break;
        case 9: NameOf(mAccount->GetModes(), op.mode, text); break;
        case 10: text = CPGetMonthName(op.mois); break;
        case 14: text = TextField(op.releve, 5); break;
        case 15: NameOf(mAccount->GetTargets(), op.virementId, text); break;
        case 16: text = CPDateToString(op.header.creation); break;
        case 17: text = CPDateToString(op.header.modification); break;
        case 18: {
            text = CPNumberToString(mQuantityDecimals, mThousands, op.isATitre ? double(op.quantity) : 0.0);
            CPTrimTrailingZeros(text);
            break;
        }
        case 20:
        case 21:
        case 22: amountColumns(op.montant); break;
        case 23: text = StatusMark(op.status); break;
        case 30: NameOf(mAccount->GetAffectations(), op.affectation, text); break;
        case 31: text = TextField(op.noPiece, 12); break;
        default: break;
        }
        return;
    }
    if (mKind == kSousOperationRow) {
        const SousOperation& sop = mSousOperation;
        switch (id) {
        case 7: text = TextField(sop.libelle, 99); break;
        case 8: NameOf(mAccount->GetCategories(), sop.categorie, text); break;
        case 10: text = CPGetMonthName(sop.mois); break;
        case 20:
        case 21:
        case 22: amountColumns(sop.montant); break;
        case 30: NameOf(mAccount->GetAffectations(), sop.affectation, text); break;
        default: break;
        }
        return;
    }
    if (mKind == kComplementRow) {
        switch (id) {
        case 7: text = PString(442, 1); break;
        case 8: NameOf(mAccount->GetCategories(), op.categorie, text); break;
        case 10: text = CPGetMonthName(op.mois); break;
        case 20:
        case 21:
        case 22: amountColumns(double(op.montant) - double(op.montantSousOp)); break;
        case 30: NameOf(mAccount->GetAffectations(), op.affectation, text); break;
        default: break;
        }
    }
}

void ZEBStdListView::DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r,
                              CPListHeaderStyle style, bool selected)
{
    if (mKind == kOperationRow && mAccount && (id == 4 || id == 5 || (id == 23 && !IsPrinting()))) {
        // The picture, about the line's height, centred in the cell.
        const SInt16 half = SInt16(CPRectHeight(r) / 2);
        const SInt16 middle = SInt16((r.left + r.right) / 2);
        const Rect picture{r.top, SInt16(middle - half), r.bottom, r.right};
        const unsigned char* name = nullptr;
        static const unsigned char kNote[] = "\x16smallpicture_note.tiff";
        static const unsigned char kAttachment[] = "\x14smallpicture_pj.tiff";
        static const unsigned char kPlanned[] = "\x17smallpicture_prevu.tiff";
        static const unsigned char kCommitted[] = "\x18smallpicture_engage.tiff";
        static const unsigned char kReconciled[] = "\x18smallpicture_pointe.tiff";
        if (id == 4)
            name = mOperation.note != 0 ? kNote : nullptr;
        else if (id == 5)
            name = mOperation.pj != 0 ? kAttachment : nullptr;
        else {
            CPRGBColor colour{0, 0, 0};
            ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
            const OpStatus status = mOperation.status;
            if (status <= 2) {
                if (!group || !group->GetColor(ResID(3 + status), colour))
                    colour = CPRGBColor{0, 0, 0};
                const RGBColor saved = env.GetForeColor();
                env.RGBForeColor(RGBColor{colour.red, colour.green, colour.blue});
                env.PaintRect(Rect{SInt16(r.top + 1), SInt16(r.left + 1), SInt16(r.bottom - 1), SInt16(r.right - 1)});
                env.RGBForeColor(saved);
                name = status == 0 ? kPlanned : (status == 1 ? kCommitted : kReconciled);
            }
        }
        if (name)
            env.DrawImageNamed(name, picture);
        return;
    }
    CPListWithHeaderView::DrawCell(env, line, id, r, style, selected);
}

void ZEBStdListView::PrepareCell(CPGraphicEnv& env, SInt32 line)
{
    SInt16 k1 = 0, k2 = 0;
    bool a1 = true, a2 = true;
    if (mOwner)
        mOwner->GetSort(k1, a1, k2, a2);
    env.RGBForeColor(env.GetDefaultForeColor());
    env.RGBBackColor(env.GetDefaultBackColor());
    if (line < 1) {
        env.SetFont(mFontId, mFontSize, kCPPlainFace, 1);
        return;
    }
    OpStatus status = 1;
    ResID category = 0, mode = 0;
    double amount = 0;
    const Operation& op = mOperation;
    switch (mAccount ? mKind : 0) {
    case kOperationRow: status = op.status, category = op.categorie, mode = op.mode, amount = op.montant; break;
    case kSousOperationRow:
        status = op.status, mode = op.mode, category = mSousOperation.categorie, amount = mSousOperation.montant;
        break;
    case kComplementRow:
        status = op.status, category = op.categorie, mode = op.mode;
        amount = double(op.montant) - double(op.montantSousOp);
        break;
    default: break;
    }
    SInt32 colourNumber = -1;
    switch (mOwner ? mOwner->GetColorMode() : 2) {
    case 0: colourNumber = 0; break;
    case 1: colourNumber = amount >= 0 ? 2 : 1; break;
    case 2:
        if (status <= 2)
            colourNumber = 3 + status;
        break;
    case 3:
        if (category != 0 && mAccount && mAccount->GetCategories()) {
            Categorie record;
            if (static_cast<CPResourceSet*>(mAccount->GetCategories())->SafeRead(category, &record, sizeof record))
                colourNumber = record.colorID;
        }
        break;
    case 4:
        if (mode != 0 && mAccount && mAccount->GetModes()) {
            Mode record;
            if (static_cast<CPResourceSet*>(mAccount->GetModes())->SafeRead(mode, &record, sizeof record))
                colourNumber = record.colorID;
        }
        break;
    default: break;
    }
    CPRGBColor colour{0, 0, 0};
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    if (colourNumber < 0 || !group || !group->GetColor(ResID(colourNumber), colour))
        colour = CPRGBColor{0, 0, 0};
    if (!IsDarkMode())
        env.RGBForeColor(RGBColor{colour.red, colour.green, colour.blue});
    const bool italic = mKind == kOperationRow && mAccount && k1 == 1 && op.datePointe == 0;
    env.SetFont(mFontId, mFontSize, italic ? kCPItalicFace : kCPPlainFace, 1);
}
