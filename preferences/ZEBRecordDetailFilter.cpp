#include "preferences/ZEBRecordDetailFilter.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteChequiersSet.h"
#include "core/CPException.h"
#include "modules/details/ZEBCompteDetail.h"
#include "records/Chequier.h"

std::unique_ptr<ZEBCompteOperationFilter> ZEBMakeRecordDetailFilter(ZEBCompte& account, ZEBRecordKind kind, ResID id)
{
    std::unique_ptr<ZEBCompteOperationFilter> filter;
    switch (kind) {
    case ZEBRecordKind::Mode: filter = std::make_unique<ZEBCompteModeDetailFilter>(account, id); break;
    case ZEBRecordKind::Automatique: filter = std::make_unique<ZEBCompteAutomatiqueDetailFilter>(account, id); break;
    case ZEBRecordKind::Destination: filter = std::make_unique<ZEBCompteDestinationDetailFilter>(account, id); break;
    case ZEBRecordKind::Titre:
        filter = std::make_unique<ZEBCompteTitresDetailFilter>(account, 0, 0, kDetailAllStatuses, 2, id);
        break;
    case ZEBRecordKind::Categorie: filter = std::make_unique<ZEBCompteCategorieDetailFilter>(account, id); break;
    case ZEBRecordKind::Affectation:
        filter = std::make_unique<ZEBCompteAffectationDetailFilter>(account, 0, kDetailAllStatuses, 2, 2, id);
        break;
    case ZEBRecordKind::Chequier: {
        Chequier book;
        ZEBCompteChequiersSet* books = account.GetChequiers();
        if (!books || !CPFalseOnFailure([&] {
                books->ReadRecord(id, book);
                return true;
            }))
            return nullptr;
        filter = std::make_unique<ZEBCompteChequierDetailFilter>(account, id);
        break;
    }
    }
    filter->SetShowRunningTotal(true);
    return filter;
}

void ZEBOpenRecordDetail(ZEBCompte& account, ZEBRecordKind kind, ResID id)
{
    if (id == 0)
        return;
    auto filter = ZEBMakeRecordDetailFilter(account, kind, id);
    if (!filter)
        return;
    // The installed detail window when there is one, else the detail module's own.
    if (ZEBHasCompteDetailMaker())
        ZEBOpenCompteDetail(std::move(filter));
    else
        ZEBCompteDetail::Open(account, std::move(filter), 1, 1);
}
