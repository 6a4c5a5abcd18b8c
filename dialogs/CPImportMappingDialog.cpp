#include "dialogs/CPImportMappingDialog.h"

#include "core/CPAlerts.h"
#include "core/CPServices.h"
#include "exchange/CPImportDialog.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"

namespace {

constexpr SInt16 kImportDialogID = 961;
constexpr SInt16 kFormatList = 261;
// The link texts: made by a double click, by a layout file, by a column's name. Only
// emptiness counts.
constexpr SInt16 kClickLink = 5, kLayoutLink = 6, kNameLink = 7;

// The window's place while the program runs (-1: centred).
SInt32 gImportPosition = -1;

bool SameName(const PString& a, ConstStr255Param b) { return CPEqualStringsOptions(a, b, false, false); }

PString EmptyColumnText() { return PString::FromUTF8("(colonne vide)"); }

} // namespace

// ---- the lists

CPImportMappingList::CPImportMappingList(CPImportMappingDialog& dialog, SInt16 index, bool fields)
    : CPDialogTextListItem(dialog, index), mOwner(dialog)
{
    SetSingleSelection(true);
    SetDragAllowed(fields);
}

bool CPImportMappingList::HandleMouseDown()
{
    SyncLists();
    return false;
}

bool CPImportMappingList::HandleKeyDown(unsigned char key, UInt16 modifiers)
{
    const bool handled = CPDialogTextListItem::HandleKeyDown(key, modifiers);
    SyncLists();
    return handled;
}

void CPImportMappingList::SyncLists() { mOwner.MirrorSelection(*this); }

CPImportMappingLinks::CPImportMappingLinks(CPImportMappingDialog& dialog, SInt16 index)
    : CPDialogListItem(dialog, index), mOwner(dialog)
{
    SetSingleSelection(true);
}

bool CPImportMappingLinks::HandleMouseDown()
{
    CPDialogPeer* peer = mDialog.GetController();
    SInt32 row = -1;
    if (peer && peer->doubleClick() && GetFirstSelectedRow(row))
        mOwner.ToggleLink(row);
    SyncLists();
    return false;
}

bool CPImportMappingLinks::HandleKeyDown(unsigned char key, UInt16 modifiers)
{
    const bool handled = CPDialogListItem::HandleKeyDown(key, modifiers);
    SyncLists();
    return handled;
}

void CPImportMappingLinks::SyncLists() { mOwner.MirrorSelection(*this); }

void CPImportMappingLinks::AddLink(ConstStr255Param mark) { AddRow(mark + 1, mark[0]); }

void CPImportMappingLinks::SetLink(SInt32 row, ConstStr255Param mark)
{
    if (row >= 0 && row < CountRows())
        SetRowData(row, mark + 1, mark[0]);
}

PString CPImportMappingLinks::GetLink(SInt32 row)
{
    if (row < 0 || row >= CountRows())
        return PString();
    unsigned char bytes[256];
    const SInt32 length = GetRowData(row, bytes + 1, 255);
    bytes[0] = UInt8(length < 0 ? 0 : length > 255 ? 255 : length);
    return PString(bytes);
}

void CPImportMappingLinks::MoveLink(SInt32 from, SInt32 to)
{
    if (from == to || from < 0 || from >= CountRows() || to < 0 || to >= CountRows())
        return;
    const PString mark = GetLink(from);
    DeleteRow(from);
    InsertRow(to, mark.Data() + 1, mark.GetLength());
    SelectOnly(to);
}

void CPImportMappingLinks::DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted)
{
    env.RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    env.EraseRect(rect);
    PrepareDraw(env);
    if (IsLinked(row)) {
        const SInt16 y = SInt16(rect.top + CPRectHeight(rect) / 2);
        env.MoveTo(SInt16(rect.left + 1), y);
        env.Line(2, 2);
        env.Line(0, -4);
        env.Line(-2, 2);
        env.LineTo(SInt16(rect.right - 2), y);
        env.Line(-2, -2);
        env.Line(0, 4);
        env.Line(2, -2);
    }
    if (highlighted)
        HighlightRow(env, rect);
}

// ---- the dialog

CPImportMappingDialog::CPImportMappingDialog(ConstStr255Param title) : CPImExDialog(kImportDialogID, title)
{
    mData = std::make_unique<CPImportMappingList>(*this, kDataList, false);
    mFields = std::make_unique<CPImportMappingList>(*this, kFieldsList, true);
    mLinks = std::make_unique<CPImportMappingLinks>(*this, kLinkList);
    // Off until a column's name matches a field: a file without titles keeps its first
    // line.
    mColumnNames = false;
}

CPImportMappingDialog::~CPImportMappingDialog() = default;

void CPImportMappingDialog::MirrorSelection(CPDialogListItem& source)
{
    SInt32 row = -1;
    const bool selected = source.GetFirstSelectedRow(row);
    CPDialogListItem* lists[] = {mData.get(), mFields.get(), mLinks.get()};
    for (CPDialogListItem* list : lists) {
        if (list == &source)
            continue;
        list->DeselectAll();
        if (selected && row < list->CountRows()) {
            list->SelectRow(row, true);
            list->ScrollToSelection();
        }
    }
}

void CPImportMappingDialog::ScrollListsTogether()
{
    CPDialogItemPeer* data = mData->GetCocoaItem();
    if (!data)
        return;
    // The link column's rows beside the rows of the two lists.
    if (CPDialogItemPeer* links = mLinks->GetCocoaItem()) {
        const Rect dataFrame = data->getRect();
        Rect frame = links->getRect();
        frame.top = dataFrame.top;
        frame.bottom = dataFrame.bottom;
        links->setRect(frame);
    }
    for (CPDialogItemPeer* other : {mFields->GetCocoaItem(), mLinks->GetCocoaItem()})
        if (other)
            data->scrollTogetherWith(*other);
}

bool CPImportMappingDialog::IsLinked(SInt32 row) { return mLinks->IsLinked(row); }

void CPImportMappingDialog::ToggleLink(SInt32 row)
{
    if (row < 0 || row >= mLinks->CountRows())
        return;
    if (IsLinked(row)) {
        mLinks->SetLink(row, PString());
    } else {
        PString data, field;
        if (row < mData->CountRows())
            mData->GetString(row, data);
        if (row < mFields->CountRows())
            mFields->GetString(row, field);
        if (data.IsEmpty() || field.IsEmpty()) {
            CPBeep();
            return;
        }
        mLinks->SetLink(row, PString(kFormatList, kClickLink));
    }
    mLinks->Refresh();
}

void CPImportMappingDialog::ClearColumns()
{
    for (SInt32 row = 0; row < mLinks->CountRows(); ++row)
        mLinks->SetLink(row, PString());
}

SInt16 CPImportMappingDialog::GetColumnCount()
{
    return CPSaturate16(int64_t(mLinks->CountRows()));
}

void CPImportMappingDialog::RemoveColumn(SInt16 column)
{
    if (column >= 1 && column <= mFields->CountRows())
        mFields->DeleteRow(column - 1);
}

void CPImportMappingDialog::GetColumnName(SInt16 column, PString& name, bool& used)
{
    name = PString();
    used = false;
    if (column >= 1 && column <= mFields->CountRows())
        mFields->GetString(column - 1, name);
    used = IsLinked(column - 1);
}

bool CPImportMappingDialog::FindColumn(ConstStr255Param name, SInt16& column, bool& used)
{
    SInt32 row = -1;
    if (!mFields->FindString(name, row, true) || row < 0 || row >= mFields->CountRows())
        return false;
    column = SInt16(row + 1);
    PString found;
    GetColumnName(column, found, used);
    return true;
}

bool CPImportMappingDialog::AddColumn(SInt16 column, ConstStr255Param name, bool used)
{
    const SInt32 target = column - 1;
    if (target < 0 || target >= mFields->CountRows())
        return true;   // the line is ignored
    const PString wanted(name);
    for (SInt32 row = target; row < mFields->CountRows(); ++row) {
        PString text;
        mFields->GetString(row, text);
        if (!CPEqualStringsOptions(text, wanted, true, true))
            continue;
        if (row != target) {
            mFields->MoveRow(row, target);
            mLinks->MoveLink(row, target);
        }
        mLinks->SetLink(target, !wanted.IsEmpty() && used ? PString(kFormatList, kLayoutLink) : PString());
    }
    return true;
}

bool CPImportMappingDialog::ParseSettings(const unsigned char* bytes, size_t length)
{
    mData->DeselectAll();
    mFields->DeselectAll();
    mLinks->DeselectAll();
    const bool parsed = CPImExDialog::ParseSettings(bytes, length);
    mLinks->Refresh();
    mFields->Refresh();
    return parsed;
}

void CPImportMappingDialog::SetColumnCount(SInt16 count)
{
    ClearColumns();
    while (mFields->CountRows() < count)
        mFields->AddString(PString(), false);
    while (mLinks->CountRows() < count)
        mLinks->AddLink(PString());
}

void CPImportMappingDialog::AddField(ConstStr255Param name, bool byColumnName)
{
    const PString field(name);
    if (byColumnName) {
        SInt32 row = -1;
        for (SInt32 r = 0; r < mData->CountRows() && row < 0; ++r) {
            PString text;
            mData->GetString(r, text);
            if (SameName(text, name))
                row = r;
        }
        if (row < 0)
            return;
        // A column beyond the fields' rows: the rows are made first.
        while (mFields->CountRows() <= row)
            mFields->AddString(PString(), false);
        while (mLinks->CountRows() <= row)
            mLinks->AddLink(PString());
        mFields->SetString(row, field);
        mLinks->SetLink(row, PString(kFormatList, kNameLink));
        if (!mColumnNamesForced)
            mColumnNames = true;
        return;
    }
    SInt32 empty = -1;
    for (SInt32 r = 0; r < mFields->CountRows(); ++r) {
        PString text;
        mFields->GetString(r, text);
        if (SameName(text, name))
            return;
        if (empty < 0 && text.IsEmpty())
            empty = r;
    }
    if (empty >= 0) {
        mFields->SetString(empty, field);
        mLinks->SetLink(empty, PString());
        return;
    }
    mFields->AddString(field, false);
    mLinks->AddLink(PString());
}

void CPImportMappingDialog::ClearDataRows()
{
    while (mData->CountRows() > 0)
        mData->DeleteRow(0);
}

SInt32 CPImportMappingDialog::CountDataRows() { return mData->CountRows(); }

void CPImportMappingDialog::AddDataValue(ConstStr255Param text) { mData->AddString(text, false); }

void CPImportMappingDialog::RemoveDataRow(SInt32 row)
{
    if (row >= 1 && row <= mData->CountRows())
        mData->DeleteRow(row - 1);
}

void CPImportMappingDialog::GetDataValue(SInt32 row, PString& text)
{
    text = PString();
    if (row >= 1 && row <= mData->CountRows())
        mData->GetString(row - 1, text);
}

void CPImportMappingDialog::EvenLists()
{
    const SInt32 difference = mData->CountRows() - mFields->CountRows();
    for (SInt32 i = 0; i < difference; ++i) {
        mFields->AddString(PString(), false);
        mLinks->AddLink(PString());
    }
    for (SInt32 i = 0; i < -difference; ++i)
        mData->AddString(PString(), false);
}

void CPImportMappingDialog::BalanceLists()
{
    EvenLists();
    auto lastEmpty = [](CPImportMappingList& list) {
        PString text;
        list.GetString(list.CountRows() - 1, text);
        return text.IsEmpty();
    };
    while (mData->CountRows() > 0 && mFields->CountRows() > 0 && lastEmpty(*mData) && lastEmpty(*mFields)) {
        mData->DeleteRow(mData->CountRows() - 1);
        mFields->DeleteRow(mFields->CountRows() - 1);
        if (mLinks->CountRows() > 0)
            mLinks->DeleteRow(mLinks->CountRows() - 1);
    }
}

void CPImportMappingDialog::SetColumnNamesInFirstLine(bool flag)
{
    ForceColumnNames(flag, kColumnNamesBox);
}

void CPImportMappingDialog::ShowRecord(const std::vector<PString>& fields)
{
    ClearDataRows();
    for (const PString& field : fields)
        AddDataValue(field.IsEmpty() ? EmptyColumnText() : field);
    mData->Refresh();
}

void CPImportMappingDialog::UpdateItems()
{
    EnableControl(kFirstLine, mLine > 1);
    EnableControl(kPreviousLine, mLine > 1);
    EnableControl(kNextLine, mLine < mLineCount);
    EnableControl(kLastLine, mLine < mLineCount);
    ShowColumnNamesBox();
}

bool CPImportMappingDialog::HandleItem(SInt16 item)
{
    SInt32 line = mLine;
    switch (item) {
    case kLoadButton:
        if (!LoadSettings())
            CPBeep();
        return true;
    case kSaveButton:
        SaveSettings();
        return true;
    case kFirstLine: line = 1; break;
    case kPreviousLine: line = mLine - 1; break;
    case kNextLine: line = mLine + 1; break;
    case kLastLine: line = mLineCount; break;
    default:
        return false;
    }
    if (line < 1 || line > mLineCount)
        return true;
    mLine = line;
    if (mReader) {
        ShowRecord(mReader(mLine));
        // A longer line gets field rows to link its columns to; the mapping stays.
        const SInt32 fieldRows = mFields->CountRows();
        EvenLists();
        if (mFields->CountRows() != fieldRows) {
            mFields->Refresh();
            mLinks->Refresh();
        }
    }
    mData->SyncLists();
    return true;
}

void CPImportMappingDialog::ItemHandled()
{
    TakeColumnNamesBox();
}

bool CPImportMappingDialog::RunWithPreview(SInt32 lineCount, const LineReader& reader)
{
    mLineCount = lineCount < 1 ? 1 : lineCount;
    mLine = 1;
    mReader = reader;
    MakeColumnNamesBox(kColumnNamesBox);
    ScrollListsTogether();
    SetTitle(mTitle);
    const bool confirmed = RunLoop(gImportPosition);
    DropColumnNamesBox();
    mReader = nullptr;
    return confirmed;
}

// ---- the runner

bool CPRunImportMappingDialog(CPImportDialog& request)
{
    const PString& title = request.GetTitle();
    CPImportMappingDialog dialog(title.IsEmpty() ? nullptr : title.Data());
    const std::vector<PString> fields = request.GetFieldNames();
    dialog.ShowRecord(request.GetFileFields());
    dialog.SetColumnCount(CPSaturate16(int64_t(fields.size())));
    for (const PString& name : fields)
        dialog.AddField(name, true);
    for (const PString& name : fields)
        dialog.AddField(name, false);
    dialog.BalanceLists();
    if (!request.GetOKText().IsEmpty())
        dialog.SetButtonTitle(request.GetOKText());
    if (!dialog.RunWithPreview(request.CountLines(), [&](SInt32 line) { return request.ReadLine(line); }))
        return false;
    dialog.FillLayout(request.GetLayout());
    return true;
}
