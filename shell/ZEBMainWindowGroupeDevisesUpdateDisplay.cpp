#include "shell/ZEBMainWindowGroupeDevisesUpdateDisplay.h"

#include "group/ZEBUserPreferences.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindow.h"
#include "ui/views/CPView.h"
#include "ui/views/CPWebView.h"

// Goes to the currencies list after "Suite" on the outcome.
class ZEBMainWindowGroupeDevisesUpdateDisplay::PageUpdater : public ZEBUserDevisesUpdater {
public:
    PageUpdater(ZEBUserPreferences& group, ZEBMainWindow& window)
        : ZEBUserDevisesUpdater(group, &group, false), mWindow(window)
    {
    }
    void ReceiveMessage(SInt64 message, const ZEBUserDevisesUpdateParams& record, bool finished) override
    {
        const bool showList = message == 2 && finished && record.showList;
        ZEBMainWindow& window = mWindow;
        ZEBUserDevisesUpdater::ReceiveMessage(message, record, finished);
        // The page and this updater go with it: nothing of them is touched after.
        if (showList)
            window.ShowGroupPage(kZEBCurrenciesListPage);
    }

private:
    ZEBMainWindow& mWindow;
};

// The page's web view; its first idle call, once the page is in place, starts the update.
class ZEBMainWindowGroupeDevisesUpdateDisplay::PageWebView : public CPWebView {
public:
    PageWebView(ZEBMainWindowGroupeDevisesUpdateDisplay& page, CPWindow* window, CPPaneContainer* holder)
        : CPWebView(page.mGroup, window, holder, 1, 0, 0, -1, -1, kCPFlexibleWidth | kCPFlexibleHeight, &page),
          mPage(page)
    {
        StartIdleTimer();
    }
    void SpendIdleTime() override
    {
        StopIdleTimer();
        mPage.StartUpdate();
    }

private:
    ZEBMainWindowGroupeDevisesUpdateDisplay& mPage;
};

ZEBMainWindowGroupeDevisesUpdateDisplay::ZEBMainWindowGroupeDevisesUpdateDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowGroupeDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 static_cast<ZEBUserPreferences*>(request.document)),
      mGroup(static_cast<ZEBUserPreferences*>(request.document))
{
    mUpdater = std::make_unique<PageUpdater>(*mGroup, request.window);
    mWebView = std::make_unique<PageWebView>(*this, request.window.GetWindow(), &request.holder);
}

ZEBMainWindowGroupeDevisesUpdateDisplay::~ZEBMainWindowGroupeDevisesUpdateDisplay()
{
    mWebView.reset();
    mUpdater.reset();
}

void ZEBMainWindowGroupeDevisesUpdateDisplay::GetTitle(PString& title) { title = GetGroupTitle(); }

CPWebView* ZEBMainWindowGroupeDevisesUpdateDisplay::GetWebView() const { return mWebView.get(); }

ZEBUserDevisesUpdater& ZEBMainWindowGroupeDevisesUpdateDisplay::GetUpdater() const { return *mUpdater; }

void ZEBMainWindowGroupeDevisesUpdateDisplay::StartUpdate()
{
    if (mStarted)
        return;
    mStarted = true;
    mUpdater->Start(mWebView.get());
}

namespace {
// The main window showing the group: the current one first.
ZEBMainWindow* WindowShowing(ZEBUserPreferences& group)
{
    auto* application = dynamic_cast<ZEBCocoaApplication*>(group.GetContainer());
    if (!application)
        return nullptr;
    if (ZEBMainWindow* current = application->GetCurrentMainWindow(); current && current->GetUserPreferences() == &group)
        return current;
    for (UInt32 i = 1; i <= application->CountMainWindows(); ++i)
        if (ZEBMainWindow* window = application->GetMainWindow(i); window && window->GetUserPreferences() == &group)
            return window;
    return nullptr;
}
} // namespace

void ZEBRegisterCurrencyUpdatePage()
{
    ZEBPageFactory::Register(kZEBGroupKind, kZEBCurrencyUpdatePage,
                             [](const ZEBPageRequest& r) -> std::unique_ptr<ZEBMainWindowDisplay> {
                                 if (!r.document)
                                     return nullptr;
                                 return std::make_unique<ZEBMainWindowGroupeDevisesUpdateDisplay>(r);
                             });
    ZEBUserPreferences::AssistantOpener(ZEBUserPreferences::AssistantKind::kCurrenciesUpdate) =
        [](ZEBUserPreferences& group) {
            if (ZEBMainWindow* window = WindowShowing(group))
                window->ShowGroupPage(kZEBCurrencyUpdatePage);
        };
}

void ZEBUnregisterCurrencyUpdatePage()
{
    ZEBUserPreferences::AssistantOpener(ZEBUserPreferences::AssistantKind::kCurrenciesUpdate) = nullptr;
    ZEBPageFactory::Unregister(kZEBGroupKind, kZEBCurrencyUpdatePage);
}
