#include "tests/ui/support/FakeHierarchicPeer.h"

FakeHierarchicPeer::FakeHierarchicPeer(FakePlatform& p, CPHierarchicView& v, const Rect& frame)
    : CPHierarchicTreePeer(&v), FakePanePeerState(p, "hierarchic", &v, frame)
{
    // A new outline shows 12-point text, as the Qt peer does.
    fontSize = 12;
}

FakeHierarchicPeer::~FakeHierarchicPeer() = default;

void FakeHierarchicPeer::setCPPane(CPPane* p)
{
    Log(p ? "setCPPane" : "setCPPane none");
    if (!p) {
        timerRunning = false;
        detached = true;
    }
    setHierarchicView(p);
    pane = p;
}

void FakeHierarchicPeer::setBackgroundColor(double red, double green, double blue, double alpha)
{
    background[0] = red;
    background[1] = green;
    background[2] = blue;
    background[3] = alpha;
}

void FakeHierarchicPeer::setTransparentBackground() { transparent = true; }
void FakeHierarchicPeer::setLineHeight(SInt32 height) { lineHeight = height; }

void FakeHierarchicPeer::setTitle(ConstStr255Param t, SInt32 a)
{
    title = PString(t);
    if (a >= 0 && a <= 4)
        alignment = a;
}

void FakeHierarchicPeer::setFontSize(SInt32 size) { fontSize = size; }
void FakeHierarchicPeer::refresh() { nativeView->setNeedsDisplay(); }
void FakeHierarchicPeer::showSelection() { Log("showSelection"); }

void FakeHierarchicPeer::beginInsertRecord(const Record*, int) {}
void FakeHierarchicPeer::endInsertRecord() { ++inserts; }
void FakeHierarchicPeer::beginRemoveRecord(const Record*, int) {}
void FakeHierarchicPeer::endRemoveRecord() { ++removes; }
void FakeHierarchicPeer::recordChanged(const Record*) { ++changes; }

void FakeHierarchicPeer::expansionChanged(const Record* record, bool expanded)
{
    Log(std::string(expanded ? "expand " : "collapse ") + std::to_string(record->ref));
}

const CPHierarchicTreePeer::Record* FakeHierarchicPeer::selectedRecord()
{
    return tree().ItemForRef(selectedRef);
}

void FakeHierarchicPeer::selectRecord(const Record* record)
{
    SInt32 ref = record ? record->ref : 0;
    if (ref == selectedRef && selectedRecord() == record)
        return;
    selectedRef = ref;
    SelectionDidChange(record);
}

void FakeHierarchicPeer::SendClick(SInt32 line, SInt16 button, SInt16 clicks, UInt32 modifiers, Point where,
                                   bool onArrow)
{
    Record* r = tree().RecordAtLine(line);
    SInt32 ref = r ? r->ref : 0;
    bool wasOpen = r && r->expanded;
    if (button == 1 && MouseDownBefore(r, where, modifiers))
        return;
    // The outline's own handling.
    if (r && onArrow && r->IsGroup())
        ExpansionDidChange(r, !r->expanded);
    else if (r && r->selectable)
        selectRecord(r);
    if (!r)
        return;
    if (button == 1) {
        MouseDownDoubleClick(ref, clicks, modifiers);
        MouseDownToggle(ref, wasOpen);
    } else {
        RightMouseDown(ref, where, modifiers);
    }
}

bool FakeHierarchicPeer::SendKey(const CPKeyEvent& key)
{
    if (KeyDown(key))
        return true;
    if (key.navigationCode != kCPUpArrowKey && key.navigationCode != kCPDownArrowKey)
        return false;
    Log("navigate");
    SInt32 step = key.navigationCode == kCPUpArrowKey ? -1 : 1;
    SInt32 line = selectedLine();
    for (line += step; line >= 1 && line <= nbOfItems(); line += step)
        if (const Record* r = tree().RecordAtLine(line); r && r->selectable) {
            selectRecord(r);
            break;
        }
    return false;
}

bool FakeHierarchicPeer::SendToolTip(SInt32 line, PString& text)
{
    const Record* r = tree().RecordAtLine(line);
    return r && ToolTip(r->ref, text);
}

// ---- the factory --------------------------------------------------------------------------

std::unique_ptr<CPHierarchicPeer> FakePlatform::initWithCPHierarchicView(CPHierarchicView& view, const Rect& frame)
{
    CheckFailure("hierarchic");
    log.push_back("hierarchic.initWithCPHierarchicView");
    return std::make_unique<FakeHierarchicPeer>(*this, view, frame);
}

FakeHierarchicPeer* FakePlatform::HierarchicPeerOf(const CPPane* pane) const
{
    auto it = mPanePeers.find(pane);
    return it == mPanePeers.end() ? nullptr : dynamic_cast<FakeHierarchicPeer*>(it->second);
}
