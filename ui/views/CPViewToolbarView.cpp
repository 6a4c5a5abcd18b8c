#include "ui/views/CPViewToolbarView.h"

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

void CPViewToolbarView::LayoutItems()
{
    SInt32 width = GetWidth();
    SInt32 left = kGap, right = kGap;
    CPPane* flexible = nullptr;
    for (const Item& item : mItems) {
        Rect frame;
        item.pane->GetFrame(frame);
        SInt32 w = CPRectWidth(frame);
        if (item.kind == kCPToolbarLeft) {
            item.pane->MoveTo(left, frame.top, false);
            item.pane->SetAutoresize(kCPFlexibleBottomMargin | kCPFlexibleRightMargin);
            left += w + kGap;
        } else if (item.kind == kCPToolbarRight) {
            item.pane->MoveTo(width - w - right, frame.top, false);
            item.pane->SetAutoresize(kCPFlexibleLeftMargin);
            right += w + kGap;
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
