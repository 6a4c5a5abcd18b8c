// ZEBCompteListView: the row view of an account's operations list, one line per row
// of the list (ZEBCompteList) and one cell per visible column of its column set
// (ZEBCompteListHeader). It turns rows into cell texts, colours, status pictures and
// group bars, and clicks, arrows, the contextual menu and drags into the list's
// commands. The running balance is worked out once per change of the rows and kept
// per row. It is the selection the list asks of its view (ZEBCompteListSelection).
#pragma once

#include <vector>

#include "core/CPCommandHandler.h"
#include "modules/list/ZEBCompteListPrintViews.h"
#include "modules/list/ZEBCompteListSelection.h"
#include "records/ListDataItem.h"
#include "records/PopUpMenus.h"
#include "records/Montant.h"
#include "records/Operation.h"
#include "records/SousOperation.h"
#include "ui/lists/CPListWithHeaderView.h"

class ZEBCompte;
class ZEBCompteList;
class ZEBCompteListHeader;

// Commands the view sends to its list.
enum : CPCommand {
    kListCmdEdit = 3000,
    kListCmdDeploy = 3009,
    kListCmdContract = 3010,
    kListCmdTick = 3015,
    kListCmdSettle = 3016,
    kListCmdExpandGroup = 3019,
    kListCmdCollapseGroup = 3020,
    kListCmdNewSousOps = 3101,
    kListCmdShowAttachment = 3114,
    kListCmdOpenAttachment = 3115,
    kListCmdShowNote = 3118,
};

class ZEBCompteListView : public CPListWithHeaderView {
public:
    ZEBCompteListView(ZEBCompte& account, ZEBCompteList& list, CPWindow* window, CPPaneContainer* container,
                          SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBCompteListView() override;

    ZEBCompteList& GetList() const { return mList; }
    CPListHeader* GetHeader() override;
    ZEBCompteListHeader& GetHeaderView();

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // The columns are fitted to the new width.
    void FrameChanged(SInt16 width, SInt16 height) override;
    void SelectionChanged() override;
    void PrepareLine(SInt32 line) override;
    void DrawLine(CPGraphicEnv& env, SInt32 line, const Rect& r, bool selected) override;
    void PrepareCell(CPGraphicEnv& env, SInt32 line) override;
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
    void DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r, CPListHeaderStyle style,
                  bool selected) override;
    bool HandleCellClick(SInt32 row, CPListHeaderColumnID id, Point where, SInt16 kind, UInt32 modifiers) override;
    void HandleContextualClick(SInt32 row, Point where) override;
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    void UpdateCursor(Point where, Rect& area) override;
    bool GetToolTip(Point where, PString& text, Rect& area) override;
    bool CanDragOut() override;
    void MoveLine(SInt32 from, SInt32 to) override;
    bool AcceptsDrag(CPDragSession* drag) override;
    bool HandleDrop(CPDragSession* drag) override;

    // Printing: the page's record gives the lines and their height.
    void SetPrintPageInfos(const ListPageInfos& infos);
    SInt32 GetPrintFirstLine() const { return mPrintInfos.firstLine; }
    SInt32 GetPrintLastLine() const { return mPrintInfos.lastLine; }
    SInt32 GetLineHeight() override;
    SInt32 FirstLineOfPage(SInt32 page) override;
    SInt32 LastLineOfPage(SInt32 page, SInt32 first, const Rect& r) override;
    // The width each column's printed texts take (its title and the texts of every
    // line in the print font), handed to the header for the print job's columns.
    void MeasurePrintColumns(CPGraphicEnv& env);
    // The lines of the page's record in area, the columns fitted to its width, framed.
    void PrintLines(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const ListPageInfos& infos,
                    const Rect& area);

    // What the list asks of its view.
    ZEBCompteListSelection& GetSelectionInterface() { return mSelection; }

    // The colour of a line: false when the mode gives none.
    bool GetLineColor(ColorMode mode, OpStatus status, ResID modeId, ResID category, ResID allocation, double amount,
                      bool groupRow, RGBColor& out);
    // The running balance of the row (1-based); false for a row that has none.
    bool GetRunningBalance(UInt32 row, double& out);
    // The commands go to this handler (by default the list when it is one).
    void SetCommandTarget(CPCommandHandler* target) { mCommands = target; }
    // Tries the command through the target: its state first, then the run.
    bool SendCommand(CPCommand command);
    // The 'CPT2' files of older versions are refused at the drag.
    static bool IsAcceptedFileType(OSType type);
    // The sub-operation moved by a drag, with the operation it goes to.
    const ListDataItem* GetLastMove(UInt32& targetOperation) const
    {
        targetOperation = mMoveTarget;
        return mMoveTarget ? &mMoveRow : nullptr;
    }

private:
    // The line buffer and the running balances are read again (the rows changed for
    // printing and back).
    void ForgetPreparedRows();
    // The selection the list asks for, over this view.
    class Selection : public ZEBCompteListSelection {
    public:
        explicit Selection(ZEBCompteListView& view) : mView(view) {}
        void GetSelectedLines(std::vector<long>& out) override;
        void GetUnselectedLines(std::vector<long>& out) override;
        void DeselectAll() override { mView.SelectAllLines(false); }
        void SelectLine(long line) override { mView.CPListView::SelectLine(SInt32(line), true); }
        void SelectOneLine(long line) override
        {
            mView.CPListView::SelectOneLine(SInt32(line));
            mView.ShowSelection();
        }
        long GetFirstVisibleLine() override { return mView.CPListView::GetFirstVisibleLine(); }
        void ScrollTo(long line) override { mView.CPListView::ScrollTo(SInt32(line)); }
        void ScrollToBottom() override { mView.CPListView::ScrollToBottom(); }
        void ShowSelection() override { mView.CPListView::ShowSelection(); }
        void Refresh() override { mView.Refresh(); }
        void CursorChanged() override { mView.CPListView::CursorChanged(); }

    private:
        ZEBCompteListView& mView;
    };

    void ComputeBalances();
    double Remainder() const { return double(mOperation.montant) - double(mOperation.montantSousOp); }
    PString AmountText(double value) const;
    CPCommand DoubleClickCommand(UInt32 modifiers) const;
    bool LineRow(SInt32 line, ListDataItem& row) const;

    ZEBCompte& mAccount;
    ZEBCompteList& mList;
    // The line a single click ticked, so that the double click it starts adds nothing.
    SInt32 mClickTickedLine = 0;
    Selection mSelection{*this};
    CPCommandHandler* mCommands = nullptr;

    // The line being drawn.
    ListDataItem mRow;
    SInt32 mLine = 0;
    Operation mOperation;
    SousOperation mSousOperation;
    bool mExtended = false;
    double mGroupDebits = 0, mGroupCredits = 0;
    SInt16 mDecimals = 2, mQuantityDecimals = 2;
    bool mThousands = true;
    bool mHasColor = false;
    RGBColor mLineColor{0, 0, 0};

    // The running balance of each row, valid until the rows change.
    std::vector<double> mBalances;
    std::vector<bool> mHasBalance;
    bool mBalancesValid = false;

    ListDataItem mMoveRow;
    UInt32 mMoveTarget = 0;

    ListPageInfos mPrintInfos;
    bool mHasPrintInfos = false;
};
