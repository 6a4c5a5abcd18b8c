#include "tests/dialogs/support/FakeDialogPeer.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include <algorithm>
#include <stdexcept>

#include "core/text/CPMacRoman.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogItem.h"
#include "dialogs/CPDialogComboItem.h"
#include "dialogs/CPDialogListItem.h"
#include "dialogs/CPDialogPopUpItem.h"

std::vector<std::string> FakeDialogItemPeer::knownImages;

FakeDialogItemPeer::FakeDialogItemPeer(SInt32 index, SInt16 type, const std::string& k, const PString& title,
                                       const Rect& f, CPNativeView* c)
    : kind(k), frame(f), container(c), titleText(title), mIndex(index), mType(type)
{
}

void FakeDialogItemPeer::setStringValue(ConstStr255Param t)
{
    text = t ? PString(t) : PString();
    selStart = selEnd = text.GetLength();
}

void FakeDialogItemPeer::selectText()
{
    editing = true;
    ++selectCount;
    selStart = 0;
    selEnd = text.GetLength();
}

bool FakeDialogItemPeer::setImageFile(const std::string& path, SInt16& width, SInt16& height)
{
    width = height = 0;
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), 24) || std::memcmp(header, "\x89PNG\r\n\x1a\n", 8) != 0)
        return false;
    auto big = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    width = SInt16(std::min(big(16), 32767));
    height = SInt16(std::min(big(20), 32767));
    imageFile = path;
    image.clear();
    return true;
}

void FakeDialogItemPeer::insertText(ConstStr255Param t)
{
    std::string bytes = text.ToStdString();
    const size_t start = std::min<size_t>(size_t(std::max<SInt16>(selStart, 0)), bytes.size());
    const size_t end = std::min<size_t>(size_t(std::max<SInt16>(selEnd, SInt16(start))), bytes.size());
    std::string add(reinterpret_cast<const char*>(t + 1), t[0]);
    bytes.replace(start, end - start, add);
    if (bytes.size() > 255)
        bytes.resize(255);
    CPSetPString(text, bytes);
    selStart = selEnd = SInt16(std::min<size_t>(start + add.size(), bytes.size()));
}

void FakeDialogItemPeer::setSelection(SInt16 start, SInt16 end)
{
    selStart = start;
    selEnd = end;
}

void FakeDialogItemPeer::getSelection(SInt16& start, SInt16& end)
{
    start = selStart;
    end = selEnd;
}

void FakeDialogItemPeer::selectedText(PString& t)
{
    std::string bytes = text.ToStdString();
    const size_t start = std::min<size_t>(size_t(std::max<SInt16>(selStart, 0)), bytes.size());
    const size_t end = std::min<size_t>(size_t(std::max<SInt16>(selEnd, SInt16(start))), bytes.size());
    CPSetPString(t, bytes.substr(start, end - start));
}

void FakeDialogItemPeer::removeTabAtIndex(SInt16 tab)
{
    if (tab >= 0 && size_t(tab) < tabs.size())
        tabs.erase(tabs.begin() + tab);
}

void FakeDialogItemPeer::setTabLabel(SInt16 tab, ConstStr255Param t)
{
    if (tab >= 0 && size_t(tab) < tabs.size())
        tabs[size_t(tab)] = PString(t);
}

void FakeDialogItemPeer::tabLabel(SInt16 tab, PString& t)
{
    t = (tab >= 0 && size_t(tab) < tabs.size()) ? tabs[size_t(tab)] : PString();
}

bool FakeDialogItemPeer::setImage(ConstStr255Param name)
{
    std::string n = StringWithPString(name);
    if (std::find(knownImages.begin(), knownImages.end(), n) == knownImages.end())
        return false;
    image = n;
    return true;
}

FakeDialogPeer::FakeDialogPeer(FakePlatform& p, CPDialog& dialog) : platform(p), mDialog(&dialog)
{
    Log("initWithCPDialog");
    center();
}

FakeDialogPeer::~FakeDialogPeer()
{
    Log("release");
}

void FakeDialogPeer::Log(const std::string& line)
{
    platform.log.push_back("dialog." + line);
}

void FakeDialogPeer::show()
{
    visible = true;
    Log("show");
}

void FakeDialogPeer::close()
{
    visible = false;
    closed = true;
    Log("close");
}

void FakeDialogPeer::setTitle(ConstStr255Param t)
{
    titleText = PString(t);
    Log("setTitle " + StringWithPString(t));
}

void FakeDialogPeer::center()
{
    const Rect s = platform.visibleScreen;
    const SInt32 w = CPRectWidth(window), h = CPRectHeight(window);
    const SInt32 left = s.left + (CPRectWidth(s) - w) / 2;
    const SInt32 top = s.top + (CPRectHeight(s) - h) / 2;
    window = CPMakeRect(top, left, top + h, left + w);
}

Rect FakeDialogPeer::frame()
{
    return Rect{0, 0, SInt16(CPRectHeight(window) - 22), SInt16(CPRectWidth(window))};
}

SInt32 FakeDialogPeer::runModalSession()
{
    ++waits;
    doubleClicked = false;
    stopped = false;
    stopCode = kCPModalContinue;
    running = true;
    if (script.empty()) {
        running = false;
        Log("runModalSession without a scripted action");
        throw std::logic_error("a dialog wait ran without a scripted user action");
    }
    auto action = std::move(script.front());
    script.pop_front();
    action(*this);
    running = false;
    return stopCode;
}

void FakeDialogPeer::stopModalWithCode(SInt32 code)
{
    Stop(code);
}

void FakeDialogPeer::Stop(SInt32 code)
{
    if (!running || stopped)
        return;
    stopped = true;
    stopCode = code;
}

void FakeDialogPeer::runEventsFor(double seconds)
{
    ranFor += seconds;
}

CPDialogItemPeer* FakeDialogPeer::getDialogItemAtIndex(SInt32 index)
{
    return Item(index);
}

FakeDialogItemPeer* FakeDialogPeer::Item(SInt32 index) const
{
    auto it = mByIndex.find(index);
    return it == mByIndex.end() ? nullptr : it->second;
}

std::vector<FakeDialogItemPeer*> FakeDialogPeer::AllItems() const
{
    std::vector<FakeDialogItemPeer*> out;
    for (const auto& item : mAll)
        out.push_back(item.get());
    return out;
}

Rect FakeDialogPeer::itemsExtent()
{
    SInt32 right = 0, bottom = 0;
    for (const auto& item : mAll) {
        if (item->container)
            continue;
        right = std::max<SInt32>(right, item->frame.right);
        bottom = std::max<SInt32>(bottom, item->frame.bottom);
    }
    return CPMakeRect(0, 0, bottom, right);
}

FakeDialogItemPeer* FakeDialogPeer::Add(SInt32 index, SInt16 type, const std::string& kind, ConstStr255Param title,
                                        CPNativeView* container, const Rect& position)
{
    auto item = std::make_unique<FakeDialogItemPeer>(index, type, kind, title ? PString(title) : PString(),
                                                     CPDialogItemFrame(type, position), container);
    FakeDialogItemPeer* raw = item.get();
    mAll.push_back(std::move(item));
    mByIndex[index] = raw;
    raw->owner = this;
    Log("load " + kind + " " + std::to_string(index));
    return raw;
}

CPDialogItemPeer* FakeDialogPeer::loadButtonWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                      CPNativeView* container, const Rect& position, SInt16 buttonType)
{
    FakeDialogItemPeer* item = Add(index, type, "button", title, container, position);
    item->buttonType = buttonType;
    return item;
}

CPDialogItemPeer* FakeDialogPeer::loadRadioButtonWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                           CPNativeView* container, const Rect& position)
{
    return Add(index, type, "radio", title, container, position);
}

CPDialogItemPeer* FakeDialogPeer::loadCheckBoxWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                        CPNativeView* container, const Rect& position)
{
    return Add(index, type, "checkbox", title, container, position);
}

CPDialogItemPeer* FakeDialogPeer::loadStaticTextWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                          CPNativeView* container, const Rect& position)
{
    FakeDialogItemPeer* item = Add(index, type, "static", title, container, position);
    item->text = item->titleText;
    return item;
}

CPDialogItemPeer* FakeDialogPeer::loadEditFieldWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                         CPNativeView* container, const Rect& position)
{
    return Add(index, type, "edit", title, container, position);
}

CPDialogItemPeer* FakeDialogPeer::loadPasswordFieldWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                             CPNativeView* container, const Rect& position)
{
    return Add(index, type, "password", title, container, position);
}

CPDialogItemPeer* FakeDialogPeer::loadPopUpWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                     const Rect& position)
{
    return Add(index, type, "popup", nullptr, container, position);
}

CPDialogItemPeer* FakeDialogPeer::loadComboBoxWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                        const Rect& position)
{
    return Add(index, type, "combo", nullptr, container, position);
}

CPDialogItemPeer* FakeDialogPeer::loadProgressBarWithIndex(SInt32 index, SInt16 type, SInt32 maximum,
                                                           CPNativeView* container, const Rect& position)
{
    FakeDialogItemPeer* item = Add(index, type, "progress", nullptr, container, position);
    item->maximum = maximum;
    return item;
}

CPDialogItemPeer* FakeDialogPeer::loadListWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                    const Rect& position, bool marks)
{
    FakeDialogItemPeer* item = Add(index, type, "list", nullptr, container, position);
    item->marks = marks;
    return item;
}

CPDialogItemPeer* FakeDialogPeer::loadTabViewWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                       const Rect& position)
{
    return Add(index, type, "tabview", nullptr, container, position);
}

CPDialogItemPeer* FakeDialogPeer::loadTabItemWithIndex(SInt32 index, SInt16 type, SInt32 tabIndex,
                                                       CPNativeView* tabPage, ConstStr255Param title,
                                                       CPNativeView* container, const Rect& position)
{
    FakeDialogItemPeer* tabView = Item(tabIndex);
    if (!tabView || tabView->type() != kItemTypeTabView || !tabPage) {
        Log("tab item " + std::to_string(index) + " added nowhere");
        return nullptr;
    }
    tabView->tabs.push_back(title ? PString(title) : PString());
    FakeDialogItemPeer* item = Add(index, type, "tabitem", title, container, position);
    item->tabIndex = tabIndex;
    return item;
}

CPDialogItemPeer* FakeDialogPeer::loadBoxWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                   CPNativeView*, const Rect& position)
{
    return Add(index, type, "box", nullptr, container, position);
}

CPDialogItemPeer* FakeDialogPeer::loadUserItemWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                        const Rect& position)
{
    return Add(index, type, "user", nullptr, container, position);
}

CPDialogItemPeer* FakeDialogPeer::loadColorSelectorWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                             const Rect& position)
{
    return Add(index, type, "color", nullptr, container, position);
}

CPNativeView* FakeDialogPeer::newTabPageView(const Rect& frame, ConstStr255Param title)
{
    mViews.push_back(std::make_unique<FakeNativeView>(platform, "tabpage " + StringWithPString(title), frame));
    tabPages.push_back(mViews.back().get());
    return mViews.back().get();
}

CPNativeView* FakeDialogPeer::newBoxContent(SInt16 width, SInt16 height)
{
    mViews.push_back(std::make_unique<FakeNativeView>(platform, "boxcontent", Rect{0, 0, height, width}));
    boxContents.push_back(mViews.back().get());
    return mViews.back().get();
}

void FakeDialogPeer::Click(SInt32 index)
{
    FakeDialogItemPeer* item = Item(index);
    if (!item || !running)
        return;
    switch (item->type()) {
    case kItemTypeCheckBox:
        item->value = !item->value;
        if (mDialog)
            if (auto* box = dynamic_cast<CPDialogCheckBox*>(mDialog->GetItemObject(index)))
                box->RecordClick(item->value);
        break;
    case kItemTypeRadioButton:
        item->value = true;
        if (mDialog)
            if (auto* radio = dynamic_cast<CPDialogRadioButton*>(mDialog->GetItemObject(index)))
                radio->RecordClick(true);
        break;
    default:
        break;
    }
    Stop(index);
}

bool FakeDialogPeer::Key(SInt32 index, unsigned char code, UInt16 modifiers)
{
    FakeDialogItemPeer* item = Item(index);
    if (!item)
        return false;
    unsigned char key = code;
    if (mDialog)
        if (CPDialogItem* handler = mDialog->GetItemObject(index))
            if (!handler->FilterKey(modifiers, key))
                return false;
    if (modifiers == 0 && key >= 32 && key != 127)
        item->insertText(PString(key));
    return true;
}

void FakeDialogPeer::Type(SInt32 index, const std::string& utf8)
{
    FakeDialogItemPeer* item = Item(index);
    if (!item)
        return;
    item->editing = true;
    bool changed = false;
    size_t pos = 0;
    char32_t u = 0;
    while (pos < utf8.size()) {
        if (!CPDecodeUTF8(utf8, pos, u))
            continue;
        int c = CPUnicodeToMacRoman(u);
        if (c < 0) {
            CPBeep();
            continue;
        }
        changed |= Key(index, UInt8(c), 0);
    }
    if (changed)
        Stop(index);
}

void FakeDialogPeer::Paste(SInt32 index, const std::string& utf8)
{
    FakeDialogItemPeer* item = Item(index);
    if (!item)
        return;
    item->editing = true;
    PString text;
    StringToPString(utf8, text);
    item->insertText(text);
    Stop(index);
}

void FakeDialogPeer::Focus(SInt32 index)
{
    for (const auto& item : mAll)
        item->editing = false;
    if (FakeDialogItemPeer* item = Item(index))
        item->editing = true;
    Stop(index);
}

FakeDialogPlatform::FakeDialogPlatform()
{
    dialogPeerFactory = [this](CPDialog& dialog) -> std::unique_ptr<CPDialogPeer> {
        return std::make_unique<FakeDialogPeer>(*this, dialog);
    };
}

FakeDialogPeer& FakeDialogPlatform::Peer(const CPDialog& dialog)
{
    auto* peer = dynamic_cast<FakeDialogPeer*>(dialog.GetController());
    if (!peer)
        throw std::logic_error("not a recording dialog peer");
    return *peer;
}

void FakeDialogItemPeer::insertRow(SInt32 row, const CPDialogListRow& content)
{
    row = std::clamp<SInt32>(row, 0, SInt32(rows.size()));
    rows.insert(rows.begin() + row, content);
    std::set<SInt32> shifted;
    for (SInt32 r : selectedRows)
        shifted.insert(r >= row ? r + 1 : r);
    selectedRows = shifted;
}

void FakeDialogItemPeer::setRow(SInt32 row, const CPDialogListRow& content)
{
    if (row >= 0 && row < SInt32(rows.size()))
        rows[size_t(row)] = content;
}

void FakeDialogItemPeer::deleteRow(SInt32 row)
{
    if (row < 0 || row >= SInt32(rows.size()))
        return;
    rows.erase(rows.begin() + row);
    std::set<SInt32> shifted;
    for (SInt32 r : selectedRows)
        if (r != row)
            shifted.insert(r > row ? r - 1 : r);
    const bool changed = shifted.size() != selectedRows.size();
    selectedRows = shifted;
    if (changed && owner) {
        ++selectionChanges;
        owner->ListSelectionChanged(index());
    }
}

void FakeDialogItemPeer::deleteAllRows()
{
    rows.clear();
    deselectAllRows();
}

bool FakeDialogItemPeer::getRow(SInt32 row, CPDialogListRow& content)
{
    if (row < 0 || row >= SInt32(rows.size()))
        return false;
    content = rows[size_t(row)];
    return true;
}

void FakeDialogItemPeer::sortRows()
{
    std::stable_sort(rows.begin(), rows.end(), [](const CPDialogListRow& a, const CPDialogListRow& b) {
        return (a.isText ? a.text.Bytes() : std::string_view()) < (b.isText ? b.text.Bytes() : std::string_view());
    });
}

void FakeDialogItemPeer::selectRow(SInt32 row, bool selected)
{
    if (row < 0 || row >= SInt32(rows.size()))
        return;
    const std::set<SInt32> before = selectedRows;
    if (selected) {
        if (!multipleSelection)
            selectedRows.clear();
        selectedRows.insert(row);
    } else
        selectedRows.erase(row);
    if (selectedRows != before) {
        ++selectionChanges;
        if (owner)
            owner->ListSelectionChanged(index());
    }
}

void FakeDialogItemPeer::deselectAllRows()
{
    if (selectedRows.empty())
        return;
    selectedRows.clear();
    ++selectionChanges;
    if (owner)
        owner->ListSelectionChanged(index());
}

void FakeDialogItemPeer::selectAllRows()
{
    if (!multipleSelection)
        return;
    for (SInt32 r = 0; r < SInt32(rows.size()); ++r)
        selectedRows.insert(r);
    ++selectionChanges;
    if (owner)
        owner->ListSelectionChanged(index());
}

SInt32 FakeDialogItemPeer::visibleRowCount()
{
    return std::max<SInt32>(1, (frame.bottom - frame.top) / 20);
}

void FakeDialogPeer::ClickRow(SInt32 index, SInt32 row)
{
    FakeDialogItemPeer* item = Item(index);
    if (!item)
        return;
    item->selectedRows.clear();
    item->selectRow(row, true);
}

void FakeDialogPeer::DoubleClickRow(SInt32 index, SInt32 row)
{
    ClickRow(index, row);
    if (!running)
        return;
    doubleClicked = true;
    stopped = false;
    Stop(index);
}

void FakeDialogPeer::ListKey(SInt32 index, unsigned char code, UInt16 modifiers)
{
    if (code == kCPEscapeKey) {
        Stop(2);
        return;
    }
    if (code == kCPReturnKey) {
        Stop(1);
        return;
    }
    if (!mDialog)
        return;
    CPKeyEvent key;
    if (code == kCPHomeKey || code == kCPEndKey || code == kCPPageUpKey || code == kCPPageDownKey ||
        (code >= kCPLeftArrowKey && code <= kCPDownArrowKey))
        key.navigationCode = code;
    else
        key.text = PString(code);
    key.modifiers = modifiers;
    SInt16 item = -1;
    if (mDialog->FilterKey(key, item)) {
        Stop(item);
        return;
    }
    if (CPDialogItem* handler = mDialog->GetItemObject(index))
        handler->HandleKeyDown(code, modifiers);
}

void FakeDialogPeer::ClickMark(SInt32 index, SInt32 row)
{
    if (!mDialog)
        return;
    if (auto* list = dynamic_cast<CPDialogListItem*>(mDialog->GetItemObject(index)))
        list->SetMark(row, !list->IsMarked(row));
}

bool FakeDialogPeer::DragRows(SInt32 index, const std::vector<SInt32>& rows, SInt32 to)
{
    if (!mDialog)
        return false;
    auto* list = dynamic_cast<CPDialogListItem*>(mDialog->GetItemObject(index));
    return list && list->AcceptRowDrop(rows, to);
}

void FakeDialogItemPeer::insertItemAtIndex(SInt16 position, const unsigned char* title)
{
    position = std::clamp<SInt16>(position, 0, SInt16(entries.size()));
    Entry entry;
    entry.separator = title == nullptr;
    entry.enabled = title != nullptr;
    if (title)
        entry.title = PString(title);
    entries.insert(entries.begin() + position, entry);
    if (selectedEntry >= position)
        ++selectedEntry;
}

void FakeDialogItemPeer::removeItemAtIndex(SInt16 position)
{
    if (position < 0 || position >= SInt16(entries.size()))
        return;
    entries.erase(entries.begin() + position);
    if (selectedEntry == position)
        selectedEntry = -1;
    else if (selectedEntry > position)
        --selectedEntry;
}

void FakeDialogItemPeer::removeAllItems()
{
    entries.clear();
    selectedEntry = -1;
}

void FakeDialogItemPeer::setItemTitle(SInt16 position, ConstStr255Param title)
{
    if (position >= 0 && position < SInt16(entries.size()))
        entries[size_t(position)].title = title ? PString(title) : PString();
}

void FakeDialogItemPeer::itemTitle(SInt16 position, PString& title)
{
    if (position >= 0 && position < SInt16(entries.size()))
        title = entries[size_t(position)].title;
}

void FakeDialogItemPeer::setItemEnabled(SInt16 position, bool enabled)
{
    if (position >= 0 && position < SInt16(entries.size()))
        entries[size_t(position)].enabled = enabled;
}

void FakeDialogItemPeer::selectItemAtIndex(SInt16 position)
{
    if (type() == kItemTypeComboItem && position < 0)
        position = 0;
    selectedEntry = position >= 0 && position < SInt16(entries.size()) ? position : SInt16(-1);
    if (type() == kItemTypeComboItem)
        text = selectedEntry >= 0 ? entries[size_t(selectedEntry)].title : PString();
}

std::vector<std::string> FakeDialogItemPeer::EntryTitles() const
{
    std::vector<std::string> out;
    for (const Entry& entry : entries)
        out.push_back(entry.separator ? "-" : entry.title.ToUTF8());
    return out;
}

void FakeDialogPeer::PickEntry(SInt32 index, SInt16 entry)
{
    FakeDialogItemPeer* item = Item(index);
    if (!item || entry < 0 || entry >= item->numberOfItems() || item->entries[size_t(entry)].separator ||
        !item->entries[size_t(entry)].enabled)
        return;
    item->selectItemAtIndex(entry);
    if (!running || !mDialog)
        return;
    CPDialogItem* handler = mDialog->GetItemObject(index);
    if (auto* popUp = dynamic_cast<CPDialogPopUpItem*>(handler))
        popUp->RecordPick(entry + 1);
    else if (auto* combo = dynamic_cast<CPDialogComboItem*>(handler))
        combo->RecordPick(entry + 1);
    Stop(index);
}
