// The group's detail filters: what selects, over the open accounts of a module, the
// operations behind one figure of a group report. A filter tests an operation that has
// no sub-operations on its own; a split operation passes with what its sub-operations
// leave under its own category (its remainder) and each sub-operation under its own
// category, so that the rows of a detail add up to the figure that opened it.
//
// ZEBDetailFilterAddOn is a chained extra restriction; its description is appended to
// the filter's. The category add-ons match an account's categories with the group's by
// name, as the group's totals do.
#pragma once

#include <cstring>
#include <string>

#include <functional>
#include <memory>
#include <vector>

#include "core/text/PString.h"
#include "records/Operation.h"
#include "records/SousOperation.h"
#include "ui/ZEBDetailFilter.h"

class ZEBGroupAccount;
class ZEBUserPreferences;

// Status mask bits and side selectors of the group filters.
constexpr UInt8 kUserDetailPlanned = 1, kUserDetailCommitted = 2, kUserDetailReconciled = 4,
                kUserDetailAllStatuses = 7;
constexpr UInt8 kUserDetailExpenses = 0, kUserDetailIncome = 1, kUserDetailBothSides = 2;

// Filter kinds (their name is string list 376, entry kind + 21).
constexpr SInt16 kUserDetailKindMonths = 22;
constexpr SInt16 kUserDetailKindBilan = 26;
constexpr SInt16 kUserDetailKindCategorie = 38;

class ZEBDetailFilterAddOn {
public:
    virtual ~ZEBDetailFilterAddOn();
    // Appends ", <what it restricts to>".
    virtual void AppendDescription(PString& text) = 0;
    virtual bool AcceptsOperation(ZEBGroupAccount& account, const Operation& op) = 0;
    virtual bool AcceptsSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop) = 0;
    // The tests asked for income amounts; the first two by default.
    virtual bool AcceptsOtherSideOperation(ZEBGroupAccount& account, const Operation& op)
    {
        return AcceptsOperation(account, op);
    }
    virtual bool AcceptsOtherSideSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop)
    {
        return AcceptsSubOperation(account, op, sop);
    }
    // Whether its tests read only the records' figures (ZEBStoredFields::kFigures); not
    // known here.
    virtual bool TestsFiguresOnly() { return false; }
};

// What a row's texts answer, read off their length-prefixed Mac Roman characters
// (`Text::Data`).
template <class Text>
class ZEBDetailTextReading {
public:
    operator ConstStr255Param() const { return Chars(); }
    PString ToPString() const { return PString(Chars()); }
    std::string ToUTF8() const { return ToPString().ToUTF8(); }
    void CopyTo(StringPtr out) const { std::memcpy(out, Chars(), size_t(Chars()[0]) + 1); }
    UInt8 GetLength() const { return Chars()[0]; }
    bool IsEmpty() const { return Chars()[0] == 0; }

private:
    const unsigned char* Chars() const { return static_cast<const Text*>(this)->Data(); }
};

// A row's text kept at its own length (a detail holds hundreds of thousands of rows):
// a length-prefixed Mac Roman text read as one. A short text (most labels) is kept
// within the row, a longer one on its own, so that making and dropping the rows of a
// large detail allocates next to nothing.
class ZEBDetailText : public ZEBDetailTextReading<ZEBDetailText> {
public:
    ZEBDetailText() { mInline[0] = 0; }
    ZEBDetailText(ConstStr255Param text) { Assign(text); }
    ZEBDetailText(const PString& text) : ZEBDetailText(text.Data()) {}
    ZEBDetailText(const ZEBDetailText& other) { Assign(other.Data()); }
    ZEBDetailText(ZEBDetailText&& other) noexcept : mLong(std::move(other.mLong))
    {
        std::memcpy(mInline, other.mInline, sizeof mInline);
        other.mInline[0] = 0;
    }
    ZEBDetailText& operator=(const ZEBDetailText& other)
    {
        if (this != &other)
            Assign(other.Data());
        return *this;
    }
    ZEBDetailText& operator=(ZEBDetailText&& other) noexcept
    {
        if (this != &other) {
            mLong = std::move(other.mLong);
            std::memcpy(mInline, other.mInline, sizeof mInline);
            other.mInline[0] = 0;
        }
        return *this;
    }
    ZEBDetailText& operator=(ConstStr255Param text)
    {
        Assign(text);
        return *this;
    }
    const unsigned char* Data() const { return mLong ? mLong.get() : mInline; }

private:
    void Assign(ConstStr255Param text)
    {
        const size_t size = size_t(text[0]) + 1;
        if (size <= sizeof mInline) {
            mLong.reset();
            std::memcpy(mInline, text, size);
        } else {
            mLong.reset(new unsigned char[size]);
            std::memcpy(mLong.get(), text, size);
            mInline[0] = 0;
        }
    }

    unsigned char mInline[40];                // the length byte, then the characters
    std::unique_ptr<unsigned char[]> mLong;   // instead, when they do not fit
};

// A name that many rows show (an account's, a category's): each distinct name is kept
// once, for the program's life, and a row points at it, so that a row made or moved
// copies no text and frees none. The names are the few the details have shown.
class ZEBDetailName : public ZEBDetailTextReading<ZEBDetailName> {
public:
    ZEBDetailName() = default;   // empty
    explicit ZEBDetailName(ConstStr255Param text);
    const unsigned char* Data() const { return mText; }

private:
    static constexpr unsigned char kEmpty[1] = {0};
    const unsigned char* mText = kEmpty;
};

// One line of a detail: a copy of what the account held when the detail was made.
struct ZEBUserDetailRow {
    ZEBDetailName account;
    ZEBDetailName categorie;
    ZEBDetailText libelle;
    double amount = 0;     // in the reference currency
    double cumul = 0;      // running total in the detail's order
    UInt32 operation = 0;  // the operation's data number in its account
    UInt32 part = 0;       // the sub-operation's rank under its operation; 0 the operation's own line
    CPDate date = 0;
    SInt16 position = 0;   // in the group's accounts list
    bool sub = false;      // a sub-operation (or the remainder of a split operation)
    UInt8 status = 0;
};

// A line of a detail as it is kept: account position, operation data number, part.
struct ZEBUserDetailLineKey {
    SInt16 position = 0;
    UInt32 operation = 0;
    UInt32 part = 0;
    bool operator==(const ZEBUserDetailLineKey&) const = default;
};

// The group filter base: the accounts of a module (2: every account), statuses and side.
class ZEBUserDetailFilter : public ZEBDetailFilter {
public:
    ZEBUserDetailFilter(ZEBUserPreferences* group, SInt16 module, SInt16 option0, SInt16 option1, UInt8 statusMask,
                        UInt8 side, SInt16 option2);
    ~ZEBUserDetailFilter() override;

    ZEBUserPreferences* GetGroup() const { return mGroup; }
    SInt16 GetModule() const { return mModule; }
    SInt16 GetOption(int which) const { return which == 0 ? mOption0 : which == 1 ? mOption1 : mOption2; }
    UInt8 GetStatusMask() const { return mStatusMask; }
    UInt8 GetSide() const { return mSide; }
    SInt16 GetKind() const { return mKind; }
    void SetKind(SInt16 kind) { mKind = kind; }

    // Chains the add-on; an owned one is deleted with the filter, a borrowed one (the
    // filter being its own add-on) is not.
    void SetAddOn(ZEBDetailFilterAddOn* addOn, bool owned = true);
    ZEBDetailFilterAddOn* GetAddOn() const { return mAddOn; }
    void SetSortColumn(SInt16 column) { mSortColumn = column; }
    SInt16 GetSortColumn() const { return mSortColumn; }

    // The kind's name, then the add-on's description.
    virtual void GetDescription(PString& out);
    // Whether the account counts: included in the module (every account for 2).
    virtual bool AcceptsAccount(SInt16 position);
    // The month tests of the month kinds; every operation here.
    virtual bool AcceptsMonth(const Operation& op);
    // One part of an operation: the operation itself (sop null, amount its own or its
    // remainder) or one of its sub-operations.
    virtual bool Accepts(ZEBGroupAccount& account, const Operation& op, const SousOperation* sop, double amount);
    // A whole operation, for a filter that does not split them: sops its live
    // sub-operations when the walk read them (null when not); Accepts here.
    virtual bool AcceptsWhole(ZEBGroupAccount& account, const Operation& op, const std::vector<SousOperation>* sops,
                              double amount)
    {
        (void)sops;
        return Accepts(account, op, nullptr, amount);
    }
    // Whether a split operation passes as its remainder and its sub-operations apart
    // (else whole, its sub-operations not tested).
    virtual bool SplitsOperations() { return true; }
    // Whether Accepts, AcceptsMonth and the add-on read only the records' figures
    // (ZEBStoredFields::kFigures), so that the walk reads those and the labels alone:
    // here as the add-on says (yes without one). A filter that tests more says no.
    virtual bool TestsFiguresOnly() { return !mAddOn || mAddOn->TestsFiguresOnly(); }
    // A walk of the accounts for Collect begins: what a filter kept of the accounts of
    // the last one goes (they may have closed since).
    virtual void CollectBegins() {}
    // The rows of the open accounts of the module, each amount converted into the
    // reference currency, sorted by the sort column, their running totals set.
    void Collect(std::vector<ZEBUserDetailRow>& out);
    // The rows of those (account position, operation, part) lines still there, in their
    // order, as Collect makes them whatever the filter's tests; running totals set.
    void CollectLines(const std::vector<ZEBUserDetailLineKey>& lines, std::vector<ZEBUserDetailRow>& out);

private:
    // The rows of the open account at that position the test takes (nothing when it is
    // not open), in the account's order.
    // takes(account, op, sop, amount, part, sops) is the test of one part; sops, the
    // operation's live sub-operations, only for a whole operation whose walk read them.
    template <typename PartTest>
    void CollectAccount(SInt16 position, bool figuresOnly, const PartTest& takes, std::vector<ZEBUserDetailRow>& out);

    ZEBUserPreferences* mGroup;
    SInt16 mModule;
    SInt16 mOption0, mOption1, mOption2;
    UInt8 mStatusMask;
    UInt8 mSide;
    SInt16 mKind = kUserDetailKindMonths;
    ZEBDetailFilterAddOn* mAddOn = nullptr;
    bool mOwnsAddOn = false;
    SInt16 mSortColumn = 2;
};

class ZEBUserModuleDetailFilter : public ZEBUserDetailFilter {
public:
    using ZEBUserDetailFilter::ZEBUserDetailFilter;
};

// The operations attributed to one month.
class ZEBUserMonthDetailFilter : public ZEBUserModuleDetailFilter {
public:
    ZEBUserMonthDetailFilter(ZEBUserPreferences* group, SInt16 module, SInt16 option0, SInt16 option1,
                             UInt8 statusMask, UInt8 side, SInt16 month, SInt16 year, SInt16 option2);
    bool AcceptsMonth(const Operation& op) override;
    void GetDescription(PString& out) override;

private:
    SInt16 mMonth, mYear;
};

// The operations attributed to the months from the start to the end, both included.
class ZEBUserMonthsDetailFilter : public ZEBUserModuleDetailFilter {
public:
    ZEBUserMonthsDetailFilter(ZEBUserPreferences* group, SInt16 module, SInt16 option0, SInt16 option1,
                              UInt8 statusMask, UInt8 side, SInt16 startMonth, SInt16 startYear, SInt16 endMonth,
                              SInt16 endYear, SInt16 option2);
    bool AcceptsMonth(const Operation& op) override;
    void GetDescription(PString& out) override;

private:
    SInt32 mFirst, mLast;   // year * 12 + month - 1
};

// One master category of the group, by name in each account; id 0 the operations
// without category and those whose category has no namesake in the group (which the
// totals count under 0 too).
class ZEBUserCategorieFilterAddOn : public ZEBDetailFilterAddOn {
public:
    ZEBUserCategorieFilterAddOn(ZEBUserPreferences* group, ResID category);
    void AppendDescription(PString& text) override;
    bool AcceptsOperation(ZEBGroupAccount& account, const Operation& op) override;
    bool AcceptsSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop) override;
    bool TestsFiguresOnly() override { return true; }
    bool AcceptsCategory(ZEBGroupAccount& account, ResID category);

private:
    ZEBUserPreferences* mGroup;
    ResID mCategory;
    PString mName;
};

// The master categories of one type (1 expense, 2 income, 3 savings).
class ZEBUserTypeOfCategorieFilterAddOn : public ZEBDetailFilterAddOn {
public:
    ZEBUserTypeOfCategorieFilterAddOn(ZEBUserPreferences* group, UInt8 type);
    void AppendDescription(PString& text) override;
    bool AcceptsOperation(ZEBGroupAccount& account, const Operation& op) override;
    bool AcceptsSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop) override;
    bool TestsFiguresOnly() override { return true; }
    bool AcceptsCategory(ZEBGroupAccount& account, ResID category);

private:
    ZEBUserPreferences* mGroup;
    UInt8 mType;
};

// The category report's filters: module 5, kind 26, option 1 set.
class ZEBUserBilanMonthDetailFilter : public ZEBUserMonthDetailFilter {
public:
    ZEBUserBilanMonthDetailFilter(ZEBUserPreferences* group, SInt16 option0, UInt8 statusMask, UInt8 side,
                                  SInt16 month, SInt16 year, SInt16 option2);
};
class ZEBUserBilanMonthsDetailFilter : public ZEBUserMonthsDetailFilter {
public:
    ZEBUserBilanMonthsDetailFilter(ZEBUserPreferences* group, SInt16 option0, UInt8 statusMask, UInt8 side,
                                   SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                                   SInt16 option2);
};
class ZEBUserBilanCatMonthDetailFilter : public ZEBUserBilanMonthDetailFilter {
public:
    ZEBUserBilanCatMonthDetailFilter(ZEBUserPreferences* group, SInt16 option0, UInt8 statusMask, UInt8 side,
                                     ResID category, SInt16 month, SInt16 year, SInt16 option2);
};
class ZEBUserBilanCatMonthsDetailFilter : public ZEBUserBilanMonthsDetailFilter {
public:
    ZEBUserBilanCatMonthsDetailFilter(ZEBUserPreferences* group, SInt16 option0, UInt8 statusMask, UInt8 side,
                                      ResID category, SInt16 startMonth, SInt16 startYear, SInt16 endMonth,
                                      SInt16 endYear, SInt16 option2);
};
class ZEBUserBilanCatsMonthDetailFilter : public ZEBUserBilanMonthDetailFilter {
public:
    ZEBUserBilanCatsMonthDetailFilter(ZEBUserPreferences* group, SInt16 option0, UInt8 statusMask, UInt8 side,
                                      UInt8 type, SInt16 month, SInt16 year, SInt16 option2);
};
class ZEBUserBilanCatsMonthsDetailFilter : public ZEBUserBilanMonthsDetailFilter {
public:
    ZEBUserBilanCatsMonthsDetailFilter(ZEBUserPreferences* group, SInt16 option0, UInt8 statusMask, UInt8 side,
                                       SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                                       UInt8 type, SInt16 option2);
};

// Every operation of one master category over every account of the group, sorted by
// date, with its running total.
class ZEBUserCategorieDetailFilter : public ZEBUserCategorieFilterAddOn, public ZEBUserModuleDetailFilter {
public:
    ZEBUserCategorieDetailFilter(ZEBUserPreferences* group, ResID category);
};

// The balances' Total line: every operation of the accounts of the balances (module 3)
// of the statuses of the mask (the balances take 4 in bank, 6 real, 7 final).
class ZEBUserSumDetailFilter : public ZEBUserModuleDetailFilter {
public:
    ZEBUserSumDetailFilter(ZEBUserPreferences* group, UInt8 statusMask)
        : ZEBUserModuleDetailFilter(group, 3, 0, 1, statusMask, kUserDetailBothSides, 2)
    {
    }
};
class ZEBUserTotalDetailFilter : public ZEBUserSumDetailFilter {
public:
    using ZEBUserSumDetailFilter::ZEBUserSumDetailFilter;
};
class ZEBUserSoldeDetailFilter : public ZEBUserSumDetailFilter {
public:
    using ZEBUserSumDetailFilter::ZEBUserSumDetailFilter;
};
