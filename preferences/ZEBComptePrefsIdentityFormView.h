// The "Identité" section of an account's preferences (code 1): the account holder's
// name and address, over a copy of the account's address taken when the set is built.
// "Copier à partir du groupe" shows the group's address (stored only by a save);
// "Copier vers le groupe" stores the fields at once in the account and in the group.
#pragma once

#include "preferences/ZEBPrefsAddressItems.h"
#include "records/ZEBUserAddress.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewWithData_T.h"

class ZEBCompte;

class ZEBComptePrefsIdentityFormView : public CPFormViewWithDataOwner_T<ZEBCompte, ZEBUserAddress> {
public:
    ZEBComptePrefsIdentityFormView(ZEBCompte* account, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                   SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                   CPFormView* parentForm);

    void ShowRecord(const ZEBUserAddress& address) override;
    // The ten fields into the record, then the account's address ('CPTE' 3).
    void GetRecord(ZEBUserAddress& address) override;
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    ZEBPrefsAddressItems& GetAddressItems() { return mItems; }

private:
    ZEBPrefsAddressItems mItems;
    CPFormViewButton* mFromGroup;
    CPFormViewButton* mToGroup;
};
