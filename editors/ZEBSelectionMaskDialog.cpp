#include "editors/ZEBSelectionMaskDialog.h"

#include "core/CPException.h"
#include "editors/ZEBEditorsSupport.h"
#include "editors/ZEBSelectionMaskItem.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPKeyMap.h"

// ---------------------------------------------------------------------------------------
// ZEBSelectionListItem

ZEBSelectionListItem::ZEBSelectionListItem(ZEBSelectionMaskDialog& dialog, SInt16 index)
    : CPDialogListItem(dialog, index), mOwner(dialog)
{
    SetSingleSelection(true);
}

bool ZEBSelectionListItem::HandleKeyDown(unsigned char key, UInt16 modifiers)
{
    if (key == kCPBackspaceKey) {
        mDeleteTyped = true;
        mDialog.EndWithItem(mIndex);
        return true;
    }
    const bool handled = CPDialogListItem::HandleKeyDown(key, modifiers);
    // A move in the list hands the editing box to the row now selected.
    mDialog.EndWithItem(mIndex);
    return handled;
}

bool ZEBSelectionListItem::HandleMouseDown()
{
    CPDialogPeer* peer = mDialog.GetController();
    if (peer && peer->doubleClick())
        mOwner.SetActivate();
    return false;
}

void ZEBSelectionListItem::DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted)
{
    env.RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    env.EraseRect(rect);
    ZEBSelectionMaskItem* item = mOwner.GetCriterion(SInt16(row));
    if (item) {
        mOwner.SetMeasureEnv(&env);
        PString summary;
        item->GetSummary(summary, SInt16(rect.right - 116));
        PString title;
        item->GetTitle(title);
        mOwner.SetMeasureEnv(nullptr);
        env.RGBForeColor(summary.IsEmpty() ? RGBColor{0x87AE, 0x87AE, 0x87AE} : env.GetDefaultForeColor());
        env.SetFont(0, 12, item->GetTitleStyle(), 0);
        env.DrawStringAt(SInt16(rect.left + 3), SInt16(rect.top + 14), title);
        env.SetFont(0, 12, 0, 0);
        env.DrawStringAt(SInt16(rect.left + 100), SInt16(rect.top + 14), summary);
    }
    CPDialogListItem::DrawCell(env, row, rect, highlighted);
}

void ZEBSelectionListItem::RefreshRow(SInt32 row)
{
    ZEBSelectionMaskItem* item = mOwner.GetCriterion(SInt16(row));
    if (!item || row >= CountRows())
        return;
    PString title;
    item->GetTitle(title);
    SetRowData(row, title.Data() + 1, title.GetLength());
    ReloadRow(row);
}

// ---------------------------------------------------------------------------------------
// ZEBSelectionMaskDialog

ZEBSelectionMaskDialog::ZEBSelectionMaskDialog(CPResourceSet& set, bool renameMode, SInt32* position)
    : CPDialog(kZEBSelectionDialogID, nullptr, kZEBSelItemOK, kZEBSelItemCancel),
      mPosition(position),
      mRenameMode(renameMode)
{
    mPopUp = std::make_unique<ZEBSelectionsPopUpItem>(*this, kZEBSelItemPopUp, set, kZEBSelectionsMenu, 0, false,
                                                      false, false, false, false);
    mPopUp->SetEntry(kZEBSelPopUpAll);
    mPopUp->SetDirty(false);
    mList = std::make_unique<ZEBSelectionListItem>(*this, kZEBSelItemList);
    SetItemVisible(kZEBSelItemMemorize, !renameMode);
    SetItemVisible(kZEBSelItemRename, renameMode);
    // Every block at the place of the label block, all hidden.
    for (SInt16 top : {13, 21, 30, 33, 37}) {
        const SInt16 dv = GetItemVDistance(top, 8);
        static const SInt16 kLast[] = {20, 23, 32, 36, 39};
        const SInt16 first = top == 30 ? 24 : top;
        const SInt16 last = kLast[top == 13 ? 0 : top == 21 ? 1 : top == 30 ? 2 : top == 33 ? 3 : 4];
        if (dv != 0)
            MoveItemRangeBy(first, last, 0, dv);
    }
    SetItemRangeVisible(8, 39, false);
}

ZEBSelectionMaskDialog::~ZEBSelectionMaskDialog()
{
    for (SInt16 row = 0; row < kMaxItems; ++row)
        delete mItems[row];
}

SInt16 ZEBSelectionMaskDialog::RegisterItem(ZEBSelectionMaskItem* item)
{
    if (mItemCount >= kMaxItems)
        throw CPException(7);
    const SInt16 row = mItemCount++;
    mItems[row] = item;
    mList->AddEmptyRows(1);
    return row;
}

void ZEBSelectionMaskDialog::UnregisterItem(ZEBSelectionMaskItem* item)
{
    for (auto& slot : mItems)
        if (slot == item)
            slot = nullptr;
}

ZEBSelectionMaskItem* ZEBSelectionMaskDialog::GetCriterion(SInt16 row) const
{
    return row >= 0 && row < mItemCount ? mItems[row] : nullptr;
}

void ZEBSelectionMaskDialog::ResetCriteria()
{
    for (SInt16 row = 0; row < mItemCount; ++row)
        if (mItems[row])
            mItems[row]->Reset();
    RefreshList();
}

void ZEBSelectionMaskDialog::RefreshList()
{
    for (SInt16 row = 0; row < mItemCount; ++row)
        mList->RefreshRow(row);
    mList->Refresh();
}

void ZEBSelectionMaskDialog::RefreshRow(SInt16 row) { mList->RefreshRow(row); }

SInt32& ZEBSelectionMaskDialog::GetComboPosition() { return *ZEBEditorsComboPosition(); }

SInt16 ZEBSelectionMaskDialog::MeasureText(ConstStr255Param text) const
{
    if (mMeasureEnv)
        return mMeasureEnv->StringWidth(text);
    return SInt16(text[0] * 6);
}
