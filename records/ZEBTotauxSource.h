// ZEBTotauxSource: the figures the report model objects read from the totals of an
// account or of the group (realised amounts per category, filter or budget item and
// month, and the monthly budgets). The totals implement it; they compute what they
// lack before answering.
#pragma once

#include "records/Montant.h"

class ZEBTotauxSource {
public:
    virtual ~ZEBTotauxSource() = default;

    // The realised amounts of that month (1-12), split by status and side; all zero when
    // there are none.
    virtual void GetCatTotal(CPResID categoryId, CPMonth month, CPYear year, ExtMontantSet& out) = 0;
    virtual void GetFilterTotal(CPResID filterId, CPMonth month, CPYear year, ExtMontantSet& out) = 0;
    // Group totals only.
    virtual void GetPosteTotal(CPResID posteId, CPMonth month, CPYear year, ExtMontantSet& out) = 0;
    virtual double GetBudgetAmount(CPResID posteId, CPMonth month, CPYear year) = 0;
    virtual void SetBudgetAmount(CPResID posteId, CPMonth month, CPYear year, double amount) = 0;
};
