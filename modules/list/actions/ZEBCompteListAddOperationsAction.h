// ZEBCompteListAddOperationsAction: new operations entered one after the other until
// the dialog is cancelled, each with its sub-operations, its transfer counterpart, the
// liquidity operation of a securities purchase and the update of the security's
// quotes ("Nouvelles opérations").
#pragma once

#include "modules/list/actions/ZEBCompteListAction.h"

struct Titre;

class ZEBCompteListAddOperationsAction : public ZEBCompteListAction {
public:
    ZEBCompteListAddOperationsAction(ZEBCompteList& list, bool securities, CPResID predefinedId);
    ~ZEBCompteListAddOperationsAction() override;

    bool Do() override;

private:
    bool Steps();
    // The copy on the securities' cash side of a purchase or a sale, when asked.
    void OfferLiquidity(UInt32 id, Operation& op);
    void OfferQuoteUpdate(const Operation& op);

    Boolean mSecurities;
    CPResID mPredefinedId;
};

// The security's quotes after a purchase (amount above 0) or a sale at the price: the
// other quote follows in proportion, or takes the price when it cannot (equal old
// quotes, or an old quote of 0, which no division may take).
void ZEBUpdateQuotes(Titre& titre, double price, bool purchase);
