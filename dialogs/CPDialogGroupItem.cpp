#include "dialogs/CPDialogGroupItem.h"

#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "ui/CPGraphicEnv.h"

// ---------------------------------------------------------------------------------------
// CPDialogGroupItem

CPDialogGroupItem::CPDialogGroupItem(CPDialog& dialog, SInt16 index, SInt16 first, SInt16 last, bool showsOwnItem)
    : CPDialogItem(dialog, index), mShowsOwnItem(showsOwnItem)
{
    mRanges.reserve(5);
    AddRange(first, last);
    SetVisible(showsOwnItem);
}

CPDialogGroupItem::CPDialogGroupItem(CPDialog& dialog, SInt16 index, bool showsOwnItem)
    : CPDialogItem(dialog, index), mShowsOwnItem(showsOwnItem)
{
    mRanges.reserve(5);
    SetVisible(showsOwnItem);
}

void CPDialogGroupItem::AddRange(SInt16 first, SInt16 last)
{
    mRanges.push_back(CPDialogGroupItems{first, last});
}

void CPDialogGroupItem::AddRanges(const CPDialogGroupItem& other)
{
    for (const CPDialogGroupItems& range : other.mRanges)
        AddRange(range.first, range.last);
}

void CPDialogGroupItem::GetGroupRect(Rect& rect)
{
    rect = GetRect();
}

void CPDialogGroupItem::MoveToGroup(CPDialogGroupItem& other)
{
    Rect mine{}, theirs{};
    GetGroupRect(mine);
    other.GetGroupRect(theirs);
    MoveBy(SInt16(theirs.left - mine.left), SInt16(theirs.top - mine.top));
}

template <class F>
void CPDialogGroupItem::ForEachMember(F action)
{
    // A range holding the group itself, or groups holding each other, are visited once.
    if (mVisiting)
        return;
    mVisiting = true;
    try {
        for (const CPDialogGroupItems& range : mRanges)
            for (SInt32 i = range.first; i <= range.last; ++i)
                if (i != mIndex && i >= 1 && i <= mDialog.GetItemCount())
                    action(SInt16(i));
    } catch (...) {
        mVisiting = false;
        throw;
    }
    mVisiting = false;
}

void CPDialogGroupItem::CollectMembers(std::set<SInt16>& members)
{
    ForEachMember([&](SInt16 i) {
        if (!members.insert(i).second)
            return;
        if (auto* group = dynamic_cast<CPDialogGroupItem*>(mDialog.GetItemObject(i)))
            group->CollectMembers(members);
    });
}

void CPDialogGroupItem::MoveBy(SInt16 dh, SInt16 dv)
{
    // Each item moves once, also when nested groups share items.
    std::set<SInt16> members;
    CollectMembers(members);
    members.erase(mIndex);
    CPDialogItem::MoveBy(dh, dv);
    for (SInt16 i : members) {
        if (auto* group = dynamic_cast<CPDialogGroupItem*>(mDialog.GetItemObject(i)))
            group->CPDialogItem::MoveBy(dh, dv);
        else
            mDialog.MoveItemBy(i, dh, dv);
    }
}

void CPDialogGroupItem::Show()
{
    if (mShowsOwnItem) {
        if (mCocoaItem)
            mCocoaItem->show();
        Shown();
    }
    ForEachMember([&](SInt16 i) { mDialog.ShowItem(i); });
}

void CPDialogGroupItem::Hide()
{
    if (mCocoaItem)
        mCocoaItem->hide();
    Hidden();
    ForEachMember([&](SInt16 i) { mDialog.HideItem(i); });
}

// ---------------------------------------------------------------------------------------
// Boxes and panels

CPDialogGroupBoxItem::CPDialogGroupBoxItem(CPDialog& dialog, SInt16 index, SInt16 first, SInt16 last)
    : CPDialogGroupItem(dialog, index, first, last, true)
{
}

CPDialogGroupBoxItem::CPDialogGroupBoxItem(CPDialog& dialog, SInt16 index) : CPDialogGroupItem(dialog, index, true) {}

CPDialogGroupBoxTitleItem::CPDialogGroupBoxTitleItem(CPDialog& dialog, SInt16 index, ConstStr255Param title)
    : CPDialogGroupBoxItem(dialog, index), mTitle(title ? PString(title) : PString())
{
}

CPDialogGroupBoxTitleItem::CPDialogGroupBoxTitleItem(CPDialog& dialog, SInt16 index, SInt16 first, SInt16 last,
                                                     ConstStr255Param title)
    : CPDialogGroupBoxItem(dialog, index, first, last), mTitle(title ? PString(title) : PString())
{
}

CPDialogGroupBoxPopUpItem::CPDialogGroupBoxPopUpItem(CPDialog& dialog, SInt16 popUpIndex, SInt16 groupIndex,
                                                     SInt16 menuID, SInt32 initialPanel)
    : CPDialogGroupItem(dialog, groupIndex, false),
      mPopUp(std::make_unique<CPDialogPopUpItem>(dialog, popUpIndex, menuID, initialPanel))
{
    SelectPanel(initialPanel);
}

CPDialogGroupBoxPopUpItem::CPDialogGroupBoxPopUpItem(CPDialog& dialog, SInt16 popUpIndex, SInt16 groupIndex,
                                                     SInt16 first, SInt16 last, SInt16 menuID, SInt32 initialPanel)
    : CPDialogGroupItem(dialog, groupIndex, first, last, false),
      mPopUp(std::make_unique<CPDialogPopUpItem>(dialog, popUpIndex, menuID, initialPanel))
{
    SelectPanel(initialPanel);
}

CPDialogGroupBoxPopUpItem::~CPDialogGroupBoxPopUpItem()
{
    mPopUp.reset();
}

void CPDialogGroupBoxPopUpItem::AddRange(SInt16, SInt16) {}

void CPDialogGroupBoxPopUpItem::SelectPanel(SInt32 panel)
{
    mPopUp->SetValue(panel);
}

SInt32 CPDialogGroupBoxPopUpItem::GetSelectedPanel()
{
    return mPopUp->GetValue();
}

CPDialogPanelItem::CPDialogPanelItem(CPDialog& dialog, SInt16 index, SInt16 first, SInt16 last,
                                     CPDialogGroupBoxPopUpItem& box, bool shown)
    : CPDialogGroupItem(dialog, index, first, last, false)
{
    MoveToGroup(box);
    box.AddRanges(*this);
    SetVisible(shown);
}

// ---------------------------------------------------------------------------------------
// CPDialogLineItem

CPDialogLineItem::CPDialogLineItem(CPDialog& dialog, SInt16 index, bool grey)
    : CPDialogCustomItem(dialog, index), mGrey(grey)
{
    Rect r = GetRect();
    if (CPRectHeight(r) < CPRectWidth(r))
        r.bottom = SInt16(r.top + 3);
    else
        r.right = SInt16(r.left + 3);
    SetRect(r);
}

void CPDialogLineItem::Draw(CPGraphicEnv& env, const Rect&)
{
    const Rect r = GetRect();
    const SInt16 width = SInt16(CPRectWidth(r)), height = SInt16(CPRectHeight(r));
    env.PenSize(0.5f);
    env.RGBForeColor(mGrey ? RGBColor{34734, 34734, 34734} : RGBColor{0, 0, 0});
    env.MoveTo(0, 0);
    if (width > height)
        env.LineTo(width, 0);
    else
        env.LineTo(0, height);
}
