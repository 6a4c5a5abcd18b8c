#include "modules/statements/ZEBInternetHeaders.h"

#include "modules/statements/ZEBCompteTel.h"

ZEBInternetOpHeader::ZEBInternetOpHeader(ZEBCompte& account, ZEBCompteTel& module)
    : ZEBStdListHeader(&module), mAccount(account), mModule(module)
{
}

ZEBInternetOpHeader::~ZEBInternetOpHeader() = default;

ZEBInternetDataHeader::ZEBInternetDataHeader(ZEBCompte& account, ZEBCompteTel& module)
    : mAccount(account), mModule(module)
{
}

ZEBInternetDataHeader::~ZEBInternetDataHeader() = default;
