// CPPeriod is a pair of dates; CPMonthPeriod adds the month and year of each end for
// month-based periods. Both stream as two 32-bit dates in the context's order and epoch
// (0 is kept); the month fields are derived, not streamed.
#pragma once

#include "core/CPDate.h"
#include "core/CPPersistent.h"

class CPPeriod : public CPPersistent {
public:
    CPPeriod();                           // start and end now
    CPPeriod(CPDate start, CPDate end);
    CPPeriod(const CPPeriod& other);      // through the other's getters
    CPPeriod& operator=(const CPPeriod& other);
    ~CPPeriod() override;

    void Read(CPStream& stream, const CPDataEncoding& context) override;
    void Write(CPStream& stream, const CPDataEncoding& context) override;
    virtual void SetStart(CPDate date);
    virtual CPDate GetStart() const;
    virtual void SetEnd(CPDate date);
    virtual CPDate GetEnd() const;
    // (end - start) / 86400 in whole days, for an end not before the start.
    virtual UInt32 GetDayCount() const;
    // By calendar day: start <= date <= end.
    virtual bool Contains(CPDate date) const;
    virtual bool IsBefore(CPDate date) const;  // the date's day is before the start's
    virtual bool IsAfter(CPDate date) const;   // the date's day is after the end's

    bool operator==(const CPPeriod& other) const;
    bool operator!=(const CPPeriod& other) const { return !(*this == other); }

protected:
    CPDate mStart;
    CPDate mEnd;
};

class CPMonthPeriod : public CPPeriod {
public:
    CPMonthPeriod();                      // now, months taken from it
    CPMonthPeriod(CPDate start, CPDate end);
    CPMonthPeriod(const CPMonthPeriod& other);  // the month fields copied as they are
    // The first day of the start month to the last day of the end month.
    CPMonthPeriod(UInt16 startMonth, UInt16 startYear, UInt16 endMonth, UInt16 endYear);
    CPMonthPeriod& operator=(const CPMonthPeriod& other);

    // Reading also takes the months from the dates read.
    void Read(CPStream& stream, const CPDataEncoding& context) override;
    void SetStart(CPDate date) override;  // also the start month and year
    void SetEnd(CPDate date) override;    // also the end month and year

    virtual void SetStartMonth(UInt16 month, UInt16 year);  // start: the 1st at 12:00
    virtual void GetStartMonth(UInt16& month, UInt16& year) const;
    virtual void SetEndMonth(UInt16 month, UInt16 year);    // end: the last day at 12:00
    virtual void GetEndMonth(UInt16& month, UInt16& year) const;
    virtual bool ContainsMonth(UInt16 month, UInt16 year) const;
    virtual bool IsMonthAtOrBeforeStart(UInt16 month, UInt16 year) const;
    virtual bool IsMonthAtOrAfterEnd(UInt16 month, UInt16 year) const;

    // (end year - start year) x 12 + end month - start month + 1.
    SInt32 GetMonthCount() const;
    // The end month becomes the month n - 1 months after the start month.
    void SetMonthCount(SInt32 n);

private:
    void TakeMonthsFromDates();

    UInt16 mStartMonth;
    UInt16 mStartYear;
    UInt16 mEndMonth;
    UInt16 mEndYear;
};
