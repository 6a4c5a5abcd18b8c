#include "account/actions/ZEBCompteRemiseChange.h"

#include "account/ZEBCompte.h"

ZEBCompteRemiseChange::ZEBCompteRemiseChange(ZEBCompte& account, const RemiseInfos& newInfos)
    : ZEBCompteActionExtra(account), mNewInfos(newInfos)
{
    mAccount.GetRemiseInfos(mOldInfos);
    mAccount.SetRemiseInfos(mNewInfos);
}

ZEBCompteRemiseChange::~ZEBCompteRemiseChange() = default;

void ZEBCompteRemiseChange::Undo() { mAccount.SetRemiseInfos(mOldInfos); }

void ZEBCompteRemiseChange::Redo() { mAccount.SetRemiseInfos(mNewInfos); }
