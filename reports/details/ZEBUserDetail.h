// ZEBUserDetail: the group's detail window: the operations of the open accounts of the
// filter's module that the filter accepts, one line each (Compte, Date, Libellé,
// Catégorie, Montant in the reference currency, and "Cumul" when the filter asks),
// sorted by the filter's column and titled by the filter's kind and add-on. It is filled
// once with copies when it opens: an account that closes later leaves its lines as
// they were and is never read again. It owns its filter and is a dependant of the
// group, which deletes it when it closes.
#pragma once

#include <memory>
#include <vector>

#include "reports/details/ZEBUserDetailFilter.h"
#include "reports/ZEBUserReport.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"

class ZEBUserDetail;

class ZEBUserDetailTable : public CPTable {
public:
    explicit ZEBUserDetailTable(ZEBUserDetail& detail) : mDetail(detail) {}
    void GetNumberFormat(SInt16& decimals, bool& grouping) override;
    void GetCellText(SInt16 row, SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour, UInt8& style,
                     UInt8& alignment) override;
    double GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                        UInt8& alignment) override;
    // The total of the amounts under the Montant column.
    void GetTotalRowText(SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour, UInt8& style,
                         UInt8& alignment) override;

private:
    ZEBUserDetail& mDetail;
};

class ZEBUserDetailColumns : public CPTableHeader {
public:
    ZEBUserDetailColumns(CPTable* table, ZEBUserDetail& detail) : CPTableHeader(table, false), mDetail(detail) {}
    SInt16 GetEntryCount() override;
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;

private:
    ZEBUserDetail& mDetail;
};

class ZEBUserDetailRows : public CPTableHeader {
public:
    ZEBUserDetailRows(CPTable* table, ZEBUserDetail& detail) : CPTableHeader(table, true), mDetail(detail) {}
    SInt16 GetEntryCount() override;
    // The line's account.
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;
    bool HasTotal() override { return true; }

private:
    ZEBUserDetail& mDetail;
};

// Columns of the detail (the account is the row title).
enum : SInt16 {
    kUserDetailColumnDate = 1,
    kUserDetailColumnLibelle,
    kUserDetailColumnCategorie,
    kUserDetailColumnMontant,
    kUserDetailColumnCumul,
};

class ZEBUserDetail : public ZEBUserReport {
public:
    ZEBUserDetail(ZEBUserPreferences* group, std::unique_ptr<ZEBUserDetailFilter> filter);
    ~ZEBUserDetail() override;

    // A detail window over the filter's operations, shown in its own window; null (and
    // a beep) without a group or a filter.
    static ZEBUserDetail* Open(ZEBUserPreferences* group, std::unique_ptr<ZEBUserDetailFilter> filter);
    // Installs Open as the report tables' detail maker for the group's filters.
    static void InstallDetailMaker();
    // The same for the cash flow (module), its amounts shown in the currency (0: the
    // reference currency).
    static ZEBUserDetail* OpenFromTresor(ZEBUserPreferences* group, SInt16 module,
                                         std::unique_ptr<ZEBUserDetailFilter> filter, DeviseCode currency);
    // The currency the rows' amounts are shown in; 0 the reference currency.
    void SetDisplayCurrency(DeviseCode code);
    DeviseCode GetDisplayCurrency() const { return mDisplayCurrency; }

    ZEBUserDetailFilter& GetFilter() const { return *mFilter; }
    const std::vector<ZEBUserDetailRow>& GetRows() const { return mRows; }
    double GetTotal() const;
    bool ShowsCumul() const { return mFilter->GetShowRunningTotal(); }
    // The kind's name and the add-on's description.
    void GetTitle(PString& title) override;
    OSType GetKind() override { return 'eDet'; }
    // The rows read again from the open accounts.
    void Fill();

    CPTable* GetReportTable() override { return &mTable; }
    CPTableTopLeft* GetReportTopLeft() override { return &mTopLeft; }
    CPTableHeader* GetReportColumns() override { return &mColumns; }
    CPTableHeader* GetReportRows() override { return &mRowHeader; }
    SInt16 GetDisplayInfosId() override { return 0; }
    SInt16 GetDisplayMode() override { return 1; }
    void StoreDisplayMode(SInt16) override {}
    SInt16 CountDisplayModes() override { return 0; }
    void GetStatusFlags(bool& p, bool& c, bool& r) override { p = c = r = true; }
    void StoreStatusFlags(bool, bool, bool) override {}
    DeviseCode GetReportCurrency() override { return 0; }
    void StoreReportCurrency(DeviseCode) override {}
    PString GetPeriodText() override;
    // The module commands only: a detail has no period.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

private:
    std::unique_ptr<ZEBUserDetailFilter> mFilter;
    std::vector<ZEBUserDetailRow> mRows;
    DeviseCode mDisplayCurrency = 0;
    ZEBUserDetailTable mTable;
    CPTableTopLeft mTopLeft;
    ZEBUserDetailColumns mColumns;
    ZEBUserDetailRows mRowHeader;
};
