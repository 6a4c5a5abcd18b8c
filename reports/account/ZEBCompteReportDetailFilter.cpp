#include "reports/account/ZEBCompteReportDetailFilter.h"

#include "core/CPDate.h"
#include "records/OperationOrdering.h"

ZEBCompteReportDetailFilter::ZEBCompteReportDetailFilter(ZEBCompte& account, UInt8 statusMask, UInt8 side,
                                                         Field field, SInt16 startMonth, SInt16 startYear,
                                                         SInt16 endMonth, SInt16 endYear, bool byAttribution,
                                                         std::function<bool(ResID)> counts)
    : ZEBCompteRecordDetailFilter(account, statusMask, side, 0), mField(field),
      mFirst(SInt32(startYear) * 12 + startMonth - 1), mLast(SInt32(endYear) * 12 + endMonth - 1),
      mByAttribution(byAttribution), mCounts(std::move(counts))
{
}

bool ZEBCompteReportDetailFilter::Matches(UInt32 id, const Operation& op) const
{
    SInt32 month = CPGetMonth(op.date), year = CPGetYear(op.date);
    if (mByAttribution && op.mois >= 1 && op.mois <= 12) {
        year = YearOfOperationMonth(op.mois, op.date);
        month = op.mois;
    }
    const SInt32 at = year * 12 + month - 1;
    return at >= mFirst && at <= mLast && ZEBCompteRecordDetailFilter::Matches(id, op);
}

bool ZEBCompteReportDetailFilter::Carries(const Operation& op) const
{
    return mCounts && mCounts(mField == Field::Category ? op.categorie : op.affectation);
}

bool ZEBCompteReportDetailFilter::SubCarries(const SousOperation& sop) const
{
    return mCounts && mCounts(mField == Field::Category ? sop.categorie : sop.affectation);
}
