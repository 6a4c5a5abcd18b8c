// ZEBRecordDetailFilter: the operations of an account that use one record of a resource
// list pane (paid with a mode, from a cheque book, generated from an automatic
// operation, transferred to a destination, dealing in a security), with the running
// total shown when asked. ZEBRecordDetailFilterFor builds the filter of a pane's set.
#pragma once

#include <functional>
#include <memory>

#include "modules/list/ZEBCompteListDetailFilter.h"

class ZEBRecordDetailFilter : public ZEBCompteOperationFilter {
public:
    using Test = std::function<bool(const Operation&)>;
    ZEBRecordDetailFilter(ZEBCompte& account, Test test);
    bool Matches(UInt32 id, const Operation& op) const override;
    void SetShowRunningTotal(bool on) { mRunningTotal = on; }
    bool GetShowRunningTotal() const { return mRunningTotal; }

private:
    Test mTest;
    bool mRunningTotal = false;
};

// The kinds of record a filter is made for.
enum class ZEBRecordKind { Mode, Chequier, Automatique, Destination, Titre, Categorie, Affectation };

// The filter of the record (none for a cheque book that does not read), running total
// on.
std::unique_ptr<ZEBRecordDetailFilter> ZEBMakeRecordDetailFilter(ZEBCompte& account, ZEBRecordKind kind, ResID id);
// The account's detail window over it; nothing opens without a record.
void ZEBOpenRecordDetail(ZEBCompte& account, ZEBRecordKind kind, ResID id);
