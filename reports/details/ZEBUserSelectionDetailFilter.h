// ZEBUserSelectionDetailFilter: the operations of every open account of the group that
// a selection mask keeps ("personnalisé"), of every status and side. The mask is
// encoded once with the group's master categories, allocations and modes, so that each
// account's records are matched by name; names the group no longer has are dropped and
// the rest of the criteria still apply. Without a mask nothing passes (no search yet).
#pragma once

#include <optional>

#include "core/CPMemory.h"
#include "records/ZEBSelectionMask.h"
#include "records/ZEBSelectionMatcher.h"
#include "reports/details/ZEBUserDetailFilter.h"
#include "ui/ZEBDetailFilter.h"

class ZEBUserSelectionDetailFilter : public ZEBUserModuleDetailFilter {
public:
    ZEBUserSelectionDetailFilter(ZEBUserPreferences* group, const ZEBDetailFilterValues& values,
                                 const ZEBSelectionMask* mask);
    ~ZEBUserSelectionDetailFilter() override;
    ZEBUserSelectionDetailFilter(const ZEBUserSelectionDetailFilter&) = delete;
    ZEBUserSelectionDetailFilter& operator=(const ZEBUserSelectionDetailFilter&) = delete;

    void GetDescription(PString& out) override;
    bool Accepts(ZEBGroupAccount& account, const Operation& op, const SousOperation* sop, double amount) override;
    // A selection tests the whole operation.
    bool SplitsOperations() override { return false; }
    // The figures and the labels, unless the criteria read other texts.
    bool TestsFiguresOnly() override { return mCriteria && !mMatcher.ReadsTextsBesideLabels(); }
    // Matched with the sub-operations the walk read, when it read them.
    bool AcceptsWhole(ZEBGroupAccount& account, const Operation& op, const std::vector<SousOperation>* sops,
                      double amount) override;
    void CollectBegins() override
    {
        mLastAccount = nullptr;
        mLastSource = nullptr;
    }

private:
    // The account's document as the source of the operation, if it is one.
    ZEBSelectionSource* SourceOf(ZEBGroupAccount& account);

    Handle mCriteria = nullptr;
    // The criteria read once for the search; the last account's document as the source
    // of its records' names.
    ZEBSelectionMatcher mMatcher;
    ZEBGroupAccount* mLastAccount = nullptr;
    ZEBSelectionSource* mLastSource = nullptr;
};
