#include "reports/group/ZEBCompteTitres.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteTotaux.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "core/CPAlerts.h"
#include "core/files/CPFilePanels.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserPreferences.h"
#include "records/ZEBTotaux.h"
#include "reports/ZEBMonthReport.h"
#include "reports/ZEBReportPeriod.h"
#include "reports/ZEBUserReport.h"
#include "storage/CPResourceSet.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/tables/CPTableView.h"

namespace {
constexpr SInt16 kQuotesFilePrompt = 61;   // list 353: "Fichier de mise à jour des cours"
}  // namespace

// --- Grid --------------------------------------------------------------------------------

ZEBCompteTitresTable::ZEBCompteTitresTable(ZEBCompte& account, ZEBCompteTitres& module)
    : ZEBTitresTable(ZEBUserPreferences::GetCurrent(), module), mAccount(account), mPortfolio(module),
      mTitres(account.GetTitres()), mTotaux(account.GetTotaux())
{
    if (mTitres)
        mTitres->AttachListener(this);
    if (mTotaux)
        mTotaux->AttachListener(this);
}

ZEBCompteTitresTable::~ZEBCompteTitresTable() = default;

SInt16 ZEBCompteTitresTable::CountLines() { return mTitres ? mTitres->Count() : 0; }

PeriodRec ZEBCompteTitresTable::GetLinePeriod() { return mPortfolio.GetPeriodRec(); }

bool ZEBCompteTitresTable::ReadLine(SInt16 row, Titre& record, TitreTotalValues& totals, TitreResults& results)
{
    if (!mTitres)
        return false;
    const ResID id = mTitres->IdAt(row, true);
    if (!mTitres->Exists(id) || !mTitres->SafeRead(id, &record, sizeof record))
        return false;
    const PeriodRec period = mPortfolio.GetPeriodRec();
    if (ZEBCompteTotaux* totals = mAccount.GetTotaux())
        totals->AskSecuritiesPeriod(period);
    mAccount.GetTitreTotals(period, id, totals);
    mAccount.GetTitreResults(period, id, results, mPortfolio.ShowsPlanned(), mPortfolio.ShowsCommitted(),
                             mPortfolio.ShowsReconciled());
    return true;
}

ZEBCompte* ZEBCompteTitresTable::LineAccount(SInt16 row, ResID& outTitre)
{
    outTitre = mTitres && row >= 1 && row <= mTitres->Count() ? mTitres->IdAt(row, true) : 0;
    return outTitre != 0 ? &mAccount : nullptr;
}

double ZEBCompteTitresTable::ToShown(double amount)
{
    return amount == 0 ? 0 : mModule.ConvertAmount(mAccount.GetCurrency(), 0, amount, 0);
}

void ZEBCompteTitresTable::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    ZEBTitresTable::ReceiveMessage(broadcaster, kind, code, param);
    if (IsComputing())
        return;
    if (mTotaux && broadcaster == mTotaux && kind == kZEBTotauxMessage &&
        (code == kTotauxChanged || code == kTotauxSecuritiesChanged)) {
        Changed();
        return;
    }
    if (mTitres && broadcaster == static_cast<CPBroadcaster*>(mTitres) && kind == kCPResourceSetMessage &&
        code != kCPResourceSetBeginChanges && code != kCPResourceSetWillRemove)
        Changed();
}

// --- Module ------------------------------------------------------------------------------

ZEBCompteTitres::ZEBCompteTitres(ZEBCompte& account, bool main)
    : ZEBGridPrintable(account, kZEBCompteTitresModuleID), mMain(main), mTable(account, *this), mTopLeft(this),
      mColumns(&mTable, mPeriod), mRows(&mTable, account.GetTitres())
{
    ZEBCompteTitresPrefs stored;
    account.GetTitresPrefs(stored);
    mPrefs = ZEBSaneTitresPrefs(stored);
    ZEBSetTitresPeriod(mPeriod, mPrefs.period);
    // Shown in the account's currency until another is chosen.
    const DeviseCode shown = mPrefs.devise != 0 ? mPrefs.devise : account.GetCurrency();
    if (shown != 0)
        ZEBCompteModule::SetCurrency(shown);
    if (main)
        account.SetModule(ZEBCompteModuleKind::Titres, this);
    PeriodChanged();
}

ZEBCompteTitres::~ZEBCompteTitres()
{
    AttachTableView(nullptr);
    if (mMain) {
        mPrefs.period = ZEBTitresPeriodRec(mPeriod);
        mAccount.SetTitresPrefs(mPrefs);
        if (mAccount.GetModule(ZEBCompteModuleKind::Titres) == this)
            mAccount.SetModule(ZEBCompteModuleKind::Titres, nullptr);
    }
}

PeriodRec ZEBCompteTitres::GetPeriodRec() const { return ZEBTitresPeriodRec(mPeriod); }

SInt16 ZEBCompteTitres::CountMonths() const { return ZEBReportMonthCount(mPeriod); }

void ZEBCompteTitres::PeriodChangeSteps()
{
    mTable.HeaderChanged(&mColumns);
    mTable.Changed();
    PeriodChanged();
}

void ZEBCompteTitres::SetMonthCount(SInt16 n)
{
    if (n < 1 || n > kZEBReportMaxMonths)
        return;
    mPeriod.SetMonthCount(n);
    PeriodChangeSteps();
}

void ZEBCompteTitres::AttachTableView(CPTableView* view)
{
    if (mTableView && IsListeningTo(mTableView))
        DetachFromBroadcaster(mTableView);
    mTableView = view;
    if (view)
        view->AttachListener(this);
}

CPTableView* ZEBCompteTitres::GetTableView()
{
    return mTableView && IsListeningTo(mTableView) ? mTableView : nullptr;
}

bool ZEBCompteTitres::GetSelectedTitre(ResID& outId)
{
    outId = 0;
    CPResourceSet* titres = mAccount.GetTitres();
    SInt16 position = 0;
    if (!titres || !ZEBSelectedTitresLine(GetTableView(), titres->Count(), position))
        return false;
    outId = titres->IdAt(position, true);
    return titres->Exists(outId);
}

void ZEBCompteTitres::EditTitre(ResID id)
{
    CPResourceSet* titres = mAccount.GetTitres();
    if (!titres || !titres->Exists(id))
        return;
    Str255 name = {};
    titres->EditRecord(id, name, nullptr);
}

void ZEBCompteTitres::AddTitre()
{
    CPResourceSet* titres = mAccount.GetTitres();
    if (!titres)
        return;
    ResID id = 0;
    Str255 name = {};
    titres->NewRecord(&id, name, nullptr);
}

void ZEBCompteTitres::ImportQuotesFile()
{
    static const OSType kTypes[] = {'TEXT'};
    CPFileSpec file;
    if (!CPChooseOpenFile(PString(353, kQuotesFilePrompt), nullptr, kTypes, 1, 0, file))
        return;
    if (!mAccount.ImportQuotes(file))
        CPAlertFromList(351, 15);
}

void ZEBCompteTitres::AlertQuoteFailure(const PString& error) { ZEBAlertQuoteFailure(error, false); }

void ZEBCompteTitres::UpdateSelectedQuote()
{
    ResID id = 0;
    CPResourceSet* titres = mAccount.GetTitres();
    Titre record;
    if (!GetSelectedTitre(id) || !titres || !titres->SafeRead(id, &record, sizeof record))
        return;
    PString error;
    if (!mAccount.UpdateSecurityQuote(id, error) && ZEBTitreHasCode(record))
        AlertQuoteFailure(error);
}

void ZEBCompteTitres::OpenSecurityInfo()
{
    CPWebBrowser* view = GetInfoWebView();
    ResID id = 0;
    if (!view || !GetSelectedTitre(id))
        return;
    PString error;
    if (!mAccount.OpenSecurityInfoPage(id, *view, error))
        AlertQuoteFailure(error);
}

void ZEBCompteTitres::SetStatusDisplay(bool planned, bool committed, bool reconciled)
{
    ZEBStoreStatusFlags(mPrefs, planned, committed, reconciled);
    ZEBCompteModule::SetStatusDisplay(planned, committed, reconciled);   // 'MODU' 2: the table follows
}

void ZEBCompteTitres::SetCurrency(DeviseCode code)
{
    mPrefs.devise = code;
    ZEBCompteModule::SetCurrency(code);   // 'MODU' 1: the table follows
}

bool ZEBCompteTitres::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    marked = false;
    ResID id = 0;
    switch (command) {
    case kZEBTitresFileQuotesCommand:
    case kZEBCompteTitresShowCommand:
    case kZEBCompteTitresAddCommand: enabled = true; return true;
    case kZEBTitresUpdateQuotesCommand: enabled = mMain; return true;
    case kZEBTitresInfoCommand: enabled = GetInfoWebView() != nullptr && GetSelectedTitre(id); return true;
    case kZEBTitresUpdateQuoteCommand:
    case kZEBTitresEditCommand: enabled = GetSelectedTitre(id); return true;
    case kZEBReportCurrencyCommand: enabled = true; return true;
    default: break;
    }
    return ZEBPeriodModuleCommandState(mPeriod, *this, GetTableView(), command, enabled, marked) ||
           ZEBCompteModule::GetCommandState(command, enabled, marked);
}

bool ZEBCompteTitres::RunCommand(CPCommand command)
{
    ResID id = 0;
    switch (command) {
    case kZEBTitresFileQuotesCommand: ImportQuotesFile(); return true;
    case kZEBCompteTitresShowCommand: ShowTitres(); return true;
    case kZEBCompteTitresAddCommand: AddTitre(); return true;
    case kZEBTitresUpdateQuotesCommand:
        if (mMain)
            mAccount.UpdateAllSecurityQuotes();
        return true;
    case kZEBTitresInfoCommand: OpenSecurityInfo(); return true;
    case kZEBTitresUpdateQuoteCommand: UpdateSelectedQuote(); return true;
    case kZEBTitresEditCommand:
        if (GetSelectedTitre(id))
            EditTitre(id);
        return true;
    case kZEBReportCurrencyCommand:
        if (const DeviseCode code = ZEBChosenReportCurrency(GetCurrencyPopUp(), ZEBUserPreferences::GetCurrent()))
            SetCurrency(code);
        return true;
    default: break;
    }
    return ZEBRunPeriodModuleCommand(mPeriod, *this, GetTableView(), command, [this] { PeriodChangeSteps(); }) ||
           ZEBCompteModule::RunCommand(command);
}

void ZEBCompteTitres::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kCPTableViewMessage && mTableView && broadcaster == mTableView) {
        if (code == kCPTableViewSelection)
            TableSelectionChanged();
        return;
    }
    ZEBCompteModule::ReceiveMessage(broadcaster, kind, code, param);
}

void ZEBCompteTitres::GetPrintTitle(PString& title)
{
    Str255 name = {};
    GetCompte().GetName(name);
    title = PString(kZEBAccountPrintTitles, kZEBPortfolioPrintTitle);
    CPReplacePlaceholders(title, name);
}
