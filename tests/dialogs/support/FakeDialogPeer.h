// The recording dialog peer of the headless dialog tests. It keeps every native item in
// memory (kind, index, scaled frame, title, text, value, visibility), logs the calls that
// matter as "dialog.<call> ..." lines in the platform's log, and plays the user: a test
// queues actions that each wait runs in its loop (clicks, typed keys, Return, Escape,
// pastes), each stopping the loop as the Qt controller would.
//
//   FakeDialogPlatform platform;      // a FakePlatform making these peers
//   CPDialog dialog(901, nullptr, 1, 2);
//   platform.Peer(dialog).Script([](FakeDialogPeer& p) { p.Type(4, "12"); });
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/ui/support/FakePlatform.h"

class CPDialog;

class FakeDialogItemPeer : public CPDialogItemPeer {
public:
    FakeDialogItemPeer(SInt32 index, SInt16 type, const std::string& kind, const PString& title, const Rect& frame,
                       CPNativeView* container);

    SInt32 index() const override { return mIndex; }
    SInt16 type() const override { return mType; }
    Rect getRect() override { return frame; }
    void setRect(const Rect& rect) override { frame = rect; }
    void show() override { hidden = false; }
    void hide() override { hidden = true; }
    bool isHidden() override { return hidden; }
    void refresh() override { ++refreshes; }
    void setTitle(ConstStr255Param t) override { titleText = PString(t); }
    void title(PString& t) override { t = titleText; }
    void setStringValue(ConstStr255Param t) override;
    void stringValue(PString& t) override { t = text; }
    void setEnabled(bool e) override { enabled = e; }
    bool isEnabled() override { return enabled; }
    void setValue(bool v) override { value = v; }
    bool getValue() override { return value; }
    void setTextColor(UInt16 r, UInt16 g, UInt16 b) override { color = {r, g, b}; }
    void setTextFont(SInt16 f, SInt16 s, UInt8 st) override
    {
        font = f;
        size = s;
        style = st;
    }
    void setJustification(UInt8 j) override { justification = j; }
    void selectText() override;
    bool isEditing() override { return editing; }
    void insertText(ConstStr255Param t) override;
    void setSelection(SInt16 start, SInt16 end) override;
    void getSelection(SInt16& start, SInt16& end) override;
    void selectedText(PString& t) override;
    SInt16 countTabs() override { return SInt16(tabs.size()); }
    void removeTabAtIndex(SInt16 tab) override;
    void setTabLabel(SInt16 tab, ConstStr255Param t) override;
    void tabLabel(SInt16 tab, PString& t) override;
    void selectTabAtIndex(SInt16 tab) override { selectedTabIndex = tab; }
    SInt16 selectedTab() override { return selectedTabIndex; }
    bool setImage(ConstStr255Param name) override;
    // Reads the size of a PNG file from its header; any other file does not load.
    bool setImageFile(const std::string& path, SInt16& width, SInt16& height) override;
    void setIntValue(SInt32 v) override
    {
        number = v;
        ++numberSets;
    }
    SInt32 intValue() override { return number; }
    // Lists.
    SInt32 countRows() override { return SInt32(rows.size()); }
    void insertRow(SInt32 row, const CPDialogListRow& content) override;
    void setRow(SInt32 row, const CPDialogListRow& content) override;
    void deleteRow(SInt32 row) override;
    void deleteAllRows() override;
    bool getRow(SInt32 row, CPDialogListRow& content) override;
    void sortRows() override;
    void reloadRow(SInt32 row) override { reloadedRows.push_back(row); }
    void setAllowsMultipleSelection(bool allows) override { multipleSelection = allows; }
    bool isRowSelected(SInt32 row) override { return selectedRows.count(row) != 0; }
    void selectRow(SInt32 row, bool selected) override;
    void deselectAllRows() override;
    void selectAllRows() override;
    void scrollRowToVisible(SInt32 row) override { scrolledTo = row; }
    // The rows of 20 pixels the frame holds.
    SInt32 visibleRowCount() override;
    // Pop-ups and combo boxes.
    SInt16 numberOfItems() override { return SInt16(entries.size()); }
    void insertItemAtIndex(SInt16 position, const unsigned char* title) override;
    void removeItemAtIndex(SInt16 position) override;
    void removeAllItems() override;
    void setItemTitle(SInt16 position, ConstStr255Param title) override;
    void itemTitle(SInt16 position, PString& title) override;
    void setItemEnabled(SInt16 position, bool enabled) override;
    void selectItemAtIndex(SInt16 position) override;
    SInt16 indexOfSelectedItem() override { return selectedEntry; }
    void setSettingValue(bool setting) override { settingValue = setting; }
    void setColor(const RGBColor& c) override { swatch = c; }
    RGBColor getColor() override { return swatch; }

    std::string kind;   // button, checkbox, radio, static, edit, password, popup, combo, progress, list...
    Rect frame;
    CPNativeView* container;   // none: the content view
    bool hidden = false;
    int refreshes = 0;
    PString titleText;
    PString text;
    bool enabled = true;
    bool value = false;
    struct Color {
        UInt16 r = 0, g = 0, b = 0;
    } color;
    bool colorSet = false;
    SInt16 font = 0, size = 0;
    UInt8 style = 0, justification = 0;
    bool editing = false;    // has the focus
    int selectCount = 0;     // times its whole text was selected
    SInt16 selStart = 0, selEnd = 0;
    SInt16 buttonType = 0;
    bool marks = false;
    SInt32 maximum = 0;
    SInt32 number = 0;     // a progress bar's value
    int numberSets = 0;
    SInt32 tabIndex = 0;
    std::vector<PString> tabs;
    SInt16 selectedTabIndex = -1;
    std::string image;
    std::string imageFile;   // the picture file shown last
    // Pictures setImage finds.
    static std::vector<std::string> knownImages;
    // Lists.
    std::vector<CPDialogListRow> rows;
    std::set<SInt32> selectedRows;
    bool multipleSelection = false;
    SInt32 scrolledTo = -1;
    std::vector<SInt32> reloadedRows;
    int selectionChanges = 0;
    // Pop-ups and combo boxes: separators have no title and are never enabled.
    struct Entry {
        PString title;
        bool separator = false;
        bool enabled = true;
    };
    std::vector<Entry> entries;
    SInt16 selectedEntry = -1;
    bool settingValue = false;
    RGBColor swatch{0, 0, 0};
    // Titles, separators as "-".
    std::vector<std::string> EntryTitles() const;
    // The peer told of selection changes (none outside a dialog).
    class FakeDialogPeer* owner = nullptr;

private:
    SInt32 mIndex;
    SInt16 mType;
};

class FakeDialogPeer : public CPDialogPeer {
public:
    FakeDialogPeer(FakePlatform& platform, CPDialog& dialog);
    ~FakeDialogPeer() override;

    CPDialog* getCPDialog() const override { return mDialog; }
    void setCPDialog(CPDialog* dialog) override { mDialog = dialog; }
    void show() override;
    void close() override;
    bool isVisible() override { return visible; }
    void setTitle(ConstStr255Param t) override;
    void title(PString& t) override { t = titleText; }
    Rect windowFrame() override { return window; }
    void setWindowFrame(const Rect& frame) override { window = frame; }
    void center() override;
    Rect frame() override;
    void setNeedsDisplay() override { ++redisplays; }
    void beginModalSession() override { Log("beginModalSession"); }
    void endModalSession() override { Log("endModalSession"); }
    SInt32 runModalSession() override;
    void stopModalWithCode(SInt32 code) override;
    void runEventsFor(double seconds) override;
    CPDialogItemPeer* getDialogItemAtIndex(SInt32 index) override;
    Rect itemsExtent() override;

    CPDialogItemPeer* loadButtonWithIndex(SInt32 index, SInt16 type, ConstStr255Param title, CPNativeView* container,
                                          const Rect& position, SInt16 buttonType) override;
    CPDialogItemPeer* loadRadioButtonWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                               CPNativeView* container, const Rect& position) override;
    CPDialogItemPeer* loadCheckBoxWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                            CPNativeView* container, const Rect& position) override;
    CPDialogItemPeer* loadStaticTextWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                              CPNativeView* container, const Rect& position) override;
    CPDialogItemPeer* loadEditFieldWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                             CPNativeView* container, const Rect& position) override;
    CPDialogItemPeer* loadPasswordFieldWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                 CPNativeView* container, const Rect& position) override;
    CPDialogItemPeer* loadPopUpWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                         const Rect& position) override;
    CPDialogItemPeer* loadComboBoxWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                            const Rect& position) override;
    CPDialogItemPeer* loadProgressBarWithIndex(SInt32 index, SInt16 type, SInt32 maximum, CPNativeView* container,
                                               const Rect& position) override;
    CPDialogItemPeer* loadListWithIndex(SInt32 index, SInt16 type, CPNativeView* container, const Rect& position,
                                        bool marks) override;
    CPDialogItemPeer* loadTabViewWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                           const Rect& position) override;
    CPDialogItemPeer* loadTabItemWithIndex(SInt32 index, SInt16 type, SInt32 tabIndex, CPNativeView* tabPage,
                                           ConstStr255Param title, CPNativeView* container,
                                           const Rect& position) override;
    CPDialogItemPeer* loadBoxWithIndex(SInt32 index, SInt16 type, CPNativeView* container, CPNativeView* content,
                                       const Rect& position) override;
    CPDialogItemPeer* loadUserItemWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                            const Rect& position) override;
    CPDialogItemPeer* loadColorSelectorWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                 const Rect& position) override;
    CPNativeView* newTabPageView(const Rect& frame, ConstStr255Param title) override;
    CPNativeView* newBoxContent(SInt16 width, SInt16 height) override;

    // What a test reads.
    FakeDialogItemPeer* Item(SInt32 index) const;
    // Every native item in creation order (also those a later entry took the index of).
    std::vector<FakeDialogItemPeer*> AllItems() const;
    std::vector<FakeNativeView*> tabPages, boxContents;

    // The user, inside the running wait. Each event stops the loop only while one runs.
    void Script(std::function<void(FakeDialogPeer&)> action) { script.push_back(std::move(action)); }
    void Click(SInt32 index);
    void PressReturn() { Stop(1); }
    void PressEscape() { Stop(2); }
    // Types each character as a key press into the field (filtered by its handler), then
    // reports the change.
    void Type(SInt32 index, const std::string& utf8);
    // An editing key (classic code) with modifiers; true when the field applied it.
    bool Key(SInt32 index, unsigned char code, UInt16 modifiers = 0);
    // Inserts without filtering, then reports the change.
    void Paste(SInt32 index, const std::string& utf8);
    void Focus(SInt32 index);
    // Lists, as the user: a click on a row (selects it alone), a double click, a key typed
    // in the list (Return, Escape, the dialog's FilterKey, then the handler), a click in a
    // row's mark box, a drag of rows dropped before row to. DragRows answers whether the
    // drop was taken.
    void ClickRow(SInt32 index, SInt32 row);
    void DoubleClickRow(SInt32 index, SInt32 row);
    void ListKey(SInt32 index, unsigned char code, UInt16 modifiers = 0);
    void ClickMark(SInt32 index, SInt32 row);
    bool DragRows(SInt32 index, const std::vector<SInt32>& rows, SInt32 to);
    // Pop-ups and combo boxes, as the user: picks the 0-based entry (the handler takes it
    // as its pending value while the dialog waits, then the wait ends with the item).
    void PickEntry(SInt32 index, SInt16 entry);
    bool doubleClick() const override { return doubleClicked; }
    // A selection change of a list: ends the running wait with the list's index.
    void ListSelectionChanged(SInt32 index) { Stop(index); }
    bool doubleClicked = false;

    FakePlatform& platform;
    std::deque<std::function<void(FakeDialogPeer&)>> script;
    bool visible = false, closed = false, running = false;
    int redisplays = 0;
    int waits = 0;
    PString titleText;
    Rect window{0, 0, 500, 800};
    SInt32 stopCode = kCPModalContinue;
    bool stopped = false;
    double ranFor = 0;

private:
    void Log(const std::string& line);
    void Stop(SInt32 code);
    FakeDialogItemPeer* Add(SInt32 index, SInt16 type, const std::string& kind, ConstStr255Param title,
                            CPNativeView* container, const Rect& position);

    CPDialog* mDialog;
    std::vector<std::unique_ptr<FakeDialogItemPeer>> mAll;
    std::map<SInt32, FakeDialogItemPeer*> mByIndex;
    std::vector<std::unique_ptr<FakeNativeView>> mViews;
};

// A FakePlatform whose dialogs get recording peers.
class FakeDialogPlatform : public FakePlatform {
public:
    FakeDialogPlatform();
    // The peer of a dialog made while this platform was installed.
    static FakeDialogPeer& Peer(const CPDialog& dialog);
};
