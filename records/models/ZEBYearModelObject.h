// Year and month nodes of the report figures: category report ('AnnB' -> 'MoiB'),
// filter report ('AnnF' -> 'MoiF') and budget ('AnnD' -> 'MoiD'). A node takes its
// figures from the totals when it is made and is not updated afterwards.
//
// Properties: 'Anne' the year (an integer) on years and months, 'Mois' the month on
// months, with the amounts of ZEBMontantDepRecPrevEngPointe; budget months add 'Bdgt',
// the budgeted amount of the month (a number), which can also be set.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "records/ZEBMontantPrevEngPointe.h"
#include "records/ZEBTotauxSource.h"

constexpr OSType kZEBClassBilanYear = 'AnnB';
constexpr OSType kZEBClassFiltresYear = 'AnnF';
constexpr OSType kZEBClassBudgetYear = 'AnnD';
constexpr OSType kZEBClassBilanMonth = 'MoiB';
constexpr OSType kZEBClassFiltresMonth = 'MoiF';
constexpr OSType kZEBClassBudgetMonth = 'MoiD';
constexpr OSType kZEBPropYear = 'Anne';
constexpr OSType kZEBPropMonth = 'Mois';
constexpr OSType kZEBPropBudget = 'Bdgt';

// Years are not bounded: a node answering years counts this many.
constexpr SInt32 kZEBYearCount = 65535;

class ZEBYearModelObject : public CPTempModelObject {
public:
    CPYear GetYear() const { return mYear; }

    void GetName(PString& name) override;   // the year in decimal
    bool GetIndex(SInt32& index) override;  // the year
    // 'MoiB', 'MoiF', 'MoiD': 12.
    bool CountElements(OSType classCode, SInt32& count) override;
    // The first month whose name equals name ignoring case and accents.
    bool GetElementByName(OSType classCode, ConstStr255Param name, CPModelObjectPtr& element) override;
    bool GetProperty(OSType property, CPModelValue& value) override;

protected:
    ZEBYearModelObject(CPModelObject* parent, CPYear year, OSType classCode);

private:
    CPYear mYear;
};

class ZEBMonthModelObject : public ZEBMontantDepRecPrevEngPointe {
public:
    CPMonth GetMonth() const { return mMonth; }
    CPYear GetYear() const { return mYear; }

    void GetName(PString& name) override;   // the month's name
    bool GetIndex(SInt32& index) override;  // the month
    bool GetProperty(OSType property, CPModelValue& value) override;

protected:
    ZEBMonthModelObject(CPModelObject* parent, const ExtMontantSet& value, CPMonth month, CPYear year,
                        OSType classCode);

private:
    CPMonth mMonth;
    CPYear mYear;
};

class ZEBBilanMonthModelObject : public ZEBMonthModelObject {
public:
    ZEBBilanMonthModelObject(CPModelObject* parent, const ExtMontantSet& value, CPMonth month, CPYear year)
        : ZEBMonthModelObject(parent, value, month, year, kZEBClassBilanMonth)
    {
    }
};

class ZEBFiltresMonthModelObject : public ZEBMonthModelObject {
public:
    ZEBFiltresMonthModelObject(CPModelObject* parent, const ExtMontantSet& value, CPMonth month, CPYear year)
        : ZEBMonthModelObject(parent, value, month, year, kZEBClassFiltresMonth)
    {
    }
};

class ZEBBudgetMonthModelObject : public ZEBMonthModelObject {
public:
    ZEBBudgetMonthModelObject(CPModelObject* parent, const ExtMontantSet& value, CPMonth month, CPYear year,
                              ZEBTotauxSource& totals, CPResID posteId);
    bool GetProperty(OSType property, CPModelValue& value) override;
    // 'Bdgt' stores the budgeted amount of the month; other codes are refused.
    bool SetProperty(OSType property, const CPModelValue& value) override;

private:
    ZEBTotauxSource& mTotals;
    CPResID mPosteId;
};

// A year of one record's figures: its months (kMonthClass, 1 to 12) read the totals
// through Total (GetCatTotal, GetFilterTotal or GetPosteTotal) when they are made.
template <OSType kYearClass, OSType kMonthClass, class Month,
          void (ZEBTotauxSource::*Total)(CPResID, CPMonth, CPYear, ExtMontantSet&)>
class ZEBRecordYearModelObject_T : public ZEBYearModelObject {
public:
    ZEBRecordYearModelObject_T(CPModelObject* parent, ZEBTotauxSource& totals, CPResID recordId, CPYear year)
        : ZEBYearModelObject(parent, year, kYearClass), mTotals(totals), mRecordId(recordId)
    {
    }
    bool GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element) override
    {
        if (classCode != kMonthClass || index < 1 || index > 12)
            return ZEBYearModelObject::GetElement(classCode, index, element);
        ExtMontantSet amounts;
        (mTotals.*Total)(mRecordId, CPMonth(index), GetYear(), amounts);
        if constexpr (std::is_constructible_v<Month, CPModelObject*, const ExtMontantSet&, CPMonth, CPYear,
                                              ZEBTotauxSource&, CPResID>)
            element = std::make_unique<Month>(this, amounts, CPMonth(index), GetYear(), mTotals, mRecordId);
        else
            element = std::make_unique<Month>(this, amounts, CPMonth(index), GetYear());
        return true;
    }

private:
    ZEBTotauxSource& mTotals;
    CPResID mRecordId;
};

using ZEBBilanYearModelObject = ZEBRecordYearModelObject_T<kZEBClassBilanYear, kZEBClassBilanMonth,
                                                           ZEBBilanMonthModelObject, &ZEBTotauxSource::GetCatTotal>;
using ZEBFiltresYearModelObject =
    ZEBRecordYearModelObject_T<kZEBClassFiltresYear, kZEBClassFiltresMonth, ZEBFiltresMonthModelObject,
                               &ZEBTotauxSource::GetFilterTotal>;
using ZEBBudgetYearModelObject = ZEBRecordYearModelObject_T<kZEBClassBudgetYear, kZEBClassBudgetMonth,
                                                            ZEBBudgetMonthModelObject, &ZEBTotauxSource::GetPosteTotal>;

// A year element's index is the year itself: 1 to kZEBYearCount.
bool ZEBIsYearIndex(SInt32 index);

// A record node (Base, answering GetRecordId) that leads on to its years: elements of
// class kYearClass are Year nodes over the totals; the count is kZEBYearCount, the
// index the year itself, and by name the year is the name read as a number.
template <class Base, OSType kYearClass, class Year>
class ZEBYearsModelObject_T : public Base {
public:
    // totals: not owned; the other arguments go to Base.
    template <class... BaseArgs>
    explicit ZEBYearsModelObject_T(ZEBTotauxSource& totals, BaseArgs&&... baseArgs)
        : Base(std::forward<BaseArgs>(baseArgs)...), mTotals(totals)
    {
    }

    bool CountElements(OSType classCode, SInt32& count) override
    {
        if (classCode != kYearClass)
            return Base::CountElements(classCode, count);
        count = kZEBYearCount;
        return true;
    }
    bool GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element) override
    {
        if (classCode != kYearClass)
            return Base::GetElement(classCode, index, element);
        if (!ZEBIsYearIndex(index))
            return false;
        element = std::make_unique<Year>(this, mTotals, this->GetRecordId(), CPYear(index));
        return true;
    }
    bool GetElementByName(OSType classCode, ConstStr255Param name, CPModelObjectPtr& element) override
    {
        if (classCode != kYearClass)
            return Base::GetElementByName(classCode, name, element);
        return GetElement(classCode, CPStringToInt(name), element);
    }

private:
    ZEBTotauxSource& mTotals;
};
