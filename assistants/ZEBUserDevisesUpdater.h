// The rates update of a group's currencies: an assistant prepares it, the updater runs
// the currency script in a web view and stores every rate it hands back, and a second
// assistant shows the outcome. The record travels between them by the dialog-owner
// messages (1 from the preparing assistant, 2 from the outcome).
#pragma once

#include <functional>
#include <memory>

#include <vector>

#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"
#include "ui/forms/CPAssistantForm.h"
#include "ui/forms/CPDialogOwner_T.h"

class CPAssistantFormCheckBox;
class CPDocLocation;
class CPStream;
class CPWebBrowser;
class ZEBUserPreferences;

struct ZEBUserDevisesUpdateParams {
    bool importAll = false;
    bool writeLog = false;
    CPFileSpec logFile;
    bool showList = false;
    bool failed = false;
    PString message;
};

using ZEBDeviseRateCallback = void (*)(void* userData, ConstStr255Param code, ConstStr255Param name, CPDate date,
                                       double rate);
// Runs the currency script: base address, script name, working folder, maximum age,
// reference currency name, the rate callback with its data, the message buffer, the web
// view, the log (null without one). True when it succeeded.
using ZEBDevisesScriptRunner =
    std::function<bool(const CPDocLocation& base, ConstStr255Param name, const CPFileSpec* cache, SInt64 maxAge,
                       ConstStr255Param reference, ZEBDeviseRateCallback callback, void* userData, PString* message,
                       CPWebBrowser* browser, CPStream* log)>;

class ZEBUserDevisesUpdater : public CPDialogOwner_T<ZEBUserDevisesUpdateParams> {
public:
    ZEBUserDevisesUpdater(ZEBUserPreferences& group, void* data, bool deleteWhenDone);
    // An assistant still open no longer reports here.
    ~ZEBUserDevisesUpdater() override;

    // Keeps the web view and opens the preparing assistant (modal).
    virtual void Start(CPWebBrowser* browser);
    // 1 finished: Run; 2: deleted when delete-when-done is set.
    void ReceiveMessage(SInt64 message, const ZEBUserDevisesUpdateParams& record, bool finished) override;
    // The script run with the record, then the outcome assistant (not modal).
    virtual void Run(const ZEBUserDevisesUpdateParams& record);
    // One rate line: the currency of the code updated (rate, base 1), or added with
    // "import all". A code is 1 to 3 letters A to Z once upper-cased and a rate finite
    // and above 0; other lines are skipped (and noted in the log when one is kept).
    // The lines are checked as they come and stored once the run succeeded.
    void TakeRate(ConstStr255Param code, ConstStr255Param name, double rate);
    static void RateCallback(void* updater, ConstStr255Param code, ConstStr255Param name, CPDate date,
                             double rate);

    // The script runner (CPDevisesAccess::RunScript unless replaced).
    static ZEBDevisesScriptRunner& ScriptRunner();

    const ZEBUserDevisesUpdateParams& GetLastRecord() const { return mRecord; }
    // The outcome assistant while it is open.
    CPAssistantForm* GetOutcome() const { return mOutcome; }
    ZEBUserPreferences& GetGroup() const { return mGroup; }

private:
    void Log(const std::string& line);
    void StoreRate(const PString& upper, const PString& name, double rate);

    struct Rate {
        PString code;
        PString name;
        double rate;
    };
    std::vector<Rate> mRates;   // the lines of the run under way

    ZEBUserPreferences& mGroup;
    void* mData;
    bool mDeleteWhenDone;
    CPWebBrowser* mBrowser = nullptr;
    ZEBUserDevisesUpdateParams mRecord;
    CPStream* mLog = nullptr;
    CPDialogOwned_T<ZEBUserDevisesUpdateParams>* mPrepare = nullptr;
    CPAssistantForm* mOutcome = nullptr;
};

class ZEBUserDevisesUpdateAssistantForm : public CPAssistantForm,
                                          public CPDialogOwned_T<ZEBUserDevisesUpdateParams> {
public:
    ZEBUserDevisesUpdateAssistantForm(ZEBUserPreferences& group, ZEBUserDevisesUpdater* owner, SInt64 message,
                                      void* data, const ZEBUserDevisesUpdateParams& record);
    CPAssistantFormPanel* CreatePanel(SInt16 panel) override;
    bool GetNextPanel(SInt16& panel) override;
    bool GetPreviousPanel(SInt16& panel) override;
    void End(bool finished) override;
    ZEBUserPreferences& GetGroup() const { return mGroup; }

private:
    ZEBUserPreferences& mGroup;
};

class ZEBUserDevisesUpdateAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ZEBUserDevisesUpdateAssistantWelcomePanel(ZEBUserDevisesUpdateAssistantForm* form);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    CPAssistantFormCheckBox* GetImportAll() const { return mImportAll; }
    CPAssistantFormCheckBox* GetWriteLog() const { return mWriteLog; }

private:
    ZEBUserDevisesUpdateAssistantForm* mForm;
    CPAssistantFormCheckBox* mImportAll;
    CPAssistantFormCheckBox* mWriteLog;
};

class ZEBUserDevisesUpdateAssistantUpdatePanel : public CPAssistantFormPanel {
public:
    explicit ZEBUserDevisesUpdateAssistantUpdatePanel(ZEBUserDevisesUpdateAssistantForm* form);
};

class ZEBUserDevisesUpdateParamsAssistantForm : public CPAssistantForm,
                                                public CPDialogOwned_T<ZEBUserDevisesUpdateParams> {
public:
    ZEBUserDevisesUpdateParamsAssistantForm(ZEBUserPreferences& group, ZEBUserDevisesUpdater* owner, void* data,
                                            const ZEBUserDevisesUpdateParams& record);
    CPAssistantFormPanel* CreatePanel(SInt16 panel) override;
    bool GetNextPanel(SInt16& panel) override;
    bool GetPreviousPanel(SInt16& panel) override;
    void End(bool finished) override;

private:
    ZEBUserPreferences& mGroup;
};

// Done (or Error, with the script's message): "Suite" asks for the currencies list.
class ZEBUserDevisesUpdateAssistantOutcomePanel : public CPAssistantFormPanel {
public:
    ZEBUserDevisesUpdateAssistantOutcomePanel(ZEBUserDevisesUpdateParamsAssistantForm* form, bool failed);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

private:
    ZEBUserDevisesUpdateParamsAssistantForm* mForm;
};
using ZEBUserDevisesUpdateAssistantDonePanel = ZEBUserDevisesUpdateAssistantOutcomePanel;
using ZEBUserDevisesUpdateAssistantErrorPanel = ZEBUserDevisesUpdateAssistantOutcomePanel;
