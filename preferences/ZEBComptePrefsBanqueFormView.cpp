#include "preferences/ZEBComptePrefsBanqueFormView.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "account/ZEBCompte.h"
#include "core/CPPlatformBridges.h"
#include "preferences/ZEBComptePrefsCompteFormView.h"
#include "preferences/ZEBPrefsFormItems.h"
#include "ui/forms/CPFormViewSubForm.h"

namespace {
void Append(std::string& out, const PString& piece)
{
    out.append(reinterpret_cast<const char*>(piece.Data() + 1), piece.GetLength());
}
} // namespace

// ---- a contact

ZEBComptePrefsBanqueContactFormView::ZEBComptePrefsBanqueContactFormView(
    ZEBCompteBanqueContact* contact, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
    SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize, CPFormView* parentForm)
    : CPFormViewWithDataOwner_T<ZEBCompteBanqueContact, ZEBCompteBanqueContact>(
          contact, window, container, id, left, top, width, height, autoresize, parentForm)
{
    mRecord = *contact;
    const SInt16 m = kCPFormAtMargin;
    ZEBPrefsLabel(this, this, "Nom", 201, m, kCPFormNextColumn, m);
    mName = ZEBPrefsField(this, this, 30, 202, 120, kCPFormSameLine, kCPFormUnderPrevious);
    ZEBPrefsLabel(this, this, "Fonction", 203, m, kCPFormNextLine, m);
    mFunction = ZEBPrefsField(this, this, 40, 204, 120, kCPFormSameLine, kCPFormUnderPrevious);
    ZEBPrefsLabel(this, this, "Téléphone", 205, m, kCPFormNextLine, m);
    mPhone = ZEBPrefsField(this, this, 20, 206, 120, kCPFormSameLine, kCPFormUnderPrevious);
    FitToItems(true);
}

void ZEBComptePrefsBanqueContactFormView::ShowRecord(const ZEBCompteBanqueContact& contact)
{
    ZEBPrefsShowText(*mName, contact.Name, 30);
    ZEBPrefsShowText(*mFunction, contact.Function, 40);
    ZEBPrefsShowText(*mPhone, contact.Phone, 20);
}

void ZEBComptePrefsBanqueContactFormView::GetRecord(ZEBCompteBanqueContact& contact)
{
    ZEBPrefsReadText(*mName, contact.Name, 30);
    ZEBPrefsReadText(*mFunction, contact.Function, 40);
    ZEBPrefsReadText(*mPhone, contact.Phone, 20);
}

// ---- the bank

ZEBComptePrefsBanqueFormView::ZEBComptePrefsBanqueFormView(ZEBCompte* account, bool contactsInTabs,
                                                           CPWindow* window, CPPaneContainer* container, SInt32 id,
                                                           SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                                           UInt32 autoresize, CPFormView* parentForm)
    : CPFormViewWithDataOwner_T<ZEBCompte, ZEBCompteBanqueInfos>(account, window, container, id, left, top, width,
                                                                 height, autoresize, parentForm)
{
    account->GetBankRecord(mRecord);
    const SInt16 m = kCPFormAtMargin;
    ZEBPrefsLabel(this, this, "Banque", 301, m, kCPFormNextColumn, m);
    mName = ZEBPrefsField(this, this, 50, 302, 120, kCPFormSameLine, kCPFormUnderPrevious);
    ZEBPrefsLabel(this, this, "Adresse", 303, m, kCPFormNextLine, m);
    mAddress = ZEBPrefsField(this, this, 70, 304, 120, kCPFormSameLine, kCPFormUnderPrevious);
    ZEBPrefsLabel(this, this, "CP", 305, m, kCPFormNextLine, m);
    mPostcode = ZEBPrefsField(this, this, 8, 306, 120, kCPFormSameLine, 60);
    ZEBPrefsLabel(this, this, "Ville", 307, kCPFormAfterPrevious, kCPFormSameLine, m);
    mTown = ZEBPrefsField(this, this, 30, 308, kCPFormAfterPrevious, kCPFormSameLine, 400);
    mCopy = ZEBPrefsButton(this, this, "Copier", 309, kCPFormAfterPrevious, kCPFormSameLine, kCPFormAfterPrevious);
    ZEBPrefsLabel(this, this, "Horaires", 310, m, kCPFormNextLine, m);
    mHours = ZEBPrefsField(this, this, 100, 311, 120, kCPFormSameLine, kCPFormAfterPrevious);
    ZEBPrefsLabel(this, this, "Contacts", 312, m, kCPFormNextLine, m);
    if (contactsInTabs) {
        mContactsTab = new CPFormViewTab(this, this, 1, 120, kCPFormSameLine, kCPFormAfterPrevious, 100, 12);
        for (int i = 0; i < 3; ++i) {
            mContacts[i] = new ZEBComptePrefsContactSubForm(&mRecord.contacts[i], this, mContactsTab,
                                                            UInt32(i + 1), 0, 0, -1, 100, 12);
            mContactsTab->SetTabTitle(i + 1, ZEBPrefsText(("Contact " + std::to_string(i + 1)).c_str()));
        }
        mContactsTab->SelectTab(1);
        mContactsTab->FitContainerHeight(true);
    } else {
        for (int i = 0; i < 3; ++i) {
            auto* box = new CPFormViewBox(this, this, ZEBPrefsText(("Contact " + std::to_string(i + 1)).c_str()),
                                          UInt32(313 + i), 120, kCPFormSameLine,
                                          kCPFormAfterPrevious, m, 12);
            mContacts[i] = new ZEBComptePrefsContactSubForm(&mRecord.contacts[i], this, box, 1, 0, 0, -1, 100, 12);
            box->FitContainerHeight(false);
        }
    }
    FitToItems(true);
}

void ZEBComptePrefsBanqueFormView::ShowRecord(const ZEBCompteBanqueInfos& bank)
{
    ZEBPrefsShowText(*mName, bank.banque, 50);
    ZEBPrefsShowText(*mAddress, bank.adresse, 70);
    ZEBPrefsShowText(*mPostcode, bank.cp, 8);
    ZEBPrefsShowText(*mTown, bank.ville, 30);
    ZEBPrefsShowText(*mHours, bank.horaires, 100);
    for (int i = 0; i < 3; ++i)
        if (mContacts[i])
            mContacts[i]->GetForm()->ShowRecord(bank.contacts[i]);
}

void ZEBComptePrefsBanqueFormView::GetRecord(ZEBCompteBanqueInfos& bank)
{
    ZEBPrefsReadText(*mName, bank.banque, 50);
    ZEBPrefsReadText(*mAddress, bank.adresse, 70);
    ZEBPrefsReadText(*mPostcode, bank.cp, 8);
    ZEBPrefsReadText(*mTown, bank.ville, 30);
    ZEBPrefsReadText(*mHours, bank.horaires, 100);
    for (int i = 0; i < 3; ++i)
        if (mContacts[i])
            mContacts[i]->GetForm()->GetRecord(bank.contacts[i]);
    // The identifiers belong to the "Compte" section, which may have saved them since
    // this copy was taken.
    ZEBCompteBanqueInfos now;
    mOwner->GetBankRecord(now);
    ZEBCopyBankIdentifiers(now, bank);
    mOwner->SetBankRecord(bank);
}

void ZEBComptePrefsBanqueFormView::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item == mCopy) {
        std::string text;
        Append(text, ZEBPrefsFieldText(*mName, 255));
        text += '\r';
        Append(text, ZEBPrefsFieldText(*mAddress, 255));
        text += '\r';
        Append(text, ZEBPrefsFieldText(*mPostcode, 255));
        text += ' ';
        Append(text, ZEBPrefsFieldText(*mTown, 255));
        text += '\r';
        CPPutScrap('TEXT', text.data(), UInt32(text.size()));
    }
    CPFormViewWithDataOwner_T<ZEBCompte, ZEBCompteBanqueInfos>::DataChanged(origin, item, code);
}
