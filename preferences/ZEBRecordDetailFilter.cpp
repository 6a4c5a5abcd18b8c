#include "preferences/ZEBRecordDetailFilter.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteChequiersSet.h"
#include "core/CPException.h"
#include "records/Chequier.h"

ZEBRecordDetailFilter::ZEBRecordDetailFilter(ZEBCompte& account, Test test)
    : ZEBCompteOperationFilter(account, kDetailAllStatuses), mTest(std::move(test))
{
}

bool ZEBRecordDetailFilter::Matches(UInt32 id, const Operation& op) const
{
    return ZEBCompteOperationFilter::Matches(id, op) && mTest(op);
}

namespace {
SInt32 ChequeNumber(const Operation& op)
{
    const PString text(op.noCheque);
    SInt32 value = 0;
    for (SInt16 i = 1; i <= text.GetLength(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        value = value * 10 + (text[i] - '0');
        if (value > 100000000)
            return 0;
    }
    return value;
}
} // namespace

std::unique_ptr<ZEBRecordDetailFilter> ZEBMakeRecordDetailFilter(ZEBCompte& account, ZEBRecordKind kind, ResID id)
{
    ZEBRecordDetailFilter::Test test;
    switch (kind) {
    case ZEBRecordKind::Mode: test = [id](const Operation& op) { return op.mode == id; }; break;
    case ZEBRecordKind::Automatique: test = [id](const Operation& op) { return op.automatique == id; }; break;
    case ZEBRecordKind::Destination: test = [id](const Operation& op) { return op.virementId == id; }; break;
    case ZEBRecordKind::Titre: test = [id](const Operation& op) { return op.titre == id; }; break;
    case ZEBRecordKind::Categorie: test = [id](const Operation& op) { return op.categorie == id; }; break;
    case ZEBRecordKind::Affectation: test = [id](const Operation& op) { return op.affectation == id; }; break;
    case ZEBRecordKind::Chequier: {
        Chequier book;
        ZEBCompteChequiersSet* books = account.GetChequiers();
        if (!books || !CPFalseOnFailure([&] {
                books->ReadRecord(id, book);
                return true;
            }))
            return nullptr;
        // The cheques of the book: numbers from its first, as many as it holds.
        const SInt32 first = book.first, last = book.first + book.number - 1;
        test = [first, last](const Operation& op) {
            const SInt32 number = ChequeNumber(op);
            return number != 0 && number >= first && number <= last;
        };
        break;
    }
    }
    auto filter = std::make_unique<ZEBRecordDetailFilter>(account, std::move(test));
    filter->SetShowRunningTotal(true);
    return filter;
}

void ZEBOpenRecordDetail(ZEBCompte& account, ZEBRecordKind kind, ResID id)
{
    if (id == 0)
        return;
    if (auto filter = ZEBMakeRecordDetailFilter(account, kind, id))
        ZEBOpenCompteDetail(std::move(filter));
}
