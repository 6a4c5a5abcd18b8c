#include "preferences/ZEBUserPrefsBackupFormView.h"

#include "core/CPDate.h"
#include "group/ZEBUserBackup.h"
#include "group/ZEBUserPreferences.h"
#include "preferences/ZEBPrefsFormItems.h"

ZEBUserPrefsBackupFormView::ZEBUserPrefsBackupFormView(ZEBUserPreferences* group, CPWindow* window,
                                                       CPPaneContainer* container, SInt32 id, SInt32 left,
                                                       SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                                       CPFormView* parentForm)
    : CPFormViewWithDataOwner_T<ZEBUserPreferences, ZEBUserBackupPrefs>(group, window, container, id, left, top,
                                                                        width, height, autoresize, parentForm)
{
    group->GetBackupPrefs(mRecord);
    const SInt16 m = kCPFormAtMargin, a = kCPFormAfterPrevious, l = kCPFormSameLine;
    mEnabled = new CPFormViewCheckBox(this, this, ZEBPrefsText("Activer la sauvegarde automatique"), false, 401, m,
                                      kCPFormNextColumn, 400, m, 12);
    ZEBPrefsLabel(this, this, "Prochaine sauvegarde le", 402, m, kCPFormNextLine, 150);
    mNext = new CPFormViewDateField(this, this, CPGetCurrentDate(), 403, a, l, 70, m, 12);
    ZEBPrefsLabel(this, this, "puis tous les", 404, a, l, m);
    mDelay = new CPFormViewMinMaxLongField(this, this, 1, 1, 90, 405, a, l, 30, m, 12);
    ZEBPrefsLabel(this, this, "jours", 406, a, l, m);
    ZEBPrefsLabel(this, this, "Dossier des sauvegardes", 407, m, kCPFormNextLine, 150);
    const PString folder = PString::FromUTF8(ZEBUserBackup::FolderPath());
    new CPFormViewStaticText(this, this, &folder, 408, a, l, m, m, 12);
    FitToItems(true);
}

void ZEBUserPrefsBackupFormView::ShowRecord(const ZEBUserBackupPrefs& prefs)
{
    mEnabled->SetValue(prefs.enabled ? 1 : 0);
    mNext->SetDate(ZEBUserBackup::NextBackupDate(prefs));
    mDelay->SetValue(prefs.delay);
}

void ZEBUserPrefsBackupFormView::GetRecord(ZEBUserBackupPrefs& prefs)
{
    prefs.enabled = mEnabled->GetValue() != 0;
    prefs.nextDate = mNext->GetDate();
    prefs.delay = mDelay->GetValue();
    mOwner->SetBackupPrefs(prefs);
}
