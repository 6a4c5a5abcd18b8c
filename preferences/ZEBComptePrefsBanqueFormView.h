// The "Banque" section of an account's preferences (code 3): the bank's name, address
// and opening hours and three contacts, over a copy of the account's bank record taken
// when the set is built. The contacts are small record sections of their own, in tabs
// (ZEBComptePrefsBanqueWithTabsFormView) or in boxes (ZEBComptePrefsBanqueFlatFormView);
// a save writes the whole record once, its identifiers taken from the account as they
// are then (the "Compte" section edits those). "Copier" puts the address on the
// clipboard.
#pragma once

#include "records/ZEBCompteBanqueInfos.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewSubForm_T.h"
#include "ui/forms/CPFormViewTextField.h"
#include "ui/forms/CPFormViewWithData_T.h"

class ZEBCompte;

class ZEBComptePrefsBanqueContactFormView
    : public CPFormViewWithDataOwner_T<ZEBCompteBanqueContact, ZEBCompteBanqueContact> {
public:
    ZEBComptePrefsBanqueContactFormView(ZEBCompteBanqueContact* contact, CPWindow* window,
                                        CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                        SInt32 width, SInt32 height, UInt32 autoresize, CPFormView* parentForm);

    void ShowRecord(const ZEBCompteBanqueContact& contact) override;
    // Into the given contact only: the bank section stores the record.
    void GetRecord(ZEBCompteBanqueContact& contact) override;

private:
    CPFormViewTextField* mName;
    CPFormViewTextField* mFunction;
    CPFormViewTextField* mPhone;
};

using ZEBComptePrefsContactSubForm = CPFormViewSubForm_T<ZEBCompteBanqueContact, ZEBComptePrefsBanqueContactFormView>;

class ZEBComptePrefsBanqueFormView : public CPFormViewWithDataOwner_T<ZEBCompte, ZEBCompteBanqueInfos> {
public:
    ZEBComptePrefsBanqueFormView(ZEBCompte* account, bool contactsInTabs, CPWindow* window,
                                 CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                                 SInt32 height, UInt32 autoresize, CPFormView* parentForm);

    void ShowRecord(const ZEBCompteBanqueInfos& bank) override;
    // The five texts and the contacts into the record, the identifiers from the account's
    // record of now, then the whole record to the account ('CPTE' 2).
    void GetRecord(ZEBCompteBanqueInfos& bank) override;
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    ZEBComptePrefsBanqueContactFormView* GetContact(int n) const
    {
        return n >= 0 && n < 3 && mContacts[n] ? mContacts[n]->GetForm() : nullptr;
    }
    CPFormViewTab* GetContactsTab() const { return mContactsTab; }

private:
    CPFormViewTextField* mName;
    CPFormViewTextField* mAddress;
    CPFormViewTextField* mPostcode;
    CPFormViewTextField* mTown;
    CPFormViewButton* mCopy;
    CPFormViewTextField* mHours;
    CPFormViewTab* mContactsTab = nullptr;
    ZEBComptePrefsContactSubForm* mContacts[3] = {};
};

class ZEBComptePrefsBanqueWithTabsFormView : public ZEBComptePrefsBanqueFormView {
public:
    ZEBComptePrefsBanqueWithTabsFormView(ZEBCompte* account, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                         SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                         CPFormView* parentForm)
        : ZEBComptePrefsBanqueFormView(account, true, window, container, id, left, top, width, height, autoresize,
                                       parentForm)
    {
    }
};

class ZEBComptePrefsBanqueFlatFormView : public ZEBComptePrefsBanqueFormView {
public:
    ZEBComptePrefsBanqueFlatFormView(ZEBCompte* account, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                     SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                     CPFormView* parentForm)
        : ZEBComptePrefsBanqueFormView(account, false, window, container, id, left, top, width, height,
                                       autoresize, parentForm)
    {
    }
};
