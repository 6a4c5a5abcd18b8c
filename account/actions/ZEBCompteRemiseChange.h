// ZEBCompteRemiseChange: a change of the account's remittance settings, kept in an
// action's journal. Made, it stores the new settings at once ('CPTE' 13).
#pragma once

#include "account/actions/ZEBCompteAction.h"

class ZEBCompteRemiseChange : public ZEBCompteActionExtra {
public:
    ZEBCompteRemiseChange(ZEBCompte& account, const RemiseInfos& newInfos);
    ~ZEBCompteRemiseChange() override;

    void Undo() override;   // the former settings again
    void Redo() override;   // the new settings again

    const RemiseInfos& GetNewInfos() const { return mNewInfos; }
    const RemiseInfos& GetOldInfos() const { return mOldInfos; }

private:
    RemiseInfos mNewInfos;
    RemiseInfos mOldInfos;
};
