#include "preferences/ZEBComptePrefsEcheancierFormView.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "group/ZEBUserPreferences.h"
#include "preferences/ZEBPrefsFormItems.h"

namespace {
CPFormViewCheckBox* Threshold(CPFormView* form, CPFormViewItemsArranger* box, const char* utf8, UInt32 id,
                              SInt16 top)
{
    return new CPFormViewCheckBox(form, box, ZEBPrefsText(utf8), false, id, kCPFormAtMargin, top, 180,
                                  kCPFormAtMargin, 12);
}
} // namespace

ZEBComptePrefsEcheancierFormView::ZEBComptePrefsEcheancierFormView(ZEBCompte* account, CPWindow* window,
                                                                   CPPaneContainer* container, SInt32 id,
                                                                   SInt32 left, SInt32 top, SInt32 width,
                                                                   SInt32 height, UInt32 autoresize,
                                                                   CPFormView* parentForm)
    : CPFormViewWithDataOwner_T<ZEBCompte, ZEBCompteEcheancierPrefs>(account, window, container, id, left, top,
                                                                     width, height, autoresize, parentForm)
{
    account->GetScheduleSettings(mRecord);
    SInt16 decimals = 2;
    bool thousands = true;
    if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent()) {
        decimals = group->GetDecimals();
        thousands = group->GetThousandsSeparator();
    } else if (ZEBCompteGroup* group = account->GetGroup()) {
        decimals = group->GetDecimals();
        thousands = group->GetThousandsSeparator();
    }
    const SInt16 m = kCPFormAtMargin, l = kCPFormSameLine;
    auto* box = new CPFormViewBox(this, this, ZEBPrefsText("Rappel des opérations prévues ou engagées"), 701, m,
                                  kCPFormNextColumn, kCPFormUnderPrevious, 100, 12);
    mHasExpenses = Threshold(this, box, "Dépenses supérieures à", 702, kCPFormNextColumn);
    mExpenses = new CPFormViewPosOrNullNumField(this, box, decimals, thousands, 0, 703, 200, l, 80, m, 12);
    mHasReceipts = Threshold(this, box, "Recettes supérieures à", 704, kCPFormNextLine);
    mReceipts = new CPFormViewPosOrNullNumField(this, box, decimals, thousands, 0, 705, 200, l, 80, m, 12);
    box->FitContainerHeight(true);
    box = new CPFormViewBox(this, this, ZEBPrefsText("Alerte sur les soldes"), 706, m, kCPFormNextLine,
                            kCPFormUnderPrevious, 100, 12);
    mHasLow = Threshold(this, box, "Solde réel inférieur à", 707, kCPFormNextColumn);
    mLow = new CPFormViewNumField(this, box, decimals, thousands, 0, 708, 200, l, 80, m, 12);
    mHasHigh = Threshold(this, box, "Solde réel supérieur à", 709, kCPFormNextLine);
    mHigh = new CPFormViewNumField(this, box, decimals, thousands, 0, 710, 200, l, 80, m, 12);
    box->FitContainerHeight(true);
    FitToItems(true);
}

void ZEBComptePrefsEcheancierFormView::ShowRecord(const ZEBCompteEcheancierPrefs& prefs)
{
    mHasExpenses->SetValue(prefs.hasSeuilOpNegatif ? 1 : 0);
    mExpenses->SetNumber(prefs.seuilOpNegatif);
    mHasReceipts->SetValue(prefs.hasSeuilOpPositif ? 1 : 0);
    mReceipts->SetNumber(prefs.seuilOpPositif);
    mHasLow->SetValue(prefs.hasSeuilSoldeNegatif ? 1 : 0);
    mLow->SetNumber(prefs.seuilSoldeNegatif);
    mHasHigh->SetValue(prefs.hasSeuilSoldePositif ? 1 : 0);
    mHigh->SetNumber(prefs.seuilSoldePositif);
}

void ZEBComptePrefsEcheancierFormView::GetRecord(ZEBCompteEcheancierPrefs& prefs)
{
    prefs.hasSeuilOpNegatif = mHasExpenses->GetValue() != 0;
    prefs.seuilOpNegatif = mExpenses->GetNumber();
    prefs.hasSeuilOpPositif = mHasReceipts->GetValue() != 0;
    prefs.seuilOpPositif = mReceipts->GetNumber();
    prefs.hasSeuilSoldeNegatif = mHasLow->GetValue() != 0;
    prefs.seuilSoldeNegatif = mLow->GetNumber();
    prefs.hasSeuilSoldePositif = mHasHigh->GetValue() != 0;
    prefs.seuilSoldePositif = mHigh->GetNumber();
    mOwner->SetScheduleSettings(prefs);
}
