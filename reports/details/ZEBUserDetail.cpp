#include "reports/details/ZEBUserDetail.h"

#include "core/CPDate.h"
#include "core/CPServices.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBWindow.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "ui/tables/ZEBTableView.h"

// --- Grid --------------------------------------------------------------------------------

void ZEBUserDetailTable::GetNumberFormat(SInt16& decimals, bool& grouping)
{
    ZEBUserPreferences* group = mDetail.GetGroup();
    decimals = group ? group->GetDecimals() : 2;
    grouping = group ? group->GetThousandsSeparator() : true;
}

double ZEBUserDetailTable::GetCellValue(SInt16 row, SInt16 column, SInt16, CPRGBColor&, UInt8&, UInt8&)
{
    const auto& rows = mDetail.GetRows();
    if (row < 1 || size_t(row) > rows.size())
        return 0;
    if (column == kUserDetailColumnMontant)
        return rows[size_t(row) - 1].amount;
    if (column == kUserDetailColumnCumul)
        return rows[size_t(row) - 1].cumul;
    return 0;
}

void ZEBUserDetailTable::GetCellText(SInt16 row, SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour,
                                     UInt8& style, UInt8& alignment)
{
    text[0] = 0;
    const auto& rows = mDetail.GetRows();
    if (row < 1 || size_t(row) > rows.size() || line != 1)
        return;
    const ZEBUserDetailRow& r = rows[size_t(row) - 1];
    switch (column) {
    case kUserDetailColumnDate: CPDateToString(r.date, text); return;
    case kUserDetailColumnLibelle: r.libelle.CopyTo(text); return;
    case kUserDetailColumnCategorie: r.categorie.CopyTo(text); return;
    default: {
        const double value = GetCellValue(row, column, line, colour, style, alignment);
        SInt16 decimals = 2;
        bool grouping = true;
        GetNumberFormat(decimals, grouping);
        CPNumberToString(text, decimals, grouping, value);
        alignment = kCPAlignRight;
        if (column == kUserDetailColumnCumul)
            style = kCPStyleBold;
    }
    }
}

void ZEBUserDetailTable::GetTotalRowText(SInt16 column, SInt16 line, StringPtr text, CPRGBColor&, UInt8& style,
                                         UInt8& alignment)
{
    text[0] = 0;
    if (column != kUserDetailColumnMontant || line != 1)
        return;
    SInt16 decimals = 2;
    bool grouping = true;
    GetNumberFormat(decimals, grouping);
    CPNumberToString(text, decimals, grouping, mDetail.GetTotal());
    style = kCPStyleBold;
    alignment = kCPAlignRight;
}

SInt16 ZEBUserDetailColumns::GetEntryCount()
{
    return mDetail.ShowsCumul() ? kUserDetailColumnCumul : kUserDetailColumnMontant;
}

void ZEBUserDetailColumns::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    static const char* const kTitles[] = {"", "Date", "Libellé", "Catégorie", "Montant", "Cumul"};
    if (index >= 1 && index <= GetEntryCount()) {
        PString::FromUTF8(kTitles[index]).CopyTo(text);
        return;
    }
    CPTableHeader::GetTitle(index, text, style, colour);
}

SInt16 ZEBUserDetailRows::GetEntryCount() { return SInt16(std::min<size_t>(mDetail.GetRows().size(), 32000)); }

void ZEBUserDetailRows::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    const auto& rows = mDetail.GetRows();
    if (index >= 1 && size_t(index) <= rows.size() && index <= GetEntryCount()) {
        rows[size_t(index) - 1].account.CopyTo(text);
        return;
    }
    CPTableHeader::GetTitle(index, text, style, colour);
}

// --- The window --------------------------------------------------------------------------

ZEBUserDetail::ZEBUserDetail(ZEBUserPreferences* group, std::unique_ptr<ZEBUserDetailFilter> filter)
    : ZEBUserReport(group, UInt8(filter ? filter->GetModule() : 2), kZEBModuleWindowID), mFilter(std::move(filter)),
      mTable(*this), mTopLeft(this), mColumns(&mTable, *this), mRowHeader(&mTable, *this)
{
    Fill();
}

ZEBUserDetail::~ZEBUserDetail() { CloseOwnWindow(); }

void ZEBUserDetail::Fill()
{
    mFilter->Collect(mRows);
    ZEBUserPreferences* group = GetGroup();
    if (group && mDisplayCurrency != 0 && group->FindCurrency(mDisplayCurrency) != 1)
        for (ZEBUserDetailRow& row : mRows) {
            row.amount = group->ConvertFromReferenceCurrency(mDisplayCurrency, row.amount);
            row.cumul = group->ConvertFromReferenceCurrency(mDisplayCurrency, row.cumul);
        }
    mTable.Changed();
}

void ZEBUserDetail::SetDisplayCurrency(DeviseCode code)
{
    mDisplayCurrency = code;
    Fill();
}

ZEBUserDetail* ZEBUserDetail::OpenFromTresor(ZEBUserPreferences* group, SInt16,
                                             std::unique_ptr<ZEBUserDetailFilter> filter, DeviseCode currency)
{
    if (!group || !filter) {
        CPGetServices().Beep();
        return nullptr;
    }
    auto* detail = new ZEBUserDetail(group, std::move(filter));   // the group's dependant
    detail->SetDisplayCurrency(currency);
    PString title;
    detail->GetTitle(title);
    detail->OpenOwnWindow(title, kZEBModuleWindowID);
    return detail;
}

double ZEBUserDetail::GetTotal() const
{
    double total = 0;
    for (const ZEBUserDetailRow& row : mRows)
        total += row.amount;
    return total;
}

void ZEBUserDetail::GetTitle(PString& title) { mFilter->GetDescription(title); }

PString ZEBUserDetail::GetPeriodText()
{
    // "<n> opérations" is left to the grid; the strip names the filter.
    PString title;
    mFilter->GetDescription(title);
    return title;
}

bool ZEBUserDetail::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (CPTableView* view = GetTableView(); view && view->GetCommandState(command, enabled, marked))
        return true;
    return ZEBUserModule::GetCommandState(command, enabled, marked);
}

bool ZEBUserDetail::RunCommand(CPCommand command)
{
    if (CPTableView* view = GetTableView(); view && view->RunCommand(command))
        return true;
    return ZEBUserModule::RunCommand(command);
}

ZEBUserDetail* ZEBUserDetail::Open(ZEBUserPreferences* group, std::unique_ptr<ZEBUserDetailFilter> filter)
{
    if (!group || !filter) {
        CPGetServices().Beep();
        return nullptr;
    }
    auto* detail = new ZEBUserDetail(group, std::move(filter));   // the group's dependant
    PString title;
    detail->GetTitle(title);
    detail->OpenOwnWindow(title, kZEBModuleWindowID);
    return detail;
}

void ZEBUserDetail::InstallDetailMaker()
{
    ZEBTableView::SetDetailMaker([](ZEBTableView&, std::unique_ptr<ZEBDetailFilter> filter, const ZEBDetailRequest&) {
        if (auto* account = dynamic_cast<ZEBCompteOperationFilter*>(filter.get())) {
            filter.release();   // an account's figure: the account's detail window
            ZEBOpenCompteDetail(std::unique_ptr<ZEBCompteOperationFilter>(account));
            return;
        }
        auto* own = dynamic_cast<ZEBUserDetailFilter*>(filter.get());
        if (!own) {
            CPGetServices().Beep();
            return;
        }
        filter.release();
        Open(own->GetGroup(), std::unique_ptr<ZEBUserDetailFilter>(own));
    });
}
