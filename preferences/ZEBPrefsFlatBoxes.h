// Builds the flat preference sets: one titled box per section, the first centred at the
// top, each next one below the previous (width 750), each holding the section's
// sub-form and fitted to it without margin.
#pragma once

#include "preferences/ZEBPrefsFormItems.h"
#include "ui/forms/CPFormViewSubForm.h"
#include "ui/forms/CPFormViewSubForm_T.h"

class ZEBPrefsFlatBoxes {
public:
    explicit ZEBPrefsFlatBoxes(CPFormView* form) : mForm(form) {}

    template <class Owner, class Form>
    CPFormViewBox* Add(Owner* owner, const PString& title)
    {
        const bool first = mNextId == 1;
        auto* box = new CPFormViewBox(mForm, mForm, title, mNextId, first ? kCPFormCentred : kCPFormUnderPrevious,
                                      first ? kCPFormAtMargin : kCPFormAfterPrevious, 750, 100, 14);
        ++mNextId;
        new CPFormViewSubForm_T<Owner, Form>(owner, mForm, box, 1, 0, 0, -1, 100, 12);
        box->FitContainerHeight(false);
        return box;
    }
    template <class Owner, class Form>
    CPFormViewBox* Add(Owner* owner, const char* utf8Title)
    {
        return Add<Owner, Form>(owner, ZEBPrefsText(utf8Title));
    }

private:
    CPFormView* mForm;
    UInt32 mNextId = 1;
};
