// CPDataViewer: the generic record-list window. It shows the rows of a data provider
// sorted by up to two columns and filtered by a search text, maps the list's selection
// to records, runs the record and edit commands through the provider and prints the
// list page by page. It announces its changes with 'DATV' messages and follows the
// provider's 'DATP' messages. Its views (ui/CPDataViewerViews.h) register themselves.
#pragma once

#include <memory>
#include <vector>

#include "core/collections/CPArray_T.h"
#include "core/collections/CPBroadcastArray_T.h"
#include "core/CPListener.h"
#include "ui/dataviewer/CPDataViewerDataProvider.h"
#include "ui/CPPrintableWindowOwner.h"

class CPDataStructure;
class CPDataViewerBottomView;
class CPDataViewerDisplayView;
class CPDataViewerHeader;
class CPDataViewerHeaderView;
class CPDataViewerListView;
class CPDataViewerTopView;
class CPPane;
class CPPaneContainer;
class CPWindow;

constexpr OSType kCPDataViewerMessage = 'DATV';
enum : SInt32 {
    kCPDataViewerRowsRebuilt = 1,
    kCPDataViewerFontChanged = 2,
    kCPDataViewerSortChanged = 3,   // SInt16* first sort column
};

// Commands of the record lists.
enum : CPCommand {
    kCPDataViewerCopy = 13,
    kCPDataViewerPaste = 14,
    kCPDataViewerClear = 15,
    kCPDataViewerImport = 500,
    kCPDataViewerExport = 501,
    kCPDataViewerSelectAll = 601,
    kCPDataViewerDeselectAll = 602,
    kCPDataViewerNew = 950,
    kCPDataViewerEdit = 951,
    kCPDataViewerDelete = 952,
    kCPDataViewerDuplicate = 953,
    kCPDataViewerRename = 954,
    kCPDataViewerSortAlpha = 955,
    kCPDataViewerShowAll = 958,
};

#pragma pack(push, 2)
struct CPDataViewerPageInfos {
    SInt16 firstRow;
    SInt16 lastRow;
    SInt16 lineHeight;
};
#pragma pack(pop)

struct CPDataViewerPageLayout {
    Rect header;
    SInt16 titlesTop = 0;
    SInt16 titlesBottom = 0;
    SInt16 bodyTop = 0;
    SInt16 bodyBottom = 0;
    SInt16 lineHeight = 18;
    SInt16 linesPerPage = 0;
    Rect footer;

    explicit CPDataViewerPageLayout(const Rect& page);
    CPDataViewerPageLayout(const Rect& page, SInt16 headerHeight, SInt16 footerHeight, SInt16 gap);
};

using CPDataViewerRows = std::vector<UInt32>;
using CPDataViewerIds = std::vector<UInt64>;

class CPDataViewer : public CPPrintableWindowOwner, public CPBroadcaster, public CPListener {
public:
    explicit CPDataViewer(void* data);
    ~CPDataViewer() override;

    // Printing.
    // The side on which the list's columns print at the larger scale (the settings'
    // own when alike).
    SInt16 ChoosePrintOrientation(const Rect& upright, const Rect& turned) override;
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;
    // Commands.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // Enter and Return edit, Backspace deletes.
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    virtual void Install(CPPane* container);
    // The list pane a window or page of this viewer shows: the plain one unless the
    // viewer draws its rows its own way.
    virtual std::unique_ptr<CPDataViewerListView> MakeListView(CPWindow* window, CPPaneContainer* container, SInt32 id,
                                                               SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                                               UInt32 autoresize);
    virtual void SetDataProvider(CPDataViewerDataProvider* provider, bool owns);
    virtual void SetDataStructure(CPDataStructure* structure, bool owns);
    virtual void RestoreState(CPPane* container);
    virtual void SaveState();
    virtual bool GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info);
    virtual void GetRows(CPDataViewerRows& out);
    virtual void SetRows(const CPDataViewerRows& rows);
    virtual void Find(ConstStr255Param text);
    virtual void SetSort(SInt16 column, bool ascending, SInt16 secondColumn, bool secondAscending);
    virtual void GetSort(SInt16& column, bool& ascending, SInt16& secondColumn, bool& secondAscending);
    virtual void GetSelectedRows(CPDataViewerRows& out);
    virtual void SelectRows(const CPDataViewerRows& rows);
    virtual void Refresh();
    virtual bool BeginRowChanges();
    virtual void EndRowChanges();
    virtual UInt32 NewRecord();
    virtual void EditSelection();
    virtual bool EditRecords(const CPDataViewerIds& ids);
    virtual bool EditRecord(UInt64 id);
    virtual void DuplicateSelection();
    virtual bool DuplicateRecords(const CPDataViewerIds& ids);
    virtual bool DuplicateRecord(UInt64 id);
    virtual void RenameSelection();
    virtual bool RenameRecords(const CPDataViewerIds& ids);
    virtual bool RenameRecord(UInt64 id);
    virtual void DeleteSelection();
    virtual bool DeleteRecords(const CPDataViewerIds& ids);
    virtual bool DeleteRecord(UInt64 id);
    virtual void RowAdded(UInt32 row);
    virtual void RowRemoved(UInt32 row);
    virtual void RowChanged(UInt32 row);
    virtual void RedrawList();
    virtual void PrepareRow(SInt32 line);
    virtual void GetCellText(SInt32 line, SInt16 column, StringPtr out);
    virtual void PrepareCellStyle(CPGraphicEnv& env, SInt32 line);
    virtual bool RowClicked(SInt32 line, Point where, bool doubleClick, UInt32 modifiers);
    virtual bool CellClicked(SInt32 line, SInt16 column, Point where, SInt16 kind, UInt32 modifiers);
    virtual bool RowContextClicked(SInt32 line, Point where);
    virtual bool CellContextClicked(SInt32 line, SInt16 column, Point where);
    // Negative: row a before row b.
    virtual SInt64 CompareRows(UInt32 a, UInt32 b);
    virtual void ComputePageLayout(const Rect& page, CPDataViewerPageLayout& layout);
    virtual void DrawPageHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& header);
    virtual void DrawPageFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& footer);
    virtual void DrawPageBody(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect,
                              SInt16 pageNumber, const CPDataViewerPageLayout& layout);

    UInt64 IdAtRow(UInt32 row);
    UInt32 RowOfId(UInt64 id);
    void RowsToIds(const CPDataViewerRows& rows, CPDataViewerIds& ids);
    void IdsToRows(const CPDataViewerIds& ids, CPDataViewerRows& rows);
    bool FindRowPosition(UInt32 row, UInt32& position);
    UInt32 GetRowItem(UInt32 position);
    CPDataViewerDataProvider* GetDataProvider() const { return mProvider; }
    CPDataStructure* GetDataStructure() const { return mStructure; }
    CPDataViewerListView* GetListView() const { return mListView; }
    CPDataViewerHeader* GetHeader() const { return mHeader.get(); }
    CPBroadcastArray_T<UInt32>& GetRowsArray() { return mRows; }
    void RebuildRows();
    void SetFontID(SInt16 fontId);
    void SetFontName(ConstStr255Param name);
    SInt16 GetFontID() const { return mFontId; }
    void SetFontSize(SInt16 size);
    SInt16 GetFontSize() const { return mFontSize; }
    const std::vector<CPDataViewerPageInfos>& GetPages() const { return mPages; }
    CPCommand GetCurrentCommand() const { return mCurrentCommand; }

    // The views register themselves here.
    CPDataViewerTopView* mTopView = nullptr;
    CPDataViewerHeaderView* mHeaderView = nullptr;
    CPDataViewerDisplayView* mDisplayView = nullptr;
    CPDataViewerListView* mListView = nullptr;
    CPDataViewerBottomView* mBottomView = nullptr;

protected:
    bool HasSelection();
    void SortRows();

private:
    template <class Call>
    bool RunOnIds(const CPDataViewerIds& ids, bool batch, bool stopOnFalse, Call call);
    std::vector<CPDataViewerPageInfos> mPages;
    std::unique_ptr<CPDataViewerHeader> mHeader;
    CPDataViewerDataProvider* mProvider = nullptr;
    bool mOwnsProvider = false;
    CPDataStructure* mStructure = nullptr;
    bool mOwnsStructure = false;
    SInt16 mFontId = 0;
    SInt16 mFontSize = 12;
    CPBroadcastArray_T<UInt32> mRows;
    CPCommand mCurrentCommand = 0;
    SInt16 mSortColumn = 0;
    bool mSortAscending = true;
    SInt16 mSecondColumn = 0;
    bool mSecondAscending = true;
};
