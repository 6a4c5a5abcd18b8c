#include "editors/ZEBSelectionMaskItem.h"

#include <algorithm>
#include <cstring>

#include "core/CPDate.h"
#include "core/CPHandle.h"
#include "core/text/CPNumberText.h"
#include "core/text/CPVariablesProvider.h"
#include "dialogs/CPChooseItemDialog.h"
#include "dialogs/CPChooseResourceSetDialog.h"
#include "dialogs/CPDialogComboItem.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogCustomItem.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "editors/CPDialogTextDateItem.h"
#include "editors/ZEBEditorsSupport.h"
#include "editors/ZEBSelectionMaskDialog.h"
#include "editors/ZEBVariablesButtonItem.h"
#include "records/ZEBSelectionCriteria.h"
#include "storage/CPResourceSet.h"
#include "ui/CPKeyMap.h"
#include "ui/menus/CPMenuDescription.h"

namespace {

// Replaces the first "^n" by the value.
void ReplaceOnce(PString& text, char digit, ConstStr255Param value)
{
    const std::string_view bytes = text.Bytes();
    const char mark[] = {'^', digit, 0};
    const auto at = bytes.find(mark);
    if (at == std::string_view::npos)
        return;
    std::string out(bytes.substr(0, at));
    out.append(reinterpret_cast<const char*>(value + 1), value[0]);
    out.append(bytes.substr(at + 2));
    if (out.size() > 255)
        out.resize(255);
    text = PString(out.c_str(), SInt16(out.size()));
}

void CopyCut(ConstStr255Param from, PString& to, UInt8 length)
{
    to = PString(from);
    if (to.GetLength() > length)
        to.SetLength(length);
}

} // namespace

// ---------------------------------------------------------------------------------------
// ZEBSelectionMaskItem

ZEBSelectionMaskItem::ZEBSelectionMaskItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index, UInt8 style)
    : mDialog(dialog), mTitle(CPGetIndString(listID, index)), mStyle(style), mRow(dialog.RegisterItem(this))
{
}

ZEBSelectionMaskItem::~ZEBSelectionMaskItem() { mDialog.UnregisterItem(this); }

void ZEBSelectionMaskItem::GetTitle(PString& out) { out = mTitle; }

void ZEBSelectionMaskItem::GetSummary(PString& out, SInt16) { out = PString(); }

void ZEBSelectionMaskItem::ShowRange(SInt16 first, SInt16 last, bool visible)
{
    mDialog.SetItemRangeVisible(first, last, visible);
}

void ZEBSelectionMaskItem::RefreshOwnRow() { mDialog.RefreshRow(mRow); }

SInt16 ZEBSelectionMaskItem::Edit()
{
    BeginEdit();
    SInt16 hit = -1;
    try {
        for (;;) {
            const SInt16 code = RunEditor(hit);
            EndPass(code);
            if (code != kZEBSelPassClear)
                RefreshOwnRow();
            if (code == kZEBSelPassLeave)
                break;
        }
    } catch (...) {
        EndEdit();
        throw;
    }
    EndEdit();
    return hit;
}

SInt16 ZEBSelectionMaskItem::RunEditor(SInt16& hit)
{
    ZEBSelectionListItem& list = mDialog.GetList();
    ZEBSelectionsPopUpItem& popUp = mDialog.GetPopUp();
    for (;;) {
        UpdateItems();
        if (mDialog.TakeActivate())
            Activate();
        list.ClearDeleteTyped();
        hit = mDialog.WaitForAction();
        switch (hit) {
        case kZEBSelItemOK:
            if (mDialog.ValidateItems())
                return kZEBSelPassLeave;
            continue;
        case kZEBSelItemCancel:
        case kZEBSelItemMemorize:
        case kZEBSelItemRename:
        case kZEBSelItemReset:
            return kZEBSelPassLeave;
        case kZEBSelItemList: {
            if (list.IsDeleteTyped()) {
                list.ClearDeleteTyped();
                Reset();
                RefreshOwnRow();
                return kZEBSelPassClear;
            }
            mDialog.HandleItemHit(hit);
            SInt32 row = -1;
            if (list.GetFirstSelectedRow(row) && row != mRow) {
                if (mDialog.ValidateItems())
                    return kZEBSelPassLeave;
            }
            list.SelectOnly(mRow);
            continue;
        }
        case kZEBSelItemPopUp:
            popUp.HandleMouseDown();
            if (popUp.IsDirty()) {
                popUp.SetDirty(false);
                return kZEBSelPassLeave;
            }
            continue;
        default:
            if (hit != -1)
                popUp.SetEntry(kZEBSelPopUpCustom);
            if (HandleHit(hit))
                return kZEBSelPassLeave;
            return kZEBSelPassRead;
        }
    }
}

bool ZEBSelectionMaskItem::HandleHit(SInt16 hit) { return hit > 0 && mDialog.HandleItemHit(hit); }

// ---------------------------------------------------------------------------------------
// ZEBSelMaskLimitItem

ZEBSelMaskLimitItem::ZEBSelMaskLimitItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index,
                                         SInt16 menuID)
    : ZEBSelectionMaskItem(dialog, listID, index, kZEBSelTitleBold), mMenuID(menuID)
{
    if (auto menu = CPGetMenuDescription(menuID))
        for (const CPMenuItemDescription& item : menu->items)
            mEntries.push_back(item.title);
}

ZEBSelMaskLimitItem::~ZEBSelMaskLimitItem() = default;

void ZEBSelMaskLimitItem::GetOperatorText(PString& out)
{
    out = mOperator >= 1 && size_t(mOperator) <= mEntries.size() ? mEntries[size_t(mOperator - 1)] : PString();
}

void ZEBSelMaskLimitItem::GetSummary(PString& out, SInt16)
{
    out = PString();
    if (mOperator <= 1)
        return;
    PString op, first, second;
    GetOperatorText(op);
    GetBoundTexts(first, second);
    const bool range = mOperator == 4 || mOperator == 5;
    out = range ? ZEBListText(kZEBSelectionStrings, 21, "^1 ^2 et ^3") : ZEBListText(kZEBSelectionStrings, 20, "^1 ^2");
    ReplaceOnce(out, '1', op);
    ReplaceOnce(out, '2', first);
    if (range)
        ReplaceOnce(out, '3', second);
}

void ZEBSelMaskLimitItem::MakeOperatorItems()
{
    mCombo = std::make_unique<CPDialogComboItem>(mDialog, ComboItem(), SInt16(ComboItem() + 1), mMenuID, mOperator,
                                                 &mDialog.GetComboPosition());
    mFrame1 = std::make_unique<CPDialogDisabledTextItem>(mDialog, SInt16(FirstField() + 1), FirstField());
    mFrame2 = std::make_unique<CPDialogDisabledTextItem>(mDialog, SInt16(SecondField() + 1), SecondField());
    mAnd = std::make_unique<CPDialogStaticTextItem>(mDialog, AndItem(), ZEBListText(kZEBSelectionStrings, 19, "et"), true);
}

void ZEBSelMaskLimitItem::DropOperatorItems()
{
    mAnd.reset();
    mFrame2.reset();
    mFrame1.reset();
    mCombo.reset();
}

void ZEBSelMaskLimitItem::UpdateItems()
{
    if (!mCombo)
        return;
    const SInt32 op = mCombo->GetValue();
    const bool range = op == 4 || op == 5;
    mFrame1->ShowText(op > 1);
    mFrame2->ShowText(range);
    mAnd->SetActive(range);
}

void ZEBSelMaskLimitItem::OperatorChanged(SInt16 code)
{
    if (!mCombo)
        return;
    if (code == kZEBSelPassClear) {
        mCombo->SetValue(1);
        return;
    }
    mOperator = SInt16(std::clamp<SInt32>(mCombo->GetValue(), 1, 7));
    RefreshOwnRow();
}

void ZEBSelMaskLimitItem::Activate()
{
    if (!mCombo)
        return;
    if (mOperator <= 1)
        mCombo->SelectText();
    else if (CPDialogItem* field = mDialog.GetItemObject(FirstField()))
        if (auto* text = dynamic_cast<CPDialogTextItem*>(field))
            text->SelectText();
}

// ---------------------------------------------------------------------------------------
// ZEBSelMaskTextLimitItem

ZEBSelMaskTextLimitItem::ZEBSelMaskTextLimitItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index,
                                                 SInt16 menuID, UInt8 length)
    : ZEBSelMaskLimitItem(dialog, listID, index, menuID), mLength(length)
{
}

ZEBSelMaskTextLimitItem::~ZEBSelMaskTextLimitItem() = default;

void ZEBSelMaskTextLimitItem::Reset()
{
    mOperator = 1;
    mBound1 = PString();
    mBound2 = PString();
}

void ZEBSelMaskTextLimitItem::SetValue(SInt16 op, ConstStr255Param bound1, ConstStr255Param bound2)
{
    mOperator = SInt16(std::clamp<SInt16>(op, 1, 7));
    if (mOperator >= 2)
        CopyCut(bound1, mBound1, mLength);
    if (mOperator == 4 || mOperator == 5)
        CopyCut(bound2, mBound2, mLength);
}

void ZEBSelMaskTextLimitItem::GetValue(SInt16& op, StringPtr bound1, StringPtr bound2) const
{
    op = mOperator;
    mBound1.CopyTo(bound1);
    mBound2.CopyTo(bound2);
}

void ZEBSelMaskTextLimitItem::GetBoundTexts(PString& first, PString& second)
{
    first = mBound1;
    second = mBound2;
}

std::unique_ptr<CPDialogTextItem> ZEBSelMaskTextLimitItem::MakeField(SInt16 index, ConstStr255Param text)
{
    return std::make_unique<CPDialogTextItem>(mDialog, index, text, false, SInt16(mLength));
}

void ZEBSelMaskTextLimitItem::BeginEdit()
{
    ShowRange(13, 20, true);
    mDialog.SetStaticText(13, mTitle);
    MakeOperatorItems();
    mField1 = MakeField(FirstField(), mBound1);
    mField2 = MakeField(SecondField(), mBound2);
}

void ZEBSelMaskTextLimitItem::EndEdit()
{
    mField2.reset();
    mField1.reset();
    DropOperatorItems();
    ShowRange(13, 20, false);
}

void ZEBSelMaskTextLimitItem::EndPass(SInt16 code)
{
    OperatorChanged(code);
    if (code == kZEBSelPassClear) {
        mField1->SetText(PString());
        mField2->SetText(PString());
        return;
    }
    PString text;
    mField1->GetText(text);
    CopyCut(text, mBound1, mLength);
    mField2->GetText(text);
    CopyCut(text, mBound2, mLength);
}

ZEBSelMaskDateItem::ZEBSelMaskDateItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index, SInt16 menuID)
    : ZEBSelMaskTextLimitItem(dialog, listID, index, menuID, 31)
{
}

std::unique_ptr<CPDialogTextItem> ZEBSelMaskDateItem::MakeField(SInt16 index, ConstStr255Param text)
{
    return std::make_unique<CPDialogTextDateItem>(mDialog, index, text, SInt16(mLength), mDialog.GetComboPosition());
}

// ---------------------------------------------------------------------------------------
// ZEBSelMaskDepRecItem

ZEBSelMaskDepRecItem::ZEBSelMaskDepRecItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index,
                                           SInt16 menuID, SInt16 decimals)
    : ZEBSelMaskLimitItem(dialog, listID, index, menuID), mDecimals(decimals)
{
}

ZEBSelMaskDepRecItem::~ZEBSelMaskDepRecItem() = default;

void ZEBSelMaskDepRecItem::GetTitle(PString& out)
{
    static const char* const kTitles[] = {"Montant", "D\u00E9pense", "Recette"};
    const SInt16 kind = std::clamp<SInt16>(mKind, 1, 3);
    out = ZEBListText(350, SInt16(1 + 3 * (kind - 1)), kTitles[kind - 1]);
}

void ZEBSelMaskDepRecItem::Reset()
{
    mKind = kZEBAmountAny;
    mOperator = 1;
    mBound1 = mBound2 = 0;
}

void ZEBSelMaskDepRecItem::Activate()
{
    if (mKindCombo)
        mKindCombo->SelectText();
}

void ZEBSelMaskDepRecItem::SetValue(SInt16 kind, SInt16 op, double min, double max)
{
    mKind = std::clamp<SInt16>(kind, 1, 3);
    mOperator = std::clamp<SInt16>(op, 1, 7);
    const bool range = mOperator == 4 || mOperator == 5;
    if (mKind == kZEBAmountDebits) {
        mBound1 = range ? -max : -min;
        mBound2 = range ? -min : mBound2;
    } else {
        mBound1 = min;
        if (range)
            mBound2 = max;
    }
}

void ZEBSelMaskDepRecItem::GetValue(SInt16& kind, SInt16& op, double& min, double& max) const
{
    kind = mKind;
    op = mOperator;
    if (mOperator == 1)
        return;
    const bool range = mOperator == 4 || mOperator == 5;
    if (mKind == kZEBAmountDebits) {
        min = range ? -mBound2 : -mBound1;
        if (range)
            max = -mBound1;
    } else {
        min = mBound1;
        if (range)
            max = mBound2;
    }
}

void ZEBSelMaskDepRecItem::GetBoundTexts(PString& first, PString& second)
{
    first = CPNumberToString(mDecimals, true, mBound1);
    second = CPNumberToString(mDecimals, true, mBound2);
}

void ZEBSelMaskDepRecItem::BeginEdit()
{
    ShowRange(24, 32, true);
    mKindCombo = std::make_unique<CPDialogComboItem>(mDialog, 24, 25, 38, mKind, &mDialog.GetComboPosition());
    MakeOperatorItems();
    mField1 = std::make_unique<CPDialogNumTextItem>(mDialog, FirstField(), mDecimals, true, false, mBound1);
    mField2 = std::make_unique<CPDialogNumTextItem>(mDialog, SecondField(), mDecimals, true, false, mBound2);
}

void ZEBSelMaskDepRecItem::EndEdit()
{
    mField2.reset();
    mField1.reset();
    DropOperatorItems();
    mKindCombo.reset();
    ShowRange(24, 32, false);
}

void ZEBSelMaskDepRecItem::EndPass(SInt16 code)
{
    OperatorChanged(code);
    if (code == kZEBSelPassClear) {
        mKindCombo->SetValue(1);
        mField1->SetValue(0);
        mField2->SetValue(0);
        return;
    }
    mKind = SInt16(std::clamp<SInt32>(mKindCombo->GetValue(), 1, 3));
    mBound1 = mField1->GetValue();
    mBound2 = mField2->GetValue();
}

// ---------------------------------------------------------------------------------------
// ZEBSelMaskLibelleItem

ZEBSelMaskLibelleItem::ZEBSelMaskLibelleItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index)
    : ZEBSelectionMaskItem(dialog, listID, index, kZEBSelTitleBold)
{
}

ZEBSelMaskLibelleItem::~ZEBSelMaskLibelleItem() = default;

void ZEBSelMaskLibelleItem::GetSummary(PString& out, SInt16) { out = mText; }

void ZEBSelMaskLibelleItem::Reset() { mText = PString(); }

void ZEBSelMaskLibelleItem::Activate()
{
    if (mField)
        mField->SelectText();
}

void ZEBSelMaskLibelleItem::SetValue(UInt8 join, ConstStr255Param text)
{
    mJoin = join ? 1 : 0;
    mText = PString(text);
    for (int i = 1; i <= mText.GetLength(); ++i)
        if (mText[i] == kZEBLabelSeparator)
            mText[i] = Separator();
}

void ZEBSelMaskLibelleItem::GetValue(UInt8& join, StringPtr text, CPVariablesProvider* provider) const
{
    join = mJoin;
    Str255 expanded;
    mText.CopyTo(expanded);
    if (provider)
        CPExpandVariables(expanded, false, provider, 0xC7, 0xC8);
    const unsigned char separator = mJoin ? '|' : '&';
    for (int i = 1; i <= expanded[0]; ++i)
        if (expanded[i] == separator)
            expanded[i] = kZEBLabelSeparator;
    std::memcpy(text, expanded, size_t(expanded[0]) + 1);
}

void ZEBSelMaskLibelleItem::BeginEdit()
{
    ShowRange(8, 12, true);
    mField = std::make_unique<CPDialogTextItem>(mDialog, 9, mText, false, 255);
    mJoinPopUp = std::make_unique<CPDialogPopUpItem>(mDialog, 10, 39, mJoin ? 2 : 1);
    mSeparatorButton = std::make_unique<CPDialogButton>(mDialog, 11);
    mSeparatorButton->SetTitle(mJoin ? ZEBListText(kZEBSelectionStrings, 18, "ou") : ZEBListText(kZEBSelectionStrings, 17, "et"));
    CPVariablesProvider* provider = mDialog.GetVariablesProvider();
    CPResourceSet* dico = mDialog.GetDicoSet();
    if (provider && dico)
        mVariables = std::make_unique<ZEBVariablesButtonItem>(mDialog, 12, 9, *provider, *dico, mVariableName,
                                                              mDialog.GetComboPosition());
    mDialog.EnableControl(12, mVariables != nullptr);
}

void ZEBSelMaskLibelleItem::EndEdit()
{
    mVariables.reset();
    mSeparatorButton.reset();
    mJoinPopUp.reset();
    mField.reset();
    ShowRange(8, 12, false);
}

bool ZEBSelMaskLibelleItem::HandleHit(SInt16 hit)
{
    switch (hit) {
    case 10: {
        mJoinPopUp->HandleMouseDown();
        mJoinPopUp->SetDirty(false);
        const UInt8 join = mJoinPopUp->GetValue() == 2 ? 1 : 0;
        const unsigned char from = mJoin ? '|' : '&';
        mJoin = join;
        PString text;
        mField->GetText(text);
        for (int i = 1; i <= text.GetLength(); ++i)
            if (text[i] == from)
                text[i] = Separator();
        mField->SetText(text);
        mSeparatorButton->SetTitle(mJoin ? ZEBListText(kZEBSelectionStrings, 18, "ou")
                                         : ZEBListText(kZEBSelectionStrings, 17, "et"));
        return false;
    }
    case 11:
        mField->InsertChar(Separator());
        return false;
    case 12:
        if (mVariables) {
            mField->GetSelectedText(mVariableName);
            mVariables->HandleMouseDown();
        }
        return false;
    default:
        return ZEBSelectionMaskItem::HandleHit(hit);
    }
}

void ZEBSelMaskLibelleItem::EndPass(SInt16 code)
{
    if (code == kZEBSelPassClear) {
        mField->SetText(PString());
        mJoinPopUp->SetValue(mJoin ? 2 : 1);
        return;
    }
    mField->GetText(mText);
    mJoin = mJoinPopUp->GetValue() == 2 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// ZEBSelMaskListItem

ZEBSelMaskListItem::ZEBSelMaskListItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index)
    : ZEBSelectionMaskItem(dialog, listID, index, kZEBSelTitleBold)
{
}

ZEBSelMaskListItem::~ZEBSelMaskListItem() = default;

void ZEBSelMaskListItem::ChooseMany(SInt16, UInt16) { mDialog.RefreshList(); }

void ZEBSelMaskListItem::Activate()
{
    mDialog.GetPopUp().SetEntry(kZEBSelPopUpCustom);
    ChooseMany(0, 0);
}

bool ZEBSelMaskListItem::HandleHit(SInt16 hit)
{
    if (hit == 23) {
        ChooseMany(0, 0);
        return false;
    }
    return ZEBSelectionMaskItem::HandleHit(hit);
}

void ZEBSelMaskListItem::FitNames(const std::vector<PString>& names, PString& out, SInt16 width)
{
    SInt32 maxLen = 255;
    for (;;) {
        std::string text;
        SInt32 longest = 0;
        for (const PString& name : names) {
            std::string_view bytes = name.Bytes();
            if (SInt32(bytes.size()) > maxLen)
                bytes = bytes.substr(0, size_t(maxLen));
            longest = std::max<SInt32>(longest, SInt32(bytes.size()));
            if (!text.empty())
                text += ',';
            text += bytes;
        }
        if (text.size() > 255)
            text.resize(255);
        out = PString(text.c_str(), SInt16(text.size()));
        maxLen = std::min(maxLen, longest);
        if (width <= 0 || mDialog.MeasureText(out) <= width || maxLen <= 1)
            return;
        --maxLen;
    }
}

void ZEBSelMaskListItem::ShowSummaryInField()
{
    if (!mField)
        return;
    PString summary;
    Rect r{0, 0, 0, 0};
    mDialog.GetItemRect(22, r);
    GetSummary(summary, SInt16(r.right - r.left));
    mField->SetText(summary);
    mField->SelectText();
    mDialog.RefreshList();
}

void ZEBSelMaskListItem::BeginEdit()
{
    ShowRange(21, 23, true);
    mDialog.SetStaticText(21, mTitle);
    mField = std::make_unique<CPDialogTextItem>(mDialog, 22, PString(), false, 255);
    ShowSummaryInField();
}

void ZEBSelMaskListItem::EndEdit()
{
    mField.reset();
    ShowRange(21, 23, false);
}

void ZEBSelMaskListItem::EndPass(SInt16 code)
{
    if (code == kZEBSelPassClear && mField)
        mField->SetText(PString());
    else
        ShowSummaryInField();
}

// ---------------------------------------------------------------------------------------
// ZEBSelMaskResItem

ZEBSelMaskResItem::ZEBSelMaskResItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index, CPResourceSet* set)
    : ZEBSelMaskListItem(dialog, listID, index), mSet(set)
{
}

void ZEBSelMaskResItem::GetSummary(PString& out, SInt16 width)
{
    std::vector<PString> names;
    for (ResID id : mIds) {
        Str255 name = {0};
        if (!mSet)
            PString("?").CopyTo(name);
        else if (id == 0)
            mSet->GetUndefinedName(name);
        else if (mSet->Exists(id))
            mSet->GetName(id, name);
        else
            PString("?").CopyTo(name);
        names.emplace_back(name);
    }
    FitNames(names, out, width);
}

void ZEBSelMaskResItem::ChooseMany(SInt16, UInt16)
{
    if (!mSet)
        return;
    Str255 title;
    mSet->GetPluralName(title);
    std::vector<ResID> ids = mIds;
    if (CPChooseResourceSetItemEx(title, *mSet, ids, 1, mDialog.GetComboPosition())) {
        // Every record and the empty entry: no restriction.
        if (SInt32(ids.size()) > mSet->Count())
            ids.clear();
        mIds = ids;
    }
    ShowSummaryInField();
}

void ZEBSelMaskResItem::SetValue(Handle ids)
{
    mIds = ZEBIdListToVector(ids);
}

void ZEBSelMaskResItem::GetValue(Handle& ids) const
{
    if (ids)
        CPDisposeHandle(&ids);
    ids = ZEBNewIdList(mIds);
}

// ---------------------------------------------------------------------------------------
// ZEBSelMaskMonthItem

ZEBSelMaskMonthItem::ZEBSelMaskMonthItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index)
    : ZEBSelMaskListItem(dialog, listID, index)
{
    Reset();
}

void ZEBSelMaskMonthItem::Reset() { std::fill(std::begin(mMonths), std::end(mMonths), true); }

void ZEBSelMaskMonthItem::GetSummary(PString& out, SInt16 width)
{
    out = PString();
    if (std::all_of(std::begin(mMonths), std::end(mMonths), [](bool b) { return b; }))
        return;
    std::vector<PString> names;
    for (SInt16 m = 1; m <= 12; ++m)
        if (mMonths[m - 1])
            names.push_back(CPGetMonthName(m));
    FitNames(names, out, width);
}

void ZEBSelMaskMonthItem::ChooseMany(SInt16 key, UInt16 modifiers)
{
    CPChooseMonthDialog chooser(ZEBListText(kZEBSelectionTexts, 1, "Mois"), nullptr);
    bool flags[12];
    std::copy(std::begin(mMonths), std::end(mMonths), flags);
    SInt16 k = key;
    UInt16 mods = modifiers;
    if (chooser.ChooseMonths(flags, false, false, k, mods, mDialog.GetComboPosition())) {
        if (std::none_of(std::begin(flags), std::end(flags), [](bool b) { return b; }))
            std::fill(std::begin(flags), std::end(flags), true);
        std::copy(std::begin(flags), std::end(flags), mMonths);
    }
    ShowSummaryInField();
}

void ZEBSelMaskMonthItem::SetValue(const Boolean months[12])
{
    for (int m = 0; m < 12; ++m)
        mMonths[m] = months[m] != 0;
}

void ZEBSelMaskMonthItem::GetValue(Boolean months[12]) const
{
    for (int m = 0; m < 12; ++m)
        months[m] = mMonths[m] ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// ZEBSelMaskStateItem

ZEBSelMaskStateItem::ZEBSelMaskStateItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index, SInt16 count)
    : ZEBSelectionMaskItem(dialog, listID, index, kZEBSelTitleBold), mCount(std::clamp<SInt16>(count, 0, 3))
{
}

ZEBSelMaskStateItem::~ZEBSelMaskStateItem() = default;

void ZEBSelMaskStateItem::GetSummary(PString& out, SInt16)
{
    out = PString();
    std::string text;
    int ticked = 0;
    for (SInt16 i = 0; i < mCount; ++i)
        if (mStates[i]) {
            ++ticked;
            if (!text.empty())
                text += ", ";
            text += mLabels[i].Bytes();
        }
    if (ticked == 0)
        out = PString("-");
    else if (ticked < mCount)
        out = PString(text.c_str(), SInt16(std::min<size_t>(text.size(), 255)));
}

void ZEBSelMaskStateItem::Reset() { std::copy(std::begin(mInitial), std::end(mInitial), mStates); }

void ZEBSelMaskStateItem::SetValue(bool a, bool b, bool c)
{
    const bool values[3] = {a, b, c};
    for (SInt16 i = 0; i < 3; ++i)
        mStates[i] = i >= mCount || values[i];
}

bool ZEBSelMaskStateItem::GetValue(bool& a, bool& b, bool& c) const
{
    a = mStates[0];
    b = mStates[1];
    c = mStates[2];
    for (SInt16 i = 0; i < mCount; ++i)
        if (!mStates[i])
            return true;
    return false;
}

void ZEBSelMaskStateItem::BeginEdit()
{
    for (SInt16 i = 0; i < mCount; ++i) {
        mDialog.ShowItem(SInt16(37 + i));
        mBoxes[i] = std::make_unique<CPDialogCheckBox>(mDialog, SInt16(37 + i), mStates[i]);
        if (CPDialogItemPeer* peer = mDialog.GetCocoaItem(SInt16(37 + i)))
            peer->setTitle(mLabels[i]);
    }
}

void ZEBSelMaskStateItem::EndEdit()
{
    for (SInt16 i = 0; i < 3; ++i)
        mBoxes[i].reset();
    ShowRange(37, 39, false);
}

void ZEBSelMaskStateItem::EndPass(SInt16 code)
{
    for (SInt16 i = 0; i < mCount; ++i) {
        if (code == kZEBSelPassClear)
            mBoxes[i]->SetValue(mInitial[i]);
        else
            mStates[i] = mBoxes[i]->GetValue();
    }
}

ZEBSelMaskStatusOpItem::ZEBSelMaskStatusOpItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index)
    : ZEBSelMaskStateItem(dialog, listID, index, 3)
{
    mLabels[0] = ZEBListText(350, 22, "Pr\u00E9vu");
    mLabels[1] = ZEBListText(350, 25, "Engag\u00E9");
    mLabels[2] = ZEBListText(350, 28, "Point\u00E9");
}

// ---------------------------------------------------------------------------------------
// ZEBSelMaskSearchItem

ZEBSelMaskSearchItem::ZEBSelMaskSearchItem(ZEBSelectionMaskDialog& dialog, SInt16 listID, SInt16 index,
                                           SInt16 menuID)
    : ZEBSelectionMaskItem(dialog, listID, index, kZEBSelTitleItalic), mMenuID(menuID)
{
}

ZEBSelMaskSearchItem::~ZEBSelMaskSearchItem() = default;

void ZEBSelMaskSearchItem::GetSummary(PString& out, SInt16)
{
    out = PString();
    if (auto menu = CPGetMenuDescription(mMenuID))
        if (mMode >= 1 && size_t(mMode) <= menu->items.size())
            out = menu->items[size_t(mMode - 1)].title;
    if (mSubOps)
        out += ZEBListText(kZEBSelectionStrings, 22, ", et recherche dans les sous-op\u00E9rations");
}

void ZEBSelMaskSearchItem::Reset()
{
    mMode = 1;
    mSubOps = true;
}

void ZEBSelMaskSearchItem::Activate()
{
    if (mCombo)
        mCombo->SelectText();
}

void ZEBSelMaskSearchItem::SetModes(bool listModes, bool subOpsAllowed)
{
    mListModes = listModes;
    mSubOpsAllowed = subOpsAllowed;
}

void ZEBSelMaskSearchItem::SetValue(SInt16 mode, bool subOps)
{
    mMode = std::clamp<SInt16>(mode, 1, 4);
    mSubOps = subOps;
}

void ZEBSelMaskSearchItem::GetValue(SInt16& mode, bool& subOps) const
{
    mode = mMode;
    subOps = mSubOps;
}

void ZEBSelMaskSearchItem::BeginEdit()
{
    ShowRange(33, 36, true);
    mDialog.SetStaticText(33, mTitle);
    mCombo = std::make_unique<CPDialogComboItem>(mDialog, 34, 35, mMenuID, mMode, &mDialog.GetComboPosition());
    for (SInt16 entry = 2; entry <= 4; ++entry)
        mCombo->EnableItem(entry, mListModes);
    mBox = std::make_unique<CPDialogCheckBox>(mDialog, 36, mSubOps);
    mBox->SetEnabled(mSubOpsAllowed);
}

void ZEBSelMaskSearchItem::EndEdit()
{
    mBox.reset();
    mCombo.reset();
    ShowRange(33, 36, false);
}

void ZEBSelMaskSearchItem::EndPass(SInt16 code)
{
    if (code == kZEBSelPassClear) {
        mCombo->SetValue(1);
        mBox->SetValue(false);
        return;
    }
    mMode = SInt16(std::clamp<SInt32>(mCombo->GetValue(), 1, 4));
    mSubOps = mBox->GetValue();
}
