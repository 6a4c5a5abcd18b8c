#include "dialogs/CPPrefsDialog.h"

#include <set>

#include "core/CPServices.h"
#include "dialogs/CPPrefsPane.h"
#include "ui/CPGraphicEnv.h"

// --- CPPrefsItemArray

SInt16 CPPrefsItemArray::GetPaneId(UInt32 n) const
{
    if (n < 1 || n > GetCount())
        return 0;
    return SInt16(GetItem(n).id);
}

UInt32 CPPrefsItemArray::IndexOfPaneId(SInt16 paneID) const
{
    for (UInt32 n = 1; n <= GetCount(); ++n)
        if (GetItem(n).id == paneID)
            return n;
    return 0;
}

CPPrefsPane* CPPrefsItemArray::GetPaneAt(UInt32 n) const
{
    if (n < 1 || n > GetCount())
        return nullptr;
    return static_cast<CPPrefsPane*>(GetItem(n).object);
}

void CPPrefsItemArray::SortByName()
{
    Sort(nullptr, [](const void* key, const CPPrefsItem* item, UInt32, void*) -> SInt32 {
        return CPPrefsItem::CompareNames(*static_cast<const CPPrefsItem*>(key), *item);
    });
}

// --- CPPrefsListItem

CPPrefsListItem::CPPrefsListItem(CPPrefsDialog& dialog, SInt16 index)
    : CPDialogTextListItem(dialog, index), mPrefsDialog(dialog)
{
}

bool CPPrefsListItem::HandleMouseDown()
{
    const SInt16 current = mPrefsDialog.GetCurrentPane();
    CPDialogTextListItem::HandleMouseDown();
    SInt32 row = -1;
    if (!GetFirstSelectedRow(row)) {
        SelectOnly(current - 1);
        CPBeep();
    }
    row = -1;
    return !GetFirstSelectedRow(row) || row != current - 1;
}

void CPPrefsListItem::GetString(SInt32 row, PString& text)
{
    text = PString();
    if (CPPrefsPane* pane = mPrefsDialog.GetPane(SInt16(row + 1)))
        text = pane->GetName();
}

void CPPrefsListItem::DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted)
{
    env.RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    env.PaintRect(rect);
    env.RGBForeColor(RGBColor{0, 0, 0});
    env.SetFont(3, 10, kCPPlainFace, 0);
    PString name;
    GetString(row, name);
    env.DrawStringAt(SInt16(rect.left + 3), SInt16(rect.top + 10), name);
    CPDialogListItem::DrawCell(env, row, rect, highlighted);
}

// --- CPPrefsDialog

CPPrefsDialog::CPPrefsDialog(SInt32 dialogID, const PString* title, bool sortByName)
    : CPDialog(dialogID, title, kPrefsOK, kPrefsCancel)
{
    Init(sortByName);
}

CPPrefsDialog::CPPrefsDialog(const CPDialogDescription& description, const PString* title, bool sortByName)
    : CPDialog(description, title, kPrefsOK, kPrefsCancel)
{
    Init(sortByName);
}

CPPrefsDialog::~CPPrefsDialog() = default;

void CPPrefsDialog::Init(bool sortByName)
{
    mSortByName = sortByName;
    mList = std::make_unique<CPPrefsListItem>(*this, kPrefsList);
    mTitle = std::make_unique<CPDialogStaticTextItem>(*this, kPrefsTitle, true);
    mLine = std::make_unique<CPDialogLineItem>(*this, kPrefsLine, false);
    mFirstPaneItem = GetItemCount();
}

void CPPrefsDialog::SetPaneTitle(ConstStr255Param text)
{
    mTitle->SetText(text);
}

void CPPrefsDialog::AddPane(SInt16 paneID, CPPrefsPane& pane)
{
    CPPrefsItem entry(paneID, pane.GetName());
    entry.object = &pane;
    mPanes.AddItem(entry);
    mList->AddString(pane.GetName(), false);
    PaneAdded(pane.GetFirstParameter());
}

CPPrefsPane* CPPrefsDialog::GetPane(SInt16 index) const
{
    return index < 1 ? nullptr : mPanes.GetPaneAt(UInt32(index));
}

void CPPrefsDialog::Run(SInt16& paneID, void* context)
{
    if (mSortByName) {
        mPanes.SortByName();
        for (UInt32 n = 1; n <= mPanes.GetCount(); ++n)
            mList->SetString(SInt32(n - 1), mPanes.GetItem(n).name);
    }
    SInt16 index = SInt16(mPanes.IndexOfPaneId(paneID));
    Show();
    SetPaneTitle(PString());
    if (mPanes.GetCount() == 0)
        return;

    bool confirmed = false;
    try {
        void* passed = context;
        while (RunPane(index, passed, confirmed))
            passed = nullptr;
        paneID = mPanes.GetPaneId(UInt32(index));
    } catch (...) {
        CPBeep();
    }
    if (!confirmed)
        return;
    // A pane listed twice applies once.
    std::set<CPPrefsPane*> applied;
    for (UInt32 n = 1; n <= mPanes.GetCount(); ++n) {
        CPPrefsPane* pane = mPanes.GetPaneAt(n);
        try {
            if (pane && !applied.count(pane) && pane->IsChanged()) {
                applied.insert(pane);
                pane->Apply();
            }
        } catch (...) {
            CPBeep();
        }
    }
}

bool CPPrefsDialog::RunPane(SInt16& index, void* context, bool& confirmed)
{
    SInt16 start = index;
    if (start < 1 || UInt32(start) > mPanes.GetCount())
        start = 1;
    mList->SelectOnly(start - 1);
    mList->ScrollToSelection();

    // A refused pane leaves the index as given: the caller keeps the id it asked for.
    CPPrefsPane* pane = GetPane(start);
    if (!pane || !OpenPane(*pane))
        return false;
    index = start;
    mCurrentPane = index;
    SetPaneTitle(pane->GetTitle());
    SInt16 item = 0;
    try {
        item = pane->Run(mFirstPaneItem, context);
    } catch (...) {
        ClosePane(*pane);
        mCurrentPane = -1;
        throw;
    }
    bool another = false;
    SInt32 row = -1;
    if (item == kPrefsList && mList->GetFirstSelectedRow(row)) {
        index = SInt16(row + 1);
        another = true;
    }
    ClosePane(*pane);
    mCurrentPane = -1;
    confirmed = item == kPrefsOK;
    return another;
}

SInt16 CPPrefsDialog::WaitForAction()
{
    if (CPPrefsPane* pane = GetPane(mCurrentPane)) {
        EnableControl(kPrefsControl3, pane->WantsControl3());
        EnableControl(kPrefsControl4, pane->WantsControl4() && pane->IsChanged());
    }
    return CPDialog::WaitForAction();
}

bool CPPrefsDialog::HandleItemHit(SInt16 item)
{
    if (item == kPrefsList)
        return mList->HandleMouseDown();
    return CPDialog::HandleItemHit(item);
}
