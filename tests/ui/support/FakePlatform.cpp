#include "tests/ui/support/FakePlatform.h"

#include <algorithm>
#include <cstdio>

#include "core/CPException.h"
#include "tests/ui/support/FakePrintInfo.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/views/CPScrollerLayout.h"
#include "ui/views/CPScrollerView.h"
#include "ui/views/CPScrollingView.h"
#include "ui/views/CPSplitLayout.h"
#include "ui/views/CPSplitView.h"
#include "ui/views/CPView.h"
#include "ui/CPWindow.h"

namespace {
std::string Text(ConstStr255Param s)
{
    return s ? std::string(reinterpret_cast<const char*>(s + 1), s[0]) : std::string();
}
} // namespace

// ---- native views -------------------------------------------------------------------------

FakeNativeView::FakeNativeView(FakePlatform& platform, std::string k, const Rect& frame)
    : kind(std::move(k)), mPlatform(platform), mFrame(frame)
{
}

FakeNativeView::~FakeNativeView()
{
    removeFromSuperview();
    for (FakeNativeView* child : mSubviews)
        child->mSuperview = nullptr;
}

void FakeNativeView::setFrame(const Rect& frame)
{
    bool changed = !(frame == mFrame);
    mFrame = frame;
    if (changed && onFrameChanged)
        onFrameChanged();
}

Rect FakeNativeView::bounds() const
{
    return CPRectFromFrame(mBoundsX, mBoundsY, CPRectWidth(mFrame), CPRectHeight(mFrame));
}

void FakeNativeView::setBoundsOrigin(SInt32 x, SInt32 y)
{
    mBoundsX = x;
    mBoundsY = y;
    origins.push_back({x, y});
}

Rect FakeNativeView::visibleRect() const
{
    return hasVisibleRect ? visible : bounds();
}

void FakeNativeView::addSubview(CPNativeView& child, const Rect& frame)
{
    auto& c = static_cast<FakeNativeView&>(child);
    c.removeFromSuperview();
    c.mSuperview = this;
    mSubviews.push_back(&c);
    c.setFrame(frame);
}

void FakeNativeView::removeFromSuperview()
{
    if (!mSuperview)
        return;
    auto& siblings = mSuperview->mSubviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    mSuperview = nullptr;
}

void FakeNativeView::cursorChanged()
{
    mPlatform.log.push_back(kind + ".cursorChanged");
}

// ---- pane peers ---------------------------------------------------------------------------

FakePanePeerState::FakePanePeerState(FakePlatform& p, std::string k, CPPane* pn, const Rect& frame)
    : platform(p), kind(std::move(k)), pane(pn), nativeView(std::make_unique<FakeNativeView>(p, kind, frame))
{
    platform.mPanePeers[pane] = this;
    nativeView->onFrameChanged = [this] {
        Rect f = nativeView->frame();
        SendFrameChanged(CPRectWidth(f), CPRectHeight(f));
    };
}

FakePanePeerState::~FakePanePeerState()
{
    for (auto it = platform.mPanePeers.begin(); it != platform.mPanePeers.end();)
        it = it->second == this ? platform.mPanePeers.erase(it) : std::next(it);
    Log("release");
}

void FakePanePeerState::Log(const std::string& call)
{
    platform.log.push_back(kind + "." + call);
}

void FakePanePeerState::SendFrameChanged(double width, double height)
{
    if (pane)
        pane->FrameChanged(CPSaturate16(width), CPSaturate16(height));
}

void FakePanePeerState::SendIdle()
{
    if (pane && timerRunning)
        pane->SpendIdleTime();
}

FakePanePeer::FakePanePeer(FakePlatform& p, std::string k, CPPane* pn, CPView* v, const Rect& frame)
    : FakePanePeerState(p, std::move(k), pn, frame), cpView(v)
{
}

FakePanePeer::~FakePanePeer() = default;

void FakePanePeer::setCPPane(CPPane* p)
{
    Log(p ? "setCPPane" : "setCPPane none");
    if (!p) {
        timerRunning = false;
        detached = true;
        cpView = nullptr;
    }
    pane = p;
}

void FakePanePeer::startTimer()
{
    Log("startTimer");
    timerRunning = true;
}

void FakePanePeer::stopTimer()
{
    Log("stopTimer");
    timerRunning = false;
}

void FakePanePeer::SendDraw(CPGraphicEnv& env)
{
    if (!cpView)
        return;
    Rect f = nativeView->frame();
    CPViewEvents::Draw(*cpView, env, CPSaturate16(int64_t(CPRectWidth(f))), CPSaturate16(int64_t(CPRectHeight(f))));
}

bool FakePanePeer::SendClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers)
{
    if (!cpView || (button == 1 && nativeView->handleMouseDown))
        return false;
    bool handled = cpView->HandleClick(env, where, button, clicks, modifiers);
    if (button == 1)
        nativeView->setNeedsDisplay();
    return handled;
}

bool FakePanePeer::SendKey(const CPKeyEvent& key)
{
    return cpView && CPViewEvents::KeyDown(*cpView, key);
}

void FakePanePeer::SendMouseMoved(Point where)
{
    if (!cpView)
        return;
    CPViewEvents::MouseMoved(*cpView, where, toolTip, [this](const Rect& r) { toolTipAreas.push_back(r); });
}

// ---- scroller -----------------------------------------------------------------------------

FakeScrollerPeer::FakeScrollerPeer(FakePlatform& p, CPScrollerView& scroller, const Rect& frame)
    : FakePanePeerState(p, "scroller", &scroller, frame),
      clip(std::make_unique<FakeNativeView>(p, "clip", CPRectFromFrame(0, 0, CPRectWidth(frame), CPRectHeight(frame)))),
      document(std::make_unique<FakeNativeView>(p, "document", CPRectFromFrame(0, 0, 3000, 3000)))
{
    nativeView->addSubview(*clip, clip->frame());
    clip->addSubview(*document, document->frame());
    clip->onFrameChanged = [this] {
        if (pane && mainView)
            setAllViews();
    };
}

FakeScrollerPeer::~FakeScrollerPeer()
{
    document.reset();
    clip.reset();
}

void FakeScrollerPeer::setCPPane(CPPane* p)
{
    Log(p ? "setCPPane" : "setCPPane none");
    if (!p) {
        timerRunning = false;
        detached = true;
    }
    pane = p;
}

void FakeScrollerPeer::startTimer() { timerRunning = true; }
void FakeScrollerPeer::stopTimer() { timerRunning = false; }

void FakeScrollerPeer::setMainScrollingView(CPPane& view, SInt32 x, SInt32 y)
{
    Log("setMainScrollingView " + std::to_string(x) + " " + std::to_string(y));
    mainView = &view;
    mainX = x;
    mainY = y;
    view.GetView()->setHandleMouseDown(true);
}

void FakeScrollerPeer::addOtherScrollingView(CPPane& view, SInt32 x, SInt32 y)
{
    Log("addOtherScrollingView " + std::to_string(x) + " " + std::to_string(y));
    others.push_back(Other{&view, x, y});
}

void FakeScrollerPeer::setBackgroundColor(double red, double green, double blue, double alpha)
{
    color[0] = red;
    color[1] = green;
    color[2] = blue;
    color[3] = alpha;
}

void FakeScrollerPeer::refresh() { nativeView->setNeedsDisplay(); }

namespace {
CPScrollerViews ViewsOf(FakeScrollerPeer& peer)
{
    CPScrollerViews v;
    v.clip = peer.clip.get();
    v.background = peer.document.get();
    v.main = peer.mainView ? peer.mainView->GetView() : nullptr;
    v.mainX = peer.mainX;
    v.mainY = peer.mainY;
    for (const FakeScrollerPeer::Other& o : peer.others)
        v.others.push_back(CPScrollerViews::Other{o.view->GetView(), o.x, o.y});
    return v;
}
} // namespace

void FakeScrollerPeer::setAllViews()
{
    Log("setAllViews");
    if (auto* scroller = dynamic_cast<CPScrollerView*>(pane))
        CPScrollerLayout::SetAllViews(*scroller, ViewsOf(*this));
}

void FakeScrollerPeer::repositionViews()
{
    CPScrollerLayout::RepositionViews(ViewsOf(*this));
}

void FakeScrollerPeer::scrollToOrigin()
{
    Log("scrollToOrigin");
    scrollToPoint(0, 0);
}

void FakeScrollerPeer::scrollToPoint(SInt32 x, SInt32 y)
{
    clip->setBoundsOrigin(x, y);
    if (pane && mainView)
        repositionViews();
}

// ---- split --------------------------------------------------------------------------------

FakeSplitPeer::FakeSplitPeer(FakePlatform& p, CPSplitView& s, const Rect& frame, UInt8 d)
    : FakePanePeerState(p, "split", &s, frame), split(s), direction(d)
{
    nativeView->onFrameChanged = [this] {
        Rect f = nativeView->frame();
        SendFrameChanged(CPRectWidth(f), CPRectHeight(f));
        if (pane)
            repositionSubViews();
    };
}

FakeSplitPeer::~FakeSplitPeer() = default;

void FakeSplitPeer::setCPPane(CPPane* p)
{
    Log(p ? "setCPPane" : "setCPPane none");
    if (!p) {
        timerRunning = false;
        detached = true;
    }
    pane = p;
}

void FakeSplitPeer::startTimer() { timerRunning = true; }
void FakeSplitPeer::stopTimer() { timerRunning = false; }

SInt32 FakeSplitPeer::dividerPositionAtIndex(int index)
{
    return index == 0 ? wanted : -1;
}

void FakeSplitPeer::setDividerPositionAtIndex(SInt32 position, int index)
{
    if (index != 0)
        return;
    Rect f = nativeView->frame();
    if (nativeView->countSubviews() == 2 && !collapsing)
        position = CPSplitLayout::ClampPosition(direction == kCPSplitSideBySide ? CPRectWidth(f) : CPRectHeight(f),
                                                split.GetMinSubViewSize(1), split.GetMinSubViewSize(2), position);
    wanted = position;
}

bool FakeSplitPeer::isSubviewCollapsed(int index)
{
    return (index == 0 || index == 1) && collapsed[index];
}

void FakeSplitPeer::collapseSubView(int index, bool animate)
{
    if (index != 0 && index != 1)
        return;
    collapsed[index] = true;
    collapsed[1 - index] = false;
    if (animate)
        startCollapseAnimation(index, true, CPSplitView::kCollapseDuration);
    else
        repositionSubViews();
}

void FakeSplitPeer::uncollapseSubView(int index, bool animate)
{
    if (index != 0 && index != 1)
        return;
    collapsed[index] = false;
    if (animate)
        startCollapseAnimation(index, false, CPSplitView::kCollapseDuration);
    else
        repositionSubViews();
}

void FakeSplitPeer::setCollapsing(bool c) { collapsing = c; }

void FakeSplitPeer::setDisplayCollapsedDivider(bool display)
{
    displayDivider = display;
    repositionSubViews();
}

void FakeSplitPeer::repositionSubViews()
{
    if (nativeView->countSubviews() != 2)
        return;
    Rect f = nativeView->frame();
    CPSplitState s;
    s.vertical = direction == kCPSplitSideBySide;
    s.width = CPRectWidth(f);
    s.height = CPRectHeight(f);
    s.min1 = split.GetMinSubViewSize(1);
    s.min2 = split.GetMinSubViewSize(2);
    s.wanted = wanted;
    s.collapsed[0] = collapsed[0];
    s.collapsed[1] = collapsed[1];
    s.collapsing = collapsing;
    s.displayCollapsedDivider = displayDivider;
    Rect a = nativeView->GetSubview(0)->frame(), b = nativeView->GetSubview(1)->frame();
    CPSplitLayout::Layout(s, a, b);
    wanted = s.wanted;
    nativeView->GetSubview(0)->setFrame(a);
    nativeView->GetSubview(1)->setFrame(b);
}

void FakeSplitPeer::startCollapseAnimation(int index, bool c, double duration)
{
    Log("startCollapseAnimation " + std::to_string(index) + (c ? " collapse" : " expand"));
    lastAnimationDuration = duration;
    collapsed[index] = c;
    if (c)
        collapsed[1 - index] = false;
    repositionSubViews();
}

void FakeSplitPeer::stopCollapseAnimation() { Log("stopCollapseAnimation"); }

// ---- window -------------------------------------------------------------------------------

FakeWindowPeer::FakeWindowPeer(FakePlatform& p, CPWindow& w, UInt8 k, UInt32 a)
    : platform(p), window(&w), kind(k), attributes(a),
      main(std::make_unique<FakeNativeView>(p, "mainview", CPRectFromFrame(0, 0, 800, 500)))
{
    mFrame = platform.newWindowFrame;
    platform.mWindowPeers[&w] = this;
    main->onFrameChanged = [this] {
        if (window && !isKilled) {
            Rect f = main->frame();
            window->Resized(CPSaturate16(int64_t(CPRectWidth(f))), CPSaturate16(int64_t(CPRectHeight(f))));
        }
    };
}

FakeWindowPeer::~FakeWindowPeer()
{
    platform.log.push_back("window.release");
    for (auto it = platform.mWindowPeers.begin(); it != platform.mWindowPeers.end();)
        it = it->second == this ? platform.mWindowPeers.erase(it) : std::next(it);
    if (parent)
        parent->children.erase(std::remove(parent->children.begin(), parent->children.end(), this),
                               parent->children.end());
    for (FakeWindowPeer* c : children)
        c->parent = nullptr;
}

void FakeWindowPeer::killed()
{
    isKilled = true;
    platform.log.push_back("window.killed");
}

void FakeWindowPeer::close()
{
    closed = true;
    visible = false;
    platform.log.push_back("window.close");
}

void FakeWindowPeer::setFrame(const Rect& frame)
{
    mFrame = frame;
    platform.log.push_back("window.setFrame " + RectText(frame));
}

void FakeWindowPeer::setTitle(ConstStr255Param title)
{
    mTitle = title;
    platform.log.push_back("window.setTitle " + Text(title));
}

void FakeWindowPeer::showWindow()
{
    visible = true;
    platform.log.push_back("window.showWindow");
}

void FakeWindowPeer::performZoom()
{
    zoomed = !zoomed;
    platform.log.push_back("window.performZoom");
}

void FakeWindowPeer::center() { platform.log.push_back("window.center"); }

void FakeWindowPeer::setMinSize(SInt16 width, SInt16 height)
{
    platform.log.push_back("window.setMinSize " + std::to_string(width) + " " + std::to_string(height));
}

void FakeWindowPeer::enableFullScreen(bool enable) { fullScreen = enable; }

bool FakeWindowPeer::isResizable()
{
    if (kind == kCPPanelWindow || kind == kCPModalPanelWindow)
        return false;
    return (attributes & kCPWindowResizable) != 0;
}

bool FakeWindowPeer::isClosable()
{
    if (kind == kCPFloatingPanelWindow)
        return true;
    if (kind == kCPPanelWindow || kind == kCPModalPanelWindow)
        return false;
    return (attributes & kCPWindowClosable) != 0;
}

void FakeWindowPeer::makeWindowModal()
{
    ++modalCount;
    platform.log.push_back("window.makeWindowModal " + Text(mTitle));
}

void FakeWindowPeer::addChildWindow(CPWindowPeer& child)
{
    auto& c = static_cast<FakeWindowPeer&>(child);
    c.parent = this;
    children.push_back(&c);
    platform.log.push_back("window.addChildWindow " + Text(mTitle) + " < " + Text(c.mTitle));
}

void FakeWindowPeer::removeChildWindow(CPWindowPeer& child)
{
    auto& c = static_cast<FakeWindowPeer&>(child);
    children.erase(std::remove(children.begin(), children.end(), &c), children.end());
    c.parent = nullptr;
    platform.log.push_back("window.removeChildWindow " + Text(mTitle) + " < " + Text(c.mTitle));
}

void FakeWindowPeer::beginSheet(CPWindowPeer& p)
{
    parent = static_cast<FakeWindowPeer*>(&p);
    visible = true;
    platform.log.push_back("window.beginSheet");
}

void FakeWindowPeer::endSheet()
{
    parent = nullptr;
    visible = false;
    platform.log.push_back("window.endSheet");
}

void FakeWindowPeer::prepareToolbar(ConstStr255Param identifier)
{
    toolbar.clear();
    toolbarOrder.clear();
    platform.log.push_back("window.prepareToolbar " + Text(identifier));
}

void FakeWindowPeer::setToolbar()
{
    toolbarInstalled = true;
    platform.log.push_back("window.setToolbar");
}

void FakeWindowPeer::showToolbar(bool show) { platform.log.push_back(std::string("window.showToolbar ") + (show ? "1" : "0")); }
void FakeWindowPeer::customizeToolbar() { platform.log.push_back("window.customizeToolbar"); }

void FakeWindowPeer::addToolbarButton(SInt32 id, ConstStr255Param name, ConstStr255Param, ConstStr255Param,
                                      SInt32 command, bool v)
{
    toolbar[id] = ToolbarItem{"button", Text(name), command, {}, {}, {}, true, -1, v};
    toolbarOrder.push_back(id);
}

void FakeWindowPeer::addToolbarSearch(SInt32 id, ConstStr255Param name, SInt32 command, bool v)
{
    toolbar[id] = ToolbarItem{"search", Text(name), command, {}, {}, {}, true, -1, v};
    toolbarOrder.push_back(id);
}

void FakeWindowPeer::addToolbarPopUp(SInt32 id, ConstStr255Param name, SInt32 command, bool v)
{
    toolbar[id] = ToolbarItem{"popup", Text(name), command, {}, {}, {}, true, -1, v};
    toolbarOrder.push_back(id);
}

void FakeWindowPeer::clearToolbarPopUpItems(SInt32 id)
{
    auto it = toolbar.find(id);
    if (it != toolbar.end())
        it->second.entries.clear();
}

void FakeWindowPeer::addToolbarPopUpItem(SInt32 id, ConstStr255Param text)
{
    auto it = toolbar.find(id);
    if (it != toolbar.end())
        it->second.entries.push_back(Text(text));
}

SInt32 FakeWindowPeer::toolbarPopUpSelection(SInt32 id)
{
    auto it = toolbar.find(id);
    return it == toolbar.end() ? 0 : it->second.selection + 1;
}

void FakeWindowPeer::selectToolbarPopUpItem(SInt32 id, SInt32 item)
{
    auto it = toolbar.find(id);
    if (it != toolbar.end() && item >= 1 && item <= SInt32(it->second.entries.size()))
        it->second.selection = item - 1;
}

void FakeWindowPeer::addToolbarSegmentedControl(SInt32 id, ConstStr255Param name, SInt32, SInt32, SInt32, bool v)
{
    toolbar[id] = ToolbarItem{"segments", Text(name), 0, {}, {}, {}, true, -1, v};
    toolbarOrder.push_back(id);
}

void FakeWindowPeer::addSegmentedControlLabel(SInt32 id, ConstStr255Param label, SInt32 command)
{
    auto it = toolbar.find(id);
    if (it == toolbar.end() || it->second.type != "segments")
        return;
    it->second.entries.push_back(Text(label));
    it->second.commands.push_back(command);
    it->second.enabled.push_back(true);
}

void FakeWindowPeer::addSegmentedControlImage(SInt32 id, ConstStr255Param image, SInt32 command)
{
    addSegmentedControlLabel(id, image, command);
}

void FakeWindowPeer::enableSegmentedControl(SInt32 id, bool enable)
{
    auto it = toolbar.find(id);
    if (it != toolbar.end())
        it->second.controlEnabled = enable;
}

void FakeWindowPeer::enableSegmentedControlSegment(SInt32 id, SInt32 segment, bool enable)
{
    auto it = toolbar.find(id);
    if (it != toolbar.end() && segment >= 0 && segment < SInt32(it->second.enabled.size()))
        it->second.enabled[size_t(segment)] = enable;
}

void FakeWindowPeer::selectSegmentedControlSegment(SInt32 id, SInt32 segment)
{
    auto it = toolbar.find(id);
    if (it != toolbar.end() && segment >= 0 && segment < SInt32(it->second.entries.size()))
        it->second.selection = segment;
}

SInt32 FakeWindowPeer::segmentedControlSelection(SInt32 id)
{
    auto it = toolbar.find(id);
    return it == toolbar.end() ? -1 : it->second.selection;
}

void FakeWindowPeer::addToolbarSpace(bool v)
{
    SInt32 id = -SInt32(toolbarOrder.size()) - 1;
    toolbar[id] = ToolbarItem{"space", "", 0, {}, {}, {}, true, -1, v};
    toolbarOrder.push_back(id);
}

void FakeWindowPeer::enableSearchMenu() { platform.log.push_back("window.enableSearchMenu"); }

void FakeWindowPeer::setSearchString(ConstStr255Param text)
{
    platform.log.push_back("window.setSearchString " + Text(text));
}

void FakeWindowPeer::clearSearchString() { platform.log.push_back("window.clearSearchString"); }

bool FakeWindowPeer::SendShouldClose()
{
    if (!window || isKilled)
        return false;
    return window->ShouldClose();
}

void FakeWindowPeer::SendWillClose()
{
    if (!window || isKilled)
        return;
    CPWindow* w = window;
    window = nullptr;
    w->WillClose();
}

void FakeWindowPeer::SendBecameMain()
{
    if (window && !isKilled)
        window->BecameMain();
}

void FakeWindowPeer::SendResignedMain()
{
    if (window && !isKilled)
        window->ResignedMain();
}

// ---- platform -----------------------------------------------------------------------------

FakePlatform::FakePlatform()
{
    mPrevious = CPSetPlatform(this);
}

FakePlatform::~FakePlatform()
{
    CPSetPlatform(mPrevious);
}

void FakePlatform::CheckFailure(const std::string& kind)
{
    if (failNext == kind) {
        failNext.clear();
        throw CPException(kCPGenericError);
    }
}

std::unique_ptr<CPPanePeer> FakePlatform::initWithCPCustomView(CPView& view, const Rect& frame)
{
    CheckFailure("custom");
    log.push_back("custom.initWithCPCustomView " + RectText(frame));
    return std::make_unique<FakePanePeer>(*this, "custom", &view, &view, frame);
}

std::unique_ptr<CPPanePeer> FakePlatform::initWithCPContainerView(CPContainerView& view, const Rect& frame)
{
    CheckFailure("container");
    log.push_back("container.initWithCPContainerView " + RectText(frame));
    return std::make_unique<FakePanePeer>(*this, "container", &view, nullptr, frame);
}

std::unique_ptr<CPScrollerPeer> FakePlatform::initWithCPScrollerView(CPScrollerView& view, const Rect& frame)
{
    CheckFailure("scroller");
    log.push_back("scroller.initWithCPScrollerView " + RectText(frame));
    return std::make_unique<FakeScrollerPeer>(*this, view, frame);
}

std::unique_ptr<CPSplitPeer> FakePlatform::initWithCPSplitView(CPSplitView& view, const Rect& frame, UInt8 direction)
{
    CheckFailure("split");
    log.push_back("split.initWithCPSplitView " + RectText(frame) + " " + std::to_string(direction));
    return std::make_unique<FakeSplitPeer>(*this, view, frame, direction);
}

std::unique_ptr<CPWindowPeer> FakePlatform::initWithCPWindow(CPWindow& window, UInt8 kind, UInt32 attributes)
{
    CheckFailure("window");
    log.push_back("window.initWithCPWindow " + std::to_string(kind) + " " + std::to_string(attributes));
    return std::make_unique<FakeWindowPeer>(*this, window, kind, attributes);
}

void FakePlatform::setCursor(SInt16 kind)
{
    cursors.push_back(kind);
}

void FakePlatform::stopModal()
{
    ++stopModalCount;
    log.push_back("stopModal");
}

namespace {
std::string ViewKind(CPNativeView& view)
{
    auto* fake = dynamic_cast<FakeNativeView*>(&view);
    return fake ? fake->kind : "?";
}
} // namespace

void FakePlatform::scaleUnitSquareToSize(CPNativeView& view, double sx, double sy)
{
    char text[64];
    std::snprintf(text, sizeof text, " %g %g", sx, sy);
    log.push_back("form.scale " + ViewKind(view) + text);
}

void FakePlatform::recalculateKeyViewLoop(CPWindowPeer&)
{
    log.push_back("form.keyViewLoop");
}

bool FakePlatform::drawViewContent(CPNativeView& view, CPGraphicEnv&, const Rect& rect)
{
    log.push_back("form.draw " + ViewKind(view) + " " + RectText(rect));
    return true;
}

FakePanePeer* FakePlatform::PeerOf(const CPPane* pane) const
{
    auto it = mPanePeers.find(pane);
    return it == mPanePeers.end() ? nullptr : dynamic_cast<FakePanePeer*>(it->second);
}

FakeScrollerPeer* FakePlatform::ScrollerPeerOf(const CPPane* pane) const
{
    auto it = mPanePeers.find(pane);
    return it == mPanePeers.end() ? nullptr : dynamic_cast<FakeScrollerPeer*>(it->second);
}

FakeSplitPeer* FakePlatform::SplitPeerOf(const CPPane* pane) const
{
    auto it = mPanePeers.find(pane);
    return it == mPanePeers.end() ? nullptr : dynamic_cast<FakeSplitPeer*>(it->second);
}

FakeWindowPeer* FakePlatform::PeerOf(const CPWindow* window) const
{
    auto it = mWindowPeers.find(window);
    return it == mWindowPeers.end() ? nullptr : it->second;
}

std::vector<std::string> FakePlatform::Calls(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const std::string& line : log)
        if (line.compare(0, prefix.size(), prefix) == 0)
            out.push_back(line);
    return out;
}

std::unique_ptr<CPDialogPeer> FakePlatform::initWithCPDialog(CPDialog& dialog)
{
    CheckFailure("dialog");
    if (!dialogPeerFactory)
        return CPPlatform::initWithCPDialog(dialog);
    return dialogPeerFactory(dialog);
}

std::shared_ptr<CPPrintInfo> FakePlatform::sharedPrintInfo()
{
    if (!printInfo)
        printInfo = std::make_shared<FakePrintInfo>();
    return printInfo;
}
