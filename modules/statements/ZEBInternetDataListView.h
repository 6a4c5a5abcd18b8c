// ZEBInternetDataListView: the bank-lines list of the statement page. It shows the
// statement module's displayed lines in the columns of its ZEBInternetDataHeader,
// coloured by sign, italic when set aside and, in card consultation, bold when marked
// added; it hands the module its selection, double clicks, contextual menu and dropped
// statement files.
#pragma once

#include "core/CPListener.h"
#include "modules/statements/ZEBCompteTel.h"
#include "statements/ZEBStatementLineStore.h"
#include "ui/lists/CPListWithHeaderView.h"

class ZEBUserPreferences;

class ZEBInternetDataListView : public CPListWithHeaderView, public ZEBCompteTelList {
public:
    ZEBInternetDataListView(ZEBCompte& account, ZEBCompteTel& module, CPWindow* window, CPPaneContainer* container,
                            SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBInternetDataListView() override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    void SelectionChanged() override;
    void PrepareLine(SInt32 line) override;
    void DrawLine(CPGraphicEnv& env, SInt32 line, const Rect& r, bool selected) override;
    bool HandleLineClick(SInt32 row, Point where, SInt16 kind, UInt32 modifiers) override;
    void HandleContextualClick(SInt32 row, Point where) override;
    bool AcceptsDrag(CPDragSession* drag) override;
    bool HandleDrop(CPDragSession* drag) override;
    CPListHeader* GetHeader() override;
    void PrepareCell(CPGraphicEnv& env, SInt32 line) override;
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
    bool GetToolTip(Point where, PString& text, Rect& area) override;

    // The module's choice of lines.
    void ShowSelected(const std::vector<UInt32>& indexes) override;

    // The commands of the contextual menu, in order; 0 a separator.
    static std::vector<CPCommand> MenuCommands(bool cardReconciliation);

private:
    static bool IsStatementFileType(OSType type);
    void ListenToGroup();

    ZEBCompte& mAccount;
    ZEBCompteTel& mModule;
    ZEBUserPreferences* mGroup = nullptr;
    ZEBInternetDataItem mLine;
    UInt16 mFontId = 0;
    UInt16 mFontSize = 11;
    bool mShowing = false;
};
