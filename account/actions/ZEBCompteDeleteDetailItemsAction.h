// ZEBCompteDeleteDetailItemsAction: the selected lines of a detail window deleted
// after confirmation: first the sub-operations chosen alone, then the operations with
// their remaining sub-operations ("Annuler Effacer"). Transfer counterparts stay.
#pragma once

#include "account/actions/DetailItem.h"
#include "account/actions/ZEBCompteAction.h"

class ZEBCompteDeleteDetailItemsAction : public ZEBCompteAction {
public:
    // Keeps a copy of the items.
    ZEBCompteDeleteDetailItemsAction(ZEBCompte& account, const CPArray_T<DetailItem>& items);
    ~ZEBCompteDeleteDetailItemsAction() override;

    // True when something was deleted. Lines of other accounts are left alone.
    bool Do() override;

private:
    bool IsMine(const DetailItem& item) const { return item.account == nullptr || item.account == &mAccount; }

    CPArray_T<DetailItem> mItems{5};
};
