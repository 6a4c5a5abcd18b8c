#include "preferences/ZEBUserPrefsListsFormView.h"

#include "group/ZEBUserPreferences.h"
#include "preferences/ZEBPrefsFormItems.h"
#include "records/prefs/ZEBStdUserPrefs.h"

ZEBUserPrefsListsFormView::ZEBUserPrefsListsFormView(ZEBUserPreferences* group, CPWindow* window,
                                                     CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                                     SInt32 width, SInt32 height, UInt32 autoresize,
                                                     CPFormView* parentForm)
    : CPFormView(window, container, id, left, top, width, height, autoresize, parentForm), mGroup(group)
{
    const SInt16 m = kCPFormAtMargin, a = kCPFormAfterPrevious, l = kCPFormSameLine;
    mColumns = new CPFormViewCheckBox(this, this, ZEBPrefsText("Séparateur de colonnes"), false, 301, m,
                                      kCPFormNextColumn, 200, m, 12);
    mLines = new CPFormViewCheckBox(this, this, ZEBPrefsText("Séparateur de lignes"), false, 302, a, l, 200, m, 12);
    mAlternate = new CPFormViewCheckBox(this, this, ZEBPrefsText("Effet listing"), false, 303, a, l, 200, m, 12);
    FitToItems(true);
}

void ZEBUserPrefsListsFormView::ReadData()
{
    mColumns->SetValue(mGroup->GetColumnSeparators() ? 1 : 0);
    mLines->SetValue(mGroup->GetLineSeparators() ? 1 : 0);
    mAlternate->SetValue(mGroup->GetAlternatingRows() ? 1 : 0);
}

void ZEBUserPrefsListsFormView::WriteData()
{
    mGroup->SetColumnSeparators(mColumns->GetValue() != 0);
    mGroup->SetLineSeparators(mLines->GetValue() != 0);
    mGroup->SetAlternatingRows(mAlternate->GetValue() != 0);
}

void ZEBUserPrefsListsFormView::SetDefaultData()
{
    const ZEBStdUserPrefs fresh;
    mColumns->SetValue(fresh.columnsSep ? 1 : 0);
    mLines->SetValue(fresh.linesSep ? 1 : 0);
    mAlternate->SetValue(fresh.linesListing ? 1 : 0);
}
