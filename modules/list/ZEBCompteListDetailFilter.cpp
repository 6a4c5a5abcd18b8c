#include "modules/list/ZEBCompteListDetailFilter.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteChequiersSet.h"
#include "core/CPException.h"
#include "modules/list/ZEBCompteList.h"
#include "records/Chequier.h"

namespace {
ZEBCompteDetailMaker& Maker()
{
    static ZEBCompteDetailMaker maker;
    return maker;
}
}  // namespace

bool ZEBCompteOperationFilter::Matches(UInt32, const Operation& op) const
{
    return op.status <= 2 && (mStatusMask & (1 << op.status)) != 0;
}

void ZEBCompteOperationFilter::Collect(std::vector<UInt32>& out) const
{
    out.clear();
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id))
        if (Matches(id, op))
            out.push_back(id);
}

void ZEBCompteOperationFilter::CollectForecast(std::vector<ZEBTresorForecastItem>&) const {}

ZEBCompteListDetailFilter::ZEBCompteListDetailFilter(ZEBCompte& account, ZEBCompteList& list, UInt8 statusMask,
                                                     ZEBDetailSide side, ZEBDetailVAT vat)
    : ZEBCompteOperationFilter(account, statusMask), mList(list), mSide(side), mVAT(vat)
{
}

bool ZEBCompteListDetailFilter::Matches(UInt32 id, const Operation& op) const
{
    if (!ZEBCompteOperationFilter::Matches(id, op))
        return false;
    if (mSide == ZEBDetailSide::Expenses && op.montant >= 0)
        return false;
    if (mSide == ZEBDetailSide::Income && op.montant <= 0)
        return false;
    if (mVAT == ZEBDetailVAT::VAT && op.montantTva == 0)
        return false;
    UInt32 row = 0;
    return mList.FindRow(id, row);
}

void ZEBCompteListDetailFilter::Collect(std::vector<UInt32>& out) const
{
    out.clear();
    for (UInt32 row = 1; row <= mList.CountRows(); ++row) {
        const ListDataItem item = mList.GetRow(row);
        if (item.type != kListDataOperation)
            continue;
        Operation op;
        GetAccount().GetOperation(item.data.op.op, op);
        if (Matches(item.data.op.op, op))
            out.push_back(UInt32{item.data.op.op});
    }
}

// --- Filters of one record ------------------------------------------------------------

ZEBCompteRecordDetailFilter::ZEBCompteRecordDetailFilter(ZEBCompte& account, UInt8 statusMask, UInt8 side, ResID id)
    : ZEBCompteOperationFilter(account, statusMask), mId(id), mSide(side)
{
}

bool ZEBCompteRecordDetailFilter::SideAccepts(double amount) const
{
    return mSide == 2 || (mSide == 0 && amount < 0) || (mSide == 1 && amount > 0);
}

bool ZEBCompteRecordDetailFilter::Matches(UInt32 id, const Operation& op) const
{
    if (!ZEBCompteOperationFilter::Matches(id, op))
        return false;
    if (Carries(op) && SideAccepts(op.montant))
        return true;
    if (!TestsSubOperations() || op.sousOpsNbr <= 0)
        return false;
    SousOperation sop;
    UInt32 sopId = 0;
    return CPFalseOnFailure([&] {
        for (bool more = GetAccount().FirstSousOperationOf(op, sop, sopId); more;
             more = GetAccount().NextSousOperationOf(op, sop, sopId))
            if (!sop.header.deleted && SubCarries(sop) && SideAccepts(sop.montant))
                return true;
        return false;
    });
}

ZEBCompteModeDetailFilter::ZEBCompteModeDetailFilter(ZEBCompte& account, ResID mode)
    : ZEBCompteRecordDetailFilter(account, kDetailAllStatuses, 2, mode)
{
}

namespace {
// The cheque's number, 0 when the text is not one.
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

ZEBCompteChequierDetailFilter::ZEBCompteChequierDetailFilter(ZEBCompte& account, ResID book)
    : ZEBCompteRecordDetailFilter(account, kDetailAllStatuses, 2, book)
{
    Chequier record;
    ZEBCompteChequiersSet* books = account.GetChequiers();
    if (books && CPFalseOnFailure([&] {
            books->ReadRecord(book, record);
            return true;
        })) {
        mFirst = record.first;
        mLast = record.first + record.number - 1;
    }
}

bool ZEBCompteChequierDetailFilter::Carries(const Operation& op) const
{
    const SInt32 number = ChequeNumber(op);
    return number != 0 && number >= mFirst && number <= mLast;
}

ZEBCompteAutomatiqueDetailFilter::ZEBCompteAutomatiqueDetailFilter(ZEBCompte& account, ResID automatic)
    : ZEBCompteRecordDetailFilter(account, kDetailAllStatuses, 2, automatic)
{
}

ZEBCompteDestinationDetailFilter::ZEBCompteDestinationDetailFilter(ZEBCompte& account, ResID destination)
    : ZEBCompteRecordDetailFilter(account, kDetailAllStatuses, 2, destination)
{
}

ZEBCompteTitresDetailFilter::ZEBCompteTitresDetailFilter(ZEBCompte& account, SInt16 option0, SInt16 option1,
                                                         UInt8 statusMask, UInt8 side, ResID titre)
    : ZEBCompteOperationFilter(account, statusMask), mOption0(option0), mOption1(option1), mSide(side), mTitre(titre)
{
}

bool ZEBCompteTitresDetailFilter::Matches(UInt32 id, const Operation& op) const
{
    if (!ZEBCompteOperationFilter::Matches(id, op) || !op.isATitre || op.titre != mTitre)
        return false;
    switch (mSide) {
    case 0: return op.montant < 0;    // sales
    case 1: return op.montant >= 0;   // purchases
    default: return true;
    }
}

ZEBCompteCategorieDetailFilter::ZEBCompteCategorieDetailFilter(ZEBCompte& account, ResID category)
    : ZEBCompteRecordDetailFilter(account, kDetailAllStatuses, 2, category)
{
}

ZEBCompteAffectationDetailFilter::ZEBCompteAffectationDetailFilter(ZEBCompte& account, SInt16, UInt8 statusMask,
                                                                   UInt8 side, SInt16, ResID allocation)
    : ZEBCompteRecordDetailFilter(account, statusMask, side, allocation)
{
}

// --- Selection masks ---------------------------------------------------------------------

namespace {
constexpr CPDataEncoding kMaskFormat = CPDataEncoding::Native();
}

ZEBCompteMaskDetailFilter::ZEBCompteMaskDetailFilter(ZEBCompte& account, const ZEBSelectionMask& mask)
    : ZEBCompteOperationFilter(account, kDetailAllStatuses)
{
    try {
        if (!mask.EncodeForAccount(mCriteria, kMaskFormat, account))
            mCriteria = nullptr;
    } catch (...) {
        mCriteria = nullptr;
    }
}

ZEBCompteMaskDetailFilter::~ZEBCompteMaskDetailFilter() { DisposeHandle(mCriteria); }

bool ZEBCompteMaskDetailFilter::Matches(UInt32 id, const Operation& op) const
{
    return ZEBCompteOperationFilter::Matches(id, op) && mCriteria &&
           ZEBSelectionMask::MatchOperation(GetAccount(), op, mCriteria, kMaskFormat);
}

void ZEBSetCompteDetailMaker(ZEBCompteDetailMaker maker) { Maker() = std::move(maker); }

bool ZEBHasCompteDetailMaker() { return bool(Maker()); }

bool ZEBOpenCompteDetail(std::unique_ptr<ZEBCompteOperationFilter> filter)
{
    if (!filter || !Maker())
        return false;
    Maker()(std::move(filter));
    return true;
}
