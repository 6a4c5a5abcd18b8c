// The filters of the operations behind a figure of an account's operations list: the
// operations the list shows (by status, side and VAT part) and the account's sums,
// totals and balances by status. A detail maker, installed by the interface, opens the
// window that lists the operations passing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/CPMemory.h"
#include "records/Operation.h"
#include "records/SousOperation.h"
#include "records/ZEBSelectionMask.h"
#include "ui/ZEBDetailFilter.h"

class ZEBCompte;
class ZEBCompteList;
struct ZEBTresorForecastItem;

// Status mask bits.
constexpr UInt8 kDetailPlanned = 1, kDetailCommitted = 2, kDetailReconciled = 4, kDetailAllStatuses = 7;
enum class ZEBDetailSide : UInt8 { Both, Expenses, Income };
enum class ZEBDetailVAT : UInt8 { None, WithoutVAT, VAT };

class ZEBCompteOperationFilter : public ZEBDetailFilter {
public:
    ZEBCompteOperationFilter(ZEBCompte& account, UInt8 statusMask) : mAccount(account), mStatusMask(statusMask) {}
    ZEBCompte& GetAccount() const { return mAccount; }
    UInt8 GetStatusMask() const { return mStatusMask; }
    virtual bool Matches(UInt32 id, const Operation& op) const;
    // The ids of the operations passing, in the account's order (the list's for a list
    // filter).
    virtual void Collect(std::vector<UInt32>& out) const;
    // The forecast's occurrences its detail lists beside the operations, in date order
    // (none in the base).
    virtual void CollectForecast(std::vector<ZEBTresorForecastItem>& out) const;
    virtual bool HasForecast() const { return false; }

private:
    ZEBCompte& mAccount;
    UInt8 mStatusMask;
};

class ZEBCompteListDetailFilter : public ZEBCompteOperationFilter {
public:
    ZEBCompteListDetailFilter(ZEBCompte& account, ZEBCompteList& list, UInt8 statusMask, ZEBDetailSide side,
                              ZEBDetailVAT vat);
    bool Matches(UInt32 id, const Operation& op) const override;
    void Collect(std::vector<UInt32>& out) const override;
    ZEBDetailSide GetSide() const { return mSide; }
    ZEBDetailVAT GetVATPart() const { return mVAT; }

private:
    ZEBCompteList& mList;
    ZEBDetailSide mSide;
    ZEBDetailVAT mVAT;
};

// Every operation of the account of the statuses of the mask.
class ZEBCompteSumDetailFilter : public ZEBCompteOperationFilter {
public:
    using ZEBCompteOperationFilter::ZEBCompteOperationFilter;
};
class ZEBCompteTotalDetailFilter : public ZEBCompteOperationFilter {
public:
    using ZEBCompteOperationFilter::ZEBCompteOperationFilter;
};
class ZEBCompteSoldeDetailFilter : public ZEBCompteOperationFilter {
public:
    using ZEBCompteOperationFilter::ZEBCompteOperationFilter;
};

// The operations of one record of the account. An operation passes when it carries the
// record, or when one of its sub-operations does (categories and allocations): the
// operation's line shows it. The side (0 expenses, 1 income, 2 both) is tested on the
// part that carries the record.
class ZEBCompteRecordDetailFilter : public ZEBCompteOperationFilter {
public:
    ZEBCompteRecordDetailFilter(ZEBCompte& account, UInt8 statusMask, UInt8 side, ResID id);
    ResID GetRecordId() const { return mId; }
    UInt8 GetSide() const { return mSide; }
    bool Matches(UInt32 id, const Operation& op) const override;

protected:
    virtual bool Carries(const Operation& op) const = 0;
    virtual bool SubCarries(const SousOperation&) const { return false; }
    virtual bool TestsSubOperations() const { return false; }

private:
    bool SideAccepts(double amount) const;

    ResID mId;
    UInt8 mSide;
};

class ZEBCompteModeDetailFilter : public ZEBCompteRecordDetailFilter {
public:
    ZEBCompteModeDetailFilter(ZEBCompte& account, ResID mode);

protected:
    bool Carries(const Operation& op) const override { return op.mode == GetRecordId(); }
};

// The cheques whose number lies within the book (from its first, as many as it holds);
// a book that does not read lets nothing pass.
class ZEBCompteChequierDetailFilter : public ZEBCompteRecordDetailFilter {
public:
    ZEBCompteChequierDetailFilter(ZEBCompte& account, ResID book);

protected:
    bool Carries(const Operation& op) const override;

private:
    SInt32 mFirst = 0, mLast = -1;
};

// The operations generated from one automatic operation.
class ZEBCompteAutomatiqueDetailFilter : public ZEBCompteRecordDetailFilter {
public:
    ZEBCompteAutomatiqueDetailFilter(ZEBCompte& account, ResID automatic);

protected:
    bool Carries(const Operation& op) const override { return op.automatique == GetRecordId(); }
};

class ZEBCompteDestinationDetailFilter : public ZEBCompteRecordDetailFilter {
public:
    ZEBCompteDestinationDetailFilter(ZEBCompte& account, ResID destination);

protected:
    bool Carries(const Operation& op) const override { return op.virementId == GetRecordId(); }
};

// The operations of one security of the account (kind 8, "Portefeuille"), of the
// statuses of the mask; side 0 its sales, 1 its purchases (amount 0 or more), 2 both.
class ZEBCompteTitresDetailFilter : public ZEBCompteOperationFilter {
public:
    static constexpr SInt16 kKind = 8;
    ZEBCompteTitresDetailFilter(ZEBCompte& account, SInt16 option0, SInt16 option1, UInt8 statusMask, UInt8 side,
                                ResID titre);
    SInt16 GetKind() const { return kKind; }
    UInt8 GetSide() const { return mSide; }
    ResID GetTitre() const { return mTitre; }
    SInt16 GetOption(int which) const { return which == 0 ? mOption0 : mOption1; }
    bool Matches(UInt32 id, const Operation& op) const override;

private:
    SInt16 mOption0, mOption1;
    UInt8 mSide;
    ResID mTitre;
};

class ZEBCompteCategorieDetailFilter : public ZEBCompteRecordDetailFilter {
public:
    ZEBCompteCategorieDetailFilter(ZEBCompte& account, ResID category);

protected:
    bool Carries(const Operation& op) const override { return op.categorie == GetRecordId(); }
    bool SubCarries(const SousOperation& sop) const override { return sop.categorie == GetRecordId(); }
    bool TestsSubOperations() const override { return true; }
};

// (account, option, status mask, side, sort column, allocation).
class ZEBCompteAffectationDetailFilter : public ZEBCompteRecordDetailFilter {
public:
    ZEBCompteAffectationDetailFilter(ZEBCompte& account, SInt16 option, UInt8 statusMask, UInt8 side,
                                     SInt16 sortColumn, ResID allocation);

protected:
    bool Carries(const Operation& op) const override { return op.affectation == GetRecordId(); }
    bool SubCarries(const SousOperation& sop) const override { return sop.affectation == GetRecordId(); }
    bool TestsSubOperations() const override { return true; }
};

// The operations a selection mask keeps, of every status. A mask that no longer
// encodes (a record of it removed) keeps what its other criteria keep; one that cannot
// be encoded at all lets nothing pass.
class ZEBCompteMaskDetailFilter : public ZEBCompteOperationFilter {
public:
    ZEBCompteMaskDetailFilter(ZEBCompte& account, const ZEBSelectionMask& mask);
    ~ZEBCompteMaskDetailFilter() override;
    bool Matches(UInt32 id, const Operation& op) const override;

private:
    Handle mCriteria = nullptr;
};

// Opens the detail window over the filter; without a maker nothing opens.
using ZEBCompteDetailMaker = std::function<void(std::unique_ptr<ZEBCompteOperationFilter> filter)>;
void ZEBSetCompteDetailMaker(ZEBCompteDetailMaker maker);
bool ZEBOpenCompteDetail(std::unique_ptr<ZEBCompteOperationFilter> filter);
bool ZEBHasCompteDetailMaker();
