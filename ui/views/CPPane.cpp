#include "ui/views/CPPane.h"

#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"
#include "ui/views/CPViewEvents.h"
#include "ui/CPWindow.h"

CPPane::CPPane() = default;

CPPane::CPPane(CPNativeView* existing) : mView(existing), mContentView(existing) {}

CPPane::~CPPane()
{
    ReleasePeer();
    // A pane destroyed while still in its container leaves no dangling child behind.
    if (mParent)
        mParent->ForgetPane(this);
    CPViewEvents::ForgetPane(this);
}

void CPPane::AttachPeer(std::unique_ptr<CPPanePeer> peer)
{
    mPeer = std::move(peer);
    mView = mPeer ? mPeer->view() : nullptr;
    mContentView = mView;
}

void CPPane::ReleasePeer()
{
    if (!mPeer)
        return;
    mPeer->setCPPane(nullptr);
    mPeer.reset();
    mView = nullptr;
    mContentView = nullptr;
}

void CPPane::InsertInto(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                        SInt32 width, SInt32 height, UInt32 autoresize)
{
    if (container)
        container->AddPane(this, id, left, top, width, height, autoresize);
    else if (window)
        static_cast<CPPaneContainer*>(window)->AddPane(this, id, left, top, width, height, autoresize);
}

CPNativeView* CPPane::GetView()
{
    return mView;
}

CPNativeView* CPPane::GetContentView()
{
    return mContentView;
}

CPWindow* CPPane::GetWindow() const
{
    CPPaneContainer* c = mParent;
    while (c) {
        if (CPWindow* w = c->AsWindow())
            return w;
        CPPane* p = c->AsPane();
        if (!p)
            return nullptr;
        c = p->mParent;
    }
    return nullptr;
}

void CPPane::GetBounds(Rect& bounds)
{
    CPNativeView* v = GetView();
    bounds = v ? v->bounds() : Rect{0, 0, 0, 0};
}

Rect CPPane::GetBounds()
{
    Rect r;
    GetBounds(r);
    return r;
}

SInt16 CPPane::GetWidth()
{
    return CPSaturate16(int64_t(CPRectWidth(GetBounds())));
}

SInt16 CPPane::GetHeight()
{
    return CPSaturate16(int64_t(CPRectHeight(GetBounds())));
}

void CPPane::GetFrame(Rect& frame)
{
    CPNativeView* v = GetView();
    frame = v ? v->frame() : Rect{0, 0, 0, 0};
}

void CPPane::SetFrame(const Rect& frame, bool redraw)
{
    if (CPNativeView* v = GetView()) {
        v->setFrame(frame);
        if (redraw)
            Invalidate();
    }
}

void CPPane::MoveTo(SInt32 h, SInt32 v, bool redraw)
{
    Rect f;
    GetFrame(f);
    SetFrame(CPRectFromFrame(h, v, CPRectWidth(f), CPRectHeight(f)), redraw);
}

void CPPane::MoveBy(SInt32 dh, SInt32 dv, bool redraw)
{
    Rect f;
    GetFrame(f);
    MoveTo(SInt32(f.left) + dh, SInt32(f.top) + dv, redraw);
}

void CPPane::ResizeBy(SInt32 dw, SInt32 dh, bool redraw)
{
    Rect f;
    GetFrame(f);
    SetSize(CPRectWidth(f) + dw, CPRectHeight(f) + dh, redraw);
}

void CPPane::SetSize(SInt32 width, SInt32 height, bool redraw)
{
    Rect f;
    GetFrame(f);
    SetFrame(CPRectFromFrame(f.left, f.top, width, height), redraw);
}

Rect CPPane::GetContainerRect()
{
    return GetBounds();
}

void CPPane::GetOrigin(SInt32& h, SInt32& v)
{
    h = 0;
    v = 0;
}

void CPPane::GetMouseLocation(Point& where)
{
    CPNativeView* v = GetView();
    where = v ? v->mouseLocation() : Point{0, 0};
}

void CPPane::Show()
{
    if (CPNativeView* v = GetView())
        v->setHidden(false);
}

void CPPane::RememberFocus()
{
    if (mPeer)
        mPeer->rememberFocus();
}

void CPPane::RestoreFocus()
{
    if (mPeer)
        mPeer->restoreFocus();
}

void CPPane::Hide()
{
    if (CPNativeView* v = GetView())
        v->setHidden(true);
}

void CPPane::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

void CPPane::GetPosition(SInt16& h, SInt16& v)
{
    Rect f;
    GetFrame(f);
    h = f.left;
    v = f.top;
}

void CPPane::GetSize(SInt16& width, SInt16& height)
{
    width = GetWidth();
    height = GetHeight();
}

UInt32 CPPane::GetAutoresize()
{
    CPNativeView* v = GetView();
    return v ? CPBindingsOfAutoresizingMask(v->autoresizingMask()) : 0;
}

bool CPPane::IsFirstResponder()
{
    CPNativeView* v = GetView();
    return v && v->isFirstResponder();
}

bool CPPane::HasFocus()
{
    return IsFirstResponder();
}

bool CPPane::SupportsVibrancy()
{
    return CPSupportVibrancy();
}

void CPPane::InvalidateRect(const Rect& r)
{
    if (mPrinting)
        return;
    if (CPNativeView* v = GetView())
        v->setNeedsDisplayInRect(r);
}

void CPPane::Refresh() { Invalidate(); }

bool CPPane::UseColors(CPGraphicEnv& env)
{
    if (mPrinting && mPrintEnv)
        return mPrintEnv->IsDarkMode();
    return env.IsColor();
}

bool CPPane::CaptureImage()
{
    ReleaseCapturedImage();
    if (CPNativeView* v = GetView())
        mCapturedImage = v->captureImage();
    return mCapturedImage != nullptr;
}

void CPPane::ReleaseCapturedImage()
{
    mCapturedImage.reset();
}

bool CPPane::GetPrintPageCount(const Rect&, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = 1;
    down = 1;
    acrossFirst = true;
    return true;
}

void CPPane::GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    GetPrintPageCount(page, across, down, acrossFirst);
}

void CPPane::BeginPrintPage(CPPrintDoc&, CPPrintPage&, CPGraphicEnv& env, const Rect&)
{
    BeginPrint(env);
}

void CPPane::EndPrintPage(CPPrintDoc&)
{
    EndPrint();
}

void CPPane::BeginPrint(CPGraphicEnv& printEnv)
{
    mPrintEnv = &printEnv;
    mPrinting = true;
}

void CPPane::EndPrint()
{
    mPrintEnv = nullptr;
    mPrinting = false;
}

bool CPPane::IsVisible()
{
    CPNativeView* v = GetView();
    return v && !v->isHidden();
}

void CPPane::RemoveFromParent()
{
    if (mParent)
        mParent->RemovePane(this);
}

bool CPPane::IsDarkMode()
{
    return CPGetPlatform().isDarkMode();
}

bool CPPane::IsActive() { return true; }
void CPPane::Activate() {}
void CPPane::Deactivate() {}

bool CPPane::DrawsInColor(CPGraphicEnv& env)
{
    return env.IsColor();
}

void CPPane::FrameChanged(SInt16 width, SInt16 height)
{
    ContentResized(width, height);
}

void CPPane::Invalidate()
{
    if (mPrinting)
        return;
    if (CPNativeView* v = GetView())
        v->setNeedsDisplay();
}

void CPPane::SetAutoresize(UInt32 bindings)
{
    if (CPNativeView* v = GetView())
        v->setAutoresizingMask(CPAutoresizingMaskOf(bindings));
}

bool CPPane::AcceptsFocus() { return true; }

bool CPPane::HandleClick(CPGraphicEnv&, Point, SInt16, SInt16, UInt32) { return false; }

SInt16 CPPane::GetClickKind(CPGraphicEnv&, SInt16 eventKind, SInt16 clicks, UInt32 modifiers)
{
    if (eventKind == 2)
        return 2;
    if (eventKind != 1)
        return 0;
    if (clicks >= 2)
        return 5;
    if (modifiers & kCPControlKey)
        return 2;
    return 1;
}

bool CPPane::HandleClickKind(CPGraphicEnv&, Point, SInt16, UInt32) { return false; }
void CPPane::HandleMouseDragged(CPGraphicEnv&, Point, UInt32) {}
void CPPane::HandleMouseUp(CPGraphicEnv&, Point, UInt32) {}

void CPPane::HandleScroll(SInt32, SInt32, bool, SInt32) {}

void CPPane::UpdateCursor(Point, Rect& area)
{
    CPSetCursor(kCPArrowCursor);
    GetBounds(area);
}

void CPPane::CursorChanged()
{
    CPViewEvents::CursorChanged();
    if (CPNativeView* v = GetView())
        v->cursorChanged();
}

bool CPPane::GetToolTip(Point, PString&, Rect& area)
{
    GetBounds(area);
    return false;
}

bool CPPane::GetPointInfo(Point, SInt32&, Rect& area)
{
    GetBounds(area);
    return false;
}

void CPPane::SpendIdleTime() {}

void CPPane::StartIdleTimer()
{
    if (mPeer)
        mPeer->startTimer();
}

void CPPane::StopIdleTimer()
{
    if (mPeer)
        mPeer->stopTimer();
}

void CPPane::InsertVibrancyView()
{
    // No vibrancy on this platform (CPSupportVibrancy): nothing is inserted.
}
