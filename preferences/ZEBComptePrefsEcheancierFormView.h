// Placeholder section of the account's preference set.
#pragma once

#include "ui/forms/CPFormView.h"

class ZEBCompte;

class ZEBComptePrefsEcheancierFormView : public CPFormView {
public:
    ZEBComptePrefsEcheancierFormView(ZEBCompte* account, CPWindow* window, CPPaneContainer* container, SInt32 id,
                               SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                               CPFormView* parentForm)
        : CPFormView(window, container, id, left, top, width, height, autoresize, parentForm), mAccount(account)
    {
    }

private:
    ZEBCompte* mAccount;
};
