// CocoaDialogList: the native side of a dialog list (type 13) on Qt. A QTableView without
// headers, rows 20 high, single selection until the handler allows more, an optional
// 20-pixel check column for marks; it holds the rows (texts or byte blocks). Text lists
// show their handler's texts and colours; other lists are drawn row by row by the
// handler's DrawCell. Keys go to the dialog's FilterKey, then to the handler; selection
// changes and double clicks end the running wait with the list's index. Rows are dragged
// only inside their own list, under a private MIME type whose payload is checked whole.
#pragma once

#include <memory>
#include <vector>

#include <QAbstractTableModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include "cocoa/dialogs/CocoaDialogItem.h"

class CPDialogListItem;
class CocoaDialogList;
class CocoaDialogListScrollGroup;

// The MIME type of a row drag and the id of this process that its payload carries.
QString CocoaDialogListDragType();
QByteArray CocoaDialogListProcessId();

class CocoaDialogListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CocoaDialogListModel(CocoaDialogList& list) : mList(list) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Row changes, told to the views.
    void InsertAt(int row);
    void Inserted() { endInsertRows(); }
    void RemoveAt(int row);
    void Removed() { endRemoveRows(); }
    void RowsChanged(int first, int last);
    void ResetAll();

private:
    CocoaDialogList& mList;
};

class CocoaDialogListTableView : public QTableView {
    Q_OBJECT
public:
    explicit CocoaDialogListTableView(CocoaDialogList& list);
    // Clears the back pointer (the list goes first).
    void Detach() { mList = nullptr; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supported) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CocoaDialogList* mList;
};

// Draws the rows of lists whose handler draws them (not text lists).
class CocoaDialogListCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CocoaDialogListCell(CocoaDialogList& list) : mList(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CocoaDialogList& mList;
};

class CocoaDialogList : public CocoaDialogItem {
    Q_OBJECT
public:
    CocoaDialogList(CocoaDialogController& controller, SInt32 index, SInt16 type, QWidget* container,
                    const Rect& position, bool marks);
    ~CocoaDialogList() override;

    void refresh() override;
    SInt32 countRows() override { return SInt32(mRows.size()); }
    void insertRow(SInt32 row, const CPDialogListRow& content) override;
    void setRow(SInt32 row, const CPDialogListRow& content) override;
    void deleteRow(SInt32 row) override;
    void deleteAllRows() override;
    bool getRow(SInt32 row, CPDialogListRow& content) override;
    void sortRows() override;
    void reloadRow(SInt32 row) override;
    void setAllowsMultipleSelection(bool allows) override;
    bool isRowSelected(SInt32 row) override;
    void selectRow(SInt32 row, bool selected) override;
    void deselectAllRows() override;
    void selectAllRows() override;
    void scrollRowToVisible(SInt32 row) override;
    SInt32 visibleRowCount() override;
    // Joins the other list's scroll group (or makes one for both): a scroll of any member
    // gives the others its scroll bar's value.
    void scrollTogetherWith(CPDialogItemPeer& other) override;

    CocoaDialogListTableView* tableView() const { return mTable; }
    bool hasMarks() const { return mMarks; }
    int textColumn() const { return mMarks ? 1 : 0; }
    // The handler registered at the list's index, none outside a live dialog.
    CPDialogListItem* getListItem() const;
    // What a row shows: the text list's GetString, else a text row's own text.
    QString getStringAtIndex(int row) const;

    // A key typed in the table; true when it is consumed.
    bool handleKeyDown(QKeyEvent& event);
    // The payload of a drag of these rows; a drop of it from source before row (the count:
    // after the last). False refuses the drop.
    QMimeData* mimeDataForRows(const std::vector<SInt32>& rows) const;
    bool acceptDrop(const QMimeData* data, QObject* source, int row);

    // A text list whose widest line passes its width gets a column as wide as that line
    // and scrolls sideways; otherwise its column fills it. Done once the rows settle.
    void fitTextColumn();

private:
    void scheduleTextFit();

    std::vector<CPDialogListRow> mRows;
    CocoaDialogListModel* mModel = nullptr;
    bool mFitPending = false;
    // Gone with its container when that goes first (a tab page).
    QPointer<CocoaDialogListTableView> mTable;
    bool mMarks;
    std::shared_ptr<CocoaDialogListScrollGroup> mScrollGroup;
    void joinScrollGroup(const std::shared_ptr<CocoaDialogListScrollGroup>& group);
};
