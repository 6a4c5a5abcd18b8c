// The group's "Identité" section (code 1): the name and address of the group's owner,
// over a copy of the group's address taken when the set is built. Saving stores it
// without any message.
#pragma once

#include "preferences/ZEBPrefsAddressItems.h"
#include "records/ZEBUserAddress.h"
#include "ui/forms/CPFormViewWithData_T.h"

class ZEBUserPreferences;

class ZEBUserPrefsIdentityFormView : public CPFormViewWithDataOwner_T<ZEBUserPreferences, ZEBUserAddress> {
public:
    ZEBUserPrefsIdentityFormView(ZEBUserPreferences* group, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                 SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                 CPFormView* parentForm);

    void ShowRecord(const ZEBUserAddress& address) override { mItems.Show(address); }
    void GetRecord(ZEBUserAddress& address) override;

private:
    ZEBPrefsAddressItems mItems;
};
