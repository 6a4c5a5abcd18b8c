// ZEBCompteListChequeAnnuleAction: records a torn-up cheque: a fictive, reconciled
// operation of 0 labelled "Chèque annulé" carrying the next number of a payment
// mode's cheque book, which moves past it ("Chèque annulé").
#pragma once

#include "account/actions/ZEBCompteAction.h"

class ZEBCompteList;

class ZEBCompteListChequeAnnuleAction : public ZEBCompteAction {
public:
    explicit ZEBCompteListChequeAnnuleAction(ZEBCompteList& list);
    ~ZEBCompteListChequeAnnuleAction() override;

    bool Do() override;
};
