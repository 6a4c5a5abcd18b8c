// CPWebAccess: a script interpreter that browses on a script's behalf. Its commands
// DOWNLOAD, SETMARKER, GETMARKER, NEWSESSION, SETINPUT, GETINPUT and BROWSER fetch pages
// over named sessions into named pages, walk their items, read texts into variables,
// fill and post forms and show addresses. Every session it uses shares its one cookie
// jar. Sessions and pages are shared between entries: a session a DO script stores
// again under its own run lives while any entry holds it.
//
// The traces never hold a cookie value or a password: both are written "***".
#pragma once

#include <memory>
#include <vector>

#include "web/CPHtmlWebPage.h"
#include "web/CPHtmlWebSession.h"
#include "web/CPSimpleScriptRunner.h"

class CPWebBrowser;

struct WebAccessSession {
    SInt64 run = 0;
    PString name;
    std::shared_ptr<CPHtmlWebSession> session;
};

struct WebAccessPage {
    SInt64 run = 0;
    PString name;
    std::shared_ptr<CPHtmlWebPage> page;
};

class CPWebAccess : public CPSimpleScriptRunner {
public:
    CPWebAccess(void* owner, const CPDocLocation& location, CPScriptOrigin origin = CPScriptOrigin::Local);
    ~CPWebAccess() override;

    bool DoExtraCommand(SInt64 run, CPSimpleScriptReader& reader, const PString& word, bool parametersFollow,
                        bool& end) override;
    // A plain web access ignores its callbacks: the script goes on.
    bool HandleCallback(const std::vector<CPSimpleScriptCallBackParam>& params) override;
    // The run's sessions and pages, then its labels and variables.
    bool ForgetRun(SInt64 run) override;

    // "_DATE", "_JOUR", "_MOIS", "_ANNEE" of today (run 0).
    virtual void SetDateVariables();
    virtual void SetBrowser(CPWebBrowser* browser) { mBrowser = browser; }
    // http and https only: the attached browser, else the default one.
    virtual bool OpenURL(ConstStr255Param address);

    // From the last entry to the first, whatever the run (names: case and accents ignored).
    std::shared_ptr<CPHtmlWebSession> FindSession(ConstStr255Param name) const;
    std::shared_ptr<CPHtmlWebPage> FindPage(ConstStr255Param name) const;
    // An entry of that run and name takes the session, else one is added.
    void StoreSession(SInt64 run, ConstStr255Param name, std::shared_ptr<CPHtmlWebSession> session);
    // An entry of that name (any run, which it keeps) takes the page, else one is added.
    void StorePage(SInt64 run, ConstStr255Param name, std::shared_ptr<CPHtmlWebPage> page);
    // The entries of one run, or all of them (run below 0).
    void DeleteSessions(SInt64 run = -1);
    void DeletePages(SInt64 run = -1);

    virtual bool DoDownload(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoSetMarker(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoGetMarker(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoNewSession(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoSetInput(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoGetInput(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    virtual bool DoBrowser(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);

    CPHtmlCookieJar& GetCookieJar() { return mJar; }
    const std::vector<WebAccessSession>& GetSessions() const { return mSessions; }
    const std::vector<WebAccessPage>& GetPages() const { return mPages; }

private:
    // A failed download or search: the run forgotten (true, the script stops), a jump to
    // the error label, or the end flag.
    bool Fail(SInt64 run, CPSimpleScriptReader& reader, bool returnOnError, const PString& label, bool end);
    void Trace(std::string_view text);

    std::vector<WebAccessSession> mSessions;
    std::vector<WebAccessPage> mPages;
    CPHtmlCookieJar mJar;
    CPWebBrowser* mBrowser = nullptr;
};
