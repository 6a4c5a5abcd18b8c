#include "reports/group/ZEBUserTitres.h"

#include <cmath>

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPServices.h"
#include "editors/ZEBEditTitre.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTitresSet.h"
#include "group/ZEBUserTotaux.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "reports/ZEBReportModes.h"
#include "storage/CPResourceSet.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/CPTableView.h"

namespace {

constexpr SInt16 kPositionId = 2015;
constexpr SInt16 kTitlesList = 365;
constexpr SInt16 kQuotesList = 439;
constexpr double kTiny = 1e-4;

bool IsQuantityColumn(SInt16 column)
{
    return column == kTitresColumnStartQuantity || column == kTitresColumnBought || column == kTitresColumnSold ||
           column == kTitresColumnQuantity;
}

bool IsPercentColumn(SInt16 column)
{
    return column == kTitresColumnGainPercent || column == kTitresColumnLatentPercent;
}

bool IsBoldColumn(SInt16 column)
{
    return column == kTitresColumnStartQuantity || column == kTitresColumnGain || column == kTitresColumnQuantity ||
           column == kTitresColumnLatentGain;
}

// The "Total" line leaves the prices and percents empty.
bool IsUnsummedColumn(SInt16 column)
{
    return column == kTitresColumnStartPAMP || column == kTitresColumnGainPercent ||
           column == kTitresColumnEndPAMP || column == kTitresColumnQuote || column == kTitresColumnLatentPercent;
}

bool IsToday(CPDate date)
{
    if (date == 0)
        return false;
    const CPDate now = CPGetCurrentDate();
    return CPGetDay(date) == CPGetDay(now) && CPGetMonth(date) == CPGetMonth(now) && CPGetYear(date) == CPGetYear(now);
}

void DropTrailingZeros(StringPtr text)
{
    while (text[0] > 0 && text[text[0]] == '0')
        --text[0];
    if (text[0] > 0 && (text[text[0]] == ',' || text[text[0]] == '.'))
        --text[0];
}

}  // namespace

ZEBCompteTitresPrefs ZEBSaneTitresPrefs(ZEBCompteTitresPrefs prefs)
{
    const ZEBCompteTitresPrefs defaults;
    for (Boolean* flag : {&prefs.showPrevu, &prefs.showEngage, &prefs.showPointe})
        if (*flag > 1)
            *flag = 1;
    if (prefs.period.begin == 0 || prefs.period.end == 0 ||
        CPCompareDates(prefs.period.end, prefs.period.begin, false) < 0)
        prefs.period = defaults.period;
    return prefs;
}

void ZEBSetTitresPeriod(CPMonthPeriod& period, const PeriodRec& stored)
{
    period.SetStart(stored.begin);
    period.SetEnd(stored.end);
    if (period.GetMonthCount() > kZEBReportMaxMonths)
        period.SetMonthCount(kZEBReportMaxMonths);
}

PeriodRec ZEBTitresPeriodRec(const CPMonthPeriod& period)
{
    PeriodRec rec;
    rec.begin = period.GetStart();
    rec.end = period.GetEnd();
    return rec;
}

bool ZEBTitreHasCode(const Titre& titre) { return titre.codeISIN[0] > 0 || titre.codeSICOVAM[0] > 0; }

void ZEBTitresTrimText(SInt16 column, SInt16 quantityDecimals, SInt16 amountDecimals, StringPtr text)
{
    if (quantityDecimals == 0 || text[0] == 0)
        return;
    if (IsQuantityColumn(column)) {
        DropTrailingZeros(text);
        return;
    }
    if (!IsPercentColumn(column))
        return;
    if (amountDecimals >= 1)
        DropTrailingZeros(text);
    if (text[0] > 0 && text[0] < 255) {
        text[0] = UInt8(text[0] + 1);
        text[text[0]] = '%';
    }
}

// --- Grid --------------------------------------------------------------------------------

ZEBTitresTable::ZEBTitresTable(ZEBUserPreferences* group, ZEBModule& module) : mGroup(group), mModule(module)
{
    Titre::Init(mRecord);
    SetBuffer(&mBuffer);
    module.AttachListener(this);
}

ZEBTitresTable::~ZEBTitresTable() = default;

void ZEBTitresTable::GetNumberFormat(SInt16& decimals, bool& grouping)
{
    decimals = mGroup ? mGroup->GetDecimals() : 2;
    grouping = mGroup ? mGroup->GetThousandsSeparator() : true;
}

void ZEBTitresTable::GetCellNumberFormat(SInt16, SInt16 column, SInt16& decimals, bool& grouping, double)
{
    GetNumberFormat(decimals, grouping);
    if (IsQuantityColumn(column))
        decimals = mGroup ? mGroup->GetQuantityDecimals() : 5;
}

void ZEBTitresTable::ColourOf(double value, CPRGBColor& out)
{
    // Group colours 2 "Recette" above 0, else 1 "Dépense".
    if (!mGroup || !mGroup->GetColor(ResID(value > 0 ? 2 : 1), out))
        out = CPRGBColor{0, 0, 0};
}

void ZEBTitresTable::GetCellText(SInt16 row, SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour,
                                 UInt8& style, UInt8& alignment)
{
    CPTable::GetCellText(row, column, line, text, colour, style, alignment);
    ZEBTitresTrimText(column, mGroup ? mGroup->GetQuantityDecimals() : 5, mGroup ? mGroup->GetDecimals() : 2, text);
}

double ZEBTitresTable::GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                    UInt8& alignment)
{
    const double value = CPTable::GetCellValue(row, column, line, colour, style, alignment);
    if (IsBoldColumn(column) ||
        (column == kTitresColumnQuote && row >= 1 && size_t(row) < mQuotedToday.size() && mQuotedToday[size_t(row)]))
        style = kCPStyleBold;
    ColourOf(value, colour);
    return value;
}

void ZEBTitresTable::GetTotalRowText(SInt16 column, SInt16 line, StringPtr text, CPRGBColor& colour, UInt8& style,
                                     UInt8& alignment)
{
    CPTable::GetTotalRowText(column, line, text, colour, style, alignment);
    ZEBTitresTrimText(column, mGroup ? mGroup->GetQuantityDecimals() : 5, mGroup ? mGroup->GetDecimals() : 2, text);
}

double ZEBTitresTable::GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                        UInt8& alignment)
{
    const double value =
        IsUnsummedColumn(column) ? 0 : CPTable::GetTotalRowValue(column, line, colour, style, alignment);
    if (IsBoldColumn(column))
        style = kCPStyleBold;
    ColourOf(value, colour);
    return value;
}

void ZEBTitresTable::BeginFill() { mQuotedToday.assign(size_t(CountLines()) + 1, false); }

void ZEBTitresTable::BeginRowCompute(SInt16 row)
{
    mComputing = true;
    mHasLine = false;
    mStartPAMP = mEndPAMP = mFiscalGain = 0;
    mGainPercent = 0;
    mValue = mLatentGain = 0;
    mLatentPercent = 0;
    mTotals = TitreTotalValues();
    Titre::Init(mRecord);
    if (row < 1 || row > CountLines())
        return;
    TitreResults results;
    if (!ReadLine(row, mRecord, mTotals, results))
        return;
    mHasLine = true;
    const PeriodRec period = GetLinePeriod();
    // The quote is of its own date: brought back to the shares as counted at the
    // period's end when splits fall between the two.
    SInt32 from = 0, to = 0;
    if (mRecord.dateMAJ != 0 && period.end != 0 &&
        Titre::SplitFactorsBetween(mRecord, period.end, mRecord.dateMAJ, from, to) && from != 0 && to != 0) {
        mRecord.coursAchat = double(mRecord.coursAchat) * to / from;
        mRecord.coursVente = double(mRecord.coursVente) * to / from;
    }
    mStartPAMP = results.startPAMP;
    mEndPAMP = results.endPAMP;
    mFiscalGain = results.fiscalGain;
    mGainPercent = results.gainPercent;
    // Whatever the statuses shown, the holding at the end values at the quote.
    const float quantity = float(mTotals.quantite.Total());
    ConvertQuotes(row, mRecord);
    mValue = double(mRecord.coursVente) * quantity;
    const double cost = quantity * mEndPAMP;
    mLatentGain = mValue - cost;
    mLatentPercent = std::fabs(cost) < kTiny ? 0.0f : float(mLatentGain / cost * 100);
    if (size_t(row) < mQuotedToday.size())
        mQuotedToday[size_t(row)] = IsToday(mRecord.dateMAJ);
}

void ZEBTitresTable::EndRowCompute(SInt16) { mComputing = false; }

double ZEBTitresTable::ToShown(double amount) { return mModule.ConvertFromReference(amount); }

double ZEBTitresTable::ComputeCellValue(SInt16, SInt16 column, SInt16 line, CPRGBColor&, UInt8&, UInt8&)
{
    if (line != 1 || !mHasLine)
        return 0;
    const bool planned = mModule.ShowsPlanned(), committed = mModule.ShowsCommitted(),
               reconciled = mModule.ShowsReconciled();
    const auto shown = [&](const MontantSet& amounts) {
        return ZEBReportShownAmount(amounts, planned, committed, reconciled);
    };
    const auto money = [&](double amount) { return ToShown(amount); };
    switch (column) {
    case kTitresColumnStartQuantity: return shown(mTotals.quantiteInitiale);
    case kTitresColumnStartPAMP: return money(mStartPAMP);
    case kTitresColumnBought: return shown(mTotals.quantiteAchetee);
    case kTitresColumnPurchases: return money(shown(mTotals.totalAchats));
    case kTitresColumnSold: return shown(mTotals.quantiteVendue);
    case kTitresColumnSales: return money(shown(mTotals.totalVentes));
    case kTitresColumnGain: return money(mFiscalGain);
    case kTitresColumnGainPercent: return mGainPercent;
    case kTitresColumnQuantity: return shown(mTotals.quantite);
    case kTitresColumnEndPAMP: return money(mEndPAMP);
    case kTitresColumnQuote: return money(mRecord.coursVente);
    case kTitresColumnValue: return money(mValue);
    case kTitresColumnLatentGain: return money(mLatentGain);
    case kTitresColumnLatentPercent: return mLatentPercent;
    default: return 0;
    }
}

std::unique_ptr<ZEBDetailFilter> ZEBTitresTable::NewCellFilter(SInt16 row, SInt16 column, SInt16, SInt16)
{
    if (row < 1 || row > CountLines())
        return nullptr;   // the "Total" line
    UInt8 side = 0;
    switch (column) {
    case kTitresColumnBought:
    case kTitresColumnPurchases: side = 1; break;
    case kTitresColumnSold:
    case kTitresColumnSales: side = 0; break;
    case kTitresColumnQuantity:
    case kTitresColumnValue:
    case kTitresColumnLatentGain:
    case kTitresColumnLatentPercent: side = 2; break;
    default: return nullptr;
    }
    ResID titre = 0;
    ZEBCompte* account = LineAccount(row, titre);
    if (!account)
        return nullptr;
    return std::make_unique<ZEBCompteTitresDetailFilter>(*account, 0, 0, kDetailAllStatuses, side, titre);
}

void ZEBTitresTable::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == static_cast<CPBroadcaster*>(&mModule) && kind == kZEBModuleMessage &&
        (code == kModuleCurrencySet || code == kModuleStatusDisplaySet))
        Changed();
}

ZEBUserTitresTable::ZEBUserTitresTable(ZEBUserPreferences* group, ZEBUserTitres& report)
    : ZEBTitresTable(group, report), mReport(report), mTotaux(group ? group->GetTotaux() : nullptr),
      mTitres(group ? group->GetTitres() : nullptr)
{
    if (mTotaux)
        mTotaux->AttachListener(this);
    if (mTitres)
        static_cast<CPResourceSet*>(mTitres)->AttachListener(this);
}

SInt16 ZEBUserTitresTable::CountLines() { return mTitres ? mTitres->Count() : 0; }

PeriodRec ZEBUserTitresTable::GetLinePeriod() { return mReport.GetPeriodRec(); }

bool ZEBUserTitresTable::ReadLine(SInt16 row, Titre& record, TitreTotalValues& totals, TitreResults& results)
{
    if (!mGroup || !mTitres || !mTotaux)
        return false;
    const SInt16 security = SInt16(mTitres->IdAt(row, true));
    if (!mTitres->Exists(security))
        return false;
    mTitres->ReadRecord(security, record);
    const PeriodRec period = mReport.GetPeriodRec();
    if (mTotaux)
        mTotaux->AskSecuritiesPeriod(period);
    mTotaux->GetTitreTotals(period, security, totals);
    mTotaux->GetTitreResults(period, security, results, mReport.ShowsPlanned(), mReport.ShowsCommitted(),
                             mReport.ShowsReconciled());
    mCurrency = mTotaux->GetTitreCurrency(security);
    mCurrencyId = mCurrency != 0 ? mGroup->FindCurrency(mCurrency) : 0;
    return true;
}

void ZEBUserTitresTable::ConvertQuotes(SInt16, Titre& record)
{
    if (mGroup && mCurrency != 0 && mCurrency != mGroup->GetReferenceCurrency()) {
        record.coursVente = mGroup->ConvertToReferenceCurrency(mCurrency, record.coursVente);
        record.coursAchat = mGroup->ConvertToReferenceCurrency(mCurrency, record.coursAchat);
    }
}

ZEBCompte* ZEBUserTitresTable::LineAccount(SInt16 row, ResID& outTitre)
{
    outTitre = 0;
    ZEBGroupAccount* member = nullptr;
    if (!mTitres || !mTitres->GetUserTitre(SInt16(mTitres->IdAt(row, true)), member, outTitre) || !member ||
        member->IsClosing())
        return nullptr;
    return dynamic_cast<ZEBCompte*>(member);
}

void ZEBUserTitresTable::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    ZEBTitresTable::ReceiveMessage(broadcaster, kind, code, param);
    // A line being computed can make the totals compute their part.
    if (IsComputing())
        return;
    if (mTotaux && broadcaster == static_cast<CPBroadcaster*>(mTotaux) && kind == kZEBTotauxMessage &&
        code == kTotauxSecuritiesChanged) {
        Changed();
        return;
    }
    if (mTitres && broadcaster == static_cast<CPBroadcaster*>(static_cast<CPResourceSet*>(mTitres)) &&
        kind == kCPResourceSetMessage)
        Changed();
}

// --- Headers -----------------------------------------------------------------------------

ZEBUserTitresTopLeft::ZEBUserTitresTopLeft(ZEBUserTitres* report) : CPTableTopLeft(report) {}

void ZEBUserTitresColumns::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    if (index < 1 || index > kZEBTitresColumnCount) {
        CPTableHeader::GetTitle(index, text, style, colour);
        return;
    }
    PString title(kTitlesList, index);
    if (index <= 2 || index == 9 || index == 10)
        CPReplacePlaceholders(title, CPDateToShortString(index <= 2 ? mPeriod.GetStart() : mPeriod.GetEnd()));
    title.CopyTo(text);
    style = IsBoldColumn(index) ? kCPStyleBold : 0;
}

// --- Report ------------------------------------------------------------------------------

ZEBUserTitres::ZEBUserTitres(ZEBUserPreferences* group, bool main)
    : ZEBUserReport(group, kZEBTitresModuleNumber, kZEBTitresModuleID), mMain(main),
      mTitres(group ? group->GetTitres() : nullptr), mTable(group, *this), mTopLeft(this), mColumns(&mTable, mPeriod),
      mRows(&mTable, mTitres)
{
    ZEBCompteTitresPrefs::Init(mPrefs);
    if (group) {
        ZEBCompteTitresPrefs stored;
        group->GetTitresPrefs(stored);
        mPrefs = ZEBSaneTitresPrefs(stored);
        if (mPrefs.devise != 0 && group->FindCurrency(mPrefs.devise) == 0)
            mPrefs.devise = 0;
        if (main)
            group->SetWindowSlot(ZEBUserWindowSlot::kTitres, this);
        if (ZEBUserTotaux* totals = group->GetTotaux())
            totals->EnsurePart(kTotauxTitres);
    }
    ZEBSetTitresPeriod(mPeriod, mPrefs.period);
    PeriodChanged();
}

ZEBUserTitres::~ZEBUserTitres()
{
    CloseOwnWindow();
    SetTableView(nullptr);
    ZEBUserPreferences* group = GetGroup();
    if (mMain && group) {
        mPrefs.period = ZEBTitresPeriodRec(mPeriod);
        group->SetTitresPrefs(mPrefs);
        if (group->GetWindowSlot(ZEBUserWindowSlot::kTitres) == this)
            group->SetWindowSlot(ZEBUserWindowSlot::kTitres, nullptr);
    }
}

PeriodRec ZEBUserTitres::GetPeriodRec() const { return ZEBTitresPeriodRec(mPeriod); }

void ZEBUserTitres::GetKindTitle(PString& out) { out = ZEBReportGroupTitle(GetGroup(), 67); }

void ZEBUserTitres::SetUpWindow(CPWindow* window)
{
    if (window) {
        OpenWindow(window);
    } else {
        PString title;
        GetKindTitle(title);
        OpenOwnWindow(title, kPositionId);
    }
    mTable.Changed();
}

void ZEBUserTitres::GetStatusFlags(bool& planned, bool& committed, bool& reconciled)
{
    ZEBReadStatusFlags(mPrefs, planned, committed, reconciled);
}

void ZEBUserTitres::StoreStatusFlags(bool planned, bool committed, bool reconciled)
{
    ZEBStoreStatusFlags(mPrefs, planned, committed, reconciled);
}

void ZEBUserTitres::GetPrintTitle(PString& title) { GetKindTitle(title); }

void ZEBUserTitres::SetMonthCount(SInt16 n)
{
    if (n < 1 || n > kZEBReportMaxMonths)
        return;
    mPeriod.SetMonthCount(n);
    PeriodChangeSteps(false);
}

ZEBCompte* ZEBUserTitres::AccountOf(SInt16 id, ResID& outTitre)
{
    outTitre = 0;
    ZEBGroupAccount* member = nullptr;
    if (!mTitres || !mTitres->Exists(id) || !mTitres->GetUserTitre(id, member, outTitre) || !member ||
        member->IsClosing())
        return nullptr;
    return dynamic_cast<ZEBCompte*>(member);
}

bool ZEBSelectedTitresLine(CPTableView* view, SInt16 count, SInt16& outPosition)
{
    outPosition = 0;
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    CPTableSelectionItem item{};
    if (!selection || selection->CountItems() < 1 || !selection->GetItem(1, item))
        return false;
    const UInt8 kind = selection->GetKind();
    if (view->GetOrientation() == 1) {
        if (kind != CPTableSelection::kColumns && kind != CPTableSelection::kCells)
            return false;
        outPosition = item.column;
    } else {
        if (kind != CPTableSelection::kRows && kind != CPTableSelection::kCells)
            return false;
        outPosition = item.row;
    }
    return outPosition >= 1 && outPosition <= count;
}

bool ZEBUserTitres::GetSelectedSecurity(ZEBCompte*& outAccount, SInt16& outId)
{
    outAccount = nullptr;
    outId = 0;
    SInt16 position = 0;
    if (!mTitres || !ZEBSelectedTitresLine(GetTableView(), mTitres->Count(), position))
        return false;
    outId = SInt16(mTitres->IdAt(position, true));
    ResID titre = 0;
    outAccount = AccountOf(outId, titre);
    return outAccount != nullptr;
}

void ZEBUserTitres::EditTitre(SInt16 id)
{
    ResID titre = 0;
    ZEBCompte* account = AccountOf(id, titre);
    ZEBCompteTitresSet* titres = account ? account->GetTitres() : nullptr;
    if (!titres || !titres->Exists(titre))
        return;
    Titre record;
    if (!titres->SafeReadRecord(titre, record))
        return;
    Str255 name = {};
    titres->GetName(titre, name);
    if (!ZEBEditors::ZEBEditTitre(account, name, record, false))
        return;
    titres->WriteRecord(titre, record);
    // A name another security has becomes unique in the set.
    if (titres->Exists(titre))
        titres->Rename(titre, name);
}

void ZEBUserTitres::EditSelectedSecurity()
{
    ZEBCompte* account = nullptr;
    SInt16 id = 0;
    if (GetSelectedSecurity(account, id))
        EditTitre(id);
}

void ZEBAlertQuoteFailure(const PString& error, bool several)
{
    if (error.IsEmpty()) {
        CPAlertFromList(kQuotesList, several ? 19 : 17);
        return;
    }
    PString message(kQuotesList, several ? 18 : 16);
    CPReplacePlaceholders(message, error);
    CPAlert(message);
}

PString ZEBQuoteFailureText(const PString& error)
{
    if (error.IsEmpty())
        return PString(kQuotesList, 17);
    PString message(kQuotesList, 16);
    CPReplacePlaceholders(message, error);
    return message;
}

void ZEBUserTitres::UpdateQuotes()
{
    if (!mTitres || mUpdating)
        return;
    ZEBUserPreferences* group = GetGroup();
    mUpdating = true;
    mStopUpdate = false;
    int failures = 0, asked = 0;
    PString error;
    {
        CPDialDialog progress(kQuotesList, 15, 0, 0);
        const SInt16 count = mTitres->Count();
        for (SInt16 i = 1; i <= count; ++i) {
            // A group closing ends the update after the request under way.
            if (!group || mStopUpdate || ZEBUserPreferences::GetCurrent() != group)
                break;
            const SInt16 id = SInt16(mTitres->IdAt(i, true));
            ResID titre = 0;
            if (ZEBCompte* account = AccountOf(id, titre)) {
                Titre record;
                ZEBCompteTitresSet* titres = account->GetTitres();
                if (titres && titres->SafeReadRecord(titre, record)) {
                    PString text;
                    asked += ZEBTitreHasCode(record);
                    if (!account->UpdateSecurityQuote(titre, text) && ZEBTitreHasCode(record)) {
                        ++failures;
                        error = text;
                    }
                }
            }
            progress.SetProgress(int(i) * 100 / count);
        }
    }
    mUpdating = false;
    if (asked == 0 && !mStopUpdate && group && ZEBUserPreferences::GetCurrent() == group)
        CPAlertFromList(kQuotesList, 20);   // nothing to ask the service for
    else if (failures > 0)
        ZEBAlertQuoteFailure(error, failures > 1);
}

void ZEBUserTitres::UpdateSelectedQuote()
{
    ZEBCompte* account = nullptr;
    SInt16 id = 0;
    if (!GetSelectedSecurity(account, id))
        return;
    ResID titre = 0;
    account = AccountOf(id, titre);
    ZEBCompteTitresSet* titres = account ? account->GetTitres() : nullptr;
    Titre record;
    if (!titres || !titres->SafeReadRecord(titre, record))
        return;
    PString error;
    if (!account->UpdateSecurityQuote(titre, error) && ZEBTitreHasCode(record))
        ZEBAlertQuoteFailure(error, false);
}

void ZEBUserTitres::OpenSecurityInfo()
{
    CPWebBrowser* view = GetInfoWebView();
    ZEBCompte* account = nullptr;
    SInt16 id = 0;
    if (!view || !GetSelectedSecurity(account, id))
        return;
    ResID titre = 0;
    account = AccountOf(id, titre);
    if (!account)
        return;
    PString error;
    if (!account->OpenSecurityInfoPage(titre, *view, error))
        ZEBAlertQuoteFailure(error, false);
}

void ZEBUserTitres::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (mUpdating && kind == kZEBUserMessage && code == kUserClosing &&
        broadcaster == static_cast<CPBroadcaster*>(GetGroup()))
        mStopUpdate = true;
    ZEBUserReport::ReceiveMessage(broadcaster, kind, code, param);
}

bool ZEBUserTitres::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    marked = false;
    ZEBCompte* account = nullptr;
    SInt16 id = 0;
    switch (command) {
    case kZEBTitresPageCommand: enabled = true; return true;
    case kZEBTitresFileQuotesCommand: enabled = false; return true;
    case kZEBTitresUpdateQuotesCommand: enabled = mMain && !mUpdating; return true;
    case kZEBTitresInfoCommand:
        enabled = GetInfoWebView() != nullptr && GetSelectedSecurity(account, id);
        return true;
    case kZEBTitresUpdateQuoteCommand:
    case kZEBTitresEditCommand: enabled = GetSelectedSecurity(account, id); return true;
    default: return ZEBUserReport::GetCommandState(command, enabled, marked);
    }
}

bool ZEBUserTitres::RunCommand(CPCommand command)
{
    switch (command) {
    case kZEBTitresPageCommand: return false;   // the main window's page switch
    case kZEBTitresFileQuotesCommand: return true;
    case kZEBTitresUpdateQuotesCommand:
        if (mMain)
            UpdateQuotes();
        return true;
    case kZEBTitresInfoCommand: OpenSecurityInfo(); return true;
    case kZEBTitresUpdateQuoteCommand: UpdateSelectedQuote(); return true;
    case kZEBTitresEditCommand: EditSelectedSecurity(); return true;
    default: return ZEBUserReport::RunCommand(command);
    }
}
