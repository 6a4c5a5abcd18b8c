#include "modules/list/ZEBCompteListDetailFilter.h"

#include "account/ZEBCompte.h"
#include "modules/list/ZEBCompteList.h"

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

void ZEBSetCompteDetailMaker(ZEBCompteDetailMaker maker) { Maker() = std::move(maker); }

bool ZEBOpenCompteDetail(std::unique_ptr<ZEBCompteOperationFilter> filter)
{
    if (!filter || !Maker())
        return false;
    Maker()(std::move(filter));
    return true;
}
