#include "preferences/ZEBComptePrefsListeFormView.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "modules/list/ZEBCompteList.h"
#include "preferences/ZEBPrefsFormItems.h"
#include "ui/forms/CPFormViewSubForm.h"

namespace {

// Where the texts of the three relative months stand in string list 375.
constexpr SInt16 kMonthTexts = 375;
constexpr SInt16 kPreviousMonthText = 80;

ZEBCompteList* OpenList(ZEBCompte& account) { return dynamic_cast<ZEBCompteList*>(account.GetListModule()); }

CPFormViewCheckBox* Option(CPFormView* form, CPFormViewItemsArranger* box, const char* utf8, UInt32 id, SInt16 top)
{
    return new CPFormViewCheckBox(form, box, ZEBPrefsText(utf8), false, id, kCPFormAtMargin, top,
                                  kCPFormUnderPrevious, kCPFormAtMargin, 12);
}

void FitBox(CPFormViewBox* box)
{
    box->FitContainerHeight(true);
}

} // namespace

// ---- the month pop-up

ZEBComptePrefsListeMonthPopUpButton::ZEBComptePrefsListeMonthPopUpButton(CPFormView* form,
                                                                         CPFormViewItemsArranger* parent,
                                                                         SInt16 menuID, SInt32 initialValue,
                                                                         UInt32 id, SInt16 x, SInt16 y, SInt16 width,
                                                                         SInt16 height, UInt32 autoresize)
    : CPFormViewPopUpButton(form, parent, menuID, initialValue, id, x, y, width, height, autoresize)
{
    for (SInt16 i = 0; i < 3; ++i)
        InsertItem(SInt16(i + 1), PString(kMonthTexts, SInt16(kPreviousMonthText + i)), true, false, false, false,
                   false);
    SetRememberedValue(ItemOfCode(initialValue));
}

SInt16 ZEBComptePrefsListeMonthPopUpButton::ItemOfCode(SInt32 code)
{
    if (code >= 1 && code <= 12)
        return SInt16(code + 3);
    switch (code) {
    case -3: return 1;
    case -1: return 3;
    default: return 2;   // -2, 0 and codes that name no month
    }
}

SInt16 ZEBComptePrefsListeMonthPopUpButton::CodeOfItem(SInt16 item)
{
    if (item >= 4 && item <= 15)
        return SInt16(item - 3);
    if (item >= 1 && item <= 3)
        return SInt16(item - 4);
    return -2;
}

void ZEBComptePrefsListeMonthPopUpButton::SetValue(SInt32 monthCode)
{
    CPFormViewPopUpButton::SetValue(ItemOfCode(monthCode));
}

SInt32 ZEBComptePrefsListeMonthPopUpButton::GetValue()
{
    return CodeOfItem(SInt16(CPFormViewPopUpButton::GetValue()));
}

// ---- the section

ZEBComptePrefsListeFormView::ZEBComptePrefsListeFormView(ZEBCompte* account, CPWindow* window,
                                                         CPPaneContainer* container, SInt32 id, SInt32 left,
                                                         SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                                         CPFormView* parentForm)
    : CPFormView(window, container, id, left, top, width, height, autoresize, parentForm), mAccount(account)
{
    account->GetDefaultValues(mValues);
    if (ZEBCompteList* list = OpenList(*account))
        mPrefs = *list->GetListPrefs();
    else
        account->GetListPrefs(mPrefs);

    const SInt16 m = kCPFormAtMargin, l = kCPFormSameLine;
    CPFormViewBox* box = mBoxes[0] = new CPFormViewBox(this, this, ZEBPrefsText("Valeurs par défaut"), 1, m,
                                                       kCPFormNextColumn, kCPFormUnderPrevious, 100, 12);
    ZEBPrefsLabel(this, box, "Type", 501, m, kCPFormNextColumn, m);
    mType = new CPFormViewPopUpButton(this, box, 17, 1, 502, 120, l, 180, m, 12);
    ZEBPrefsLabel(this, box, "Catégorie", 503, 375, l, m);
    if (CPResourceSet* set = account->GetCategories())
        mCategory = new CPFormViewResSetPopUpButton(this, box, *set, 16, 0, 0, 504, 495, l, 180, m, 12);
    ZEBPrefsLabel(this, box, "Statut", 505, m, kCPFormNextLine, m);
    mStatus = new CPFormViewPopUpButton(this, box, 18, 2, 506, 120, l, 180, m, 12);
    ZEBPrefsLabel(this, box, "Mois", 507, 375, l, m);
    mMonth = new ZEBComptePrefsListeMonthPopUpButton(this, box, 14, -2, 508, 495, l, 180, m, 12);
    ZEBPrefsLabel(this, box, "Mode", 509, m, kCPFormNextLine, m);
    if (CPResourceSet* set = account->GetModes())
        mMode = new CPFormViewResSetPopUpButton(this, box, *set, 15, 0, 0, 510, 120, l, 180, m, 12);
    ZEBPrefsLabel(this, box, "Affectation", 511, 375, l, m);
    if (CPResourceSet* set = account->GetAffectations())
        mAllocation = new CPFormViewResSetPopUpButton(this, box, *set, 70, 0, 0, 512, 495, l, 180, m, 12);
    FitBox(box);

    box = mBoxes[1] = new CPFormViewBox(this, this, ZEBPrefsText("Saisie"), 2, m, kCPFormAfterPrevious,
                                        kCPFormUnderPrevious, 100, 12);
    mQuickEntry = Option(this, box, "Saisie rapide des opérations avec les 3 premiers caractères du libellé", 517,
                         kCPFormNextColumn);
    mPastDates = Option(this, box,
                        "Mois/année par défaut de la date d'opération toujours antérieurs à la date du jour", 518,
                        kCPFormNextLine);
    mCheckDates = Option(this, box,
                         "Contrôle de la date de pointage estimée (doit être postérieure à la date du dernier relevé)",
                         519, kCPFormNextLine);
    FitBox(box);

    box = mBoxes[2] = new CPFormViewBox(this, this, ZEBPrefsText("Impression"), 3, m, kCPFormAfterPrevious,
                                        kCPFormUnderPrevious, 100, 12);
    mPrintTotals = Option(this, box, "Impression des soldes en première page", 520, kCPFormNextColumn);
    mBreak1 = Option(this, box, "Nouvelle page à chaque changement de tri principal des opérations (1)", 521,
                     kCPFormNextLine);
    mBreak2 = Option(this, box, "Nouvelle page à chaque changement de tri secondaire des opérations (2)", 522,
                     kCPFormNextLine);
    PString note = ZEBPrefsText(
        "(1)(2) Applicable uniquement au tri par Catégories, Affectations, Mois, Modes et Titres");
    new CPFormViewStaticText(this, box, &note, 523, m, kCPFormNextLine, kCPFormUnderPrevious, m, 12);
    FitBox(box);
    FitToItems(true);
}

void ZEBComptePrefsListeFormView::Show(const ZEBCompteDefaultValues& values, bool printOptions,
                                       const ZEBCompteListPrefs& prefs)
{
    mType->SetValue(values.debCred == 1 ? 2 : 1);
    mStatus->SetValue(values.status <= 2 ? values.status + 1 : 2);
    mMonth->SetValue(SInt16(values.mois));
    if (mCategory)
        mCategory->SetValue(values.categorie);
    if (mMode)
        mMode->SetValue(values.mode);
    if (mAllocation)
        mAllocation->SetValue(values.affectation);
    mQuickEntry->SetValue(prefs.saisieRapide ? 1 : 0);
    mPastDates->SetValue(prefs.dateParDefautPassee ? 1 : 0);
    mCheckDates->SetValue(prefs.controleDatePointage ? 1 : 0);
    if (printOptions) {
        mPrintTotals->SetValue(prefs.printTotaux ? 1 : 0);
        mBreak1->SetValue(prefs.rupture1 ? 1 : 0);
        mBreak2->SetValue(prefs.rupture2 ? 1 : 0);
    }
}

void ZEBComptePrefsListeFormView::ReadData() { Show(mValues, true, mPrefs); }

void ZEBComptePrefsListeFormView::WriteData()
{
    mValues.debCred = MontantType(mType->GetValue() == 2 ? 1 : 0);
    const SInt32 status = mStatus->GetValue();
    mValues.status = OpStatus(status >= 1 && status <= 3 ? status - 1 : 1);
    mValues.mois = DefaultMonth(SInt16(mMonth->GetValue()));
    // A record that went away reads as none.
    if (mCategory)
        mValues.categorie = CPResID(mCategory->GetValue());
    if (mMode)
        mValues.mode = CPResID(mMode->GetValue());
    if (mAllocation)
        mValues.affectation = CPResID(mAllocation->GetValue());
    mPrefs.saisieRapide = mQuickEntry->GetValue() != 0;
    mPrefs.dateParDefautPassee = mPastDates->GetValue() != 0;
    mPrefs.controleDatePointage = mCheckDates->GetValue() != 0;
    mPrefs.printTotaux = mPrintTotals->GetValue() != 0;
    mPrefs.rupture1 = mBreak1->GetValue() != 0;
    mPrefs.rupture2 = mBreak2->GetValue() != 0;
    mAccount->SetDefaultValues(mValues);
    if (ZEBCompteList* list = OpenList(*mAccount)) {
        // The list's other settings may have moved since the section was built.
        ZEBCompteListPrefs live = *list->GetListPrefs();
        live.saisieRapide = mPrefs.saisieRapide;
        live.dateParDefautPassee = mPrefs.dateParDefautPassee;
        live.controleDatePointage = mPrefs.controleDatePointage;
        live.printTotaux = mPrefs.printTotaux;
        live.rupture1 = mPrefs.rupture1;
        live.rupture2 = mPrefs.rupture2;
        mPrefs = live;
        list->SetListPrefs(mPrefs);
    } else {
        mAccount->SetListPrefs(mPrefs);
    }
}

void ZEBComptePrefsListeFormView::SetDefaultData()
{
    const ZEBCompteDefaultValues values;
    const ZEBCompteListPrefs prefs;
    Show(values, false, prefs);
}
