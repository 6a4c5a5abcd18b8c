#include "ui/CPWindow.h"

#include "ui/CPPlatform.h"
#include "ui/CPWindowOwner.h"

namespace {
CPWindow* gModalHead = nullptr;
}

CPWindow* CPWindow::GetModalHead()
{
    return gModalHead;
}

CPWindow::CPWindow(CPWindowOwner* owner, UInt8 kind, const PString* title, UInt32 attributes, const Rect* frame)
    : mOwner(owner), mAttributes(attributes)
{
    mPeer = CPGetPlatform().initWithCPWindow(*this, kind, attributes);
    if (frame)
        SetFrame(*frame);
    if (title)
        SetTitle(*title);
}

CPWindow::~CPWindow()
{
    // A window destroyed while in the modal chain leaves it, so no one keeps a pointer to it.
    if (gModalHead == this)
        EndModal();
    for (CPWindow* w = gModalHead; w; w = w->mPreviousModal)
        if (w->mPreviousModal == this)
            w->mPreviousModal = mPreviousModal;
    if (mPeer) {
        mPeer->killed();
        mPeer->close();
    }
}

Rect CPWindow::GetContainerRect()
{
    CPNativeView* main = GetMainView();
    return main ? main->frame() : Rect{0, 0, 0, 0};
}

CPNativeView* CPWindow::GetContentView()
{
    return GetMainView();
}

CPNativeView* CPWindow::GetMainView()
{
    return mPeer ? mPeer->mainView() : nullptr;
}

void CPWindow::Close()
{
    if (mClosing)
        return;
    mClosing = true;
    Kill();
    delete this;
}

void CPWindow::Kill()
{
    if (mOwner)
        mOwner->WindowKilled();
    if (mPeer)
        mPeer->killed();
}

void CPWindow::SetOwner(CPWindowOwner* owner)
{
    mOwner = owner;
    if (owner)
        owner->SetWindow(this);
}

CPWindowOwner* CPWindow::GetOwner()
{
    return mOwner;
}

void CPWindow::SetTitle(ConstStr255Param title)
{
    mPeer->setTitle(title);
}

void CPWindow::GetTitle(PString& title)
{
    mPeer->title(title);
}

bool CPWindow::IsDarkMode()
{
    return CPGetPlatform().isDarkMode();
}

void CPWindow::Show()
{
    mPeer->showWindow();
}

void CPWindow::UpdateHook() {}

bool CPWindow::IsVisible()
{
    return mPeer->isVisible();
}

CPPane* CPWindow::GetFocusedPane() const
{
    return mPeer ? mPeer->focusedPane() : nullptr;
}

void CPWindow::SetZoomed(bool zoomed)
{
    if (mPeer->isZoomed() != zoomed)
        mPeer->performZoom();
}

void CPWindow::Center()
{
    mPeer->center();
}

void CPWindow::SetFrame(const Rect& frame)
{
    mPeer->setFrame(frame);
}

void CPWindow::GetFrame(Rect& frame)
{
    frame = mPeer->frame();
}

Rect CPWindow::GetFrame()
{
    Rect r;
    GetFrame(r);
    return r;
}

void CPWindow::GetScreenRect(Rect& screen)
{
    screen = CPGetPlatform().mainScreenVisibleFrame();
}

void CPWindow::ConstrainToScreen(Rect& r)
{
    Rect s;
    GetScreenRect(s);
    const SInt32 w = CPRectWidth(r), h = CPRectHeight(r);
    SInt32 top = r.top, left = r.left, bottom = r.bottom, right = r.right;
    if (left > s.right - 4) {
        left = s.right - 4;
        right = left + w;
    }
    // At least 4 pixels stay on the screen on the left too.
    if (right < s.left + 4) {
        right = s.left + 4;
        left = right - w;
    }
    if (top > s.bottom - 4) {
        top = s.bottom - 4;
        bottom = top + h;
    }
    if (top < s.top) {
        top = s.top;
        bottom = s.top + h;
    }
    if (w <= 99)
        right = left + 300;
    if (h <= 49)
        bottom = top + 200;
    r = CPMakeRect(top, left, bottom, right);
}

void CPWindow::SetMinSize(SInt16 width, SInt16 height)
{
    mPeer->setMinSize(width, height);
}

void CPWindow::SavePosition() {}
bool CPWindow::RestorePosition() { return false; }
void CPWindow::WindowHook() {}
bool CPWindow::WasMain() { return false; }

void CPWindow::BecameMain()
{
    if (mOwner)
        mOwner->WindowBecameMain();
}

void CPWindow::ResignedMain()
{
    if (mOwner)
        mOwner->WindowResignedMain();
}

void CPWindow::Resized(SInt16 width, SInt16 height)
{
    ContentResized(width, height);
}

bool CPWindow::QueryHook() { return false; }

void CPWindow::EnableFullScreen(bool enable)
{
    mPeer->enableFullScreen(enable);
}

bool CPWindow::IsFullScreenEnabled()
{
    return mPeer->fullScreenEnabled();
}

void CPWindow::BeginModal()
{
    if (mModal)
        return;
    mPreviousModal = gModalHead;
    if (mPreviousModal) {
        CPGetPlatform().stopModal();
        mPreviousModal->mPeer->addChildWindow(*mPeer);
        mPreviousModal->mModal = false;
    }
    gModalHead = this;
    mModal = true;
    mPeer->makeWindowModal();
}

void CPWindow::EndModal()
{
    if (!mModal || gModalHead != this)
        return;
    CPGetPlatform().stopModal();
    if (CPWindow* previous = mPreviousModal) {
        previous->mPeer->removeChildWindow(*mPeer);
        previous->mPeer->makeWindowModal();
        gModalHead = previous;
        previous->mModal = true;
    } else {
        gModalHead = nullptr;
    }
    mPreviousModal = nullptr;
    mModal = false;
}

void CPWindow::BeginSheet(CPWindow& parent)
{
    mPeer->beginSheet(*parent.mPeer);
}

void CPWindow::EndSheet()
{
    mPeer->endSheet();
}

bool CPWindow::IsModal()
{
    return mModal;
}

void CPWindow::PrepareToolbar(const PString* identifier)
{
    PString id;
    if (identifier)
        id = *identifier;
    else
        GetTitle(id);
    mPeer->prepareToolbar(id);
}

void CPWindow::InstallToolbar() { mPeer->setToolbar(); }
void CPWindow::ShowToolbar(bool show) { mPeer->showToolbar(show); }
void CPWindow::CustomizeToolbar() { mPeer->customizeToolbar(); }

void CPWindow::AddToolbarButton(SInt32 id, ConstStr255Param name, ConstStr255Param toolTip, ConstStr255Param icon,
                                SInt32 command, bool visible)
{
    mPeer->addToolbarButton(id, name, toolTip, icon, command, visible);
}

void CPWindow::AddToolbarPopUp(SInt32 id, ConstStr255Param name, ConstStr255Param, SInt32 command, bool visible)
{
    mPeer->addToolbarPopUp(id, name, command, visible);
}

void CPWindow::ClearToolbarPopUpItems(SInt32 id) { mPeer->clearToolbarPopUpItems(id); }
void CPWindow::AddToolbarPopUpItem(SInt32 id, ConstStr255Param text) { mPeer->addToolbarPopUpItem(id, text); }

void CPWindow::AddToolbarSegmentedControl(SInt32 id, ConstStr255Param name, ConstStr255Param, SInt32 segments,
                                          SInt32 selectionMode, SInt32 width, bool visible)
{
    mPeer->addToolbarSegmentedControl(id, name, segments, selectionMode, width, visible);
}

void CPWindow::AddSegmentedControlLabel(SInt32 id, ConstStr255Param label, SInt32 command)
{
    mPeer->addSegmentedControlLabel(id, label, command);
}

void CPWindow::AddSegmentedControlImage(SInt32 id, ConstStr255Param image, SInt32 command)
{
    mPeer->addSegmentedControlImage(id, image, command);
}

void CPWindow::EnableSegmentedControl(SInt32 id, bool enable) { mPeer->enableSegmentedControl(id, enable); }

void CPWindow::EnableSegmentedControlSegment(SInt32 id, SInt32 segment, bool enable)
{
    mPeer->enableSegmentedControlSegment(id, segment - 1, enable);
}

void CPWindow::SelectSegmentedControlSegment(SInt32 id, SInt32 segment)
{
    mPeer->selectSegmentedControlSegment(id, segment - 1);
}

void CPWindow::AddToolbarSearch(SInt32 id, ConstStr255Param name, ConstStr255Param, SInt32 command, bool visible)
{
    mPeer->addToolbarSearch(id, name, command, visible);
}

void CPWindow::EnableSearchMenu() { mPeer->enableSearchMenu(); }
void CPWindow::GetSearchString(PString& text) { mPeer->searchString(text); }
void CPWindow::SetSearchString(ConstStr255Param text) { mPeer->setSearchString(text); }
void CPWindow::ClearSearchString() { mPeer->clearSearchString(); }
void CPWindow::AddToolbarSpace(bool visible) { mPeer->addToolbarSpace(visible); }

SInt32 CPWindow::GetToolbarPopUpItem(SInt32 id) { return mPeer->toolbarPopUpSelection(id); }
void CPWindow::SelectToolbarPopUpItem(SInt32 id, SInt32 item) { mPeer->selectToolbarPopUpItem(id, item); }
SInt32 CPWindow::GetToolbarSegmentedControl(SInt32 id) { return mPeer->segmentedControlSelection(id) + 1; }

bool CPWindow::ShouldClose()
{
    if (mOwner)
        return mOwner->CloseWindow();
    Close();
    return true;
}

void CPWindow::WillClose()
{
    if (!mOwner) {
        Close();
        return;
    }
    // An owner that does not own its window lets it go here: the native window is closing.
    bool owned = mOwner->OwnsWindow();
    mOwner->DeleteSelf();
    if (!owned)
        Close();
}
