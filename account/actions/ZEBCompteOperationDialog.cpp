#include "account/actions/ZEBCompteOperationDialog.h"

namespace {

ZEBCompteOperationDialog::Maker& OperationMaker()
{
    static ZEBCompteOperationDialog::Maker maker;
    return maker;
}

ZEBCompteSsOperationDialog::Maker& SousOperationMaker()
{
    static ZEBCompteSsOperationDialog::Maker maker;
    return maker;
}

} // namespace

ZEBCompteOperationDialog::~ZEBCompteOperationDialog() = default;

void ZEBCompteOperationDialog::SetMaker(Maker maker) { OperationMaker() = std::move(maker); }

std::unique_ptr<ZEBCompteOperationDialog> ZEBCompteOperationDialog::Make(ZEBCompteGroup* group,
                                                                         ZEBCompte& account, bool securities)
{
    const Maker& maker = OperationMaker();
    return maker ? maker(group, account, securities) : nullptr;
}

ZEBCompteSsOperationDialog::~ZEBCompteSsOperationDialog() = default;

void ZEBCompteSsOperationDialog::SetMaker(Maker maker) { SousOperationMaker() = std::move(maker); }

std::unique_ptr<ZEBCompteSsOperationDialog> ZEBCompteSsOperationDialog::Make(ZEBCompteGroup* group,
                                                                             ZEBCompte& account)
{
    const Maker& maker = SousOperationMaker();
    return maker ? maker(group, account) : nullptr;
}
