// ZEBCompteDataViewer: the record-list window of one account. Its view state and page
// setups live in the account's document; a command it does not handle goes to the
// group, then to the account.
#pragma once

#include "modules/base/ZEBDataViewer.h"

class ZEBCompte;

class ZEBCompteDataViewer : public ZEBDataViewer {
public:
    // sortId and columnsId are passed on unchanged; the view state is kept under them.
    ZEBCompteDataViewer(ZEBCompte* account, SInt16 windowId, SInt16 sortId, SInt16 columnsId);
    ~ZEBCompteDataViewer() override;

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

    ZEBCompte* GetCompte() const { return mAccount; }
    // The account's name.
    void GetDocumentName(PString& name) override;

private:
    ZEBCompte* mAccount;
};
