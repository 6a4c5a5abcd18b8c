#include "dialogs/CPChooseItemDialog.h"

#include <algorithm>
#include <cstring>

#include "core/CPDate.h"
#include "core/CPFunctionsProvider.h"
#include "core/text/CPVariablesProvider.h"
#include "dialogs/CPDialogGroupItem.h"
#include "dialogs/CPDialogListItem.h"

namespace {

constexpr SInt32 kChooseDialog = 907;
constexpr SInt32 kChooseEditDialog = 908;
constexpr SInt16 kOKItem = 1;
constexpr SInt16 kCancelItem = 2;
constexpr SInt16 kListItem = 3;
constexpr SInt16 kAddItem = 4;
constexpr SInt16 kModifyItem = 5;
constexpr SInt16 kDuplicateItem = 6;
constexpr SInt16 kDeleteItem = 7;
constexpr SInt16 kLineItem = 8;
constexpr unsigned char kTabKey = 9;

// The caller's title for the constructor's call (the temporary lives through it).
const PString* TitleOf(const PString& title, ConstStr255Param given)
{
    return given ? &title : nullptr;
}

void Append(PString& text, ConstStr255Param part)
{
    text += part;   // clipped at 255
}

} // namespace

CPChooseItemDialog::CPChooseItemDialog(ConstStr255Param title, ConstStr255Param cancelTitle, bool withEdit)
    : CPDialog(withEdit ? kChooseEditDialog : kChooseDialog, TitleOf(PString(title ? title : PString().Data()), title), kOKItem, kCancelItem),
      mWithEdit(withEdit)
{
    if (withEdit)
        mLine = std::make_unique<CPDialogLineItem>(*this, kLineItem, true);
    if (cancelTitle)
        if (CPDialogItemPeer* cancel = GetCocoaItem(kCancelItem))
            cancel->setTitle(cancelTitle);
}

CPChooseItemDialog::~CPChooseItemDialog() = default;

CPDialogListItem* CPChooseItemDialog::GetListItem()
{
    return mList;
}

SInt32 CPChooseItemDialog::ItemToLine(SInt16 item)
{
    return item;
}

SInt16 CPChooseItemDialog::LineToItem(SInt32 line)
{
    return SInt16(line);
}

bool CPChooseItemDialog::FilterKey(const CPKeyEvent& key, SInt16& item)
{
    if (key.navigationCode != 0 || key.text.GetLength() == 0 || key.text[1] != kTabKey)
        return false;
    item = kOKItem;
    SInt32 row = -1;
    if (CPDialogListItem* list = GetListItem(); list && list->GetFirstSelectedRow(row)) {
        mEndedByTab = true;
        mTabModifiers = UInt16(key.modifiers);
    }
    return true;
}

SInt16 CPChooseItemDialog::WaitForAction()
{
    CPDialogListItem* list = GetListItem();
    SInt32 row = -1;
    const bool selected = list && list->GetFirstSelectedRow(row);
    if (mWithEdit) {
        EnableControl(kAddItem, CanAddItem());
        EnableControl(kModifyItem, selected && CanModifyItem(row));
        EnableControl(kDuplicateItem, selected && CanDuplicateItem(row));
        EnableControl(kDeleteItem, selected && CanDeleteItem(row));
    }
    for (;;) {
        const SInt16 hit = CPDialog::WaitForAction();
        if (!mWithEdit || hit < kAddItem || hit > kDeleteItem)
            return hit;
        if (hit == kAddItem)
            AddItem();
        else if (selected && hit == kModifyItem)
            ModifyItem(row);
        else if (selected && hit == kDuplicateItem)
            DuplicateItem(row);
        else if (selected && hit == kDeleteItem)
            DeleteItem(row);
    }
}

bool CPChooseItemDialog::RunLines(bool single, SInt16& key, UInt16& modifiers, SInt32& position)
{
    CPDialogListItem* list = GetListItem();
    if (!list)
        return false;
    list->SetSingleSelection(single);
    list->SetDoubleClickEnds(true);
    list->ScrollToSelection();
    if (key > 0) {
        if (auto* text = dynamic_cast<CPDialogTextListItem*>(list))
            text->HandleChar(UInt8(key), modifiers);
        else
            list->HandleKeyDown(UInt8(key), modifiers);
    }
    MoveTo(position);
    Show();
    SInt16 hit;
    do {
        SInt32 row = -1;
        EnableControl(kOKItem, list->GetFirstSelectedRow(row));
        hit = WaitForAction();
    } while (!HandleItemHit(hit));
    position = GetPosition();
    if (mEndedByTab) {
        key = kTabKey;
        modifiers = mTabModifiers;
    }
    return hit == kOKItem || hit == kListItem;
}

bool CPChooseItemDialog::RunChoice(SInt16& item, SInt16& key, UInt16& modifiers, SInt32& position)
{
    CPDialogListItem* list = GetListItem();
    if (!list)
        return false;
    const SInt32 line = ItemToLine(item);
    mEndedByTab = false;
    list->SetSingleSelection(true);
    list->SelectOnly(line);
    if (!RunLines(true, key, modifiers, position))
        return false;
    SInt32 row = -1;
    if (!list->GetFirstSelectedRow(row))
        return false;
    item = LineToItem(row);
    return true;
}

bool CPChooseItemDialog::Choose(SInt16& item, SInt32& position)
{
    SInt16 key = 0;
    UInt16 modifiers = 0;
    return RunChoice(item, key, modifiers, position);
}

bool CPChooseItemDialog::RunChoiceOfLine(bool single, SInt16& key, UInt16& modifiers, SInt32& position)
{
    mEndedByTab = false;
    return RunLines(single, key, modifiers, position);
}

bool CPChooseItemDialog::RunChoiceOfLine(bool single, SInt32& position)
{
    SInt16 key = 0;
    UInt16 modifiers = 0;
    return RunChoiceOfLine(single, key, modifiers, position);
}

void CPChooseItemDialog::SelectItems(const std::vector<SInt16>& items, bool all)
{
    CPDialogListItem* list = GetListItem();
    list->DeselectAll();
    if (all && SInt32(items.size()) == list->CountRows()) {
        list->SelectAll();
        return;
    }
    for (SInt16 item : items) {
        const SInt32 line = ItemToLine(item);
        if (line >= 0 && line < list->CountRows())
            list->SelectRow(line, true);
    }
}

std::vector<SInt16> CPChooseItemDialog::SelectedItems()
{
    std::vector<SInt16> items;
    CPDialogListItem* list = GetListItem();
    SInt32 row = -1;
    if (!list->GetFirstSelectedRow(row))
        return items;
    do
        items.push_back(LineToItem(row));
    while (list->GetNextSelectedRow(row));
    return items;
}

bool CPChooseItemDialog::ChooseMany(Handle& handle, bool single, bool all, SInt16& key, UInt16& modifiers,
                                    SInt32& position)
{
    CPDialogListItem* list = GetListItem();
    if (!list)
        return false;
    std::vector<SInt16> items;
    if (handle && GetHandleSize(handle) >= 2) {
        SInt16 count = 0;
        std::memcpy(&count, *handle, 2);
        const UInt32 room = (GetHandleSize(handle) - 2) / 2;
        count = SInt16(std::clamp<SInt32>(count, 0, SInt32(room)));
        items.resize(size_t(count));
        if (count > 0)
            std::memcpy(items.data(), *handle + 2, size_t(count) * 2);
    }
    list->SetSingleSelection(single);
    SelectItems(items, all);
    if (!RunChoiceOfLine(single, key, modifiers, position))
        return false;
    const std::vector<SInt16> chosen = SelectedItems();
    const UInt32 size = 2 + 2 * UInt32(std::max<SInt32>(list->CountRows(), SInt32(chosen.size())));
    if (!handle)
        handle = NewHandleClear(size);
    else
        SetHandleSize(handle, size);
    const SInt16 count = SInt16(chosen.size());
    std::memcpy(*handle, &count, 2);
    if (!chosen.empty())
        std::memcpy(*handle + 2, chosen.data(), chosen.size() * 2);
    return true;
}

bool CPChooseItemDialog::ChooseMany(Handle& items, bool single, bool all, SInt32& position)
{
    SInt16 key = 0;
    UInt16 modifiers = 0;
    return ChooseMany(items, single, all, key, modifiers, position);
}

bool CPChooseItemDialog::ChooseManyInto(std::vector<SInt16>& items, bool single, bool all, SInt16& key,
                                        UInt16& modifiers, SInt32& position)
{
    if (!GetListItem())
        return false;
    GetListItem()->SetSingleSelection(single);
    SelectItems(items, all);
    if (!RunChoiceOfLine(single, key, modifiers, position))
        return false;
    items = SelectedItems();
    return true;
}

bool CPChooseItemDialog::ChooseManyInto(std::vector<SInt16>& items, bool single, bool all, SInt32& position)
{
    SInt16 key = 0;
    UInt16 modifiers = 0;
    return ChooseManyInto(items, single, all, key, modifiers, position);
}

CPChooseItemListDialog::CPChooseItemListDialog(ConstStr255Param title, ConstStr255Param cancelTitle, bool withEdit)
    : CPChooseItemDialog(title, cancelTitle, withEdit)
{
    mTextList = std::make_unique<CPDialogTextListItem>(*this, kListItem);
    SetListItem(mTextList.get());
}

CPChooseItemListDialog::~CPChooseItemListDialog()
{
    SetListItem(nullptr);
}

CPChooseMonthDialog::CPChooseMonthDialog(ConstStr255Param title, ConstStr255Param cancelTitle)
    : CPChooseItemListDialog(title, cancelTitle, false)
{
    for (SInt16 month = 1; month <= 12; ++month)
        GetTextList().AddString(CPGetMonthName(month), false);
}

bool CPChooseMonthDialog::ChooseMonths(bool flags[12], bool single, bool keepAll, SInt16& key, UInt16& modifiers,
                                       SInt32& position)
{
    CPDialogListItem& list = GetTextList();
    list.SetSingleSelection(single);
    list.DeselectAll();
    const bool every = std::all_of(flags, flags + 12, [](bool f) { return f; });
    if (!every || keepAll)
        for (SInt32 row = 0; row < 12; ++row)
            if (flags[row])
                list.SelectRow(row, true);
    if (!RunChoiceOfLine(single, key, modifiers, position))
        return false;
    for (SInt32 row = 0; row < 12; ++row)
        flags[row] = list.IsRowSelected(row);
    return true;
}

PString CPChooseVariableDlg::VariableName(CPVariablesProvider& provider, SInt16 index)
{
    VariablesInfos info;
    provider.GetVariableInfo(index, info);
    PString name;
    if (info.flag != 0)
        name += kCPVariableOpen;
    Append(name, info.name);
    if (info.flag != 0 && name.GetLength() < 255)
        name += kCPVariableClose;
    return name;
}

CPChooseVariableDlg::CPChooseVariableDlg(ConstStr255Param title, CPVariablesProvider& provider)
    : CPChooseItemListDialog(title, nullptr, true)
{
    const SInt16 count = provider.CountVariables();
    for (SInt16 i = 1; i <= count; ++i) {
        VariablesInfos info;
        provider.GetVariableInfo(i, info);
        PString row = VariableName(provider, i);
        if (info.text[0] != 0) {
            Append(row, PString(262, 7));
            Append(row, info.text);
        }
        GetTextList().AddString(row, false);
    }
}

bool CPChooseItemInList(ConstStr255Param title, const std::vector<PString>& items, int& choice)
{
    CPChooseItemListDialog dialog(title, nullptr, false);
    for (const PString& item : items)
        dialog.GetTextList().AddString(item, false);
    SInt16 line = SInt16(std::clamp(choice - 1, 0, 32767));
    SInt32 position = -1;
    if (!dialog.Choose(line, position))
        return false;
    choice = line + 1;
    return true;
}

bool CPChooseVariable(ConstStr255Param title, CPVariablesProvider& provider, SInt16& index, PString& text,
                      SInt32& position, SInt16 key, UInt16 modifiers)
{
    CPChooseVariableDlg dialog(title, provider);
    SInt16 line = 0;
    if (!dialog.RunChoice(line, key, modifiers, position))
        return false;
    index = SInt16(line + 1);
    text = CPChooseVariableDlg::VariableName(provider, index);
    return true;
}

bool CPChooseFunction(ConstStr255Param title, CPFunctionsProvider& provider, SInt16& index, PString& text,
                      SInt32& position, SInt16 key, UInt16 modifiers)
{
    CPChooseItemListDialog dialog(title, nullptr, false);
    const SInt16 count = provider.CountFunctions();
    for (SInt16 i = 1; i <= count; ++i) {
        CPFunctionInfo info;
        provider.GetFunctionInfo(i, info);
        PString row(info.name);
        Append(row, PString(262, 8));
        Append(row, info.pattern);
        Append(row, PString(262, 9));
        Append(row, info.help);
        dialog.GetTextList().AddString(row, false);
    }
    SInt16 line = 0;
    if (!dialog.RunChoice(line, key, modifiers, position))
        return false;
    index = SInt16(line + 1);
    CPFunctionInfo info;
    provider.GetFunctionInfo(index, info);
    text = PString(info.name);
    Append(text, PString(262, 10));
    Append(text, info.pattern);
    Append(text, PString(262, 11));
    return true;
}
