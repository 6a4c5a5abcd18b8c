#include "shell/ZEBMainWindowDisplay.h"

#include <algorithm>
#include <typeinfo>

#include "core/CPEntryScope.h"
#include "group/ZEBUserAccounts.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowPages.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPButton.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPMessageView.h"
#include "ui/views/CPView.h"

PString ZEBDisplayName(ConstStr255Param fileName)
{
    return ZEBDocumentDisplayName(fileName);
}

ZEBMainWindowDisplay::ZEBMainWindowDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId,
                                           CPContainerView& holder)
    : mWindow(window), mHolder(holder), mDocumentId(documentId), mPageId(pageId)
{
}

ZEBMainWindowDisplay::~ZEBMainWindowDisplay()
{
    RemoveExtraMenu();
    mAlive.reset();
    ReleaseLeftSubPages();
    mSubDisplay.reset();
    if (mSubHolder && mLowerPane)
        mLowerPane->RemovePane(mSubHolder.get());
    mSubHolder.reset();
    if (mLowerPane && mSplit)
        mSplit->RemovePane(mLowerPane.get());
    mLowerPane.reset();
    ZEBDropPane(mSplit);
}

std::unique_ptr<ZEBDisplayState> ZEBMainWindowDisplay::SaveDisplayState()
{
    return nullptr;
}

ZEBMainWindowSplitView* ZEBMainWindowDisplay::MakeSplitView(CPWindow* window, CPPaneContainer* container, SInt32 id,
                                                            SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                                            UInt32 autoresize, UInt8 direction)
{
    mSplit = std::make_unique<ZEBMainWindowSplitView>(*this, window, container, id, left, top, width, height,
                                                      autoresize, direction);
    return mSplit.get();
}

CPContainerView* ZEBMainWindowDisplay::MakeLowerPane(CPWindow* window, SInt32 id)
{
    if (!mSplit)
        return nullptr;
    mLowerPane = std::make_unique<CPContainerView>(window, mSplit.get(), id, 0, 0, -1, -1,
                                                   kCPFlexibleWidth | kCPFlexibleHeight);
    return mLowerPane.get();
}

bool ZEBMainWindowDisplay::PlaceSplitFromRecord(ZEBModuleDisplayPrefsSet* prefs, SInt16 recordId)
{
    constexpr SInt32 kMinimumDivider = 50;
    bool shown = true;
    SInt32 divider = -1;
    if (!prefs || !mSplit || !prefs->ReadPageDisplay(recordId, shown, divider, false))
        return false;
    const SInt32 height = SInt32(CPRectHeight(mSplit->GetContainerRect()));
    if (height > kMinimumDivider)
        divider = std::min(divider, height - 1);
    mSplit->SetDividerPosition(1, std::max(divider, kMinimumDivider));
    if (!shown)
        CollapseBottomPane(false);
    return true;
}

void ZEBMainWindowDisplay::WriteSplitRecord(ZEBModuleDisplayPrefsSet* prefs, SInt16 recordId)
{
    if (!prefs || !mSplit)
        return;
    try {
        prefs->WritePageDisplay(recordId, IsBottomPaneShown(), mSplit->GetLeftWidth());
    } catch (...) {
        // the page goes without its layout record
    }
}

void ZEBMainWindowDisplay::OpenBottomPane(bool animate)
{
    if (mSplit && mSplit->IsSubViewCollapsed(2))
        mSplit->UncollapseSubView(2, animate);
}

void ZEBMainWindowDisplay::CollapseBottomPane(bool animate)
{
    if (mSplit && !mSplit->IsSubViewCollapsed(2))
        mSplit->CollapseSubView(2, animate);
}

bool ZEBMainWindowDisplay::IsBottomPaneShown()
{
    return mSplit && !mSplit->IsSubViewCollapsed(2);
}

void ZEBMainWindowDisplay::RemoveExtraMenu()
{
    RemoveMenuRef(mExtraMenu);
}

void ZEBMainWindowDisplay::ReleaseLeftSubPages()
{
    while (!mLeftSubPages.empty()) {
        LeftSubPage left = std::move(mLeftSubPages.front());
        mLeftSubPages.erase(mLeftSubPages.begin());
        left.display.reset();
        if (left.holder && mLowerPane)
            mLowerPane->RemovePane(left.holder.get());
        left.holder.reset();
    }
}

void ZEBMainWindowDisplay::ClearSubPage()
{
    RemoveExtraMenu();
    ReleaseLeftSubPages();
    mSubDisplay.reset();
    if (mSubHolder && mLowerPane)
        mLowerPane->RemovePane(mSubHolder.get());
    mSubHolder.reset();
    mSubId = -1;
}

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowDisplay::CreateSubDisplay(SInt32, CPContainerView&)
{
    return nullptr;
}

void ZEBMainWindowDisplay::SwitchSubPage(SInt32 subId, bool animated)
{
    if (!mLowerPane)
        return;
    RemoveExtraMenu();
    CPWindow* window = mWindow.GetWindow();
    auto holder = std::make_unique<CPContainerView>(window, mLowerPane.get(), 1, 0, 0, -1, -1,
                                                    kCPFlexibleWidth | kCPFlexibleHeight);
    std::unique_ptr<ZEBMainWindowDisplay> display = CreateSubDisplay(subId, *holder);
    // No cross-fade while the pane is opening or has nothing to fade from.
    const bool fade = animated && mSubHolder && IsBottomPaneShown();
    if (mSubHolder) {
        if (fade)
            mLowerPane->SwapPanesAnimated(mSubHolder.get(), holder.get());
        else
            mSubHolder->Hide();
    }
    std::unique_ptr<ZEBMainWindowDisplay> previous = std::exchange(mSubDisplay, std::move(display));
    std::unique_ptr<CPContainerView> previousHolder = std::exchange(mSubHolder, std::move(holder));
    if (previousHolder && CPEntryScope::IsActive()) {
        const bool first = mLeftSubPages.empty();
        mLeftSubPages.push_back(LeftSubPage{std::move(previous), std::move(previousHolder)});
        if (first)
            CPEntryScope::ReleaseAfter([this, alive = std::weak_ptr<int>(mAlive)] {
                if (!alive.expired())
                    ReleaseLeftSubPages();
            });
    } else {
        previous.reset();
        if (previousHolder)
            mLowerPane->RemovePane(previousHolder.get());
        previousHolder.reset();
    }
    mSubHolder->Show();
    mSubId = subId;
    InstallExtraMenu();
}

void ZEBMainWindowDisplay::InstallExtraMenu()
{
    if (mShown && mExtraMenu == 0 && mSubDisplay && mSubDisplay->GetExtraMenuID() != 0)
        SetExtraMenu(InsertPageMenu(mSubDisplay->GetExtraMenuID()));
}

// A page without a printable module prints nothing.
bool ZEBMainWindowDisplay::RunPageLayout()
{
    return false;
}

bool ZEBMainWindowDisplay::Print()
{
    return false;
}

bool ZEBMainWindowDisplay::StaysWithWindow(CPCommand command)
{
    switch (command) {
    case 8: case 9: case 17: case 18: case 500: case 501: case 930: return true;
    default: return false;
    }
}

SInt32 ZEBMainWindowDisplay::InsertPageMenu(SInt16 descriptionID)
{
    CPMenuBar* bar = CPMenuBar::Get();
    if (!bar)
        return 0;
    SInt32 appRef = 0;
    if (bar->GetMenu(kZEBApplicationMenuID, appRef))
        for (SInt32 position = 1; position <= bar->CountMenus(); ++position) {
            SInt32 ref = 0;
            if (bar->GetMenuRefAt(position, ref) && ref == appRef)
                return bar->InsertMenuFromDescriptionAt(descriptionID, position);
        }
    return bar->AddMenuFromDescription(descriptionID);
}

void ZEBMainWindowDisplay::RemoveMenuRef(SInt32& menuRef)
{
    if (menuRef != 0)
        if (CPMenuBar* bar = CPMenuBar::Get())
            bar->RemoveMenu(menuRef);
    menuRef = 0;
}

void ZEBMainWindowDisplay::InstallMenus()
{
    if (CPMenuBar* bar = CPMenuBar::Get()) {
        bar->FillMenuAt(1, 129);
        bar->FillMenuAt(2, 130);
    }
}

void ZEBMainWindowDisplay::RemovePageMenu(SInt32& menuRef)
{
    CPMenuBar* bar = CPMenuBar::Get();
    if (bar && menuRef != 0)
        bar->RemoveMenu(menuRef);
    menuRef = 0;
    if (bar)
        bar->FillMenuAt(2, 130);
}

bool ZEBMainWindowDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    enabled = false;
    marked = false;
    if (mSubDisplay && !StaysWithWindow(command))
        return mSubDisplay->GetCommandState(command, enabled, marked);
    return false;
}

bool ZEBMainWindowDisplay::RunCommand(CPCommand command)
{
    if (mSubDisplay && !StaysWithWindow(command)) {
        bool enabled = false, marked = false;
        if (mSubDisplay->GetCommandState(command, enabled, marked))
            return mSubDisplay->RunCommand(command);
    }
    return false;
}

// --- The split view ------------------------------------------------------------------------

ZEBMainWindowSplitView::ZEBMainWindowSplitView(ZEBMainWindowDisplay& display, CPWindow* window,
                                               CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                               SInt32 width, SInt32 height, UInt32 autoresize, UInt8 direction,
                                               UInt8 dividerStyle)
    : CPSplitView(window, container, id, left, top, width, height, autoresize, direction),
      mDisplay(display),
      mDividerStyle(dividerStyle)
{
}

SInt32 ZEBMainWindowSplitView::GetLeftWidth()
{
    if (IsSubViewCollapsed(2) && mSizeBeforeCollapse >= 0)
        return mSizeBeforeCollapse;
    return GetDividerPosition(1);
}

void ZEBMainWindowSplitView::SetDividerPosition(SInt32 divider, SInt32 position)
{
    if (IsSubViewCollapsed(2))
        mSizeBeforeCollapse = position;   // where the pane opens again
    CPSplitView::SetDividerPosition(divider, position);
}

void ZEBMainWindowSplitView::CollapseSubView(SInt32 side, bool animate)
{
    if (side != 1 && side != 2)
        return;
    if (side == 2 && !IsSubViewCollapsed(2)) {
        mSizeBeforeCollapse = GetDividerPosition(1);
        mDisplay.BottomPaneCollapsing();
    }
    CPSplitView::CollapseSubView(side, animate);
    mCollapsed[side - 1] = true;
    if (side == 2)
        mDisplay.BottomPaneCollapsed();
}

void ZEBMainWindowSplitView::UncollapseSubView(SInt32 side, bool animate)
{
    if (side != 1 && side != 2)
        return;
    if (side == 2)
        mDisplay.BottomPaneExpanding();
    mCollapsed[side - 1] = false;
    CPSplitView::UncollapseSubView(side, animate);
    if (side == 2 && mSizeBeforeCollapse >= 0)
        CPSplitView::SetDividerPosition(1, mSizeBeforeCollapse);
    if (side == 2)
        mDisplay.BottomPaneExpanded();
}

bool ZEBMainWindowSplitView::IsSubViewCollapsed(SInt32 side)
{
    if (side != 1 && side != 2)
        return false;
    return mCollapsed[side - 1] || CPSplitView::IsSubViewCollapsed(side);
}

// --- Message sub-displays ------------------------------------------------------------------

namespace {
// A grey hint centred in its pane, on at most three lines, in a size that lets the
// longest line fit.
class HintMessageView : public CPMessageView {
public:
    HintMessageView(CPWindow* window, CPPaneContainer* container, ConstStr255Param text, SInt16 style)
        : CPMessageView(window, container, 1, 0, 0, -1, -1, kCPFlexibleWidth | kCPFlexibleHeight,
                        UInt16(std::clamp<SInt16>(SInt16(style / 2), 10, 16)), 0, text),
          mLargest(UInt16(std::clamp<SInt16>(SInt16(style / 2), 10, 16)))
    {
    }
    void Draw(CPGraphicEnv& env, const Rect& area) override
    {
        env.RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
        env.PaintRect(area);
        const std::vector<PString> lines = SplitLines(GetText());
        const SInt32 room = std::max<SInt32>(CPRectWidth(area) - 16, 1);
        UInt16 size = mLargest;
        for (; size > 8; --size) {
            env.SetFont(0, size, kCPPlainFace, 0);
            SInt32 widest = 0;
            for (const PString& line : lines)
                widest = std::max<SInt32>(widest, env.StringWidth(line));
            const SInt32 tall = SInt32(lines.size()) * (size + size / 2);
            if (widest <= room && tall <= CPRectHeight(area))
                break;
        }
        env.SetFont(0, size, kCPPlainFace, 0);
        env.RGBForeColor(RGBColor{0x8080, 0x8080, 0x8080});
        const SInt32 step = size + size / 2;
        const SInt32 middle = (SInt32(area.top) + area.bottom) / 2;
        SInt32 top = middle - SInt32(lines.size()) * step / 2;
        for (const PString& line : lines) {
            Rect box = CPMakeRect(top, area.left, top + step, area.right);
            env.DrawTextInBox(line, box, 3, 3);
            top += step;
        }
        env.RGBForeColor(env.GetDefaultForeColor());
    }

private:
    UInt16 mLargest;
};
}  // namespace

ZEBMainWindowMessageSubDisplay::ZEBMainWindowMessageSubDisplay(ZEBMainWindow& window, SInt32 documentId,
                                                               SInt32 pageId, CPContainerView& holder,
                                                               ConstStr255Param text, SInt16 style, SInt32 options)
    : ZEBMainWindowDisplay(window, documentId, pageId, holder), mStyle(style)
{
    (void)options;
    mView = std::make_unique<HintMessageView>(window.GetWindow(), &holder, text, style);
}

bool ZEBMainWindowMessageSubDisplay::ShowsOnly(const PString& text, SInt16 style) const
{
    return typeid(*this) == typeid(ZEBMainWindowMessageSubDisplay) && mView && mStyle == style &&
           mView->GetText() == text;
}

ZEBMainWindowMessageSubDisplay::~ZEBMainWindowMessageSubDisplay()
{
    if (mView && mView->GetParent())
        mView->GetParent()->RemovePane(mView.get());
}

ZEBMainWindowMessageWithButtonSubDisplay::ZEBMainWindowMessageWithButtonSubDisplay(
    ZEBMainWindow& window, SInt32 documentId, SInt32 pageId, CPContainerView& holder, ConstStr255Param text,
    SInt16 style, SInt32 options, ConstStr255Param buttonText, CPCommandHandler* target, CPBroadcaster* broadcaster,
    CPCommand command, SInt32 offset)
    : ZEBMainWindowMessageSubDisplay(window, documentId, pageId, holder, text, style, options)
{
    constexpr SInt32 kWidth = 240, kHeight = 26;
    const SInt32 left = (holder.GetWidth() - kWidth) / 2;
    const SInt32 top = holder.GetHeight() / 2 + offset;
    PString title(buttonText);
    // All four margins flexible: the button stays centred.
    mButton = std::make_unique<CPButton>(target, broadcaster, command, window.GetWindow(), &holder, 2, left, top,
                                         kWidth, kHeight,
                                         kCPFlexibleTopMargin | kCPFlexibleLeftMargin | kCPFlexibleBottomMargin |
                                             kCPFlexibleRightMargin,
                                         0, &title);
}

ZEBMainWindowMessageWithButtonSubDisplay::~ZEBMainWindowMessageWithButtonSubDisplay()
{
    if (mButton && mButton->GetParent())
        mButton->GetParent()->RemovePane(mButton.get());
}

ZEBPageFactory::Registrations& ZEBPageFactory::Makers()
{
    static Registrations makers;
    return makers;
}

ZEBPageFactory::Registrations ZEBPageFactory::Registered() { return Makers(); }

void ZEBPageFactory::Restore(Registrations registrations) { Makers() = std::move(registrations); }

void ZEBPageFactory::Register(OSType kind, SInt32 pageId, Maker maker)
{
    Makers()[{kind, pageId}] = std::move(maker);
}

void ZEBPageFactory::Unregister(OSType kind, SInt32 pageId)
{
    Makers().erase({kind, pageId});
}

bool ZEBPageFactory::Has(OSType kind, SInt32 pageId)
{
    auto it = Makers().find({kind, pageId});
    return it != Makers().end() && it->second;
}

std::unique_ptr<ZEBMainWindowDisplay> ZEBPageFactory::Make(OSType kind, const ZEBPageRequest& request)
{
    auto& makers = Makers();
    for (SInt32 page : {request.pageId, SInt32(0)}) {
        auto it = makers.find({kind, page});
        if (it != makers.end() && it->second)
            if (std::unique_ptr<ZEBMainWindowDisplay> display = it->second(request))
                return display;
    }
    if (kind == kZEBHomeKind)
        return std::make_unique<ZEBMainWindowHomeDisplay>(request);
    return std::make_unique<ZEBMainWindowDocumentDisplay>(request);
}
