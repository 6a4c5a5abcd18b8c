#include "dialogs/CPResourceSetPane.h"

#include <algorithm>

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPException.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileStream.h"
#include "core/CPRect.h"
#include "core/CPServices.h"
#include "core/streams/CPTabCrStream.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogGroupItem.h"
#include "dialogs/CPPrefsDialog.h"
#include "exchange/CPImExDlgStructure.h"
#include "storage/CPDataStructure.h"
#include "storage/CPResourceSet.h"
#include "ui/lists/CPColumnChoosers.h"
#include "ui/dataviewer/CPDataViewerStructureProvider.h"
#include "ui/CPGraphicEnv.h"
#include "ui/printing/CPPrintHandler.h"
#include "ui/printing/CPPrintPage.h"

namespace {

constexpr SInt16 kErrorsList = 258;
constexpr SInt16 kExportList = 259;
constexpr SInt16 kFilesList = 270;
constexpr SInt16 kFieldLine = 18;        // a further field, a sub-record
constexpr SInt16 kFirstFieldLine = 30;   // the first field, in bold
constexpr SInt16 kPageMargin = 25;       // between the page's edges and the records
constexpr SInt16 kSubIndent = 10;        // sub-records in the list
constexpr SInt16 kSubPrintIndent = 30;   // sub-records in print
constexpr SInt16 kHeaderFont = 3;

PString WithName(SInt16 list, SInt16 index, ConstStr255Param name)
{
    PString text = CPGetIndString(list, index);
    CPReplacePlaceholders(text, name);
    return text;
}

std::vector<PString> FieldNames(const CPDataStructure& descriptor)
{
    std::vector<PString> names;
    for (SInt16 n = 1; n <= descriptor.FieldCount(); ++n) {
        Str255 name = {};
        descriptor.FieldName(n, name);
        names.emplace_back(name);
    }
    return names;
}

} // namespace

// ---- the list

CPResourceSetPaneList::CPResourceSetPaneList(CPDialog& dialog, CPResourceSetPane& pane, CPResourceSet& set,
                                             SInt16 index)
    : CPDialogTextListItem(dialog, index), mPane(pane), mSet(set)
{
    SetSingleSelection(false);
    Reload();
    SetDragAllowed(mSet.CanMove(1, 2));
    mSet.AttachListener(this);
}

CPResourceSetPaneList::~CPResourceSetPaneList()
{
    DetachFromBroadcaster(&mSet);
}

void CPResourceSetPaneList::Reload()
{
    DeleteAllRows();
    AddEmptyRows(std::max<SInt32>(0, mSet.CountAll(true)));
    ReloadList();
}

bool CPResourceSetPaneList::IsSubRow(SInt32 row)
{
    bool sub = false;
    try {
        mSet.IdAtFlat(SInt16(row + 1), true, &sub);
    } catch (...) {
        return false;
    }
    return sub;
}

bool CPResourceSetPaneList::HandleMouseDown()
{
    CPDialogPeer* peer = mDialog.GetController();
    if (peer && peer->doubleClick())
        mPane.DoubleClick(*this);
    return false;
}

void CPResourceSetPaneList::BeginMove()
{
    mSet.BeginListChanges();
}

void CPResourceSetPaneList::EndMove()
{
    mSet.EndListChanges();
    CPDialogTextListItem::EndMove();
}

void CPResourceSetPaneList::MoveSelectedRows(SInt32 destination)
{
    // A record moves with its sub-records.
    if (mSet.HasSubSet()) {
        SInt32 row = -1;
        std::vector<SInt32> records;
        if (GetFirstSelectedRow(row))
            do
                if (!IsSubRow(row))
                    records.push_back(row);
            while (GetNextSelectedRow(row));
        for (SInt32 r : records)
            for (SInt32 s = r + 1; s < CountRows() && IsSubRow(s); ++s)
                SelectRow(s, true);
    }
    CPDialogTextListItem::MoveSelectedRows(destination);
}

bool CPResourceSetPaneList::MoveRow(SInt32 from, SInt32 to)
{
    if (!mSet.Move(SInt16(from + 1), SInt16(to + 1)))
        return false;   // refused: nothing moved
    SelectOnly(to);
    return true;
}

void CPResourceSetPaneList::GetString(SInt32 row, PString& text)
{
    text = PString();
    try {
        bool sub = false;
        const ResID id = mSet.IdAtFlat(SInt16(row + 1), true, &sub);
        Str255 name = {};
        if (sub) {
            if (CPResourceSet* subSet = mSet.GetSubSet())
                subSet->GetName(id, name);
            else
                return;
        } else {
            mSet.GetName(id, name);
        }
        text = PString(name);
    } catch (...) {
    }
}

bool CPResourceSetPaneList::GetRowColor(SInt32 row, RGBColor& color)
{
    try {
        bool sub = false;
        const ResID id = mSet.IdAtFlat(SInt16(row + 1), true, &sub);
        CPResourceSet* set = sub ? mSet.GetSubSet() : &mSet;
        CPRGBColor c{};
        if (!set || !set->GetDisplayColor(id, c))
            return false;
        color = RGBColor{c.red, c.green, c.blue};
        return true;
    } catch (...) {
        return false;
    }
}

void CPResourceSetPaneList::SetRowColours(CPGraphicEnv& env, SInt32 row)
{
    env.RGBForeColor(RGBColor{0, 0, 0});
    env.RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    RGBColor color{};
    if (env.IsColor() && GetRowColor(row, color))
        env.RGBForeColor(color);
    // Records stand out over their sub-records.
    const bool sub = IsSubRow(row);
    env.TextFace(mSet.HasSubSet() && !sub ? kCPBoldFace : kCPPlainFace);
}

void CPResourceSetPaneList::DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted)
{
    Rect r = rect;
    if (IsSubRow(row))
        r.left = SInt16(r.left + kSubIndent);
    CPDialogTextListItem::DrawCell(env, row, r, highlighted);
}

void CPResourceSetPaneList::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (broadcaster != &mSet || kind != kCPResourceSetMessage)
        return;
    try {
        switch (code) {
        case kCPResourceSetAdded: {
            if (!param)
                return;
            const ResID id = *static_cast<const SInt16*>(param);
            const SInt32 row = mSet.PositionOfFlat(id, true) - 1;
            if (mSet.HasSubSet())
                Reload();
            else
                InsertRow(row, nullptr, 0);
            SelectOnly(row);
            ScrollToSelection();
            Refresh();
            break;
        }
        case kCPResourceSetRemoved: {
            const SInt16* removed = static_cast<const SInt16*>(param);
            if (mSet.HasSubSet() || !removed)
                Reload();
            else
                DeleteRow(removed[0] - 1);
            Refresh();
            break;
        }
        case kCPResourceSetRebuilt:
            Reload();
            break;
        case kCPResourceSetWritten:
        case kCPResourceSetRenamed:
        case kCPResourceSetSorted:
        case kCPResourceSetEndListChanges:
            Refresh();
            break;
        default:
            break;
        }
    } catch (...) {
        CPBeep();
    }
}

// ---- the pane

CPResourceSetPane::CPResourceSetPane(CPPrefsDialog& dialog, CPResourceSet& set, const CPDataStructure* descriptor,
                                     SInt16 paneID, ConstStr255Param title, SInt16 secondID, ConstStr255Param name)
    : CPPrefsPane(dialog, paneID, name, kItemsDescription, secondID, title), mSet(set), mDescriptor(descriptor)
{
}

CPResourceSetPane::CPResourceSetPane(CPPrefsDialog& dialog, CPResourceSet& set, const CPDataStructure* descriptor,
                                     SInt16 paneID, SInt16 titleList, SInt16 titleIndex, SInt16 secondID,
                                     SInt16 nameList, SInt16 nameIndex)
    : CPResourceSetPane(dialog, set, descriptor, paneID, PString(titleList, titleIndex), secondID,
                        PString(nameList, nameIndex))
{
}

CPResourceSetPane::~CPResourceSetPane() = default;

bool CPResourceSetPane::HasFields() const
{
    return mDescriptor && mDescriptor->FieldCount() >= 1;
}

SInt16 CPResourceSetPane::Run(SInt16 firstItem, void* context)
{
    CPPrefsDialog& dialog = GetDialog();
    const SInt16 a = firstItem;
    if (dialog.GetItemCount() < a + kSort) {
        // The pane's place: under the pane title's line, at its left.
        Rect line{0, 0, 0, 0};
        dialog.GetItemRect(CPPrefsDialog::kPrefsLine, line);
        dialog.AppendItems(kItemsDescription, line.left, SInt16(line.bottom + 8));
    }
    dialog.SetItemRangeVisible(SInt16(a + kList), SInt16(a + kSort), true);
    // Another kind of pane may run next: the items go with this one.
    struct Hide {
        CPPrefsDialog& dialog;
        SInt16 first;
        ~Hide()
        {
            try {
                dialog.SetItemRangeVisible(SInt16(first + kList), SInt16(first + kSort), false);
            } catch (...) {
            }
        }
    } hide{dialog, a};

    CPResourceSetPaneList list(dialog, *this, mSet, SInt16(a + kList));
    CPDialogLineItem separator(dialog, SInt16(a + kLine), false);
    const SInt16 offsets[kStateCount] = {kNew, kEdit, kDuplicate, kDelete, kImport, kExport, kPrint, kSort};
    std::vector<std::unique_ptr<CPDialogButton>> buttons;
    for (SInt16 offset : offsets)
        buttons.push_back(std::make_unique<CPDialogButton>(dialog, SInt16(a + offset)));

    if (auto* request = static_cast<const CPResourceSetPaneRequest*>(context)) {
        try {
            if (request->kind == 0) {
                AddRecord(request->name, request->bytes);
            } else if (request->kind == 1 && mSet.Exists(request->id)) {
                list.SelectOnly(mSet.PositionOfFlat(request->id, true) - 1);
                SInt32 row = -1;
                if (list.GetFirstSelectedRow(row))
                    EditRow(row);
            }
        } catch (...) {
        }
    }

    for (;;) {
        SInt32 row = -1;
        const bool has = list.GetFirstSelectedRow(row);
        SInt32 next = row;
        const bool several = has && list.GetNextSelectedRow(next);
        UpdateButtons(list, has, row, several);
        for (int i = 0; i < kStateCount; ++i)
            buttons[size_t(i)]->SetEnabled(mStates[i]);
        const SInt16 hit = dialog.WaitForAction();
        if (hit == -1)
            continue;
        if (hit == 3) {
            OnItemThree();
            list.Reload();
            continue;
        }
        const SInt16 offset = SInt16(hit - a);
        if (std::find(std::begin(offsets), std::end(offsets), offset) != std::end(offsets)) {
            if (HandleButton(offset, list, has, row, several))
                return hit;
            continue;
        }
        if (dialog.HandleItemHit(hit))
            return hit;
    }
}

void CPResourceSetPane::UpdateButtons(CPResourceSetPaneList& list, bool hasSelection, SInt32 row, bool several)
{
    const bool sub = hasSelection && list.IsSubRow(row);
    const bool canAdd = mSet.CanAdd();
    mStates[kNewState] = canAdd;
    mStates[kEditState] = hasSelection && !several && mSet.CanEdit();
    mStates[kDuplicateState] = hasSelection && !several && !sub && canAdd;
    mStates[kDeleteState] = hasSelection && !sub && mSet.CanRemove();
    mStates[kImportState] = HasFields() && (canAdd || mSet.CanEdit());
    mStates[kExportState] = hasSelection && HasFields() && !sub;
    mStates[kPrintState] = hasSelection && HasFields() && !sub;
    mStates[kSortState] = mSet.CanSort();
}

bool CPResourceSetPane::HandleButton(SInt16 offset, CPResourceSetPaneList& list, bool hasSelection, SInt32 row,
                                     bool)
{
    try {
        switch (offset) {
        case kNew:
            NewRecord();
            break;
        case kEdit:
            if (hasSelection)
                EditRow(row);
            break;
        case kDuplicate:
            if (hasSelection)
                DuplicateRow(row);
            break;
        case kDelete: {
            if (!hasSelection || !CPConfirmFromList(kFilesList, 16))
                break;
            // Rows are read again after every deletion: a deleted row's followers move up.
            SInt32 r = row;
            try {
                for (;;) {
                    if (DeleteRow(r))
                        --r;
                    if (!list.GetNextSelectedRow(r))
                        break;
                }
            } catch (...) {
                list.Reload();
                throw;
            }
            list.Reload();
            break;
        }
        case kImport:
            ImportText();
            break;
        case kExport:
            if (hasSelection)
                ExportText(list, row);
            break;
        case kPrint:
            if (hasSelection)
                PrintRecords(list, row);
            break;
        case kSort:
            SortRecords();
            break;
        default:
            break;
        }
    } catch (...) {
        CPBeep();
    }
    return false;
}

void CPResourceSetPane::DoubleClick(CPResourceSetPaneList& list)
{
    SInt32 row = -1;
    const bool has = list.GetFirstSelectedRow(row);
    SInt32 next = row;
    const bool several = has && list.GetNextSelectedRow(next);
    UpdateButtons(list, has, row, several);
    if (mStates[kEditState])
        HandleButton(kEdit, list, has, row, several);
}

bool CPResourceSetPane::EditRecordDialog(StringPtr name, void* bytes, SInt32 size)
{
    return mSet.EditRecordDialog(name, bytes, size);
}

void CPResourceSetPane::NewRecord()
{
    Str255 name = {};
    mSet.GetDefaultName(name);
    ResID id = 0;
    SInt16 position = 0;
    mSet.NewRecord(&id, name, &position);
}

void CPResourceSetPane::AddRecord(ConstStr255Param name, const void* bytes)
{
    const SInt32 size = mSet.GetRecordSize();
    std::vector<unsigned char> copy(size_t(std::max<SInt32>(size, 0)));
    if (bytes && size > 0)
        std::copy_n(static_cast<const unsigned char*>(bytes), size, copy.begin());
    Str255 edited = {};
    if (name)
        CPCopyPString(name, edited);
    if (!EditRecordDialog(edited, copy.data(), size))
        return;
    mSet.MakeUniqueName(edited);
    const ResID id = mSet.UniqueID();
    SInt16 position = 0;
    mSet.Add(id, edited, copy.data(), size, &position);
}

void CPResourceSetPane::EditRow(SInt32 row)
{
    bool sub = false;
    const ResID id = mSet.IdAtFlat(SInt16(row + 1), true, &sub);
    CPResourceSet* set = &mSet;
    if (sub && mSet.GetSubSet()) {
        set = mSet.GetSubSet();
        if (!set->Exists(id))
            return;
    }
    Str255 name = {};
    SInt16 position = 0;
    set->EditRecord(id, name, &position);
}

void CPResourceSetPane::DuplicateRow(SInt32 row)
{
    bool sub = false;
    const ResID id = mSet.IdAtFlat(SInt16(row + 1), true, &sub);
    if (sub)
        return;
    Str255 name = {};
    mSet.GetName(id, name);
    ResID copy = 0;
    SInt16 position = 0;
    mSet.DuplicateRecord(id, name, true, &copy, &position);
}

bool CPResourceSetPane::DeleteRow(SInt32 row)
{
    bool sub = false;
    const ResID id = mSet.IdAtFlat(SInt16(row + 1), true, &sub);
    if (sub)
        return false;
    if (!mSet.CanRemoveRecord(id)) {
        Str255 name = {};
        mSet.GetName(id, name);
        CPAlert(WithName(kErrorsList, 6, name));
        return false;
    }
    mSet.RemoveAt(id, SInt16(row + 1));
    return true;
}

void CPResourceSetPane::SortRecords()
{
    if (mSet.CanSort())
        mSet.Sort();
}

void CPResourceSetPane::ImportText()
{
    if (!HasFields())
        return;
    Str255 plural = {};
    mSet.GetPluralName(plural);
    CPFileSpec file;
    if (!CPChooseOpenFile(WithName(kFilesList, 5, plural), nullptr, nullptr, 0, 0, file))
        return;
    CPCatchAndAlert([&] {
        CPReadFromFile(file, [&](CPFileStream& stream) {
            CPImportTextWithMapping(stream, *mDescriptor, [&](CPFormattedStream& reader, const CPImExStructure& layout) {
                mSet.Import(reader, *mDescriptor, layout, true, true);
            });
        });
    });
}

std::vector<SInt32> CPResourceSetPane::SelectedRecordRows(CPResourceSetPaneList& list, SInt32 first)
{
    std::vector<SInt32> rows;
    SInt32 row = first;
    if (row < 0 || !list.IsRowSelected(row))
        row = -1;
    if (row < 0 && !list.GetNextSelectedRow(row))
        return rows;
    do {
        bool sub = false;
        const ResID id = mSet.IdAtFlat(SInt16(row + 1), true, &sub);
        if (!sub && mSet.Exists(id))
            rows.push_back(row);
    } while (list.GetNextSelectedRow(row));
    return rows;
}

void CPResourceSetPane::ExportText(CPResourceSetPaneList& list, SInt32 row)
{
    if (!HasFields())
        return;
    CPExportChoice choice;
    choice.title = CPGetIndString(kExportList, 1);
    choice.usedColumns = FieldNames(*mDescriptor);
    CPImExDlgStructure layout(mDescriptor);
    if (!CPRunExportChooser(*mDescriptor, choice, layout))
        return;
    Str255 plural = {};
    mSet.GetPluralName(plural);
    CPFileSpec file;
    bool replacing = false;
    if (!CPChooseSaveFile(CPGetIndString(kFilesList, 17), plural, nullptr, 'TEXT', file, replacing))
        return;
    std::vector<ResID> ids;
    for (SInt32 r : SelectedRecordRows(list, row))
        ids.push_back(mSet.IdAtFlat(SInt16(r + 1), true, nullptr));
    // The chosen file is replaced.
    CPCatchAndAlert([&] {
        CPWriteToNewFile(file, 'ttxt', 'TEXT', true, [&](CPFileStream& stream) {
            CPTabCrStream writer(stream);
            mSet.Export(writer, ids, *mDescriptor, layout);
        });
    });
}

void CPResourceSetPane::PrintRecords(CPResourceSetPaneList& list, SInt32 row)
{
    if (!HasFields())
        return;
    CPPrintFieldsChoice choice;
    choice.fields = FieldNames(*mDescriptor);
    if (!CPRunPrintFieldsChooser(choice) || choice.chosen.empty())
        return;
    mPrintFields = choice.chosen;
    mPrintList = &list;
    mPrintRows = SelectedRecordRows(list, row);
    struct Reset {
        CPResourceSetPane& pane;
        ~Reset()
        {
            pane.mPrintList = nullptr;
            pane.mPrintRows.clear();
            pane.mPageStarts.clear();
            pane.mPrintFields.clear();
        }
    } reset{*this};
    CPPrintHandler handler(*this, mFormat);
    handler.Print(true);
}

SInt32 CPResourceSetPane::RecordPrintHeight(ResID id)
{
    SInt32 height = SInt32(mPrintFields.size()) * kFieldLine + (kFirstFieldLine - kFieldLine);
    if (mSet.HasSubSet()) {
        const SInt16 k = mSet.CountSub(id);
        if (k > 0)
            height += SInt32(k) * kFieldLine + kFieldLine;
    }
    return height;
}

void CPResourceSetPane::GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = 1;
    down = 0;
    acrossFirst = false;
    mPageStarts.clear();
    const SInt32 top = page.top + kPageMargin, limit = page.bottom - kPageMargin;
    SInt32 y = top;
    for (size_t i = 0; i < mPrintRows.size(); ++i) {
        const SInt32 height = RecordPrintHeight(mSet.IdAtFlat(SInt16(mPrintRows[i] + 1), true, nullptr));
        if (height > limit - top) {
            // A record taller than a page cannot be printed.
            mPageStarts.clear();
            CPAlertFromList(kErrorsList, 15);
            return;
        }
        if (mPageStarts.empty())
            mPageStarts.push_back(i);
        else if (y + height > limit) {
            mPageStarts.push_back(i);
            y = top;
        }
        y += height;
    }
    down = SInt16(std::min<size_t>(mPageStarts.size(), 32767));
}

void CPResourceSetPane::DrawRecord(CPGraphicEnv& env, bool color, ResID id, const Rect& page, SInt32& y)
{
    CPRGBColor c{};
    if (color && mSet.GetDisplayColor(id, c))
        env.RGBForeColor(RGBColor{c.red, c.green, c.blue});
    struct Black {
        CPGraphicEnv& env;
        ~Black() { env.RGBForeColor(RGBColor{0, 0, 0}); }
    } black{env};
    const SInt16 left = SInt16(page.left + 10);
    bool first = true;
    for (const PString& field : mPrintFields) {
        Str255 name = {};
        CPCopyPString(field.Data(), name);
        SInt16 n = 0;
        Str255 text = {};
        // Record descriptors of sets take the record's id.
        ResID record = id;
        if (mDescriptor->FindFieldByName(name, n))
            mDescriptor->FieldToText(&record, n, text);
        if (first) {
            env.SetFont(kHeaderFont, 12, kCPBoldFace, 0);
            env.DrawStringAt(left, SInt16(y + 20), text);
            y += kFirstFieldLine;
            first = false;
            continue;
        }
        PString line(field);
        line += PString::FromUTF8(" : ");
        line += PString(text);
        env.SetFont(kHeaderFont, 12, kCPPlainFace, 0);
        env.DrawStringAt(left, SInt16(y + 13), line);
        y += kFieldLine;
    }
    CPResourceSet* sub = mSet.GetSubSet();
    if (!sub)
        return;
    const SInt16 k = mSet.CountSub(id);
    if (k <= 0)
        return;
    Str255 plural = {};
    sub->GetPluralName(plural);
    PString title(plural);
    title += PString::FromUTF8(" : ");
    env.SetFont(kHeaderFont, 12, kCPPlainFace, 0);
    env.DrawStringAt(left, SInt16(y + 13), title);
    y += kFieldLine;
    for (SInt16 i = 1; i <= k; ++i) {
        Str255 name = {};
        sub->GetName(mSet.SubAt(id, i), name);
        env.DrawStringAt(SInt16(left + kSubPrintIndent), SInt16(y + 13), name);
        y += kFieldLine;
    }
}

bool CPResourceSetPane::DrawPrintPage(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    const SInt16 number = page.GetNumber();
    if (number < 1 || size_t(number) > mPageStarts.size() || !mDescriptor)
        return false;
    const SInt16 middle = SInt16((rect.left + rect.right) / 2);
    // The header: the set's name, centred, and today's date at the right.
    Str255 plural = {};
    mSet.GetPluralName(plural);
    env.RGBForeColor(RGBColor{0, 0, 0});
    env.SetFont(kHeaderFont, 12, UInt8(kCPBoldFace | kCPUnderlineFace), 0);
    env.DrawStringAt(SInt16(middle - env.StringWidth(plural) / 2), SInt16(rect.top + 15), plural);
    env.SetFont(kHeaderFont, 12, kCPPlainFace, 0);
    const PString today = CPDateToString(CPGetCurrentDate());
    env.DrawStringAt(SInt16(rect.right - env.StringWidth(today)), SInt16(rect.top + 15), today);

    const size_t first = mPageStarts[size_t(number - 1)];
    const size_t end = size_t(number) < mPageStarts.size() ? mPageStarts[size_t(number)] : mPrintRows.size();
    SInt32 y = rect.top + kPageMargin;
    for (size_t i = first; i < end; ++i) {
        try {
            DrawRecord(env, page.IsColor(), mSet.IdAtFlat(SInt16(mPrintRows[i] + 1), true, nullptr), rect, y);
        } catch (const CPException& e) {
            if (e.GetCode() != 0)
                CPErrorAlertFromList(e.GetCode(), kErrorsList, 13);
            else
                CPAlertFromList(kErrorsList, 13);
        } catch (...) {
            CPAlertFromList(kErrorsList, 13);
        }
    }
    env.SetFont(kHeaderFont, 12, kCPPlainFace, 0);
    const PString pageText = CPIntToString(number);
    env.DrawStringAt(SInt16(middle - env.StringWidth(pageText) / 2), SInt16(rect.bottom - 28), pageText);
    return true;
}
