#include "ui/views/CPViewToolbarView.h"

#include <algorithm>

#include "ui/CPGraphicEnv.h"

namespace {
const unsigned char kBackgroundImage[] = "\x1aviewtoolbar_background.png";
constexpr SInt32 kGap = 5;
} // namespace

CPViewToolbarView::CPViewToolbarView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                                     SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize, bool lift)
    : CPView(window, container, id, left, top, width, height, autoresize), mLift(lift)
{
}

CPViewToolbarView::~CPViewToolbarView()
{
    RemoveAllItems(true);
}

void CPViewToolbarView::AddItem(CPPane* item, UInt8 kind)
{
    if (!item)
        return;
    if (mLift)
        item->MoveBy(0, -2, false);
    mItems.push_back(Item{item, kind});
    LayoutItems();
}

void CPViewToolbarView::RemoveItem(CPPane* item, bool deleteItem)
{
    for (auto it = mItems.begin(); it != mItems.end(); ++it)
        if (it->pane == item) {
            // The item goes back as it came: shown, at its own width.
            if (it->hidden)
                item->Show();
            if (it->shrinks && it->width > 0) {
                Rect frame;
                item->GetFrame(frame);
                item->SetSize(it->width, CPRectHeight(frame), false);
            }
            mItems.erase(it);
            item->RemoveFromParent();
            if (deleteItem)
                delete item;
            break;
        }
    LayoutItems();
}

void CPViewToolbarView::RemoveAllItems(bool deleteItem)
{
    while (!mItems.empty()) {
        CPPane* item = mItems.front().pane;
        mItems.erase(mItems.begin());
        item->RemoveFromParent();
        if (deleteItem)
            delete item;
    }
}

void CPViewToolbarView::MakeShrinkable(CPPane* item)
{
    for (Item& entry : mItems)
        if (entry.pane == item)
            entry.shrinks = true;
    LayoutItems();
}

void CPViewToolbarView::FrameChanged(SInt16 width, SInt16 height)
{
    CPView::FrameChanged(width, height);
    LayoutItems();
}

void CPViewToolbarView::LayoutItems()
{
    const SInt32 width = GetWidth();
    const size_t count = mItems.size();
    std::vector<SInt32> widths(count);
    std::vector<bool> shown(count, true);
    SInt32 left = kGap, right = kGap;
    for (size_t i = 0; i < count; ++i) {
        Item& item = mItems[i];
        Rect frame;
        item.pane->GetFrame(frame);
        // A shrinking field keeps the width it came with; the others their own.
        if (!item.shrinks || item.width == 0)
            item.width = CPRectWidth(frame);
        widths[i] = item.width;
        if (item.kind == kCPToolbarLeft)
            left += widths[i] + kGap;
        else if (item.kind == kCPToolbarRight)
            right += widths[i] + kGap;
    }
    // What the right-hand items would cover of the left-hand ones: the fields give way
    // first (narrower, then hidden), then the other right-hand items, innermost first.
    SInt32 excess = left + right - kGap - width;
    for (size_t i = 0; i < count && excess > 0; ++i)
        if (mItems[i].kind == kCPToolbarRight && mItems[i].shrinks) {
            const SInt32 cut = std::min(excess, widths[i] - kMinFieldWidth);
            if (cut > 0) {
                widths[i] -= cut;
                excess -= cut;
            }
        }
    for (size_t i = 0; i < count && excess > 0; ++i)
        if (mItems[i].kind == kCPToolbarRight && mItems[i].shrinks) {
            shown[i] = false;
            excess -= widths[i] + kGap;
        }
    for (size_t i = count; i-- > 0 && excess > 0;)
        if (mItems[i].kind == kCPToolbarRight && shown[i]) {
            shown[i] = false;
            excess -= widths[i] + kGap;
        }

    left = kGap;
    right = kGap;
    CPPane* flexible = nullptr;
    for (size_t i = 0; i < count; ++i) {
        Item& item = mItems[i];
        Rect frame;
        item.pane->GetFrame(frame);
        if (item.kind == kCPToolbarLeft) {
            item.pane->MoveTo(left, frame.top, false);
            item.pane->SetAutoresize(kCPFlexibleBottomMargin | kCPFlexibleRightMargin);
            left += widths[i] + kGap;
        } else if (item.kind == kCPToolbarRight) {
            if (!shown[i]) {
                if (!item.hidden && item.pane->IsVisible()) {
                    item.pane->Hide();
                    item.hidden = true;
                }
                continue;
            }
            if (item.hidden) {
                item.pane->Show();
                item.hidden = false;
            }
            if (widths[i] != CPRectWidth(frame))
                item.pane->SetSize(widths[i], CPRectHeight(frame), false);
            item.pane->MoveTo(width - widths[i] - right, frame.top, false);
            item.pane->SetAutoresize(kCPFlexibleLeftMargin);
            right += widths[i] + kGap;
        } else if (item.kind == kCPToolbarFlexible) {
            flexible = item.pane;
        }
    }
    if (flexible && width - left - right > 0) {
        Rect frame;
        flexible->GetFrame(frame);
        flexible->MoveTo(left, frame.top, false);
        flexible->SetSize(width - left - right, CPRectHeight(frame), false);
        flexible->SetAutoresize(kCPFlexibleWidth);
    }
}

void CPViewToolbarView::Draw(CPGraphicEnv& env, const Rect& area)
{
    if (IsDarkMode())
        return;
    env.DrawImageNamed(kBackgroundImage, area);
}
