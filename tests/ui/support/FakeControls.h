// The fake peers of controls, menus and the menu bar (see FakePlatform.h). Each keeps
// what a platform control would show (titles, states, items) and lets a test act as the
// user would: click, choose an item, type, paste, press Return.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/support/FakePlatform.h"
#include "ui/menus/CPMenuBarRecords.h"

// What every fake control peer keeps.
class FakeControlPeer : public virtual CPControlPeer, public FakePanePeerState {
public:
    FakeControlPeer(FakePlatform& platform, std::string kind, CPPane* pane, const Rect& frame);
    ~FakeControlPeer() override;

    CPNativeView* view() override { return nativeView.get(); }
    CPPane* cp_pane() const override { return pane; }
    void setCPPane(CPPane* p) override;
    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }

    void setCommand(SInt32 c) override { commandNumber = c; }
    SInt32 command() override { return commandNumber; }
    void setStringValue(ConstStr255Param text) override { title = PString(text); }
    void stringValue(PString& text) override { text = title; }
    void setIntValue(SInt32 value) override { intVal = value; }
    SInt32 intValue() override { return intVal; }
    void setEnabled(bool e) override { enabled = e; }
    bool isEnabled() override { return enabled; }
    void setFont(bool bold, SInt16 size) override;
    void sizeToFit() override;
    void setToolTip(ConstStr255Param text) override { toolTip = PString(text); }

    SInt32 commandNumber = 0;
    PString title, toolTip;
    SInt32 intVal = 0;
    bool enabled = true;
    bool fontBold = false;
    SInt16 fontSize = 0;
    int fitCount = 0;
};

class FakeButtonPeer : public CPButtonPeer, public FakeControlPeer {
public:
    // kind: "button", "checkbox" or "radio".
    FakeButtonPeer(FakePlatform& platform, std::string kind, CPPane* pane, const Rect& frame, SInt16 group);
    ~FakeButtonPeer() override;

    void setButtonType(SInt16 type) override { buttonType = type; }
    void setState(SInt16 s) override { intVal = s; }
    SInt16 state() override { return SInt16(intVal); }
    void setKeyEquivalent(UInt8 key) override { keyEquivalentKey = key; }
    UInt8 keyEquivalent() override { return keyEquivalentKey; }
    void setImageName(ConstStr255Param name) override { image = PString(name); }
    void setIsBordered(bool b) override { bordered = b; }
    void setBezelStyle(SInt16 style) override { bezel = style; }
    void setColor(UInt16 r, UInt16 g, UInt16 b) override { color = {r, g, b}; }

    // The user clicks the button (nothing once detached, or when disabled).
    void SendClick();

    SInt16 group;
    SInt16 buttonType = 0;
    UInt8 keyEquivalentKey = 0;
    PString image;
    bool bordered = true;
    SInt16 bezel = 1;
    std::vector<UInt16> color;
};

class FakeSegmentedPeer : public CPSegmentedPeer, public FakeControlPeer {
public:
    FakeSegmentedPeer(FakePlatform& platform, CPPane* pane, const Rect& frame, SInt16 mode, SInt16 style);

    SInt32 segmentCount() override { return SInt32(segments.size()); }
    void addLabelSegment(ConstStr255Param label, SInt32 command) override;
    void addImageSegment(ConstStr255Param image, SInt32 command) override;
    void setCommandForSegment(SInt32 command, SInt32 segment) override;
    SInt32 commandForSegment(SInt32 segment) override;
    void setSelectedSegment(SInt32 segment) override;
    SInt32 selectedSegment() override;

    // The user clicks a 0-based segment.
    void SendClick(int segment);

    struct Segment {
        PString label, image;
        SInt32 command = 0;
        bool selected = false;
    };
    std::vector<Segment> segments;
    SInt16 mode, style;
};

// The items of a platform menu, shared by the controllers made over it.
struct FakeMenuItem {
    PString title;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    SInt32 tag = 0;
    class FakeMenuPeer* subMenu = nullptr;
};

struct FakeMenuState {
    std::vector<FakeMenuItem> items;
    class FakeMenuPeer* controller = nullptr;   // the first controller made over it
};

class FakeMenuPeer : public CPMenuPeer {
public:
    FakeMenuPeer(FakePlatform& platform, CPMenu* menu, std::shared_ptr<FakeMenuState> state);
    ~FakeMenuPeer() override;

    void setCPMenu(CPMenu* m) override { menu = m; }
    SInt32 addItem(ConstStr255Param title, bool enabled, bool checked, SInt32 tag) override;
    SInt32 addSubMenu(CPMenuPeer& subMenu, ConstStr255Param title, bool enabled, SInt32 tag) override;
    SInt32 addSeparator() override;
    SInt32 insertItem(ConstStr255Param title, SInt32 position, bool enabled, bool checked, SInt32 tag) override;
    SInt32 insertSubMenu(CPMenuPeer& subMenu, SInt32 position, ConstStr255Param title, bool enabled,
                         SInt32 tag) override;
    SInt32 insertSeparatorAtPosition(SInt32 position) override;
    void removeItemAtPosition(SInt32 position) override;
    void removeItems(SInt32 n) override;
    void removeAllItems() override { state->items.clear(); }
    void enableItem(SInt32 position, bool enabled) override;
    void checkItem(SInt32 position, bool checked) override;
    void unCheckAllItems() override;
    void setItemText(SInt32 position, ConstStr255Param text) override;
    bool itemText(SInt32 position, PString& text) override;
    SInt32 tagForItemAtPosition(SInt32 position) override;
    SInt32 nbOfItems() override { return SInt32(state->items.size()); }
    SInt32 displayMenu(CPNativeView* view, SInt32& subMenuTag, SInt32& subMenuItem) override;

    // Before the menu opens: every item asks the framework menu (enabled when handled and
    // enabled; disabled without a menu).
    void SendValidate();
    // The user chooses the item at a 1-based position.
    void SendChoose(SInt32 position);
    std::vector<std::string> Titles() const;   // separators as "-"

    FakePlatform& platform;
    CPMenu* menu;
    std::shared_ptr<FakeMenuState> state;
};

class FakePopUpPeer : public CPPopUpPeer, public FakeControlPeer {
public:
    FakePopUpPeer(FakePlatform& platform, CPPane* pane, const Rect& frame, bool pullDown);

    std::unique_ptr<CPMenuPeer> initMenuController(CPMenu& menu) override;
    SInt32 indexOfSelectedItem() override { return selected; }
    void selectItemAtIndex(SInt32 index) override { selected = index; }
    void setTitle(ConstStr255Param t) override;
    void setImageName(ConstStr255Param name) override { image = PString(name); }

    // The user opens the menu (validation) and chooses the item at a 0-based index.
    void SendChoose(SInt32 index);
    // The pull-down's title item (its button's own action).
    void SendTitleClick();
    FakeMenuPeer* Menu() const { return state->controller; }

    bool pullDown;
    SInt32 selected = -1;
    PString image;
    std::shared_ptr<FakeMenuState> state;
};

class FakeStaticTextPeer : public CPStaticTextPeer, public FakeControlPeer {
public:
    FakeStaticTextPeer(FakePlatform& platform, CPPane* pane, const Rect& frame);
    void setWraps(bool w) override { wraps = w; }
    void setFontSize(SInt16 size) override { fontSize = size; }
    void setTextColor(UInt16 r, UInt16 g, UInt16 b) override { color = {r, g, b}; }
    void setSelectable(bool s) override { selectable = s; }
    bool isSelectable() override { return selectable; }
    void sizeToFit() override;

    bool wraps = false, selectable = false;
    std::vector<UInt16> color;
};

// The text state of a fake field, and the user's typing into it.
class FakeTextState : public virtual CPTextPeer {
public:
    void setText(const std::string& t) override;
    std::string text() override { return content; }
    void insertText(const std::string& t) override;
    void selectionPos(SInt16& start, SInt16& end) override;
    std::string selectedText() override;
    void selectText(SInt16 start, SInt16 end) override;
    void selectAllText() override;
    bool isFirstResponder() override { return responder; }
    void setMaxLength(UInt16 length) override { maxLength = length; }
    // As a click in the field.
    void makeFirstResponder() override { SendFocus(); }

    // The user types a UTF-8 text (one key per character) / pastes it / presses Return /
    // clicks in the field. A character the field refuses (filter, length, Mac Roman)
    // beeps and goes in not; the rest goes in.
    void SendType(const std::string& utf8, UInt32 modifiers = 0);
    void SendPaste(const std::string& utf8);
    void SendReturn();
    void SendFocus();
    // A navigation or editing key (classic code: Home 1, End 4, backspace 8, Page Up 11,
    // Page Down 12, arrows 28 to 31, delete 127), offered to the field's filter first;
    // backspace then deletes the selection or the character before it.
    void SendKey(UInt8 code, UInt32 modifiers = 0);
    // The focus leaves the field (Tab, a click elsewhere): the end of editing.
    void SendEndEditing();

    std::string content;
    size_t selStart = 0, selEnd = 0;
    bool responder = false;
    UInt16 maxLength = 0;
    int beeps = 0;

protected:
    virtual class CPTextControl* Control() = 0;
    // Inserts Mac Roman text at the selection when it fits; false (beep) when not.
    bool Put(const std::string& macRoman);
};

class FakeTextFieldPeer : public CPTextFieldPeer, public FakeControlPeer, public FakeTextState {
public:
    FakeTextFieldPeer(FakePlatform& platform, CPPane* pane, const Rect& frame, bool secure);
    void setStringValue(ConstStr255Param text) override { FakeTextState::setText(PString(text).ToStdString()); }
    void stringValue(PString& text) override;
    void setRightAligned(bool right) override { rightAligned = right; }
    bool secure;
    bool rightAligned = false;

protected:
    CPTextControl* Control() override;
};

class FakeEditFieldPeer : public CPEditFieldPeer, public FakePanePeerState, public FakeTextState {
public:
    FakeEditFieldPeer(FakePlatform& platform, CPPane* pane, const Rect& frame);
    CPNativeView* view() override { return nativeView.get(); }
    CPPane* cp_pane() const override { return pane; }
    void setCPPane(CPPane* p) override;
    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }

protected:
    CPTextControl* Control() override;
};

class FakeMenuBar : public CPMenuBarRecords {};
