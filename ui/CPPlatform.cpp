#include "ui/CPPlatform.h"

#include <utility>

#include "ui/CPGraphicEnv.h"
#include "ui/CPPDFDocument.h"
#include "ui/printing/CPPrintPreview.h"

#include <string>

#include "core/CPException.h"

CPNativeView::~CPNativeView() = default;
CPPanePeer::~CPPanePeer() = default;
CPWindowPeer::~CPWindowPeer() = default;
CPPlatform::~CPPlatform() = default;
CPDialogItemPeer::~CPDialogItemPeer() = default;
CPDialogPeer::~CPDialogPeer() = default;
CPNativeImage::~CPNativeImage() = default;
CPMenuPeer::~CPMenuPeer() = default;
CPTextPeer::~CPTextPeer() = default;
CPViewAnimationPeer::~CPViewAnimationPeer() = default;
CPMenuBarPeer::~CPMenuBarPeer() = default;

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

std::unique_ptr<CPTablePeer> CPPlatform::initWithCPTableView(CPTableView&, const Rect&)
{
    ThrowMissingPeer("table view");
}

std::unique_ptr<CPChartPeer> CPPlatform::initWithCPChartView(CPBridgeGraphView&, const Rect&)
{
    ThrowMissingPeer("chart view");
}

std::unique_ptr<CPDialogPeer> CPPlatform::initWithCPDialog(CPDialog&)
{
    ThrowMissingPeer("dialog");
}

CPDialogItemPeer* CPDialogPeer::loadPopUpWithIndex(SInt32, SInt16, CPNativeView*, const Rect&) { return nullptr; }
CPDialogItemPeer* CPDialogPeer::loadComboBoxWithIndex(SInt32, SInt16, CPNativeView*, const Rect&) { return nullptr; }
CPDialogItemPeer* CPDialogPeer::loadProgressBarWithIndex(SInt32, SInt16, SInt32, CPNativeView*, const Rect&)
{
    return nullptr;
}
CPDialogItemPeer* CPDialogPeer::loadListWithIndex(SInt32, SInt16, CPNativeView*, const Rect&, bool) { return nullptr; }
CPDialogItemPeer* CPDialogPeer::loadTabViewWithIndex(SInt32, SInt16, CPNativeView*, const Rect&) { return nullptr; }
CPDialogItemPeer* CPDialogPeer::loadTabItemWithIndex(SInt32, SInt16, SInt32, CPNativeView*, ConstStr255Param,
                                                     CPNativeView*, const Rect&)
{
    return nullptr;
}
CPDialogItemPeer* CPDialogPeer::loadBoxWithIndex(SInt32, SInt16, CPNativeView*, CPNativeView*, const Rect&)
{
    return nullptr;
}
CPDialogItemPeer* CPDialogPeer::loadUserItemWithIndex(SInt32, SInt16, CPNativeView*, const Rect&) { return nullptr; }
CPDialogItemPeer* CPDialogPeer::loadColorSelectorWithIndex(SInt32, SInt16, CPNativeView*, const Rect&)
{
    return nullptr;
}
CPNativeView* CPDialogPeer::newTabPageView(const Rect&, ConstStr255Param) { return nullptr; }
CPNativeView* CPDialogPeer::newBoxContent(SInt16, SInt16) { return nullptr; }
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
void CPPlatform::scaleUnitSquareToSize(CPNativeView&, double, double) {}
void CPPlatform::recalculateKeyViewLoop(CPWindowPeer&) {}
void CPPlatform::fitTextsInFrames(CPWindowPeer&) {}
bool CPPlatform::drawViewContent(CPNativeView&, CPGraphicEnv&, const Rect&) { return false; }
std::unique_ptr<CPButtonPeer> CPPlatform::initWithCPButton(CPButton&, const Rect&, ConstStr255Param)
{
    ThrowMissingPeer("button");
}

std::unique_ptr<CPButtonPeer> CPPlatform::initWithCPCheckBox(CPCheckBox&, const Rect&, ConstStr255Param, bool)
{
    ThrowMissingPeer("check box");
}

std::unique_ptr<CPButtonPeer> CPPlatform::initWithCPRadioButton(CPRadioButton&, const Rect&, SInt16, ConstStr255Param,
                                                                bool)
{
    ThrowMissingPeer("radio button");
}

std::unique_ptr<CPSegmentedPeer> CPPlatform::initWithCPSegmentedControl(CPSegmentedControl&, SInt16, SInt16,
                                                                        const Rect&)
{
    ThrowMissingPeer("segmented control");
}

std::unique_ptr<CPPopUpPeer> CPPlatform::initWithCPPopUpButton(CPPopUpButton&, const Rect&)
{
    ThrowMissingPeer("pop-up button");
}

std::unique_ptr<CPPopUpPeer> CPPlatform::initWithCPPullDownButton(CPPopUpButton&, const Rect&)
{
    ThrowMissingPeer("pull-down button");
}

std::unique_ptr<CPStaticTextPeer> CPPlatform::initWithCPStaticText(CPStaticText&, const Rect&)
{
    ThrowMissingPeer("static text");
}

std::unique_ptr<CPTextFieldPeer> CPPlatform::initWithCPTextField(CPTextField&, const Rect&, bool)
{
    ThrowMissingPeer("text field");
}

std::unique_ptr<CPEditFieldPeer> CPPlatform::initWithCPEditField(CPEditField&, const Rect&)
{
    ThrowMissingPeer("edit field");
}

std::unique_ptr<CPMenuPeer> CPPlatform::initWithCPMenu(CPMenu&)
{
    ThrowMissingPeer("menu");
}

CPMenuBarPeer& CPPlatform::sharedMenuBar()
{
    ThrowMissingPeer("menu bar");
}

std::vector<PString> CPPlatform::availableFontFamilies()
{
    return {};
}

std::unique_ptr<CPGraphicEnv> CPPlatform::newMeasuringEnv() { return nullptr; }

std::unique_ptr<CPHierarchicPeer> CPPlatform::initWithCPHierarchicView(CPHierarchicView&, const Rect&)
{
    ThrowMissingPeer("hierarchic view");
}

std::unique_ptr<CPListPeer> CPPlatform::initWithCPListView(CPListView&, CPListHeader*, const Rect&)
{
    ThrowMissingPeer("list view");
}

std::unique_ptr<CPTextViewPeer> CPPlatform::initWithCPTextView(CPTextView&, const Rect&)
{
    ThrowMissingPeer("text view");
}

std::unique_ptr<CPWebViewPeer> CPPlatform::initWithCPWebView(CPWebView&, const Rect&)
{
    ThrowMissingPeer("web view");
}

std::unique_ptr<CPPdfViewPeer> CPPlatform::initWithCPPdfView(CPPdfView&, const Rect&)
{
    ThrowMissingPeer("PDF view");
}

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

CPPlatform* CPSetPlatform(CPPlatform* platform)
{
    return std::exchange(gPlatform, platform);
}

void CPGetMainScreenRect(Rect& r)
{
    r = CPGetPlatform().mainScreenFrame();
}

namespace {
SInt16 KnownCursor(SInt16 kind)
{
    bool known = kind == kCPArrowCursor || (kind >= kCPTableArrowCursor && kind <= kCPRowResizeCursor);
    return known ? kind : kCPDisappearingItemCursor;
}
} // namespace

void CPSetCursor(SInt16 kind)
{
    CPGetPlatform().setCursor(KnownCursor(kind));
}

void CPPushCursor(SInt16 kind)
{
    CPGetPlatform().pushCursor(KnownCursor(kind));
}

void CPPopCursor()
{
    CPGetPlatform().popCursor();
}

void CPGetMouseLocation(Point& where)
{
    where = CPGetPlatform().mouseLocation();
}

bool CPMouseStillDown()
{
    return CPGetPlatform().mouseStillDown();
}

std::unique_ptr<CPPDFDocument> CPPlatform::openPDFDocument(const std::string&) { return nullptr; }
std::unique_ptr<CPGraphicEnv> CPPlatform::newPaneGraphicEnv(CPPane&, bool& focusLocked)
{
    focusLocked = false;
    return nullptr;
}
void CPPlatform::pushCursor(SInt16) {}
void CPPlatform::popCursor() {}
Point CPPlatform::mouseLocation() { return Point{0, 0}; }
bool CPPlatform::mouseStillDown() { return false; }

std::shared_ptr<CPPrintInfo> CPPlatform::sharedPrintInfo()
{
    ThrowMissingPeer("print information");
}

std::unique_ptr<CPViewAnimationPeer> CPPlatform::newViewAnimation()
{
    return nullptr;
}

std::unique_ptr<CPPrintPreviewPeer> CPPlatform::initPrintPreview(CPPrintPreview&, CPWindow&)
{
    return nullptr;
}
