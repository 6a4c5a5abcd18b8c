#include "preferences/ZEBPrefsTabFormView.h"

ZEBPrefsTabFormView::ZEBPrefsTabFormView(bool resize, std::vector<Section> sections, SInt16 fallbackCode,
                                         CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                                         SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                         CPFormView* parentForm)
    : CPFormView(window, container, id, left, top, width, height, autoresize, parentForm),
      mResize(resize),
      mSections(std::move(sections)),
      mFallback(fallbackCode)
{
    mTab = new CPFormViewTab(this, this, 1, kCPFormAtMargin, kCPFormAtMargin, 750, 100, 12);
}

CPFormViewSubForm* ZEBPrefsTabFormView::GetPage(SInt32 tabId) const
{
    for (CPFormViewSubForm* page : mPages)
        if (SInt32(page->GetId()) == tabId)
            return page;
    return nullptr;
}

CPFormViewSubForm* ZEBPrefsTabFormView::GetSelectedPage() const { return GetPage(mTab->GetSelectedTabId()); }

void ZEBPrefsTabFormView::SelectSection(SInt16 code)
{
    for (const Section& section : mSections)
        if (section.code == code) {
            mTab->SelectTab(section.tabId);
            return;
        }
}

SInt16 ZEBPrefsTabFormView::GetSection()
{
    const SInt32 selected = mTab->GetSelectedTabId();
    for (const Section& section : mSections)
        if (section.tabId == selected)
            return section.code;
    return mFallback;
}

void ZEBPrefsTabFormView::FitTabToPages(SInt16 margin)
{
    mMargin = margin;
    mTab->FitContainerSize(false);
    if (margin != 0)
        mTab->ResizeBy(margin, margin, false);
    Rect frame;
    mTab->GetFrame(frame);
    SetPreviousItem(kCPFormTabKind, frame);
    SetCurrentTop(frame.bottom);
}

SInt16 ZEBPrefsTabFormView::AdjustToPage(CPFormViewSubForm* page)
{
    if (!page)
        return 0;
    Rect pageFrame, tabFrame;
    page->GetFrame(pageFrame);
    mTab->GetFrame(tabFrame);
    const Rect content = mTab->GetContainerRect();
    const SInt16 change = SInt16(CPRectHeight(pageFrame) + mMargin - CPRectHeight(content));
    if (change != 0) {
        tabFrame.bottom = SInt16(tabFrame.bottom + change);
        mTab->SetFrame(tabFrame, true);
    }
    return change;
}

void ZEBPrefsTabFormView::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item == mTab) {
        CPFormViewSubForm* page = GetSelectedPage();
        if (page && page->GetNestedForm())
            page->GetNestedForm()->UpdateKeyViewLoop();
        if (mResize)
            AdjustToPage(page);
    }
    CPFormView::DataChanged(origin, item, code);
}
