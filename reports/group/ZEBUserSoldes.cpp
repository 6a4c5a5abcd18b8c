#include "reports/group/ZEBUserSoldes.h"

#include "account/ZEBCompte.h"
#include "core/CPServices.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "records/UserCompte.h"
#include "reports/details/ZEBUserDetailFilter.h"
#include "ui/tables/CPTableView.h"

namespace {

// Group colour ids of the columns and lines: 0 plain, 1 expense, 2 income, 3 planned,
// 4 committed, 5 reconciled.
void GroupColour(ZEBUserPreferences* group, SInt16 id, CPRGBColor& out)
{
    out = CPRGBColor{0, 0, 0};
    if (!group || !group->GetColor(ResID(id), out))
        out = CPRGBColor{0, 0, 0};
}

MontantSet Sum(const MontantSet& a, const MontantSet& b)
{
    return MontantSet(a.prevu + b.prevu, a.engage + b.engage, a.pointe + b.pointe);
}

// Bank (pointe), real (engage) and final (prevu) balances of a total.
MontantSet BalancesOf(const MontantSet& total)
{
    const double bank = total.pointe, real = bank + total.engage;
    return MontantSet(real + total.prevu, real, bank);
}

} // namespace

// --- Grid --------------------------------------------------------------------------------

ZEBUserSoldesTable::ZEBUserSoldesTable(ZEBUserPreferences* group, ZEBUserSoldes& report)
    : mGroup(group), mReport(report)
{
    SetBuffer(&mBuffer);
    if (group)
        group->AttachListener(this);
    report.AttachListener(this);
}

ZEBUserSoldesTable::~ZEBUserSoldesTable() = default;

void ZEBUserSoldesTable::GetNumberFormat(SInt16& decimals, bool& grouping)
{
    decimals = mGroup ? mGroup->GetDecimals() : 2;
    grouping = mGroup ? mGroup->GetThousandsSeparator() : true;
}

void ZEBUserSoldesTable::ColourOf(SInt16 column, SInt16 line, double value, CPRGBColor& out)
{
    if (mReport.IsDetailed()) {
        GroupColour(mGroup, SInt16(6 - line), out);   // 5 reconciled, 4 committed, 3 planned
        return;
    }
    if (column >= kSoldesColumnBank)
        GroupColour(mGroup, SInt16(5 - (column - kSoldesColumnBank)), out);
    else
        GroupColour(mGroup, value < 0 ? 1 : 2, out);
}

double ZEBUserSoldesTable::GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                        UInt8& alignment)
{
    const double value = CPTable::GetCellValue(row, column, line, colour, style, alignment);
    ColourOf(column, line, value, colour);
    return value;
}

double ZEBUserSoldesTable::GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                            UInt8& alignment)
{
    const double value = CPTable::GetTotalRowValue(column, line, colour, style, alignment);
    style = kCPStyleBold;
    ColourOf(column, line, value, colour);
    return value;
}

void ZEBUserSoldesTable::GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour)
{
    text[0] = 0;
    if (!mReport.IsDetailed()) {
        if (line == 1)
            PString(350, 1).CopyTo(text);   // "Montant"
        GroupColour(mGroup, 0, colour);
        return;
    }
    static const SInt16 kNames[] = {0, 28, 25, 22};   // "Pointé", "Engagé", "Prévu"
    if (line >= 1 && line <= 3) {
        PString(350, kNames[line]).CopyTo(text);
        GroupColour(mGroup, SInt16(6 - line), colour);
    }
}

unsigned char ZEBUserSoldesTable::GetLineSymbol(SInt16 line, CPRGBColor& colour)
{
    if (!mReport.IsDetailed()) {
        GroupColour(mGroup, 0, colour);
        return ' ';
    }
    static const unsigned char kSymbols[] = {0, 0xC3, 0xA5, '?'};   // square root, bullet, "?"
    GroupColour(mGroup, SInt16(6 - line), colour);
    return line >= 1 && line <= 3 ? kSymbols[line] : 0;
}

ZEBUserSoldesTable::RowFigures ZEBUserSoldesTable::FiguresOf(SInt16 position)
{
    RowFigures row;
    if (!mGroup)
        return row;
    ZEBUserAccounts& accounts = mGroup->GetAccounts();
    UserCompte entry;
    if (!accounts.ReadAccountEntry(position, entry) || !entry.solde)
        return row;
    ZEBGroupAccount* account = nullptr;
    if (accounts.FindOpenAccount(position, account, false) && account && account->IsOpened() &&
        !account->IsClosing()) {
        row.report = account->GetReport();
        row.sum = account->GetTotal();
        row.plusValue = account->GetPlusValue();
        row.currency = account->GetCurrency();
    } else if (!entry.hasPassword) {
        // The figures the group keeps of a closed account.
        row.report = entry.reports;
        row.sum = entry.sums;
        row.plusValue = entry.plusValues;
        row.currency = entry.devise != 0 ? mGroup->GetCurrencyCode(entry.devise) : 0;
    } else {
        return row;   // hidden until the account is opened
    }
    row.total = Sum(Sum(row.report, row.sum), row.plusValue);
    row.balances = BalancesOf(row.total);
    return row;
}

void ZEBUserSoldesTable::BeginRowCompute(SInt16 row)
{
    const CPResourceSet* set = mGroup ? mGroup->GetComptes() : nullptr;
    mRow = set ? FiguresOf(row) : RowFigures();
}

double ZEBUserSoldesTable::ComputeCellValue(SInt16, SInt16 column, SInt16 line, CPRGBColor&, UInt8&, UInt8&)
{
    const MontantSet* figure = nullptr;
    switch (column) {
    case kSoldesColumnReport: figure = &mRow.report; break;
    case kSoldesColumnSum: figure = &mRow.sum; break;
    case kSoldesColumnPlusValue: figure = &mRow.plusValue; break;
    case kSoldesColumnTotal: figure = &mRow.total; break;
    default: figure = &mRow.balances; break;
    }
    // Into the report's currency from the row's.
    const DeviseCode reference = mGroup ? mGroup->GetReferenceCurrency() : 0;
    const auto convert = [&](double amount) {
        if (!mGroup || amount == 0)
            return amount;
        const double inReference = mRow.currency == 0 || mRow.currency == reference
                                       ? amount
                                       : mGroup->ConvertToReferenceCurrency(mRow.currency, amount);
        return mReport.ConvertFromReference(inReference);
    };
    if (column >= kSoldesColumnBank) {
        const SInt16 shown = SInt16(column - kSoldesColumnBank + 1);   // 1 bank, 2 real, 3 final
        if (mReport.IsDetailed() && line != shown)
            return 0;
        if (!mReport.IsDetailed() && line != 1)
            return 0;
        return convert(shown == 1 ? figure->pointe : shown == 2 ? figure->engage : figure->prevu);
    }
    if (!mReport.IsDetailed())
        return line == 1 ? convert(figure->Total()) : 0;
    return convert(line == 1 ? figure->pointe : line == 2 ? figure->engage : line == 3 ? figure->prevu : 0);
}

std::unique_ptr<ZEBDetailFilter> ZEBUserSoldesTable::NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16)
{
    CPTableHeader* rows = GetRowHeader();
    if (!rows || !mGroup)
        return nullptr;
    const UInt8 mask = !mReport.IsDetailed() ? 7 : line == 1 ? 4 : line == 2 ? 2 : 1;
    static const UInt8 kBalanceMasks[] = {4, 6, 7};
    const SInt16 data = rows->GetEntryCount();
    if (row == data + 1) {
        switch (column) {
        case kSoldesColumnSum: return std::make_unique<ZEBUserSumDetailFilter>(mGroup, mask);
        case kSoldesColumnTotal: return std::make_unique<ZEBUserTotalDetailFilter>(mGroup, mask);
        case kSoldesColumnBank:
        case kSoldesColumnReal:
        case kSoldesColumnFinal:
            return std::make_unique<ZEBUserSoldeDetailFilter>(mGroup, kBalanceMasks[column - kSoldesColumnBank]);
        default: return nullptr;
        }
    }
    if (row < 1 || row > data)
        return nullptr;
    UserCompte entry;
    if (!mGroup->GetAccounts().ReadAccountEntry(row, entry) || !entry.solde)
        return nullptr;
    ZEBGroupAccount* member = nullptr;
    ZEBCompte* account = nullptr;
    if (mGroup->GetAccounts().FindOpenAccount(row, member, false) && member && !member->IsClosing())
        account = dynamic_cast<ZEBCompte*>(member);
    if (!account) {
        CPGetServices().Beep();
        return nullptr;
    }
    switch (column) {
    case kSoldesColumnReport: account->ShowListFigure(1); return nullptr;
    case kSoldesColumnSum: return std::make_unique<ZEBCompteSumDetailFilter>(*account, mask);
    case kSoldesColumnPlusValue: account->ShowListFigure(3); return nullptr;
    case kSoldesColumnTotal: return std::make_unique<ZEBCompteTotalDetailFilter>(*account, mask);
    case kSoldesColumnBank:
    case kSoldesColumnReal:
    case kSoldesColumnFinal:
        return std::make_unique<ZEBCompteSoldeDetailFilter>(*account, kBalanceMasks[column - kSoldesColumnBank]);
    default: return nullptr;
    }
}

void ZEBUserSoldesTable::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == static_cast<CPBroadcaster*>(mGroup) && kind == 'USER' && (code == 7 || code == 8)) {
        Changed();
        return;
    }
    if (broadcaster == static_cast<CPBroadcaster*>(&mReport) && kind == kZEBModuleMessage &&
        code == kModuleCurrencySet)
        Changed();
}

// --- Headers -----------------------------------------------------------------------------

void ZEBUserSoldesColumns::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    static const SInt16 kTitles[] = {0, 40, 42, 44, 46, 50, 52, 54};
    if (index >= 1 && index <= 7) {
        PString(350, kTitles[index]).CopyTo(text);
        style = 0;
        if (index >= kSoldesColumnBank)
            GroupColour(mReport.GetGroup(), SInt16(5 - (index - kSoldesColumnBank)), colour);
        return;
    }
    CPTableHeader::GetTitle(index, text, style, colour);
}

ZEBUserSoldesRows::ZEBUserSoldesRows(CPTable* table, ZEBUserPreferences* group)
    : CPResourceTableHeader(table, group ? group->GetComptes() : nullptr, true), mGroup(group)
{
}

void ZEBUserSoldesRows::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    CPResourceTableHeader::GetTitle(index, text, style, colour);
    ZEBGroupAccount* account = nullptr;
    if (mGroup && index >= 1 && index <= GetEntryCount() &&
        mGroup->GetAccounts().FindOpenAccount(index, account, false) && account)
        style = kCPStyleBold;
}

// --- Report ------------------------------------------------------------------------------

ZEBUserSoldes::ZEBUserSoldes(ZEBUserPreferences* group, bool main)
    : ZEBUserReport(group, kZEBSoldesModuleNumber, kZEBSoldesModuleID), mMain(main), mTable(group, *this),
      mTopLeft(this), mColumns(&mTable, *this), mRows(&mTable, group)
{
    if (group) {
        group->GetSoldesPrefs(mPrefs);
        if (mPrefs.display != 1 && mPrefs.display != 2)
            mPrefs = ZEBUserSoldesPrefs();   // a damaged record
        if (mPrefs.devise != 0 && group->FindCurrency(mPrefs.devise) == 0)
            mPrefs.devise = 0;
        if (main)
            group->SetWindowSlot(ZEBUserWindowSlot::kSoldes, this);
    }
}

ZEBUserSoldes::~ZEBUserSoldes()
{
    CloseOwnWindow();
    SetTableView(nullptr);
    ZEBUserPreferences* group = GetGroup();
    if (mMain && group) {
        group->SetSoldesPrefs(mPrefs);
        if (group->GetWindowSlot(ZEBUserWindowSlot::kSoldes) == this)
            group->SetWindowSlot(ZEBUserWindowSlot::kSoldes, nullptr);
    }
}

void ZEBUserSoldes::GetKindTitle(PString& out)
{
    out = PString(360, 17);
    Str255 name = {};
    if (GetGroup())
        GetGroup()->GetFileName(name);
    CPReplacePlaceholders(out, name);
}

void ZEBUserSoldes::SetUpWindow(CPWindow* window)
{
    if (window) {
        OpenWindow(window);
    } else {
        PString title;
        GetKindTitle(title);
        OpenOwnWindow(title, 2004);
    }
    SetDisplay(IsDetailed());
}

void ZEBUserSoldes::SetDisplay(bool detailed)
{
    mPrefs.display = detailed ? 2 : 1;
    if (CPTableView* view = GetTableView())
        view->SetNbOfLines(detailed ? 3 : 1);
    mTable.Changed();
}

void ZEBUserSoldes::AccountOpened(ZEBGroupAccount* account)
{
    if (CPBroadcaster* b = account ? account->GetAccountBroadcaster() : nullptr)
        b->AttachListener(this, true);
    mTable.Changed();
}

void ZEBUserSoldes::AccountClosing(ZEBGroupAccount* account)
{
    if (CPBroadcaster* b = account ? account->GetAccountBroadcaster() : nullptr; b && IsListeningTo(b))
        DetachFromBroadcaster(b);
    mTable.Changed();
}

bool ZEBUserSoldes::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command == kZEBSoldesDetailedCommand) {
        enabled = true;
        marked = IsDetailed();
        return true;
    }
    return ZEBUserReport::GetCommandState(command, enabled, marked);
}

bool ZEBUserSoldes::RunCommand(CPCommand command)
{
    if (command == kZEBSoldesDetailedCommand) {
        SetDisplay(!IsDetailed());
        return true;
    }
    return ZEBUserReport::RunCommand(command);
}

void ZEBUserSoldes::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == 'CPTE' && (code == 6 || code == 7 || code == 8 || code == 12 || code == 14))
        mTable.Changed();
    ZEBUserReport::ReceiveMessage(broadcaster, kind, code, param);
}
