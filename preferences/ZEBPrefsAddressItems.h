// The ten address fields of the identity sections (the account holder's and the group
// owner's): name and first name, two address lines, postcode, town, country, phone,
// fax and e-mail (62 characters, the others 31). The company and its numbers are not
// shown and go back as they were.
#pragma once

#include "records/ZEBUserAddress.h"
#include "ui/forms/CPFormViewTextField.h"

class ZEBPrefsAddressItems {
public:
    // Twenty items (label, field) with ids firstId to firstId + 19.
    void Build(CPFormView* form, UInt32 firstId);
    void Show(const ZEBUserAddress& address);
    // The ten fields into the record, the rest of it kept.
    void Read(ZEBUserAddress& address);

    CPFormViewTextField* GetLastName() const { return mFields[0]; }
    CPFormViewTextField* GetField(int n) const { return n >= 0 && n < 10 ? mFields[n] : nullptr; }

private:
    CPFormViewTextField* mFields[10] = {};
};
