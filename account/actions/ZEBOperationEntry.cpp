#include "account/actions/ZEBOperationEntry.h"

namespace {

ZEBOperationEntry::Maker& OperationMaker()
{
    static ZEBOperationEntry::Maker maker;
    return maker;
}

ZEBSsOperationEntry::Maker& SousOperationMaker()
{
    static ZEBSsOperationEntry::Maker maker;
    return maker;
}

} // namespace

ZEBOperationEntry::~ZEBOperationEntry() = default;

void ZEBOperationEntry::SetMaker(Maker maker) { OperationMaker() = std::move(maker); }

std::unique_ptr<ZEBOperationEntry> ZEBOperationEntry::Make(ZEBCompteGroup* group,
                                                                         ZEBCompte& account, bool securities)
{
    const Maker& maker = OperationMaker();
    return maker ? maker(group, account, securities) : nullptr;
}

ZEBSsOperationEntry::~ZEBSsOperationEntry() = default;

void ZEBSsOperationEntry::SetMaker(Maker maker) { SousOperationMaker() = std::move(maker); }

std::unique_ptr<ZEBSsOperationEntry> ZEBSsOperationEntry::Make(ZEBCompteGroup* group,
                                                                             ZEBCompte& account)
{
    const Maker& maker = SousOperationMaker();
    return maker ? maker(group, account) : nullptr;
}
