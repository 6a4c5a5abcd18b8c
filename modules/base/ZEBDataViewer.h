// ZEBDataViewer: the application's record-list window. It keeps the user's view of the
// list in the document (the column set, the first sort key, the page setup), offers
// the contextual menu of record commands, the detail command and the toolbar search,
// and prints the application's page header and footer.
#pragma once

#include "core/text/PString.h"
#include "modules/base/ZEBStoredPrintFormat.h"
#include "ui/dataviewer/CPDataViewer.h"

class CPResourceSet;

enum : CPCommand {
    kZEBDataViewerDetail = 9050,
    kZEBDataViewerUpdateAccounts = 9051,
    kZEBDataViewerSearch = 9201,
    kZEBDataViewerSearchAgain = 9203,
};

class ZEBDataViewer : public CPDataViewer {
public:
    ZEBDataViewer(void* document, bool accountsUpdateItem, CPResourceSet* pageSetups, SInt16 pageSetupId,
                  CPResourceSet* preferences, SInt16 sortId, SInt16 columnsId);
    ~ZEBDataViewer() override;

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void Install(CPPane* container) override;
    void RestoreState(CPPane* container) override;
    void SaveState() override;
    void SetSort(SInt16 column, bool ascending, SInt16 secondColumn, bool secondAscending) override;
    bool RowContextClicked(SInt32 line, Point where) override;
    void ComputePageLayout(const Rect& page, CPDataViewerPageLayout& layout) override;
    void DrawPageHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& header) override;
    // The title of the window it owns, else (on a page, or without a window) the title
    // it was made with after the name of the document it lists: "Famille (Devises)".
    void GetPrintTitle(PString& title) override;
    void DrawPageFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& footer) override;

    // The name of the document whose records it lists, the group's or the account's
    // (none in the base).
    virtual void GetDocumentName(PString& name) { name = PString(); }

    virtual void ShowDetailForSelection();
    virtual void ShowDetail(UInt32 row);
    virtual void LoadPageSetup();
    virtual void SavePageSetup();

    // The entries of the contextual menu, in order (0 a separator), as the menu shows
    // them for the current selection; a command not handled is left out.
    std::vector<CPCommand> ContextMenuCommands();
    // The viewer's own answer and run of its contextual menu's commands; a page that is
    // the viewer and routes commands elsewhere first (its sub-page) answers with the
    // viewer's handling here.
    virtual bool GetViewerCommandState(CPCommand command, bool& enabled, bool& marked);
    virtual bool RunViewerCommand(CPCommand command);

    SInt16 GetPageSetupId() const { return mPageSetupId; }
    CPResourceSet* GetPreferencesSet() const { return mPreferences; }
    SInt16 GetSortId() const { return mSortId; }
    SInt16 GetColumnsId() const { return mColumnsId; }
    const PString& GetTitle() const { return mTitle; }

private:
    SInt16 mPageSetupId;
    CPResourceSet* mPageSetups;
    ZEBStoredPrintFormat mStoredFormat;
    CPResourceSet* mPreferences;
    PString mTitle;
    SInt16 mSortId;
    SInt16 mColumnsId;
    bool mAccountsUpdateItem;
};
