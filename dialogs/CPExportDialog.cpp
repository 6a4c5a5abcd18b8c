#include "dialogs/CPExportDialog.h"

#include "ui/CPPlatform.h"

namespace {

constexpr SInt16 kExportDialogID = 960;
constexpr SInt16 kPrintDialogID = 962;
constexpr SInt16 kFormatMenu = 12;
constexpr SInt16 kRemoveButton = 5, kRemoveAllButton = 6, kUseButton = 7, kUseAllButton = 8;

// The last window position of each chooser while the program runs (-1: centred).
SInt32 gExportPosition = -1;
SInt32 gPrintPosition = -1;

} // namespace

// ---- the lists

CPColumnsListItem::CPColumnsListItem(CPColumnListsDialog& dialog, SInt16 index, bool used)
    : CPDialogTextListItem(dialog, index), mOwner(dialog), mUsed(used)
{
    SetDragAllowed(used);
}

bool CPColumnsListItem::HandleMouseDown()
{
    CPDialogPeer* peer = mDialog.GetController();
    SInt32 row = -1;
    if (peer && peer->doubleClick() && GetFirstSelectedRow(row)) {
        if (mUsed)
            mOwner.RemoveColumn(SInt16(row + 1));
        else
            mOwner.UseColumn(SInt16(row + 1));
    }
    return false;
}

// ---- what both choosers share

PString CPColumnListsDialog::FillerText()
{
    return PString::FromUTF8("(colonne vide)");
}

CPColumnListsDialog::CPColumnListsDialog(SInt32 dialogID, const unsigned char* title, SInt16 unusedItem,
                                         SInt16 usedItem, bool withFiller)
    : CPImExDialog(dialogID, title), mWithFiller(withFiller)
{
    mUnused = std::make_unique<CPColumnsListItem>(*this, unusedItem, false);
    mUsed = std::make_unique<CPColumnsListItem>(*this, usedItem, true);
    if (withFiller)
        mUnused->AddString(FillerText(), false);
}

CPColumnListsDialog::~CPColumnListsDialog() = default;

bool CPColumnListsDialog::IsFiller(const PString& text) const
{
    return mWithFiller && text == FillerText();
}

SInt16 CPColumnListsDialog::GetColumnCount()
{
    return CPSaturate16(int64_t(mUsed->CountRows()));
}

void CPColumnListsDialog::GetColumnName(SInt16 column, PString& name, bool& used)
{
    used = true;
    name = PString();
    if (column < 1 || column > mUsed->CountRows())
        return;
    mUsed->GetString(column - 1, name);
    if (IsFiller(name))
        name = PString();
}

bool CPColumnListsDialog::FindColumn(ConstStr255Param, SInt16&, bool&)
{
    return false;
}

void CPColumnListsDialog::RemoveColumn(SInt16 column)
{
    if (column < 1 || column > mUsed->CountRows())
        return;
    PString text;
    mUsed->GetString(column - 1, text);
    mUsed->DeleteRow(column - 1);
    if (IsFiller(text))
        return;
    const SInt32 row = mUnused->AddString(text, false);
    mUnused->SelectOnly(row);
    mUnused->ScrollToSelection();
}

void CPColumnListsDialog::UseColumn(SInt16 column)
{
    if (column < 1 || column > mUnused->CountRows())
        return;
    PString text;
    mUnused->GetString(column - 1, text);
    if (!IsFiller(text))
        mUnused->DeleteRow(column - 1);
    const SInt32 row = mUsed->AddString(text, false);
    mUsed->SelectOnly(row);
    mUsed->ScrollToSelection();
}

bool CPColumnListsDialog::AddColumn(SInt16, ConstStr255Param name, bool used)
{
    const PString wanted(name);
    if (!wanted.IsEmpty()) {
        SInt32 match = -1;
        for (SInt32 row = 0; row < mUnused->CountRows() && match < 0; ++row) {
            PString text;
            mUnused->GetString(row, text);
            if (!IsFiller(text) && CPEqualStringsOptions(text, wanted, false, false))
                match = row;
        }
        if (match < 0)
            return false;
        if (used) {
            mUnused->DeleteRow(match);
            mUsed->AddString(wanted, false);
            return true;
        }
    }
    mUsed->AddString(FillerText(), false);
    return true;
}

bool CPColumnListsDialog::ParseSettings(const unsigned char* bytes, size_t length)
{
    mUnused->DeselectAll();
    mUsed->DeselectAll();
    const bool parsed = CPImExDialog::ParseSettings(bytes, length);
    mUnused->Refresh();
    mUsed->Refresh();
    return parsed;
}

void CPColumnListsDialog::UpdateItems()
{
    if (!mButtons[0])
        for (SInt16 i = 0; i < 4; ++i)
            mButtons[i] = std::make_unique<CPDialogButton>(*this, SInt16(kRemoveButton + i));
    SInt32 row = -1;
    mButtons[kUseButton - kRemoveButton]->SetEnabled(mUnused->GetFirstSelectedRow(row));
    mButtons[kUseAllButton - kRemoveButton]->SetEnabled(mUnused->CountRows() > 0);
    row = -1;
    mButtons[kRemoveButton - kRemoveButton]->SetEnabled(mUsed->GetFirstSelectedRow(row));
    mButtons[kRemoveAllButton - kRemoveButton]->SetEnabled(mUsed->CountRows() > 0);
}

bool CPColumnListsDialog::HandleItem(SInt16 item)
{
    SInt32 row = -1;
    switch (item) {
    case kRemoveButton:
        if (mUsed->GetFirstSelectedRow(row))
            RemoveColumn(SInt16(row + 1));
        return true;
    case kRemoveAllButton:
        while (mUsed->CountRows() > 0)
            RemoveColumn(1);
        return true;
    case kUseButton:
        if (mUnused->GetFirstSelectedRow(row))
            UseColumn(SInt16(row + 1));
        return true;
    case kUseAllButton: {
        // Everything but the filler.
        const SInt32 first = mWithFiller ? 2 : 1;
        while (mUnused->CountRows() >= first) {
            const SInt32 before = mUnused->CountRows();
            UseColumn(SInt16(first));
            if (mUnused->CountRows() == before)
                break;
        }
        return true;
    }
    default:
        return CPImExDialog::HandleItem(item);
    }
}

// ---- export

CPExportDialog::CPExportDialog(ConstStr255Param title)
    : CPColumnListsDialog(kExportDialogID, title, kUnusedList, kUsedList, true)
{
    mFormat = std::make_unique<CPDialogPopUpItem>(*this, kFormatPopUp, kFormatMenu, 1);
}

CPExportDialog::~CPExportDialog() = default;

SInt16 CPExportDialog::GetFormat()
{
    return CPSaturate16(int64_t(mFormat->GetValue()));
}

void CPExportDialog::SetColumnNamesInFirstLine(bool flag)
{
    ForceColumnNames(flag, kColumnNamesBox);
}

void CPExportDialog::SetLayoutFileButtons(bool shown)
{
    mLayoutFiles = shown;
    SetItemRangeVisible(kLoadButton, kSaveButton, shown);
}

void CPExportDialog::UpdateItems()
{
    CPColumnListsDialog::UpdateItems();
    ShowColumnNamesBox();
}

bool CPExportDialog::HandleItem(SInt16 item)
{
    if ((item == kLoadButton || item == kSaveButton) && !mLayoutFiles)
        return true;
    return CPColumnListsDialog::HandleItem(item);
}

void CPExportDialog::ItemHandled()
{
    TakeColumnNamesBox();
}

bool CPExportDialog::Run()
{
    MakeColumnNamesBox(kColumnNamesBox);
    SetTitle(mTitle);
    const bool confirmed = RunLoop(gExportPosition);
    DropColumnNamesBox();
    return confirmed;
}

// ---- printing

CPImExPrintDialog::CPImExPrintDialog(void* context)
    : CPColumnListsDialog(kPrintDialogID, nullptr, kUnusedList, kUsedList, false), mContext(context)
{
}

CPImExPrintDialog::~CPImExPrintDialog() = default;

bool CPImExPrintDialog::HandleItem(SInt16 item)
{
    if (item == 13)
        return true;   // nothing to do
    return CPColumnListsDialog::HandleItem(item);
}

bool CPImExPrintDialog::Run()
{
    return RunLoop(gPrintPosition);
}
