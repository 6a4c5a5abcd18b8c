#include "tests/ui/support/FakeControls.h"

#include <algorithm>

#include "core/text/CPMacRoman.h"
#include "core/CPServices.h"
#include "ui/controls/CPButton.h"
#include "ui/CPKeyMap.h"
#include "ui/menus/CPMenu.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/controls/CPStaticText.h"
#include "ui/controls/CPTextField.h"

// ---- the factory --------------------------------------------------------------------------

FakePanePeerState* FakePlatform::PaneStateOf(const CPPane* pane) const
{
    auto it = mPanePeers.find(pane);
    return it == mPanePeers.end() ? nullptr : it->second;
}

FakeMenuBar& FakePlatform::MenuBar()
{
    if (!menuBar)
        menuBar = std::make_shared<FakeMenuBar>();
    return *menuBar;
}

CPMenuBarPeer& FakePlatform::sharedMenuBar()
{
    return MenuBar();
}

std::unique_ptr<CPButtonPeer> FakePlatform::initWithCPButton(CPButton& button, const Rect& frame,
                                                             ConstStr255Param title)
{
    CheckFailure("button");
    auto peer = std::make_unique<FakeButtonPeer>(*this, "button", &button, frame, 0);
    peer->title = PString(title);
    return peer;
}

std::unique_ptr<CPButtonPeer> FakePlatform::initWithCPCheckBox(CPCheckBox& box, const Rect& frame,
                                                               ConstStr255Param title, bool value)
{
    CheckFailure("checkbox");
    auto peer = std::make_unique<FakeButtonPeer>(*this, "checkbox", &box, frame, 0);
    peer->title = PString(title);
    peer->intVal = value ? 1 : 0;
    return peer;
}

std::unique_ptr<CPButtonPeer> FakePlatform::initWithCPRadioButton(CPRadioButton& button, const Rect& frame,
                                                                  SInt16 group, ConstStr255Param title, bool value)
{
    CheckFailure("radio");
    auto peer = std::make_unique<FakeButtonPeer>(*this, "radio", &button, frame, group);
    peer->title = PString(title);
    peer->intVal = value ? 1 : 0;
    return peer;
}

std::unique_ptr<CPSegmentedPeer> FakePlatform::initWithCPSegmentedControl(CPSegmentedControl& control,
                                                                          SInt16 selectionMode, SInt16 style,
                                                                          const Rect& frame)
{
    CheckFailure("segmented");
    return std::make_unique<FakeSegmentedPeer>(*this, &control, frame, selectionMode, style);
}

std::unique_ptr<CPPopUpPeer> FakePlatform::initWithCPPopUpButton(CPPopUpButton& button, const Rect& frame)
{
    CheckFailure("popup");
    return std::make_unique<FakePopUpPeer>(*this, &button, frame, false);
}

std::unique_ptr<CPPopUpPeer> FakePlatform::initWithCPPullDownButton(CPPopUpButton& button, const Rect& frame)
{
    CheckFailure("pulldown");
    return std::make_unique<FakePopUpPeer>(*this, &button, frame, true);
}

std::unique_ptr<CPStaticTextPeer> FakePlatform::initWithCPStaticText(CPStaticText& text, const Rect& frame)
{
    CheckFailure("statictext");
    return std::make_unique<FakeStaticTextPeer>(*this, &text, frame);
}

std::unique_ptr<CPTextFieldPeer> FakePlatform::initWithCPTextField(CPTextField& field, const Rect& frame, bool secure)
{
    CheckFailure("textfield");
    return std::make_unique<FakeTextFieldPeer>(*this, &field, frame, secure);
}

std::unique_ptr<CPEditFieldPeer> FakePlatform::initWithCPEditField(CPEditField& field, const Rect& frame)
{
    CheckFailure("editfield");
    return std::make_unique<FakeEditFieldPeer>(*this, &field, frame);
}

std::unique_ptr<CPMenuPeer> FakePlatform::initWithCPMenu(CPMenu& menu)
{
    CheckFailure("menu");
    return std::make_unique<FakeMenuPeer>(*this, &menu, std::make_shared<FakeMenuState>());
}

// ---- controls -----------------------------------------------------------------------------

FakeControlPeer::FakeControlPeer(FakePlatform& p, std::string k, CPPane* pn, const Rect& frame)
    : FakePanePeerState(p, std::move(k), pn, frame)
{
}

FakeControlPeer::~FakeControlPeer() = default;

void FakeControlPeer::setCPPane(CPPane* p)
{
    Log(p ? "setCPPane" : "setCPPane none");
    if (!p) {
        timerRunning = false;
        detached = true;
    }
    pane = p;
}

void FakeControlPeer::setFont(bool bold, SInt16 size)
{
    fontBold = bold;
    fontSize = size;
}

void FakeControlPeer::sizeToFit()
{
    ++fitCount;
    Log("sizeToFit");
}

namespace {
std::vector<FakeButtonPeer*>& LiveButtons()
{
    static std::vector<FakeButtonPeer*> buttons;
    return buttons;
}
} // namespace

FakeButtonPeer::FakeButtonPeer(FakePlatform& p, std::string k, CPPane* pn, const Rect& frame, SInt16 g)
    : FakeControlPeer(p, std::move(k), pn, frame), group(g)
{
    LiveButtons().push_back(this);
}

FakeButtonPeer::~FakeButtonPeer()
{
    auto& live = LiveButtons();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void FakeButtonPeer::SendClick()
{
    if (!pane || !enabled)
        return;
    if (kind == "checkbox") {
        intVal = intVal ? 0 : 1;
    } else if (kind == "radio") {
        intVal = 1;
        // Groups 1 to 29 exclude each other in their view; others act alone.
        CPNativeView* parent = nativeView->superview();
        if (group >= 1 && group <= 29 && parent)
            for (FakeButtonPeer* other : LiveButtons())
                if (other != this && other->kind == "radio" && other->group == group &&
                    other->nativeView->superview() == parent)
                    other->intVal = 0;
    } else if (buttonType == 1 || buttonType == 2) {
        intVal = intVal ? 0 : 1;
    }
    if (auto* b = dynamic_cast<CPButton*>(pane))
        b->Click();
    else if (auto* c = dynamic_cast<CPCheckBox*>(pane))
        c->Click();
    else if (auto* r = dynamic_cast<CPRadioButton*>(pane))
        r->Click();
}

FakeSegmentedPeer::FakeSegmentedPeer(FakePlatform& p, CPPane* pn, const Rect& frame, SInt16 m, SInt16 st)
    : FakeControlPeer(p, "segmented", pn, frame), mode(m), style(st)
{
}

void FakeSegmentedPeer::addLabelSegment(ConstStr255Param label, SInt32 command)
{
    Segment s;
    s.label = PString(label);
    s.command = command;
    segments.push_back(s);
}

void FakeSegmentedPeer::addImageSegment(ConstStr255Param image, SInt32 command)
{
    Segment s;
    s.image = PString(image);
    s.command = command;
    segments.push_back(s);
}

void FakeSegmentedPeer::setCommandForSegment(SInt32 command, SInt32 segment)
{
    if (segment >= 0 && segment < segmentCount())
        segments[size_t(segment)].command = command;
}

SInt32 FakeSegmentedPeer::commandForSegment(SInt32 segment)
{
    return segment >= 0 && segment < segmentCount() ? segments[size_t(segment)].command : 0;
}

void FakeSegmentedPeer::setSelectedSegment(SInt32 segment)
{
    if (mode != 2)
        for (Segment& s : segments)
            s.selected = false;
    if (segment >= 0 && segment < segmentCount())
        segments[size_t(segment)].selected = true;
}

SInt32 FakeSegmentedPeer::selectedSegment()
{
    for (size_t i = 0; i < segments.size(); ++i)
        if (segments[i].selected)
            return SInt32(i);
    return -1;
}

void FakeSegmentedPeer::SendClick(int segment)
{
    if (!pane || !enabled || segment < 0 || segment >= segmentCount())
        return;
    if (mode == 2)
        segments[size_t(segment)].selected = !segments[size_t(segment)].selected;
    else
        setSelectedSegment(segment);
    if (auto* c = dynamic_cast<CPSegmentedControl*>(pane))
        c->SegmentClicked(SInt16(segment + 1));
    if (mode == 0)
        for (Segment& s : segments)
            s.selected = false;
}

// ---- menus --------------------------------------------------------------------------------

FakeMenuPeer::FakeMenuPeer(FakePlatform& p, CPMenu* m, std::shared_ptr<FakeMenuState> s)
    : platform(p), menu(m), state(std::move(s))
{
    if (!state->controller)
        state->controller = this;
}

FakeMenuPeer::~FakeMenuPeer()
{
    if (state->controller == this)
        state->controller = nullptr;
}

namespace {
FakeMenuItem MakeItem(ConstStr255Param title, bool enabled, bool checked, SInt32 tag)
{
    FakeMenuItem item;
    item.title = PString(title);
    item.enabled = enabled;
    item.checked = checked;
    item.tag = tag;
    return item;
}
FakeMenuItem Separator()
{
    FakeMenuItem item;
    item.separator = true;
    item.enabled = false;
    return item;
}
} // namespace

SInt32 FakeMenuPeer::addItem(ConstStr255Param title, bool enabled, bool checked, SInt32 tag)
{
    state->items.push_back(MakeItem(title, enabled, checked, tag));
    return nbOfItems();
}

SInt32 FakeMenuPeer::addSubMenu(CPMenuPeer& subMenu, ConstStr255Param title, bool enabled, SInt32 tag)
{
    FakeMenuItem item = MakeItem(title, enabled, false, tag);
    item.subMenu = static_cast<FakeMenuPeer*>(&subMenu);
    state->items.push_back(item);
    return nbOfItems();
}

SInt32 FakeMenuPeer::addSeparator()
{
    state->items.push_back(Separator());
    return nbOfItems();
}

SInt32 FakeMenuPeer::insertItem(ConstStr255Param title, SInt32 position, bool enabled, bool checked, SInt32 tag)
{
    auto at = std::clamp<SInt32>(position - 1, 0, nbOfItems());
    state->items.insert(state->items.begin() + at, MakeItem(title, enabled, checked, tag));
    return nbOfItems();
}

SInt32 FakeMenuPeer::insertSubMenu(CPMenuPeer& subMenu, SInt32 position, ConstStr255Param title, bool enabled,
                                   SInt32 tag)
{
    FakeMenuItem item = MakeItem(title, enabled, false, tag);
    item.subMenu = static_cast<FakeMenuPeer*>(&subMenu);
    auto at = std::clamp<SInt32>(position - 1, 0, nbOfItems());
    state->items.insert(state->items.begin() + at, item);
    return nbOfItems();
}

SInt32 FakeMenuPeer::insertSeparatorAtPosition(SInt32 position)
{
    auto at = std::clamp<SInt32>(position - 1, 0, nbOfItems());
    state->items.insert(state->items.begin() + at, Separator());
    return nbOfItems();
}

void FakeMenuPeer::removeItemAtPosition(SInt32 position)
{
    if (position >= 1 && position <= nbOfItems())
        state->items.erase(state->items.begin() + (position - 1));
}

void FakeMenuPeer::removeItems(SInt32 n)
{
    if (n >= 0 && n < nbOfItems())
        state->items.resize(size_t(n));
}

void FakeMenuPeer::enableItem(SInt32 position, bool enabled)
{
    if (position >= 1 && position <= nbOfItems())
        state->items[size_t(position - 1)].enabled = enabled;
}

void FakeMenuPeer::checkItem(SInt32 position, bool checked)
{
    if (position >= 1 && position <= nbOfItems())
        state->items[size_t(position - 1)].checked = checked;
}

void FakeMenuPeer::unCheckAllItems()
{
    for (FakeMenuItem& item : state->items)
        item.checked = false;
}

void FakeMenuPeer::setItemText(SInt32 position, ConstStr255Param text)
{
    if (position >= 1 && position <= nbOfItems())
        state->items[size_t(position - 1)].title = PString(text);
}

bool FakeMenuPeer::itemText(SInt32 position, PString& text)
{
    if (position < 1 || position > nbOfItems())
        return false;
    text = state->items[size_t(position - 1)].title;
    return true;
}

SInt32 FakeMenuPeer::tagForItemAtPosition(SInt32 position)
{
    return position >= 1 && position <= nbOfItems() ? state->items[size_t(position - 1)].tag : 0;
}

SInt32 FakeMenuPeer::displayMenu(CPNativeView*, SInt32& subMenuTag, SInt32& subMenuItem)
{
    SendValidate();
    ++platform.popUps;
    platform.lastPopUpTitles = Titles();
    platform.lastPopUpChecks.clear();
    for (const FakeMenuItem& item : state->items)
        platform.lastPopUpChecks.push_back(item.checked);
    SInt32 choice = platform.popUpChoice, sub = platform.popUpSubChoice;
    platform.popUpChoice = platform.popUpSubChoice = 0;
    if (choice < 1 || choice > nbOfItems())
        return 0;
    FakeMenuItem item = state->items[size_t(choice - 1)];
    if (item.subMenu) {
        item.subMenu->SendValidate();
        if (sub < 1 || sub > item.subMenu->nbOfItems())
            return 0;
        subMenuTag = item.tag;
        subMenuItem = sub;
        item.subMenu->SendChoose(sub);
        return choice;
    }
    if (item.separator || !item.enabled)
        return 0;
    SendChoose(choice);
    return choice;
}

void FakeMenuPeer::SendValidate()
{
    for (size_t i = 0; i < state->items.size(); ++i) {
        FakeMenuItem& item = state->items[i];
        if (item.separator)
            continue;
        bool enabled = false, checked = false;
        item.enabled = menu && menu->ValidateItem(SInt16(i + 1), enabled, checked) && enabled;
    }
}

void FakeMenuPeer::SendChoose(SInt32 position)
{
    if (menu && position >= 1 && position <= nbOfItems())
        menu->HandleItem(SInt16(position));
}

std::vector<std::string> FakeMenuPeer::Titles() const
{
    std::vector<std::string> titles;
    for (const FakeMenuItem& item : state->items)
        titles.push_back(item.separator ? "-" : item.title.ToUTF8());
    return titles;
}

FakePopUpPeer::FakePopUpPeer(FakePlatform& p, CPPane* pn, const Rect& frame, bool pd)
    : FakeControlPeer(p, pd ? "pulldown" : "popup", pn, frame), pullDown(pd), state(std::make_shared<FakeMenuState>())
{
    if (pullDown)
        state->items.push_back(MakeItem(PString(), true, false, 0));
}

std::unique_ptr<CPMenuPeer> FakePopUpPeer::initMenuController(CPMenu& menu)
{
    return std::make_unique<FakeMenuPeer>(platform, &menu, state);
}

void FakePopUpPeer::setTitle(ConstStr255Param t)
{
    title = PString(t);
    if (pullDown && !state->items.empty())
        state->items[0].title = PString(t);
}

void FakePopUpPeer::SendChoose(SInt32 index)
{
    if (!pane || !enabled || !Menu())
        return;
    Menu()->SendValidate();
    if (index < 0 || index >= SInt32(state->items.size()))
        return;
    const FakeMenuItem& item = state->items[size_t(index)];
    if (item.separator || !item.enabled)
        return;
    selected = index;
    Menu()->SendChoose(index + 1);
}

void FakePopUpPeer::SendTitleClick()
{
    if (auto* c = dynamic_cast<CPControl*>(pane); c && c->IsCommandEnabled())
        c->Perform();
}

FakeStaticTextPeer::FakeStaticTextPeer(FakePlatform& p, CPPane* pn, const Rect& frame)
    : FakeControlPeer(p, "statictext", pn, frame)
{
}

void FakeStaticTextPeer::sizeToFit()
{
    // About 7 points a character, 17 high.
    ++fitCount;
    Rect f = nativeView->frame();
    nativeView->setFrame(CPRectFromFrame(f.left, f.top, 7 * title.GetLength() + 4, 17));
}

// ---- text ---------------------------------------------------------------------------------

void FakeTextState::setText(const std::string& t)
{
    content = t;
    selStart = selEnd = content.size();
}

void FakeTextState::insertText(const std::string& t)
{
    content.replace(selStart, selEnd - selStart, t);
    selStart = selEnd = selStart + t.size();
}

void FakeTextState::selectionPos(SInt16& start, SInt16& end)
{
    start = SInt16(selStart);
    end = SInt16(selEnd);
}

std::string FakeTextState::selectedText()
{
    return content.substr(selStart, selEnd - selStart);
}

void FakeTextState::selectText(SInt16 start, SInt16 end)
{
    selStart = std::min<size_t>(size_t(std::max<SInt16>(start, 0)), content.size());
    selEnd = std::clamp<size_t>(size_t(std::max<SInt16>(end, 0)), selStart, content.size());
}

void FakeTextState::selectAllText()
{
    selStart = 0;
    selEnd = content.size();
}

bool FakeTextState::Put(const std::string& macRoman)
{
    size_t after = content.size() - (selEnd - selStart) + macRoman.size();
    if (maxLength && after > maxLength) {
        ++beeps;
        CPGetServices().Beep();
        return false;
    }
    insertText(macRoman);
    if (CPTextControl* c = Control()) {
        PString text;
        CPSetPString(text, content);
        c->TextChanged(text);
    }
    return true;
}

void FakeTextState::SendType(const std::string& utf8, UInt32 modifiers)
{
    size_t pos = 0;
    char32_t u = 0;
    while (pos < utf8.size() && CPDecodeUTF8(utf8, pos, u)) {
        std::string one;
        CPAppendUTF8(one, u);
        std::string macRoman;
        if (!CPUTF8ToMacRoman(one, macRoman)) {
            ++beeps;
            CPGetServices().Beep();
            continue;
        }
        CPTextControl* c = Control();
        PString key;
        CPSetPString(key, macRoman);
        if (c && !c->KeyTyped(modifiers, key)) {
            ++beeps;
            continue;
        }
        Put(macRoman);
    }
}

void FakeTextState::SendPaste(const std::string& utf8)
{
    std::string macRoman;
    if (!CPUTF8ToMacRoman(utf8, macRoman)) {
        ++beeps;
        CPGetServices().Beep();
        return;
    }
    Put(macRoman);
}

void FakeTextState::SendReturn()
{
    if (CPTextControl* c = Control())
        c->HandleAction();
}

void FakeTextState::SendKey(UInt8 code, UInt32 modifiers)
{
    CPTextControl* c = Control();
    PString key(code);
    if (c && !c->KeyTyped(modifiers, key)) {
        ++beeps;
        return;
    }
    if (code != kCPBackspaceKey)
        return;
    if (selEnd == selStart && selStart > 0)
        --selStart;
    content.erase(selStart, selEnd - selStart);
    selEnd = selStart;
    if (c) {
        PString text;
        CPSetPString(text, content);
        c->TextChanged(text);
    }
}

void FakeTextState::SendEndEditing()
{
    responder = false;
    if (CPTextControl* c = Control()) {
        PString text;
        CPSetPString(text, content);
        c->EditingEnded(text);
    }
}

void FakeTextState::SendFocus()
{
    responder = true;
    if (CPTextControl* c = Control()) {
        c->EditingBegan();
        c->BecameFirstResponder();
    }
}

FakeTextFieldPeer::FakeTextFieldPeer(FakePlatform& p, CPPane* pn, const Rect& frame, bool s)
    : FakeControlPeer(p, s ? "securefield" : "textfield", pn, frame), secure(s)
{
}

void FakeTextFieldPeer::stringValue(PString& text)
{
    CPSetPString(text, content);
}

CPTextControl* FakeTextFieldPeer::Control()
{
    return dynamic_cast<CPTextControl*>(pane);
}

FakeEditFieldPeer::FakeEditFieldPeer(FakePlatform& p, CPPane* pn, const Rect& frame)
    : FakePanePeerState(p, "editfield", pn, frame)
{
}

void FakeEditFieldPeer::setCPPane(CPPane* p)
{
    Log(p ? "setCPPane" : "setCPPane none");
    if (!p)
        detached = true;
    pane = p;
}

CPTextControl* FakeEditFieldPeer::Control()
{
    return dynamic_cast<CPTextControl*>(pane);
}
