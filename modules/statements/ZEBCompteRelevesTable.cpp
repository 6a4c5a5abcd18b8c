#include "modules/statements/ZEBCompteRelevesTable.h"

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
#include "core/CPServices.h"
#include "core/text/PString.h"
#include "group/ZEBUserPreferences.h"
#include "modules/statements/ZEBCompteReleveDateDetailFilter.h"
#include "modules/statements/ZEBCompteReleves.h"

namespace {
constexpr CPDate kOneDay = 86400;
}

ZEBCompteRelevesTable::ZEBCompteRelevesTable(ZEBCompte& account, ZEBCompteReleves& module)
    : mAccount(account), mModule(module)
{
    module.AttachListener(this);
}

ZEBCompteRelevesTable::~ZEBCompteRelevesTable() = default;

void ZEBCompteRelevesTable::GetNumberFormat(SInt16& decimals, bool& grouping)
{
    if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent()) {
        decimals = group->GetDecimals();
        grouping = group->GetThousandsSeparator();
        return;
    }
    CPTable::GetNumberFormat(decimals, grouping);
}

void ZEBCompteRelevesTable::PrepareRow(SInt16 row)
{
    mLoadedRow = row;
    CPTable::PrepareRow(row);
}

double ZEBCompteRelevesTable::ComputeCellValue(SInt16 row, SInt16 column, SInt16, CPRGBColor&, UInt8&, UInt8&)
{
    ZEBReleveItem item{};
    if (!mModule.GetStatement(UInt32(row), item))
        return 0;
    double value = 0;
    switch (column) {
        case kRelevesColumnOpening: value = item.opening; break;
        case kRelevesColumnClosing: value = item.closing; break;
        case kRelevesColumnDebits: value = item.debits; break;
        case kRelevesColumnCredits: value = item.credits; break;
        case kRelevesColumnTotal: value = item.closing - item.opening; break;
        default:
            if (column > kRelevesFixedColumns) {
                ZEBReleveSepareItem part{};
                if (mModule.GetSeparateAmount(UInt32(row), SInt16(column - kRelevesFixedColumns), part))
                    value = part.amount;
            }
            break;
    }
    return value == 0 ? 0 : mModule.ConvertAmount(mAccount.GetCurrency(), 0, value, 0);
}

double ZEBCompteRelevesTable::GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                           UInt8& alignment)
{
    const double value = CPTable::GetCellValue(row, column, line, colour, style, alignment);
    if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent())
        group->GetColor(value >= 0 ? 2 : 1, colour);
    return value;
}

void ZEBCompteRelevesTable::GetCellText(SInt16 row, SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour,
                                        UInt8& style, UInt8& alignment)
{
    ZEBReleveItem item{};
    if (column == kRelevesColumnFirst || column == kRelevesColumnLast) {
        text[0] = 0;
        if (mModule.GetStatement(UInt32(row), item))
            CPDateToString(column == kRelevesColumnFirst ? CPDate{item.firstDate} : item.lastDate, text);
        alignment = kCPAlignCentre;
        return;
    }
    if (column == kRelevesColumnPdf) {
        text[0] = 0;
        if (mModule.GetStatement(UInt32(row), item) && mModule.HasPdf(item))
            CPCopyPString(PString::FromUTF8("Oui"), text);
        alignment = kCPAlignCentre;
        return;
    }
    CPTable::GetCellText(row, column, line, text, colour, style, alignment);
}

void ZEBCompteRelevesTable::GetLineName(SInt16, StringPtr text, CPRGBColor&)
{
    ZEBReleveItem item{};
    text[0] = 0;
    if (mModule.GetStatement(UInt32(mLoadedRow), item))
        CPCopyPString(item.number, text);
}

unsigned char ZEBCompteRelevesTable::GetLineSymbol(SInt16, CPRGBColor&) { return ' '; }

std::unique_ptr<ZEBDetailFilter> ZEBCompteRelevesTable::NewCellFilter(SInt16 row, SInt16 column, SInt16, SInt16)
{
    ZEBReleveItem item{};
    if (!mModule.GetStatement(UInt32(row), item))
        return nullptr;
    switch (column) {
        case kRelevesColumnFirst:
        case kRelevesColumnLast:
            CPBeep();
            return nullptr;
        case kRelevesColumnOpening:
            return std::make_unique<ZEBCompteTresorDetailFilter>(mAccount, item.firstDate - kOneDay);
        case kRelevesColumnClosing:
            return std::make_unique<ZEBCompteTresorDetailFilter>(mAccount, CPDate{item.lastDate});
        case kRelevesColumnDebits:
        case kRelevesColumnCredits:
        case kRelevesColumnTotal:
            return std::make_unique<ZEBCompteReleveDateDetailFilter>(mAccount, SInt16(column - kRelevesColumnDebits),
                                                                     item.number, CPDate{item.firstDate},
                                                                     CPDate{item.lastDate}, 0);
        case kRelevesColumnPdf:
            mModule.OpenPdf(item);
            return nullptr;
        default:
            return std::make_unique<ZEBCompteReleveDateDetailFilter>(
                mAccount, 2, item.number, CPDate{item.firstDate}, CPDate{item.lastDate},
                mModule.GetSeparateModeId(SInt16(column - kRelevesFixedColumns)));
    }
}

void ZEBCompteRelevesTable::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == &mModule && kind == kZEBModuleMessage && (code == kModuleCurrencySet || code == kModuleStatusDisplaySet))
        Changed();
}

// --- Headers ------------------------------------------------------------------------------

SInt16 ZEBCompteRelevesColumns::GetEntryCount() { return SInt16(kRelevesFixedColumns + mModule.CountSeparateModes()); }

void ZEBCompteRelevesColumns::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor&)
{
    static const SInt16 kTitles[kRelevesFixedColumns] = {2, 3, 4, 8, 5, 6, 7, 9};
    if (index >= 1 && index <= kRelevesFixedColumns) {
        CPGetIndString(440, kTitles[index - 1], text);
        if (index == kRelevesColumnOpening || index == kRelevesColumnClosing || index == kRelevesColumnTotal)
            style = kCPStyleBold;
        return;
    }
    mModule.GetSeparateModeName(SInt16(index - kRelevesFixedColumns), text);
}

bool ZEBCompteRelevesColumns::IsDividerBefore(SInt16 index) { return index == 3 || index == 5 || index == 7 || index == 9; }

SInt16 ZEBCompteRelevesRows::GetEntryCount() { return SInt16(mModule.CountStatements()); }

void ZEBCompteRelevesRows::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor&)
{
    ZEBReleveItem item{};
    text[0] = 0;
    if (mModule.GetStatement(UInt32(index), item))
        CPCopyPString(item.number, text);
    style = kCPStyleBold;
}

// --- View ---------------------------------------------------------------------------------

void ZEBCompteRelevesTableView::ShowCellFilter(std::unique_ptr<ZEBDetailFilter> filter, SInt16 options)
{
    if (auto* operations = dynamic_cast<ZEBCompteOperationFilter*>(filter.get())) {
        filter.release();
        ZEBOpenCompteDetail(std::unique_ptr<ZEBCompteOperationFilter>(operations));
        return;
    }
    CPTableView::ShowCellFilter(std::move(filter), options);
}
