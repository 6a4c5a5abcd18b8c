// The container of the kill children and their tests, which opens the operations list of
// every account it makes, as the account's page does in the program: what imports into
// a new account goes through it.
#pragma once

#include "account/ZEBCompte.h"
#include "modules/list/ZEBCompteList.h"
#include "shell/AccountsContainer.h"

class ListOpeningContainer : public AccountsContainer {
public:
    bool CreateAccountDocument(const CPFileSpec& file, ZEBGroupAccount*& out) override
    {
        if (!AccountsContainer::CreateAccountDocument(file, out))
            return false;
        if (auto* account = dynamic_cast<ZEBCompte*>(out); account && !account->GetListModule())
            new ZEBCompteList(*account);   // the account deletes it
        return true;
    }
};
