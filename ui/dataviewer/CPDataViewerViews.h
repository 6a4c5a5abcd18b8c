// The views of a data viewer: the column set and its title strip, the top strip, the
// display button (columns, font and size), the list of rows and the line count under
// it. Each view registers itself with its viewer and clears its entry when it goes.
#pragma once

#include <memory>

#include "core/CPListener.h"
#include "ui/dataviewer/CPDataViewer.h"
#include "ui/lists/CPListHeader.h"
#include "ui/lists/CPListHeaderView.h"
#include "ui/lists/CPListWithHeaderDisplayView.h"
#include "ui/lists/CPListWithHeaderView.h"
#include "ui/views/CPView.h"
#include "ui/views/CPWindowHeaderView.h"


class CPDataViewerHeader : public CPListHeader {
public:
    explicit CPDataViewerHeader(CPDataViewer* viewer) : mViewer(viewer) {}
    void Read(CPStream& stream, const CPDataEncoding& context) override;
    CPListView* GetListView() override;
    // Brings the column set in line with the provider's columns.
    void ColumnsChanged() override;
    bool GetSort(CPListHeaderColumnID& primary, bool& primaryAscending, CPListHeaderColumnID& secondary,
                 bool& secondaryAscending) override;
    bool ShowSortColumn(CPListHeaderColumnID primary, bool primaryAscending, CPListHeaderColumnID secondary,
                        bool secondaryAscending) override;

private:
    CPDataViewer* mViewer;
};

class CPDataViewerHeaderView : public CPListHeaderView {
public:
    CPDataViewerHeaderView(CPDataViewer* viewer, CPWindow* window, CPPaneContainer* container, SInt32 id,
                           SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPDataViewerHeaderView() override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    CPPane* GetList() override;
    void PrepareTitleFont(CPGraphicEnv& env, UInt32 index, CPListHeaderColumnID id, const PString& title,
                          CPListHeaderStyle style, bool zeroId, bool second) override;

private:
    CPDataViewer* mViewer;
};

class CPDataViewerTopView : public CPWindowHeaderView {
public:
    CPDataViewerTopView(CPDataViewer* viewer, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                        SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPDataViewerTopView() override;

private:
    CPDataViewer* mViewer;
};

class CPDataViewerDisplayView : public CPListWithHeaderDisplayView {
public:
    CPDataViewerDisplayView(CPDataViewer* viewer, CPListWithHeaderView* list, CPWindow* window,
                            CPPaneContainer* container, SInt32 id);
    ~CPDataViewerDisplayView() override;
    void Draw(CPGraphicEnv& env, const Rect& area) override;
    // Pops up the display menu; answers not handled.
    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    // The menu's work once an item is chosen (chosen 0: nothing).
    void RunDisplayMenu();

private:
    CPDataViewer* mViewer;
};

class CPDataViewerListView : public CPListWithHeaderView {
public:
    CPDataViewerListView(CPDataViewer* viewer, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                         SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPDataViewerListView() override;

    CPDataViewer* GetViewer() const { return mViewer; }
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // Only while the rows are in the user order ascending; a beep otherwise.
    void MoveLine(SInt32 from, SInt32 to) override;
    SInt32 GetLineHeight() override;
    void SelectionChanged() override;
    void PrepareLine(SInt32 line) override;
    void DrawLine(CPGraphicEnv& env, SInt32 line, const Rect& r, bool selected) override;
    bool HandleLineClick(SInt32 row, Point where, SInt16 kind, UInt32 modifiers) override;
    void HandleContextualClick(SInt32 row, Point where) override;
    void DropRefused() override;
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    CPListHeader* GetHeader() override;
    void PrepareCell(CPGraphicEnv& env, SInt32 line) override;
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
    void DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r, CPListHeaderStyle style,
                  bool selected) override;
    bool HandleCellClick(SInt32 row, CPListHeaderColumnID id, Point where, SInt16 kind, UInt32 modifiers) override;
    void HandleCellContextualClick(SInt32 row, CPListHeaderColumnID id, Point where) override;
    void WriteLineText(SInt32 line, CPFormattedStream& writer) override;
    SInt32 FirstLineOfPage(SInt32 page) override;
    SInt32 LastLineOfPage(SInt32 page, SInt32 first, const Rect& r) override;
    void SetPrintPage(const CPDataViewerPageInfos& page);
    SInt16 GetCellFontId() const { return mFontId; }
    SInt16 GetCellFontSize() const { return mFontSize; }

private:
    CPDataViewer* mViewer;
    CPDataViewerPageInfos mPage{0, 0, 18};
    SInt16 mFontId = 0, mFontSize = 12;
};

class CPDataViewerBottomView : public CPView, public CPListener {
public:
    CPDataViewerBottomView(CPDataViewer* viewer, CPWindow* window, CPPaneContainer* container, SInt32 id,
                           SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPDataViewerBottomView() override;
    void Draw(CPGraphicEnv& env, const Rect& area) override;
    bool HandleClick(CPGraphicEnv&, Point, SInt16, SInt16, UInt32) override { return false; }
    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override {}
    // "12 lignes, 3 sélectionnée(s)".
    PString LineCountText();

private:
    CPDataViewer* mViewer;
};
