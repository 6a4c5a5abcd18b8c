#include "assistants/ZEBUserDevisesUpdater.h"

#include <cmath>
#include <cstring>

#include "account/ZEBContainer.h"
#include "core/CPException.h"
#include "core/files/CPDocLocation.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileStream.h"
#include "core/files/CPResourceManager.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/Devise.h"
#include "ui/forms/CPAssistantFormItems.h"
#include "web/CPDevisesAccess.h"

namespace {

constexpr SInt16 kStrings = 425;
constexpr SInt64 kPrepareMessage = 1, kOutcomeMessage = 2;
constexpr SInt64 kScriptMaxAge = 86400;
constexpr ResID kReferenceCurrencyId = 1;

PString Text(SInt16 index) { return CPGetIndString(kStrings, index); }

bool IsNext(CPFormViewItem* item) { return item && item->GetId() == kCPAssistantNextItem; }

} // namespace

// ---- the updater ---------------------------------------------------------------------------

ZEBUserDevisesUpdater::ZEBUserDevisesUpdater(ZEBUserPreferences& group, void* data, bool deleteWhenDone)
    : mGroup(group), mData(data), mDeleteWhenDone(deleteWhenDone)
{
}

ZEBUserDevisesUpdater::~ZEBUserDevisesUpdater()
{
    if (mPrepare)
        mPrepare->ForgetDialogOwner();
    if (auto* outcome = dynamic_cast<CPDialogOwned_T<ZEBUserDevisesUpdateParams>*>(mOutcome))
        outcome->ForgetDialogOwner();
}

ZEBDevisesScriptRunner& ZEBUserDevisesUpdater::ScriptRunner()
{
    static ZEBDevisesScriptRunner runner = [](const CPDocLocation& base, ConstStr255Param name,
                                              const CPFileSpec* cache, SInt64 maxAge, ConstStr255Param reference,
                                              ZEBDeviseRateCallback callback, void* userData, PString* message,
                                              CPWebBrowser* browser, CPStream* log) {
        return CPDevisesAccess::RunScript(base, name, cache, maxAge, reference, callback, userData, message, browser,
                                          log);
    };
    return runner;
}

void ZEBUserDevisesUpdater::Start(CPWebBrowser* browser)
{
    mBrowser = browser;
    auto* form = new ZEBUserDevisesUpdateAssistantForm(mGroup, this, kPrepareMessage, mData,
                                                       ZEBUserDevisesUpdateParams());
    mPrepare = form;
    form->Run(true);
}

void ZEBUserDevisesUpdater::ReceiveMessage(SInt64 message, const ZEBUserDevisesUpdateParams& record, bool finished)
{
    if (message == kPrepareMessage) {
        mPrepare = nullptr;
        if (finished)
            Run(record);
    } else if (message == kOutcomeMessage) {
        mOutcome = nullptr;
        if (mDeleteWhenDone)
            delete this;
    }
}

void ZEBUserDevisesUpdater::Log(const std::string& line)
{
    if (!mLog)
        return;
    std::string text = line + "\r";
    UInt32 count = UInt32(text.size());
    mLog->Write(text.data(), count);
}

void ZEBUserDevisesUpdater::Run(const ZEBUserDevisesUpdateParams& record)
{
    mRecord = record;
    std::unique_ptr<CPFileStream> log;
    if (mRecord.writeLog) {
        log = std::make_unique<CPFileStream>(mRecord.logFile);
        log->Create('ttxt', 'TEXT', true, false);
        log->Open(fsRdWrPerm);
        mLog = log.get();
    }
    PString address;
    ZEBContainer* container = ZEBContainer::GetCurrent();
    if (container && container->GetCurrencyScriptURL(address) && !address.IsEmpty()) {
        const std::string text = address.ToStdString();
        const size_t slash = text.rfind('/');
        const PString base(slash == std::string::npos ? "" : text.substr(0, slash + 1).c_str());
        const PString name(slash == std::string::npos ? text.c_str() : text.substr(slash + 1).c_str());
        CPFileSpec caches, folder;
        const bool hasFolder =
            CPGetCachesFolder(caches) &&
            CPFalseOnFailure([&] { return CPGetOrCreateSubfolder(caches, PString("Quillon Rivezozud"), folder); });
        Str255 reference = {};
        if (ZEBUserDevisesSet* devises = mGroup.GetDevises())
            devises->GetName(kReferenceCurrencyId, reference);
        mRates.clear();
        mRecord.failed = !ScriptRunner()(CPDocLocation(base), name, hasFolder ? &folder : nullptr, kScriptMaxAge,
                                         reference, &ZEBUserDevisesUpdater::RateCallback, this, &mRecord.message,
                                         mBrowser, mLog);
        // A run that failed changes nothing; it says why, or at least whom it could not reach.
        if (!mRecord.failed)
            for (const Rate& r : mRates)
                StoreRate(r.code, r.name, r.rate);
        else if (mRecord.message.IsEmpty())
            mRecord.message = PString::FromUTF8("Le service de cours " + address.ToUTF8() +
                                                " n'a pas pu être joint : vos devises n'ont pas été modifiées.");
        mRates.clear();
    } else {
        // Without a rate service nothing can be updated: said, never reported as done.
        mRecord.failed = true;
        mRecord.message = PString::FromUTF8(
            "Aucun service de cours n'est configuré : vos devises n'ont pas été modifiées.");
    }
    mLog = nullptr;
    if (log)
        log->Close();
    auto* form = new ZEBUserDevisesUpdateParamsAssistantForm(mGroup, this, mData, mRecord);
    mOutcome = form;
    form->Run(false);
}

void ZEBUserDevisesUpdater::RateCallback(void* updater, ConstStr255Param code, ConstStr255Param name, CPDate,
                                         double rate)
{
    static_cast<ZEBUserDevisesUpdater*>(updater)->TakeRate(code, name, rate);
}

void ZEBUserDevisesUpdater::TakeRate(ConstStr255Param code, ConstStr255Param name, double rate)
{
    Str255 upper = {};
    CPCopyPString(code, upper);
    CPUppercaseString(upper);
    if (upper[0] == 0)
        return;
    const std::string shown = StringWithPString(upper);
    bool letters = upper[0] <= 3;
    for (int i = 1; letters && i <= upper[0]; ++i)
        letters = upper[i] >= 'A' && upper[i] <= 'Z';
    if (!letters) {
        Log("Code ignoré : " + shown);
        return;
    }
    if (!std::isfinite(rate) || rate <= 0) {
        Log("Cours ignoré pour " + shown);
        return;
    }
    mRates.push_back({PString(upper), PString(name ? name : PString().Data()), rate});
}

void ZEBUserDevisesUpdater::StoreRate(const PString& upper, const PString& name, double rate)
{
    ZEBUserDevisesSet* devises = mGroup.GetDevises();
    if (!devises)
        return;
    if (devises->ExistsNamed(upper)) {
        const ResID id = devises->IdByName(upper);
        Devise devise;
        devises->Read(id, &devise, SInt32(sizeof devise));
        devise.taux = rate;
        devise.base = 1.0;
        devises->Write(id, &devise, SInt32(sizeof devise));
    } else if (mRecord.importAll) {
        Devise devise;
        devise.taux = rate;
        devise.base = 1.0;
        const UInt8 length = UInt8(std::min<int>(name.GetLength(), 31));
        std::memset(devise.monnaie, 0, sizeof devise.monnaie);
        devise.monnaie[0] = length;
        if (length)
            std::memcpy(devise.monnaie + 1, name.Data() + 1, length);
        PString key(upper);
        devises->Add(devises->UniqueID(), key.Data(), &devise, SInt32(sizeof devise), nullptr);
    }
}

// ---- the preparing assistant ---------------------------------------------------------------

ZEBUserDevisesUpdateAssistantForm::ZEBUserDevisesUpdateAssistantForm(ZEBUserPreferences& group,
                                                                     ZEBUserDevisesUpdater* owner, SInt64 message,
                                                                     void* data,
                                                                     const ZEBUserDevisesUpdateParams& record)
    : CPAssistantForm(data, Text(44)), CPDialogOwned_T<ZEBUserDevisesUpdateParams>(owner, record, message),
      mGroup(group)
{
}

CPAssistantFormPanel* ZEBUserDevisesUpdateAssistantForm::CreatePanel(SInt16 panel)
{
    switch (panel) {
    case 1: return new ZEBUserDevisesUpdateAssistantWelcomePanel(this);
    case 2: return new ZEBUserDevisesUpdateAssistantUpdatePanel(this);
    default: return nullptr;
    }
}

bool ZEBUserDevisesUpdateAssistantForm::GetNextPanel(SInt16& panel)
{
    if (panel == 1)
        panel = 2;
    else if (panel == 2)
        panel = -1;
    else
        return false;
    return true;
}

bool ZEBUserDevisesUpdateAssistantForm::GetPreviousPanel(SInt16& panel)
{
    if (panel != 2)
        return false;
    panel = 1;
    return true;
}

void ZEBUserDevisesUpdateAssistantForm::End(bool finished)
{
    CPDialogOwnedStackReturn_T<ZEBUserDevisesUpdateParams> reply(*this, finished);
    CPAssistantForm::End(finished);
}

ZEBUserDevisesUpdateAssistantWelcomePanel::ZEBUserDevisesUpdateAssistantWelcomePanel(
    ZEBUserDevisesUpdateAssistantForm* form)
    : CPAssistantFormPanel(form, 54), mForm(form)
{
    const ZEBUserDevisesUpdateParams& record = form->GetOwnedRecord();
    SetTitle(Text(45));
    SetDescription(Text(46));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 18, Text(47));
    mImportAll = new CPAssistantFormCheckBox(this, 8, 10, 300, 10, 5, 20, Text(48), record.importAll);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, Text(49));
    mWriteLog = new CPAssistantFormCheckBox(this, 8, 10, 300, 10, 5, 20, Text(50), record.writeLog);
    new CPAssistantFormStaticText(this, 2, 0, 0, 11, 5, 18, Text(51));
}

void ZEBUserDevisesUpdateAssistantWelcomePanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    ZEBUserDevisesUpdateParams& record = mForm->GetOwnedRecord();
    record.importAll = mImportAll->GetValue() != 0;
    const bool ticked = mWriteLog->GetValue() != 0;
    if (item == mWriteLog && ticked != record.writeLog) {
        record.writeLog = false;
        if (ticked) {
            CPFileSpec file;
            bool replacing = false;
            if (CPChooseSaveFile(Text(52), Text(53), nullptr, 'TEXT', file, replacing)) {
                record.logFile = file;
                record.writeLog = true;
            }
        }
        mWriteLog->SetValue(record.writeLog ? 1 : 0);
    }
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

ZEBUserDevisesUpdateAssistantUpdatePanel::ZEBUserDevisesUpdateAssistantUpdatePanel(
    ZEBUserDevisesUpdateAssistantForm* form)
    : CPAssistantFormPanel(form, 54)
{
    SetTitle(Text(54));
    SetDescription(Text(55));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 5, 54, Text(56));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 5, 36, Text(57));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 5, 36, Text(58));
    new CPAssistantFormStaticText(this, 2, 0, 0, 11, 0, 36, Text(59));
}

// ---- the outcome ---------------------------------------------------------------------------

ZEBUserDevisesUpdateParamsAssistantForm::ZEBUserDevisesUpdateParamsAssistantForm(
    ZEBUserPreferences& group, ZEBUserDevisesUpdater* owner, void* data, const ZEBUserDevisesUpdateParams& record)
    : CPAssistantForm(data, Text(44)),
      CPDialogOwned_T<ZEBUserDevisesUpdateParams>(owner, record, kOutcomeMessage), mGroup(group)
{
}

CPAssistantFormPanel* ZEBUserDevisesUpdateParamsAssistantForm::CreatePanel(SInt16)
{
    return new ZEBUserDevisesUpdateAssistantOutcomePanel(this, GetOwnedRecord().failed);
}

bool ZEBUserDevisesUpdateParamsAssistantForm::GetNextPanel(SInt16& panel)
{
    panel = -1;
    return true;
}

bool ZEBUserDevisesUpdateParamsAssistantForm::GetPreviousPanel(SInt16&) { return false; }

void ZEBUserDevisesUpdateParamsAssistantForm::End(bool finished)
{
    CPDialogOwnedStackReturn_T<ZEBUserDevisesUpdateParams> reply(*this, finished);
    CPAssistantForm::End(finished);
}

ZEBUserDevisesUpdateAssistantOutcomePanel::ZEBUserDevisesUpdateAssistantOutcomePanel(
    ZEBUserDevisesUpdateParamsAssistantForm* form, bool failed)
    : CPAssistantFormPanel(form, 54), mForm(form)
{
    if (failed) {
        SetTitle(Text(64));
        SetDescription(Text(66));
        new CPAssistantFormStaticText(this, 2, 0, 0, 10, 5, 36, form->GetOwnedRecord().message);
    } else {
        SetTitle(Text(61));
        SetDescription(Text(62));
        new CPAssistantFormStaticText(this, 2, 0, 0, 10, 5, 36, Text(63));
    }
}

void ZEBUserDevisesUpdateAssistantOutcomePanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (IsNext(item))
        mForm->GetOwnedRecord().showList = true;
    CPAssistantFormPanel::DataChanged(origin, item, code);
}
