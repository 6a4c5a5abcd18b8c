#include "ui/CPPlatform.h"

#include <string>

#include "core/CPException.h"

CPNativeView::~CPNativeView() = default;
CPPanePeer::~CPPanePeer() = default;
CPWindowPeer::~CPWindowPeer() = default;
CPPlatform::~CPPlatform() = default;
CPNativeImage::~CPNativeImage() = default;

void CPPlatform::ThrowMissingPeer(const char* kind)
{
    std::string text = std::string("No platform peer of kind ") + kind;
    PString message(text.c_str());
    throw CPException(kCPGenericError, message);
}

std::unique_ptr<CPPanePeer> CPPlatform::initWithCPCustomView(CPView&, const Rect&)
{
    ThrowMissingPeer("custom view");
}

std::unique_ptr<CPPanePeer> CPPlatform::initWithCPContainerView(CPContainerView&, const Rect&)
{
    ThrowMissingPeer("container view");
}

std::unique_ptr<CPScrollerPeer> CPPlatform::initWithCPScrollerView(CPScrollerView&, const Rect&)
{
    ThrowMissingPeer("scroller view");
}

std::unique_ptr<CPSplitPeer> CPPlatform::initWithCPSplitView(CPSplitView&, const Rect&, UInt8)
{
    ThrowMissingPeer("split view");
}

std::unique_ptr<CPWindowPeer> CPPlatform::initWithCPWindow(CPWindow&, UInt8, UInt32)
{
    ThrowMissingPeer("window");
}

std::unique_ptr<CPBoxPeer> CPPlatform::initWithCPBoxView(CPBoxView&, const Rect&, SInt16)
{
    ThrowMissingPeer("box view");
}

std::unique_ptr<CPTabPeer> CPPlatform::initWithCPTabView(CPTabView&, const Rect&)
{
    ThrowMissingPeer("tab view");
}

std::unique_ptr<CPPanePeer> CPPlatform::initWithCPPageTabsView(CPPageTabsView&, const Rect&)
{
    ThrowMissingPeer("page tabs view");
}

bool CPPlatform::animateFade(CPNativeView*, CPNativeView*) { return false; }

Rect CPPlatform::mainScreenFrame() { return Rect{0, 0, 0, 0}; }
Rect CPPlatform::mainScreenVisibleFrame() { return mainScreenFrame(); }
void CPPlatform::setCursor(SInt16) {}
void CPPlatform::stopModal() {}
bool CPPlatform::isDarkMode() { return false; }

namespace {

CPPlatform& HeadlessPlatform()
{
    static CPPlatform headless;
    return headless;
}

CPPlatform* gPlatform = nullptr;

} // namespace

CPPlatform& CPGetPlatform()
{
    return gPlatform ? *gPlatform : HeadlessPlatform();
}

void CPSetPlatform(CPPlatform* platform)
{
    gPlatform = platform;
}

void CPGetMainScreenRect(Rect& r)
{
    r = CPGetPlatform().mainScreenFrame();
}

void CPSetCursor(SInt16 kind)
{
    CPGetPlatform().setCursor(kind == kCPArrowCursor ? kCPArrowCursor : kCPDisappearingItemCursor);
}
