#include "shell/ZEBMainWindowCompteNotesDisplay.h"

#include "account/ZEBCompte.h"
#include "modules/notes/ZEBCompteNotes.h"
#include "modules/notes/ZEBNotesView.h"
#include "shell/ZEBMainWindow.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPView.h"

ZEBMainWindowCompteNotesDisplay::ZEBMainWindowCompteNotesDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowCompteDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 *static_cast<ZEBCompte*>(request.document)),
      mAccount(static_cast<ZEBCompte*>(request.document)), mNotes(new ZEBCompteNotes(*mAccount))
{
    CPContainerView& holder = request.holder;
    mPanes = std::make_unique<ZEBNotesPanes>(*mNotes, this, mNotes, request.window.GetWindow(), &holder,
                                             holder.GetWidth(), holder.GetHeight());
    mNotes->OpenNotes(request.window.GetWindow());
}

bool ZEBMainWindowCompteNotesDisplay::NotesAlive() const
{
    // The account deletes its modules when it closes.
    return mAccount->HasDependant(mNotes);
}

ZEBMainWindowCompteNotesDisplay::~ZEBMainWindowCompteNotesDisplay()
{
    const bool alive = NotesAlive();
    if (alive)
        mNotes->SaveCurrentNote();
    mPanes.reset();
    if (alive) {
        // The window is the main window's: the module leaves it without closing it.
        mNotes->SetWindow(nullptr);
        delete mNotes;
    }
}

void ZEBMainWindowCompteNotesDisplay::InstallMenus()
{
    ZEBMainWindowCompteDisplay::InstallMenus();
    if (mNotesMenu == 0)
        mNotesMenu = InsertPageMenu(kZEBNotesMenuID);
}

void ZEBMainWindowCompteNotesDisplay::RemoveMenus()
{
    RemovePageMenu(mNotesMenu);
    ZEBMainWindowCompteDisplay::RemoveMenus();
}

bool ZEBMainWindowCompteNotesDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (NotesAlive() && mNotes->GetCommandState(command, enabled, marked))
        return true;
    return ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowCompteNotesDisplay::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (NotesAlive() && mNotes->GetCommandState(command, enabled, marked))
        return mNotes->RunCommand(command);
    return ZEBMainWindowCompteDisplay::RunCommand(command);
}

void ZEBMainWindowCompteNotesDisplay::Register()
{
    ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountNotesPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowCompteNotesDisplay>(request));
    });
}
