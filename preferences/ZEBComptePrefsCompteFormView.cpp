#include "preferences/ZEBComptePrefsCompteFormView.h"

#include <algorithm>
#include <string>

#include "account/ZEB3Compte.h"
#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "core/CPAlerts.h"
#include "core/CPFinance.h"
#include "core/CPPlatformBridges.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserMonnaiesSet.h"
#include "group/ZEBUserPreferences.h"
#include "preferences/ZEBPrefsFormItems.h"
#include "records/ZEBCompteBanqueInfos.h"

namespace {

constexpr SInt16 kPasswordList = 378;
constexpr SInt16 kCopyList = 447;

// Pop-up item by stored type, 1 to 7.
constexpr SInt16 kItemOfType[8] = {1, 1, 3, 5, 6, 2, 4, 7};
constexpr UInt8 kTypeOfItem[8] = {1, 1, 5, 2, 6, 3, 4, 7};

PString Text(CPTextControl& field, SInt16 max) { return ZEBPrefsFieldText(field, max); }

// The account's own currency code as stored (0: the group's reference currency).
DeviseCode StoredCurrency(ZEBCompte& account)
{
    if (auto* file = dynamic_cast<ZEB3Compte*>(&account))
        return file->GetInfos().devise;
    return account.GetCurrency();
}

void Append(std::string& out, ConstStr255Param piece)
{
    out.append(reinterpret_cast<const char*>(piece + 1), std::min<size_t>(piece[0], 255));
}

} // namespace

std::array<ZEBBankIdentifier, 6> ZEBBankIdentifiers(ZEBCompteBanqueInfos& bank)
{
    return {{{bank.etablissement, 5},
             {bank.guichet, 5},
             {bank.numeroCompte, 11},
             {bank.cleRIB, 2},
             {bank.prefixIBAN, 4},
             {bank.bic, 11}}};
}

void ZEBCopyBankIdentifiers(ZEBCompteBanqueInfos& from, ZEBCompteBanqueInfos& to)
{
    const auto source = ZEBBankIdentifiers(from);
    const auto target = ZEBBankIdentifiers(to);
    for (size_t i = 0; i < source.size(); ++i)
        std::copy(source[i].text, source[i].text + source[i].length + 1, target[i].text);
}

SInt16 ZEBAccountTypeItem(UInt8 storedType) { return storedType >= 1 && storedType <= 7 ? kItemOfType[storedType] : 1; }

UInt8 ZEBAccountTypeOfItem(SInt16 item) { return item >= 1 && item <= 7 ? kTypeOfItem[item] : 1; }

PString ZEBIBANBody(ConstStr255Param bank, ConstStr255Param branch, ConstStr255Param number, ConstStr255Param key)
{
    PString joined(bank, branch);
    joined += number;
    joined += key;
    PString body;
    for (int i = 1; i <= joined.GetLength(); ++i) {
        body += joined[i];
        if (i % 4 == 0 && i < joined.GetLength())
            body += UInt8(' ');
    }
    return body;
}

ZEBComptePrefsCompteFormView::ZEBComptePrefsCompteFormView(ZEBCompte* account, CPWindow* window,
                                                           CPPaneContainer* container, SInt32 id, SInt32 left,
                                                           SInt32 top, SInt32 width, SInt32 height,
                                                           UInt32 autoresize, CPFormView* parentForm)
    : CPFormView(window, container, id, left, top, width, height, autoresize, parentForm),
      mAccount(account),
      mGroup(ZEBUserPreferences::GetCurrent())
{
    SInt16 decimals = 2;
    bool thousands = true;
    if (mGroup) {
        decimals = mGroup->GetDecimals();
        thousands = mGroup->GetThousandsSeparator();
    } else if (ZEBCompteGroup* group = account->GetGroup()) {
        decimals = group->GetDecimals();
        thousands = group->GetThousandsSeparator();
    }
    const SInt16 m = kCPFormAtMargin;

    ZEBPrefsLabel(this, this, "Type de compte", 101, m, kCPFormNextColumn, m);
    mType = new CPFormViewPopUpButton(this, this, 71, 1, 102, 120, kCPFormSameLine, 240, m, 12);
    mSecurities = new CPFormViewCheckBox(this, this, ZEBPrefsText("Compte titres"), false, 103, kCPFormNextColumn,
                                         kCPFormSameLine, 150, m, 12);
    ZEBPrefsLabel(this, this, "Devise", 104, kCPFormAfterPrevious, kCPFormSameLine, m);
    if (mGroup && mGroup->GetDevises()) {
        mCurrencies = std::make_unique<ZEBUserMonnaiesSet>(mGroup->GetDevises());
        mCurrency = new CPFormViewResSetPopUpButton(this, this, *mCurrencies, 26, 1, 0, 105, kCPFormAfterPrevious,
                                                    kCPFormSameLine, m, m, 12);
    }
    AdvanceLines(0.5);

    ZEBPrefsLabel(this, this, "Reports", 106, m, kCPFormNextLine, m);
    ZEBPrefsLabel(this, this, "Pointé", 107, 120, kCPFormSameLine, m);
    mReconciled = new CPFormViewNumField(this, this, decimals, thousands, 0, 108, kCPFormAfterPrevious,
                                         kCPFormSameLine, 100, m, 12);
    ZEBPrefsLabel(this, this, "Engagé", 109, kCPFormAfterPrevious, kCPFormSameLine, m);
    mCommitted = new CPFormViewNumField(this, this, decimals, thousands, 0, 110, kCPFormAfterPrevious,
                                        kCPFormSameLine, 100, m, 12);
    ZEBPrefsLabel(this, this, "Prévu", 111, kCPFormAfterPrevious, kCPFormSameLine, m);
    mPlanned = new CPFormViewNumField(this, this, decimals, thousands, 0, 112, kCPFormAfterPrevious,
                                      kCPFormSameLine, 100, m, 12);
    AdvanceLines(0.5);

    ZEBPrefsLabel(this, this, "Ouverture", 113, m, kCPFormNextLine, m);
    mProtect = new CPFormViewCheckBox(this, this, ZEBPrefsText("Protéger le compte par mot de passe"), false, 114,
                                      120, kCPFormSameLine, 250, m, 12);
    mPassword = ZEBPrefsButton(this, this, "Mot de passe...", 115, kCPFormAfterPrevious, kCPFormSameLine, 150);
    mEvents = new CPFormViewCheckBox(this, this,
                                     ZEBPrefsText("Traiter les événements comme les opérations automatiques"),
                                     false, 116, 120, kCPFormNextLine, kCPFormUnderPrevious, m, 12);
    AdvanceLines(0.5);

    ZEBPrefsLabel(this, this, "RIB", 150, m, kCPFormNextLine, m);
    ZEBPrefsLabel(this, this, "Établissement", 151, 120, kCPFormSameLine, m);
    mBank = ZEBPrefsField(this, this, 5, 152, kCPFormAfterPrevious, kCPFormSameLine, 50);
    ZEBPrefsLabel(this, this, "Guichet", 153, kCPFormAfterPrevious, kCPFormSameLine, m);
    mBranch = ZEBPrefsField(this, this, 5, 154, kCPFormAfterPrevious, kCPFormSameLine, 50);
    CPFormViewStaticText* numberLabel =
        ZEBPrefsLabel(this, this, "Numéro", 155, kCPFormAfterPrevious, kCPFormSameLine, m);
    mNumber = ZEBPrefsField(this, this, 11, 156, kCPFormAfterPrevious, kCPFormSameLine, 100);
    ZEBPrefsLabel(this, this, "Clé", 157, kCPFormAfterPrevious, kCPFormSameLine, m);
    mKey = ZEBPrefsField(this, this, 2, 158, kCPFormAfterPrevious, kCPFormSameLine, 25);
    mRIBCheck = new CPFormViewStaticText(this, this, nullptr, 159, kCPFormAfterPrevious, kCPFormSameLine,
                                         kCPFormAfterPrevious, m, 12);
    ZEBPrefsLabel(this, this, "IBAN", 160, m, kCPFormNextLine, m);
    mPrefix = ZEBPrefsField(this, this, 4, 161, 120, kCPFormSameLine, 60);
    mIBAN = new CPFormViewStaticText(this, this, nullptr, 162, kCPFormAfterPrevious, kCPFormSameLine, m, m, 12);
    ZEBPrefsLabel(this, this, "BIC", 163, numberLabel->GetLeft(), kCPFormSameLine, m);
    mBIC = ZEBPrefsField(this, this, 11, 164, mNumber->GetLeft(), kCPFormSameLine,
                         SInt16(mNumber->GetRight() - mNumber->GetLeft()));
    mCopy = ZEBPrefsButton(this, this, "Copier RIB", 165, kCPFormAfterPrevious, kCPFormSameLine,
                           kCPFormAfterPrevious);
    mIdentifiers = {mBank, mBranch, mNumber, mKey, mPrefix, mBIC};
    FitToItems(true);
}

ZEBComptePrefsCompteFormView::~ZEBComptePrefsCompteFormView()
{
    WipePending();
    // The currency pop-up goes before the currency view it shows.
    DeleteAllItems(true);
    mCurrencies.reset();
}

void ZEBComptePrefsCompteFormView::WipePending()
{
    std::fill(mPending.Data(), mPending.Data() + 256, UInt8(0));
    mPending = PString();
}

void ZEBComptePrefsCompteFormView::ReadData()
{
    mType->SetValue(ZEBAccountTypeItem(mAccount->GetAccountType()));
    mSecurities->SetValue(mAccount->IsSecuritiesAccount() ? 1 : 0);
    mHadNoCurrency = StoredCurrency(*mAccount) == 0;
    if (mCurrency)
        mCurrency->SetValue(mGroup->FindCurrency(mAccount->GetCurrency()));
    const MontantSet report = mAccount->GetReport();
    mReconciled->SetNumber(report.pointe);
    mCommitted->SetNumber(report.engage);
    mPlanned->SetNumber(report.prevu);
    Str255 password = {};
    mAccount->GetPassword(password);
    WipePending();
    mPending = PString(password);
    std::fill(password, password + sizeof(password), UInt8(0));
    mProtect->SetValue(mPending.GetLength() != 0 ? 1 : 0);
    mEvents->SetValue(mAccount->GetAutoGenerate() ? 1 : 0);
    ZEBCompteBanqueInfos bank;
    mAccount->GetBankRecord(bank);
    ShowIdentifiers(bank);
    mPassword->SetEnabled(mProtect->GetValue() != 0);
}

void ZEBComptePrefsCompteFormView::WriteData()
{
    mAccount->SetAccountType(ZEBAccountTypeOfItem(SInt16(mType->GetValue())));
    mAccount->SetSecuritiesAccount(mSecurities->GetValue() != 0, true);
    if (mCurrency) {
        const ResID id = ResID(mCurrency->GetValue());
        DeviseCode code = id != 0 ? mGroup->GetCurrencyCode(id) : 0;
        // An account that follows the reference currency keeps following it.
        if (mHadNoCurrency && id != 0 && id == mGroup->FindCurrency(mGroup->GetReferenceCurrency()))
            code = 0;
        mAccount->SetCurrency(code);
        mHadNoCurrency = code == 0;
    }
    mAccount->SetReport(MontantSet(mPlanned->GetNumber(), mCommitted->GetNumber(), mReconciled->GetNumber()));
    if (mProtect->GetValue() != 0)
        mAccount->SetPassword(true, mPending);
    else
        mAccount->SetPassword(false, PString());
    mAccount->SetAutoGenerate(mEvents->GetValue() != 0);
    ZEBCompteBanqueInfos bank;
    mAccount->GetBankRecord(bank);
    const auto identifiers = ZEBBankIdentifiers(bank);
    for (size_t i = 0; i < identifiers.size(); ++i)
        ZEBPrefsReadText(*mIdentifiers[i], identifiers[i].text, identifiers[i].length);
    mAccount->SetBankRecord(bank);
}

void ZEBComptePrefsCompteFormView::SetDefaultData()
{
    mType->SetValue(1);
    mSecurities->SetValue(0);
    if (mCurrency)
        mCurrency->SetValue(1);
    mReconciled->SetNumber(0);
    mCommitted->SetNumber(0);
    mPlanned->SetNumber(0);
    mProtect->SetValue(0);
    mEvents->SetValue(1);
    ZEBCompteBanqueInfos fresh;
    ShowIdentifiers(fresh);
    mPassword->SetEnabled(false);
    CheckRIB();
}

void ZEBComptePrefsCompteFormView::ShowIdentifiers(ZEBCompteBanqueInfos& bank)
{
    const auto identifiers = ZEBBankIdentifiers(bank);
    for (size_t i = 0; i < identifiers.size(); ++i)
        ZEBPrefsShowText(*mIdentifiers[i], identifiers[i].text, identifiers[i].length);
}

bool ZEBComptePrefsCompteFormView::AskNewPassword(PString& typed, bool& same)
{
    PString confirmation;
    if (!CPAskPasswordFromList(kPasswordList, 5, typed))
        return false;
    const bool confirmed = CPAskPasswordFromList(kPasswordList, 6, confirmation);
    same = confirmed && CPEqualStrings(typed, confirmation, false);
    std::fill(confirmation.Data(), confirmation.Data() + 256, UInt8(0));
    return confirmed;
}

void ZEBComptePrefsCompteFormView::AcceptNewPassword(const PString& typed)
{
    if (typed.GetLength() != 0) {
        CPNoteFromList(kPasswordList, 8);
    } else {
        CPAlertFromList(kPasswordList, 9);
        mProtect->SetValue(0);
    }
    WipePending();
    mPending = typed;
}

void ZEBComptePrefsCompteFormView::PasswordStage(CPFormViewItem* sender)
{
    PString typed;
    bool same = false;
    if (sender == mProtect && mProtect->GetValue() != 0) {
        if (!AskNewPassword(typed, same)) {
            mProtect->SetValue(0);
        } else if (!same) {
            CPAlertFromList(kPasswordList, 7);
            mProtect->SetValue(0);
        } else {
            AcceptNewPassword(typed);
        }
    } else if (sender == mPassword) {
        if (AskNewPassword(typed, same)) {
            if (!same)
                CPAlertFromList(kPasswordList, 7);
            else
                AcceptNewPassword(typed);
        }
    } else if (sender == mProtect) {
        if (!CPAskPasswordFromList(kPasswordList, 4, typed) || !CPEqualStrings(typed, mPending, false)) {
            CPAlertFromList(kPasswordList, 3);
            mProtect->SetValue(1);
        } else {
            CPAlertFromList(kPasswordList, 9);
            WipePending();
        }
    }
    std::fill(typed.Data(), typed.Data() + 256, UInt8(0));
    mPassword->SetEnabled(mProtect->GetValue() != 0);
}

void ZEBComptePrefsCompteFormView::CheckRIB()
{
    PString bank = Text(*mBank, 5), branch = Text(*mBranch, 5), number = Text(*mNumber, 11), key = Text(*mKey, 2);
    PString result;
    if (bank.GetLength() + branch.GetLength() + number.GetLength() + key.GetLength() != 0) {
        PString b = bank, g = branch, n = number, k = key;
        SInt16 list = 0, item = 0;
        const bool correct = CPCheckRIBKey(b, g, n, k, list, item);
        result = ZEBPrefsText(correct ? "RIB correct !" : "RIB incorrect !");
    }
    mRIBCheck->SetTextAndFit(result, true);
    mIBAN->SetTextAndFit(ZEBIBANBody(bank, branch, number, key), true);
}

void ZEBComptePrefsCompteFormView::CopyRIB()
{
    std::string text;
    PString piece(kCopyList, 3);
    piece += Text(*mBank, 5);
    piece += UInt8(' ');
    piece += Text(*mBranch, 5);
    piece += UInt8(' ');
    piece += Text(*mNumber, 11);
    piece += UInt8(' ');
    piece += Text(*mKey, 2);
    Append(text, piece);
    text += '\r';
    piece = PString(kCopyList, 4);
    piece += Text(*mPrefix, 4);
    piece += UInt8(' ');
    Append(text, piece);
    Append(text, ZEBIBANBody(Text(*mBank, 5), Text(*mBranch, 5), Text(*mNumber, 11), Text(*mKey, 2)));
    text += '\r';
    piece = PString(kCopyList, 5);
    piece += Text(*mBIC, 11);
    Append(text, piece);
    CPPutScrap('TEXT', text.data(), UInt32(text.size()));
}

void ZEBComptePrefsCompteFormView::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item == mProtect || item == mPassword)
        PasswordStage(item);
    else
        mPassword->SetEnabled(mProtect->GetValue() != 0);
    CheckRIB();
    if (item == mCopy)
        CopyRIB();
    CPFormView::DataChanged(origin, item, code);
}
