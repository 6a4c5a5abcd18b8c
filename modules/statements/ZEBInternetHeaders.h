// The column sets of the statement page: the operations side (a standard list of the
// account's operations to reconcile) and the bank-lines side. The statement module
// makes and keeps both; the page's lists show them.
#pragma once

#include "ui/lists/CPListHeader.h"
#include "ui/lists/ZEBStdListHeader.h"

class ZEBCompte;
class ZEBCompteTel;

class ZEBInternetOpHeader : public ZEBStdListHeader {
public:
    ZEBInternetOpHeader(ZEBCompte& account, ZEBCompteTel& module);
    ~ZEBInternetOpHeader() override;

    ZEBCompte& GetCompte() const { return mAccount; }
    ZEBCompteTel& GetModule() const { return mModule; }

private:
    ZEBCompte& mAccount;
    ZEBCompteTel& mModule;
};

class ZEBInternetDataHeader : public CPListHeader {
public:
    ZEBInternetDataHeader(ZEBCompte& account, ZEBCompteTel& module);
    ~ZEBInternetDataHeader() override;

    ZEBCompte& GetCompte() const { return mAccount; }
    ZEBCompteTel& GetModule() const { return mModule; }

private:
    ZEBCompte& mAccount;
    ZEBCompteTel& mModule;
};
