#include "preferences/ZEBUserPrefsIdentityFormView.h"

#include "group/ZEBUserPreferences.h"

ZEBUserPrefsIdentityFormView::ZEBUserPrefsIdentityFormView(ZEBUserPreferences* group, CPWindow* window,
                                                           CPPaneContainer* container, SInt32 id, SInt32 left,
                                                           SInt32 top, SInt32 width, SInt32 height,
                                                           UInt32 autoresize, CPFormView* parentForm)
    : CPFormViewWithDataOwner_T<ZEBUserPreferences, ZEBUserAddress>(group, window, container, id, left, top, width,
                                                                    height, autoresize, parentForm)
{
    group->GetAddress(mRecord);
    mItems.Build(this, 101);
    AdvanceLines(0.5);
    FitToItems(true);
}

void ZEBUserPrefsIdentityFormView::GetRecord(ZEBUserAddress& address)
{
    mItems.Read(address);
    mOwner->SetAddress(address);
}
