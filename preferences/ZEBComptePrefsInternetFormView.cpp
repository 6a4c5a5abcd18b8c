#include "preferences/ZEBComptePrefsInternetFormView.h"

#include <algorithm>

#include "account/ZEBCompte.h"
#include "preferences/ZEBPrefsFormItems.h"

namespace {
CPFormViewCheckBox* Option(CPFormView* form, const char* utf8, UInt32 id)
{
    return new CPFormViewCheckBox(form, form, ZEBPrefsText(utf8), false, id, kCPFormAtMargin, kCPFormNextLine,
                                  kCPFormUnderPrevious, kCPFormAtMargin, 12);
}
} // namespace

ZEBComptePrefsInternetFormView::ZEBComptePrefsInternetFormView(ZEBCompte* account, CPWindow* window,
                                                               CPPaneContainer* container, SInt32 id, SInt32 left,
                                                               SInt32 top, SInt32 width, SInt32 height,
                                                               UInt32 autoresize, CPFormView* parentForm)
    : CPFormView(window, container, id, left, top, width, height, autoresize, parentForm), mAccount(account)
{
    const SInt16 m = kCPFormAtMargin, l = kCPFormSameLine;
    ZEBPrefsLabel(this, this, "Site web de votre banque", 601, m, kCPFormNextColumn, m);
    mURL = new CPFormViewTextField(this, this, nullptr, 602, kCPFormAfterPrevious, l, kCPFormUnderPrevious, m, 12);
    ZEBPrefsLabel(this, this, "Votre identifiant", 603, m, kCPFormNextLine, m);
    mLogin = new CPFormViewTextField(this, this, nullptr, 604, mURL->GetLeft(), l, 200, m, 12);
    ZEBPrefsLabel(this, this, "Date de filtrage", 605, m, kCPFormNextLine, m);
    mDate = new CPFormViewDateField(this, this, 0, 606, mURL->GetLeft(), l, 70, m, 12);
    ZEBPrefsLabel(this, this, "(date de l'écriture lue sur Internet la plus récente)", 607, kCPFormAfterPrevious, l,
                  m);
    mAmericanDates = Option(this, "Relevé internet avec dates américaines", 608);
    mAskBalance = Option(this, "Saisir le solde Internet manuellement après importation du relevé", 609);
    mDeleteFile = Option(this, "Supprimer le fichier d'import après importation", 610);
    FitToItems(true);
}

ZEBComptePrefsInternetFormView::~ZEBComptePrefsInternetFormView()
{
    ZEBComptePointagePrefs::ForgetPassword(mAccess);
}

void ZEBComptePrefsInternetFormView::ReadData()
{
    mAccount->GetInternetSettings(mAccess);
    mAccount->GetInternetPrefs(mImport);
    mURL->SetText(mAccess.url, -1, false);
    mLogin->SetText(mAccess.login, -1, false);
    mDate->SetDate(mImport.importDate);
    mAmericanDates->SetValue(mImport.americanDates ? 1 : 0);
    mAskBalance->SetValue(mImport.askImportSolde ? 1 : 0);
    mDeleteFile->SetValue(mImport.deleteImportFile ? 1 : 0);
}

void ZEBComptePrefsInternetFormView::WriteData()
{
    mImport.showPrevu = 1;
    mImport.defaultActionPointer = 1;
    mImport.deleteAfterDater = 1;
    mImport.importDate = mDate->GetDate();
    mImport.askImportSolde = mAskBalance->GetValue() != 0;
    mImport.deleteImportFile = mDeleteFile->GetValue() != 0;
    mImport.americanDates = mAmericanDates->GetValue() != 0;
    ZEBPrefsFieldText(*mURL, 255).CopyTo(mAccess.url);
    ZEBPrefsFieldText(*mLogin, 255).CopyTo(mAccess.login);
    mAccount->SetInternetSettings(mAccess);
    mAccount->SetInternetPrefs(mImport);
}

void ZEBComptePrefsInternetFormView::SetDefaultData()
{
    const ZEBCompteInternetPrefs fresh;
    mDate->SetDate(fresh.importDate);
    mAmericanDates->SetValue(fresh.americanDates ? 1 : 0);
    mAskBalance->SetValue(fresh.askImportSolde ? 1 : 0);
    mDeleteFile->SetValue(fresh.deleteImportFile ? 1 : 0);
}
