#include "shell/ZEBAccountPageSwitch.h"

#include <QCoreApplication>
#include <QTimer>

#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowDisplay.h"

bool ZEBShowAccountPageLater(ZEBMainWindow& window, ZEBCompte& account, SInt32 pageId,
                             std::function<void(ZEBMainWindowDisplay&)> then)
{
    SInt32 documentId = 0;
    if (!window.FindAccountTreeId(&account, documentId) || documentId <= kZEBFirstGroupAccount ||
        documentId >= kZEBFirstOtherAccount)
        return false;
    ZEBCocoaApplication* application = window.GetApplication();
    ZEBMainWindow* target = &window;
    ZEBCompte* shown = &account;
    QTimer::singleShot(0, QCoreApplication::instance(), [application, target, shown, documentId, pageId, then] {
        if (application) {
            bool alive = false;
            for (UInt32 i = 1; i <= application->CountMainWindows(); ++i)
                alive = alive || application->GetMainWindow(i) == target;
            if (!alive)
                return;
        }
        if (target->GetAccountOf(documentId) != shown)
            return;
        target->SelectDocument(documentId, true);
        if (target->GetSelectedDocument() != documentId)
            return;
        if (target->GetCurrentPage() != pageId)
            target->ShowPage(pageId);
        if (then && target->GetCurrentDisplay())
            then(*target->GetCurrentDisplay());
    });
    return true;
}
