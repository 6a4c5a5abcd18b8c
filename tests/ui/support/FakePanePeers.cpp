// The fake peers of boxes, tab views and page tabs, image capture, fades and the later
// click kinds of the fake pane peer.
#include <algorithm>

#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/views/CPBoxView.h"
#include "ui/views/CPPageTabsView.h"
#include "ui/views/CPTabView.h"
#include "ui/views/CPView.h"

namespace {
std::string Text(ConstStr255Param s)
{
    return s ? std::string(reinterpret_cast<const char*>(s + 1), s[0]) : std::string();
}
} // namespace

std::unique_ptr<CPNativeImage> FakeNativeView::captureImage()
{
    if (captureFails)
        return nullptr;
    Rect f = frame();
    return std::make_unique<FakeNativeImage>(CPSaturate16(int64_t(CPRectWidth(f))),
                                             CPSaturate16(int64_t(CPRectHeight(f))), ++captures);
}

// ---- clicks -------------------------------------------------------------------------------

bool FakePanePeer::SendPress(CPGraphicEnv& env, Point where, SInt16 clicks, UInt32 modifiers, UInt32 ticks)
{
    bool handled = SendClick(env, where, 1, clicks, modifiers);
    if (cpView && !nativeView->handleMouseDown)
        clickTracker.Pressed(where, modifiers, ticks);
    return handled;
}

void FakePanePeer::SendDragged(CPGraphicEnv& env, Point where)
{
    if (cpView)
        clickTracker.Moved(*cpView, env, where);
}

void FakePanePeer::SendTicks(CPGraphicEnv& env, UInt32 ticks)
{
    if (cpView)
        clickTracker.Elapsed(*cpView, env, ticks);
}

void FakePanePeer::SendRelease(CPGraphicEnv& env, Point where)
{
    if (cpView)
        clickTracker.Released(*cpView, env, where);
}

// ---- box ----------------------------------------------------------------------------------

FakeBoxPeer::FakeBoxPeer(FakePlatform& p, CPBoxView& box, const Rect& frame, SInt16 t)
    : FakePanePeerState(p, "box", &box, frame),
      content(std::make_unique<FakeNativeView>(p, "boxcontent",
                                               CPRectFromFrame(1, 17, CPRectWidth(frame) - 2, CPRectHeight(frame) - 18))),
      type(CPBoxView::PlatformBoxType(t))
{
    nativeView->addSubview(*content, content->frame());
}

FakeBoxPeer::~FakeBoxPeer()
{
    content.reset();
}

void FakeBoxPeer::setCPPane(CPPane* p)
{
    Log(p ? "setCPPane" : "setCPPane none");
    if (!p)
        detached = true;
    pane = p;
}

void FakeBoxPeer::setTitle(ConstStr255Param t)
{
    title = Text(t);
    titleShown = !title.empty();
    Log("setTitle " + title);
}

void FakeBoxPeer::setFontSize(UInt16 size)
{
    fontSize = size;
    Log("setFontSize " + std::to_string(size));
}

// ---- tab view -----------------------------------------------------------------------------

FakeTabPeer::FakeTabPeer(FakePlatform& p, CPTabView& tabView, const Rect& frame) : FakePanePeerState(p, "tabs", &tabView, frame) {}

FakeTabPeer::~FakeTabPeer() = default;

void FakeTabPeer::setCPPane(CPPane* p)
{
    Log(p ? "setCPPane" : "setCPPane none");
    if (!p)
        detached = true;
    pane = p;
}

Rect FakeTabPeer::contentRect()
{
    Rect b = nativeView->bounds();
    return CPMakeRect(int64_t(b.top) + 24, int64_t(b.left) + 10, int64_t(b.bottom) - 10, int64_t(b.right) - 10);
}

std::unique_ptr<FakeTabPeer::Tab> FakeTabPeer::MakeTab(ConstStr255Param title, SInt32 id)
{
    Rect c = contentRect();
    auto tab = std::make_unique<Tab>();
    tab->id = id;
    tab->title = Text(title);
    tab->view = std::make_unique<FakeNativeView>(platform, "tab", c);
    return tab;
}

void FakeTabPeer::addTabItem(ConstStr255Param title, SInt32 id)
{
    Log("addTabItem " + Text(title) + " " + std::to_string(id));
    tabs.push_back(std::move(*MakeTab(title, id)));
    if (selected == 0)
        selected = 1;
}

bool FakeTabPeer::insertTabItem(ConstStr255Param title, SInt32 id, SInt32 before)
{
    SInt32 index = tabItemIndexWithID(before);
    if (index == 0)
        return false;
    Log("insertTabItem " + Text(title) + " " + std::to_string(id) + " " + std::to_string(before));
    tabs.insert(tabs.begin() + (index - 1), std::move(*MakeTab(title, id)));
    if (selected >= index)
        ++selected;
    return true;
}

bool FakeTabPeer::removeTabItemWithID(SInt32 id)
{
    SInt32 index = tabItemIndexWithID(id);
    if (index == 0)
        return false;
    Log("removeTabItemWithID " + std::to_string(id));
    tabs.erase(tabs.begin() + (index - 1));
    if (selected > SInt32(tabs.size()) || selected > index)
        --selected;
    if (selected == 0 && !tabs.empty())
        selected = 1;
    return true;
}

SInt32 FakeTabPeer::nthTabItemID(SInt32 n)
{
    return n >= 1 && n <= SInt32(tabs.size()) ? tabs[size_t(n - 1)].id : 0;
}

SInt32 FakeTabPeer::tabItemIndexWithID(SInt32 id)
{
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].id == id)
            return SInt32(i + 1);
    return 0;
}

void FakeTabPeer::setTabItemTitle(ConstStr255Param title, SInt32 id)
{
    if (SInt32 index = tabItemIndexWithID(id))
        tabs[size_t(index - 1)].title = Text(title);
}

CPNativeView* FakeTabPeer::tabItemViewWithID(SInt32 id)
{
    SInt32 index = tabItemIndexWithID(id);
    return index ? tabs[size_t(index - 1)].view.get() : nullptr;
}

void FakeTabPeer::selectTabItemWithID(SInt32 id)
{
    selectTabItemWithIndex(tabItemIndexWithID(id));
}

void FakeTabPeer::selectTabItemWithIndex(SInt32 n)
{
    if (n < 1 || n > SInt32(tabs.size()))
        return;
    selected = n;
    Log("select " + std::to_string(tabs[size_t(n - 1)].id));
    if (auto* tabView = dynamic_cast<CPTabView*>(pane))
        tabView->TabSelected();
}

SInt32 FakeTabPeer::selectedTabItemID()
{
    return nthTabItemID(selected);
}

// ---- platform -----------------------------------------------------------------------------

std::unique_ptr<CPBoxPeer> FakePlatform::initWithCPBoxView(CPBoxView& box, const Rect& frame, SInt16 type)
{
    CheckFailure("box");
    log.push_back("box.initWithCPBoxView " + RectText(frame) + " " + std::to_string(type));
    return std::make_unique<FakeBoxPeer>(*this, box, frame, type);
}

std::unique_ptr<CPTabPeer> FakePlatform::initWithCPTabView(CPTabView& tabs, const Rect& frame)
{
    CheckFailure("tabs");
    log.push_back("tabs.initWithCPTabView " + RectText(frame));
    return std::make_unique<FakeTabPeer>(*this, tabs, frame);
}

std::unique_ptr<CPPanePeer> FakePlatform::initWithCPPageTabsView(CPPageTabsView& view, const Rect& frame)
{
    CheckFailure("pagetabs");
    log.push_back("pagetabs.initWithCPPageTabsView " + RectText(frame));
    return std::make_unique<FakePanePeer>(*this, "pagetabs", &view, nullptr, frame);
}

bool FakePlatform::animateFade(CPNativeView* oldView, CPNativeView* newView)
{
    auto name = [](CPNativeView* v) { return v ? static_cast<FakeNativeView*>(v)->kind : std::string("none"); };
    log.push_back("animateFade " + name(oldView) + " " + name(newView) + (animations ? "" : " (none)"));
    return animations;
}

namespace {
class FakeViewAnimation : public CPViewAnimationPeer {
public:
    explicit FakeViewAnimation(FakePlatform& platform) : mPlatform(platform) {}
    void addView(const CPViewAnimationEntry& entry) override { mViews.push_back(entry); }
    void startAnimation() override
    {
        mPlatform.log.push_back("viewAnimation " + std::to_string(mViews.size()));
        for (const auto& v : mViews) {
            v.view->setFrame(v.end);
            if (v.effect == 1)
                v.view->setHidden(false);
            else if (v.effect == 2)
                v.view->setHidden(true);
        }
    }

private:
    FakePlatform& mPlatform;
    std::vector<CPViewAnimationEntry> mViews;
};
} // namespace

std::unique_ptr<CPViewAnimationPeer> FakePlatform::newViewAnimation()
{
    if (!animations)
        return nullptr;
    return std::make_unique<FakeViewAnimation>(*this);
}

FakeBoxPeer* FakePlatform::BoxPeerOf(const CPPane* pane) const
{
    auto it = mPanePeers.find(pane);
    return it == mPanePeers.end() ? nullptr : dynamic_cast<FakeBoxPeer*>(it->second);
}

FakeTabPeer* FakePlatform::TabPeerOf(const CPPane* pane) const
{
    auto it = mPanePeers.find(pane);
    return it == mPanePeers.end() ? nullptr : dynamic_cast<FakeTabPeer*>(it->second);
}
