#include "shell/ZEBMainWindowGroupeComptesDisplay.h"

#include <QApplication>
#include <QTimer>

#include "cocoa/CocoaGuard.h"
#include "group/ZEBUserPreferences.h"
#include "shell/ZEBCocoaApplication.h"
#include "modules/accounts/ZEBUserComptesListView.h"
#include "shell/ZEBMainWindow.h"
#include "ui/views/CPView.h"
#include "ui/CPWindow.h"

namespace {
constexpr SInt32 kListPaneId = 1;
constexpr SInt32 kCornerPaneId = 2;
} // namespace

ZEBMainWindowGroupeComptes::ZEBMainWindowGroupeComptes(ZEBUserPreferences* group, ZEBMainWindow& window)
    : ZEBUserComptes(group), mWindow(window)
{
}

void ZEBMainWindowGroupeComptes::OpenSelectedAccounts(bool repair)
{
    const std::vector<SInt32> lines = SelectedLines();
    ZEBUserPreferences* group = GetGroup();
    if (!repair && group && !lines.empty()) {
        const ZEBUserComptesItem item = GetItem(UInt32(lines.front() + 1));
        SInt16 position = 0;
        if (item.compteId != 0 && group->GetAccountPosition(item.compteId, position)) {
            // The account's page replaces this one: after the click that asked for it.
            ZEBMainWindow* window = &mWindow;
            ZEBCocoaApplication* application = window->GetApplication();
            QTimer::singleShot(0, qApp, [window, application, position] {
                bool alive = application == nullptr;
                for (UInt32 i = 1; application && i <= application->CountMainWindows(); ++i)
                    alive = alive || application->GetMainWindow(i) == window;
                if (alive)
                    CocoaGuard("showAccount", [&] { window->SelectDocument(kZEBFirstGroupAccount + position); });
            });
            return;
        }
    }
    ZEBUserComptes::OpenSelectedAccounts(repair);
}

ZEBMainWindowGroupeComptesDisplay::ZEBMainWindowGroupeComptesDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowGroupeDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 static_cast<ZEBUserPreferences*>(request.document)),
      mGroup(static_cast<ZEBUserPreferences*>(request.document)),
      mModule(new ZEBMainWindowGroupeComptes(mGroup, request.window))
{
    // The group deletes the module with itself; the page knows it by the broadcaster.
    mModule->AttachListener(this);
    CPWindow* window = request.window.GetWindow();
    mList = std::make_unique<ZEBUserComptesListView>(mModule, window, &request.holder, kListPaneId, 0, 0, -1, -1,
                                                     kCPFlexibleWidth | kCPFlexibleHeight, mModule->GetHeader());
    mCorner = std::make_unique<ZEBUserComptesDisplayView>(mModule, mList.get(), window, &request.holder,
                                                          kCornerPaneId);
    mModule->Install(window);
}

ZEBMainWindowGroupeComptesDisplay::~ZEBMainWindowGroupeComptesDisplay()
{
    ZEBUserComptes* module = GetModule();
    mCorner.reset();
    mList.reset();
    if (module) {
        module->SetWindow(nullptr);
        delete module;
    }
}

ZEBUserComptes* ZEBMainWindowGroupeComptesDisplay::GetModule()
{
    return IsListeningTo(static_cast<CPBroadcaster*>(mModule)) ? mModule : nullptr;
}

void ZEBMainWindowGroupeComptesDisplay::GetTitle(PString& title) { title = GetGroupTitle(); }

bool ZEBMainWindowGroupeComptesDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (ZEBUserComptes* module = GetModule())
        if (module->GetCommandState(command, enabled, marked))
            return true;
    return ZEBMainWindowDisplay::GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowGroupeComptesDisplay::RunCommand(CPCommand command)
{
    if (ZEBUserComptes* module = GetModule()) {
        bool enabled = false, marked = false;
        if (module->GetCommandState(command, enabled, marked))
            return module->RunCommand(command);
    }
    return ZEBMainWindowDisplay::RunCommand(command);
}

void ZEBRegisterGroupPages()
{
    auto make = [](const ZEBPageRequest& request) -> std::unique_ptr<ZEBMainWindowDisplay> {
        return std::make_unique<ZEBMainWindowGroupeComptesDisplay>(request);
    };
    ZEBPageFactory::Register(kZEBGroupKind, 0, make);
    for (SInt32 page = kZEBGroupAccountsPage; page <= kZEBGroupAccountsPage + 2; ++page)
        ZEBPageFactory::Register(kZEBGroupKind, page, make);
}
