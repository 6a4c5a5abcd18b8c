// ZEBComptePrefsCompteFormView: the "Compte" section of an account's preferences (code
// 2): type, securities flag, currency, carry-forward amounts, password protection,
// events as automatic operations and the bank identifiers (RIB, IBAN prefix, BIC). It
// keeps no record: it reads the account at each load and writes it through its setters.
// As the user types it checks the RIB key and shows the IBAN body; "Copier RIB" puts the
// identifiers on the clipboard.
//
// The password is asked and confirmed here but only stored by the next save; it is
// wiped from memory when the section goes.
#pragma once

#include <array>
#include <memory>

#include "core/text/PString.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewTextField.h"

class ZEBCompte;
class ZEBUserMonnaiesSet;
struct ZEBCompteBanqueInfos;
class ZEBUserPreferences;

// The account type stored in the header and the item of menu 71 that shows it.
SInt16 ZEBAccountTypeItem(UInt8 storedType);   // outside 1-7: item 1
UInt8 ZEBAccountTypeOfItem(SInt16 item);       // outside 1-7: type 1
// The IBAN body of the four RIB parts as typed: joined, a blank after every fourth
// character that has another after it.
PString ZEBIBANBody(ConstStr255Param bank, ConstStr255Param branch, ConstStr255Param number, ConstStr255Param key);

// The six bank identifiers this section edits, each with its room: establishment and
// branch codes, account number, key, IBAN prefix, BIC.
struct ZEBBankIdentifier {
    unsigned char* text;
    SInt16 length;
};
std::array<ZEBBankIdentifier, 6> ZEBBankIdentifiers(ZEBCompteBanqueInfos& bank);
// The six identifiers of from put into to.
void ZEBCopyBankIdentifiers(ZEBCompteBanqueInfos& from, ZEBCompteBanqueInfos& to);

class ZEBComptePrefsCompteFormView : public CPFormView {
public:
    ZEBComptePrefsCompteFormView(ZEBCompte* account, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                 SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                 CPFormView* parentForm);
    ~ZEBComptePrefsCompteFormView() override;

    void ReadData() override;
    void WriteData() override;
    void RevertData() override { ReadData(); }
    void SetDefaultData() override;
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    // Whether a password is waiting for the next save (never the password itself).
    bool HasPendingPassword() const { return mPending.GetLength() != 0; }

private:
    void PasswordStage(CPFormViewItem* sender);
    // Two prompts; false when one was cancelled.
    bool AskNewPassword(PString& typed, bool& same);
    void AcceptNewPassword(const PString& typed);
    void ShowIdentifiers(ZEBCompteBanqueInfos& bank);
    void CheckRIB();
    void CopyRIB();
    void WipePending();

    ZEBCompte* mAccount;
    ZEBUserPreferences* mGroup;
    std::unique_ptr<ZEBUserMonnaiesSet> mCurrencies;
    PString mPending;
    bool mHadNoCurrency = false;

    CPFormViewPopUpButton* mType;
    CPFormViewCheckBox* mSecurities;
    CPFormViewResSetPopUpButton* mCurrency = nullptr;
    CPFormViewNumField* mReconciled;
    CPFormViewNumField* mCommitted;
    CPFormViewNumField* mPlanned;
    CPFormViewCheckBox* mProtect;
    CPFormViewButton* mPassword;
    CPFormViewCheckBox* mEvents;
    CPFormViewTextField* mBank;
    CPFormViewTextField* mBranch;
    CPFormViewTextField* mNumber;
    CPFormViewTextField* mKey;
    CPFormViewStaticText* mRIBCheck;
    CPFormViewTextField* mPrefix;
    CPFormViewStaticText* mIBAN;
    CPFormViewTextField* mBIC;
    CPFormViewButton* mCopy;
    // The identifier fields in the order of ZEBBankIdentifiers.
    std::array<CPFormViewTextField*, 6> mIdentifiers{};
};
