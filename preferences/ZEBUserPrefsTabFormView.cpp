#include "preferences/ZEBUserPrefsTabFormView.h"

#include "group/ZEBUserPreferences.h"
#include "preferences/ZEBPrefsFlatBoxes.h"
#include "preferences/ZEBUserPrefsSections.h"

namespace {
PString SectionName(SInt16 code) { return PString(373, code); }
} // namespace

ZEBUserPrefsTabFormView::ZEBUserPrefsTabFormView(ZEBUserPreferences* group, bool resize, CPWindow* window,
                                                 CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                                 SInt32 width, SInt32 height, UInt32 autoresize,
                                                 CPFormView* parentForm)
    : ZEBPrefsTabFormView(resize,
                          {{1, kZEBUserIdentitySection},
                           {2, kZEBUserNumbersSection},
                           {3, kZEBUserListsSection},
                           {4, kZEBUserBackupSection}},
                          kZEBUserIdentitySection, window, container, id, left, top, width, height, autoresize,
                          parentForm),
      mGroup(group)
{
    AddSection<ZEBUserPreferences, ZEBUserPrefsIdentityFormView>(group, 1, SectionName(kZEBUserIdentitySection));
    AddSection<ZEBUserPreferences, ZEBUserPrefsGroupeFormView>(group, 2, SectionName(kZEBUserNumbersSection));
    AddSection<ZEBUserPreferences, ZEBUserPrefsListsFormView>(group, 3, SectionName(kZEBUserListsSection));
    AddSection<ZEBUserPreferences, ZEBUserPrefsBackupFormView>(group, 4, SectionName(kZEBUserBackupSection));
    GetTabItem()->SelectTab(1);
    FitTabToPages(0);
}

void ZEBUserPrefsTabFormView::WriteData()
{
    const ZEBUserPreferences::KeptPreferences before = mGroup->KeepPreferences();
    ZEBPrefsTabFormView::WriteData();
    if (mGroup->StorePreferences())
        return;
    mGroup->PutBackPreferences(before);
    throw SInt16(0);
}

ZEBUserPrefsFlatFormView::ZEBUserPrefsFlatFormView(ZEBUserPreferences* group, CPWindow* window,
                                                   CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                                   SInt32 width, SInt32 height, UInt32 autoresize,
                                                   CPFormView* parentForm)
    : CPFormView(window, container, id, left, top, width, height, autoresize, parentForm)
{
    ZEBPrefsFlatBoxes boxes(this);
    mBoxes[0] = boxes.Add<ZEBUserPreferences, ZEBUserPrefsIdentityFormView>(group, SectionName(1));
    mBoxes[1] = boxes.Add<ZEBUserPreferences, ZEBUserPrefsGroupeFormView>(group, SectionName(2));
    mBoxes[2] = boxes.Add<ZEBUserPreferences, ZEBUserPrefsListsFormView>(group, SectionName(12));
    mBoxes[3] = boxes.Add<ZEBUserPreferences, ZEBUserPrefsBackupFormView>(group, SectionName(11));
    FitToItems(true);
}
