// CocoaListViewController: the Qt peer of a CPListView. It owns a QTableView
// (CocoaNSTableView) over a model whose row count is the list's line count and whose
// data is empty: a delegate (CocoaListViewCell) draws every cell through the framework
// (PrepareLine and DrawLineBackground once per row, then PrepareCell and DrawCell per
// cell, or DrawLine for a list without columns), grid lines included. The header
// (CocoaNSTableHeaderView) has one section per visible column of the column set; clicks
// sort, moves and resizes go back to the column set, a right click asks its contextual
// menu. Rows dragged within the list travel as our own private data (the list's 64-bit
// identity, a count and 64-bit rows); a drop is taken only from this very table.
// Text and files dragged from other programs reach the list's own drop handling as a
// CPDragSession; the list decides whether it takes them.
// Every call into the framework goes through CocoaGuard and stops once the list detaches.
#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include "cocoa/views/CocoaViewController.h"
#include "ui/lists/CPListHeader.h"

class CocoaListViewController;
class CPListView;
class QMimeData;
struct CPDragSession;
class CPListWithHeaderView;

// The private MIME type of dragged rows and its payload.
inline constexpr char kCocoaListRowsMime[] = "application/x-zeb-list-rows";
// Identity (8 bytes), count (4 bytes), then count rows of 8 bytes, all little-endian.
QByteArray CocoaEncodeListRows(UInt64 identity, const std::vector<SInt64>& rows);
// False for anything malformed: another length, a count that does not match.
bool CocoaDecodeListRows(const QByteArray& data, UInt64& identity, std::vector<SInt64>& rows);
// A drag from another program as the framework reads it: each local file of a
// text/uri-list as a file item (files the platform types as nothing, named ".qif" or
// ".xmd", are text), else text/plain as one text item (Mac Roman, lines ended by CR).
// Files that cannot be named and text that Mac Roman cannot hold give no item.
void CocoaDragSessionFromMime(const QMimeData& mime, CPDragSession& session);

class CocoaListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The column id of a section (UserRole of the horizontal header).
    static constexpr int kColumnIdRole = Qt::UserRole + 1;
    struct Column {
        CPListHeaderColumnID id = 0;
        QString name;
        bool image = false;
        CPListHeaderStyle style = 0;
        UInt16 min = 0, max = 0;
    };

    explicit CocoaListModel(CocoaListViewController& controller);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

    void setRows(int rows);
    void setColumns(std::vector<Column> columns);
    const std::vector<Column>& columns() const { return mColumns; }
    void reset();

private:
    CocoaListViewController& mController;
    int mRows = 0;
    std::vector<Column> mColumns;
};

class CocoaListViewCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CocoaListViewCell(CocoaListViewController* controller);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return nullptr;
    }

private:
    QPointer<CocoaListViewController> mController;
};

class CocoaNSTableHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit CocoaNSTableHeaderView(CocoaListViewController* controller);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<CocoaListViewController> mController;
};

class CocoaNSTableView : public QTableView {
    Q_OBJECT
public:
    explicit CocoaNSTableView(CocoaListViewController* controller);
    // A viewport position as a point of the list (content coordinates).
    Point ListPoint(const QPoint& viewportPosition) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool acceptsDrag(const QMimeData* mime, const QObject* source) const;
    // A drag from elsewhere that the list takes.
    bool acceptsForeignDrag(const QMimeData* mime, const QObject* source) const;

    QPointer<CocoaListViewController> mController;
};

class CocoaListViewController : public CocoaViewController, public CPListPeer {
    Q_OBJECT
public:
    CocoaListViewController(CPListView& list, CPListHeader* header, const Rect& frame);
    ~CocoaListViewController() override;

    CPNativeView* view() override { return CocoaViewController::view(); }
    CPPane* cp_pane() const override { return CocoaViewController::cp_pane(); }
    void setCPPane(CPPane* pane) override;
    void startTimer() override { CocoaViewController::startTimer(); }
    void stopTimer() override { CocoaViewController::stopTimer(); }

    void useWithHeaderView(CPListWithHeaderView& list) override;
    void refresh() override;
    void reloadData() override;
    void setUsesAlternatingRowBackground(bool on) override;
    void setLineSeparator(bool on) override;
    void setColumnSeparator(bool on) override;
    SInt32 lineHeight() override;
    void setLineHeight(SInt32 height) override;
    SInt32 numberOfLines() override { return mLines; }
    void setNbOfLines(SInt32 count) override;
    void addLines(SInt32 count) override;
    void removeLines(SInt32 count) override;
    SInt32 firstVisibleLine() override;
    SInt32 lastVisibleLine() override;
    void scrollToTop() override;
    void scrollToBottom() override;
    void scrollTo(SInt32 row) override;
    void showSelection() override;
    void selectLine(SInt32 row, bool state) override;
    void selectOneLine(SInt32 row, bool state) override;
    void selectAllLines(bool all) override;
    bool isLineSelected(SInt32 row) override;
    bool selectedLines(std::vector<SInt32>& rows) override;
    void setAllowsMultipleSelection(bool several) override;
    void setFocusRing(bool shown) override;
    SInt32 rowAtPoint(Point where) override;
    Rect rectOfRow(SInt32 row) override;
    void sortColumn(ConstStr255Param key, bool ascending) override;
    void resetAllColumns() override;
    SInt32 columnSpacing() override { return 0; }
    void cursorChanged() override;
    void setCornerView(CPNativeView* view) override;
    bool drawingEnabled() override { return mDrawingEnabled; }
    void setDrawingEnabled(bool enabled) override;

    // For the table's parts.
    CPListView* list() const { return mList; }
    CPListWithHeaderView* listWithHeader() const { return mWithHeader; }
    CPListHeader* header() const { return mHeader; }
    CocoaNSTableView* table() const { return mTable.data(); }
    CocoaListModel* model() const { return mModel; }
    bool hasHeader() const { return mHeader != nullptr; }
    bool lineSeparator() const { return mLineSeparator; }
    bool columnSeparator() const { return mColumnSeparator; }
    SInt32 currentDrawingLine() const { return mCurrentDrawingLine; }
    void setCurrentDrawingLine(SInt32 line) { mCurrentDrawingLine = line; }
    bool dontResize() const { return mDontResize; }
    UInt64 identity() const { return mIdentity; }
    // The scroller rule: both bars always on unless the lines overflow the view.
    void applyScrollerRule();
    // Header events.
    void sectionClicked(int section);
    void sectionMoved(int logical, int oldVisual, int newVisual);
    void sectionResized(int logical, int oldSize, int newSize);
    void headerContextClick(const QPoint& position);
    void selectionChanged();

private:
    CPListView* mList;
    CPListWithHeaderView* mWithHeader = nullptr;
    CPListHeader* mHeader;
    QPointer<CocoaNSTableView> mTable;
    CocoaListModel* mModel = nullptr;
    CocoaListViewCell* mCell = nullptr;
    CocoaNSTableHeaderView* mHeaderView = nullptr;
    SInt32 mLines = 0;
    bool mDrawingEnabled = true;
    SInt32 mCurrentDrawingLine = -1;
    bool mDontResize = false;
    bool mLineSeparator = false, mColumnSeparator = false;
    // The sort the header shows (its column id, 0 for none) and the last title clicked.
    CPListHeaderColumnID mSortId = 0;
    bool mSortAscending = true;
    CPListHeaderColumnID mClickedId = 0;
    void showSortIndicator();
    UInt64 mIdentity;
    QPointer<QWidget> mCorner;
};
