#include "preferences/ZEBUserPrefsGroupeFormView.h"

#include "group/ZEBUserPreferences.h"
#include "preferences/ZEBPrefsFormItems.h"
#include "records/prefs/ZEBStdUserPrefs.h"

ZEBUserPrefsGroupeFormView::ZEBUserPrefsGroupeFormView(ZEBUserPreferences* group, CPWindow* window,
                                                       CPPaneContainer* container, SInt32 id, SInt32 left,
                                                       SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                                       CPFormView* parentForm)
    : CPFormView(window, container, id, left, top, width, height, autoresize, parentForm), mGroup(group)
{
    const SInt16 m = kCPFormAtMargin, l = kCPFormSameLine;
    mThousands = new CPFormViewCheckBox(this, this, ZEBPrefsText("Séparateur de milliers"), false, 201, m,
                                        kCPFormNextColumn, 400, m, 12);
    ZEBPrefsLabel(this, this, "Nombre de décimales par défaut", 202, m, kCPFormNextLine, m);
    mDecimals = new CPFormViewMinMaxLongField(this, this, 2, 0, 4, 203, 350, l, 30, m, 12);
    ZEBPrefsLabel(this, this, "Nombre de décimales pour les montants d'analyse", 204, m, kCPFormNextLine, m);
    mReportDecimals = new CPFormViewMinMaxLongField(this, this, 2, 0, 4, 205, 350, l, 30, m, 12);
    ZEBPrefsLabel(this, this, "Nombre de décimales pour les quantités de titres", 206, m, kCPFormNextLine, m);
    mQuantityDecimals = new CPFormViewMinMaxLongField(this, this, 2, 0, 5, 207, 350, l, 30, m, 12);
    FitToItems(true);
}

void ZEBUserPrefsGroupeFormView::ReadData()
{
    mThousands->SetValue(mGroup->GetThousandsSeparator() ? 1 : 0);
    mDecimals->SetValue(mGroup->GetDecimals());
    mReportDecimals->SetValue(mGroup->GetReportDecimals());
    mQuantityDecimals->SetValue(mGroup->GetQuantityDecimals());
}

void ZEBUserPrefsGroupeFormView::WriteData()
{
    mGroup->SetThousandsSeparator(mThousands->GetValue() != 0);
    mGroup->SetDecimals(SInt16(mDecimals->GetValue()));
    mGroup->SetReportDecimals(SInt16(mReportDecimals->GetValue()));
    mGroup->SetQuantityDecimals(SInt16(mQuantityDecimals->GetValue()));
}

void ZEBUserPrefsGroupeFormView::SetDefaultData()
{
    // The separator off, whatever a new group starts with.
    const ZEBStdUserPrefs fresh;
    mThousands->SetValue(0);
    mDecimals->SetValue(fresh.decimales);
    mReportDecimals->SetValue(fresh.resultDecimals);
    mQuantityDecimals->SetValue(fresh.titresQtyDecimals);
}
