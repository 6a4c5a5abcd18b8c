#include "cocoa/dialogs/CocoaDialogList.h"

#include <algorithm>
#include <random>
#include <set>

#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaKeyMap.h"
#include "cocoa/CocoaStrings.h"
#include "core/CPServices.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogListItem.h"
#include "graphics/CPQuartzGraphicEnv.h"

namespace {

constexpr int kRowHeight = 20;
constexpr int kMarkColumnWidth = 20;
constexpr quint32 kMaxDraggedRows = 1;

QColor ColorOf(const RGBColor& c)
{
    return QColor(QRgba64::fromRgba64(c.red, c.green, c.blue, 0xFFFF));
}

} // namespace

QString CocoaDialogListDragType()
{
    return QStringLiteral("application/x-zeb-dialog-list-rows");
}

QByteArray CocoaDialogListProcessId()
{
    static const QByteArray id = [] {
        std::random_device device;
        QByteArray bytes(16, '\0');
        for (char& b : bytes)
            b = char(device() & 0xFF);
        return bytes;
    }();
    return id;
}

// ---------------------------------------------------------------------------------------
// Model

int CocoaDialogListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(mList.countRows());
}

int CocoaDialogListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : (mList.hasMarks() ? 2 : 1);
}

QVariant CocoaDialogListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= mList.countRows())
        return {};
    const int row = index.row();
    const bool markColumn = mList.hasMarks() && index.column() == 0;
    if (markColumn) {
        if (role != Qt::CheckStateRole)
            return {};
        CPDialogListItem* handler = mList.getListItem();
        if (!handler)
            return {};
        const bool marked = CocoaGuard("IsMarked", [&] { return handler->IsMarked(row); }, false);
        return marked ? Qt::Checked : Qt::Unchecked;
    }
    switch (role) {
    case Qt::DisplayRole:
        return mList.getStringAtIndex(row);
    case Qt::ForegroundRole: {
        auto* handler = dynamic_cast<CPDialogTextListItem*>(mList.getListItem());
        if (!handler)
            return {};
        RGBColor color{};
        if (CocoaGuard("GetRowColor", [&] { return handler->GetRowColor(row, color); }, false))
            return ColorOf(color);
        return QColor(Qt::black);
    }
    case Qt::BackgroundRole:
        return QColor(Qt::white);
    default:
        return {};
    }
}

bool CocoaDialogListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !mList.hasMarks() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    CPDialogListItem* handler = mList.getListItem();
    if (!handler)
        return false;
    const bool marked = value.toInt() == Qt::Checked;
    const int row = index.row();
    CocoaGuard("SetMark", [&] { handler->SetMark(row, marked); });
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags CocoaDialogListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    if (mList.hasMarks() && index.column() == 0)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

void CocoaDialogListModel::InsertAt(int row)
{
    beginInsertRows(QModelIndex(), row, row);
}

void CocoaDialogListModel::RemoveAt(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
}

void CocoaDialogListModel::RowsChanged(int first, int last)
{
    if (first > last || rowCount() == 0)
        return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

void CocoaDialogListModel::ResetAll()
{
    beginResetModel();
    endResetModel();
}

// ---------------------------------------------------------------------------------------
// Table view

CocoaDialogListTableView::CocoaDialogListTableView(CocoaDialogList& list) : mList(&list)
{
    setTabKeyNavigation(false);
}

bool CocoaDialogListTableView::event(QEvent* event)
{
    // Tab reaches the dialog's key filter (the choose dialogs end on it), then moves on.
    if (event->type() == QEvent::KeyPress && mList) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            mList->handleKeyDown(*key);
    }
    return QTableView::event(event);
}

void CocoaDialogListTableView::keyPressEvent(QKeyEvent* event)
{
    if (mList && mList->handleKeyDown(*event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CocoaDialogListTableView::startDrag(Qt::DropActions)
{
    if (!mList)
        return;
    CPDialogListItem* handler = mList->getListItem();
    if (!handler || !handler->IsDragAllowed())
        return;
    std::vector<SInt32> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows(mList->textColumn()))
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    if (rows.empty())
        return;
    CPGetServices().Log("CocoaDialogList drag of " + std::to_string(rows.size()) + " row(s)");
    auto* drag = new QDrag(this);
    drag->setMimeData(mList->mimeDataForRows(rows));
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void CocoaDialogListTableView::dragEnterEvent(QDragEnterEvent* event)
{
    if (mList && event->source() == this && event->mimeData()->hasFormat(CocoaDialogListDragType()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CocoaDialogListTableView::dragMoveEvent(QDragMoveEvent* event)
{
    if (mList && event->source() == this && event->mimeData()->hasFormat(CocoaDialogListDragType()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CocoaDialogListTableView::dropEvent(QDropEvent* event)
{
    if (!mList) {
        event->ignore();
        return;
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    const int row = at.isValid() ? at.row() : int(mList->countRows());
    if (mList->acceptDrop(event->mimeData(), event->source(), row)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else
        event->ignore();
}

// ---------------------------------------------------------------------------------------
// Cell

void CocoaDialogListCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    CPDialogListItem* handler = mList.getListItem();
    if (!handler)
        return;
    if (dynamic_cast<CPDialogTextListItem*>(handler) || (mList.hasMarks() && index.column() == 0)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect cell = option.rect;
    painter->save();
    painter->fillRect(cell, Qt::white);
    painter->translate(0, cell.y());
    const Rect bounds{0, 0, SInt16(cell.height()), SInt16(option.widget ? option.widget->width() : cell.right() + 1)};
    const Rect rect{0, SInt16(cell.x()), SInt16(cell.height()), SInt16(cell.x() + cell.width())};
    const bool highlighted = option.state & QStyle::State_Selected;
    {
        CPQuartzGraphicEnv env(painter, bounds, true);
        const int row = index.row();
        CocoaGuard("DrawCell", [&] { handler->DrawCell(env, row, rect, highlighted); });
    }
    painter->restore();
}

// ---------------------------------------------------------------------------------------
// List

CocoaDialogList::CocoaDialogList(CocoaDialogController& controller, SInt32 index, SInt16 type, QWidget* container,
                                 const Rect& position, bool marks)
    : CocoaDialogItem(controller, index, type), mMarks(marks)
{
    mRows.reserve(1000);
    mTable = new CocoaDialogListTableView(*this);
    mModel = new CocoaDialogListModel(*this);
    mModel->setParent(mTable);
    mTable->setModel(mModel);
    mTable->setItemDelegate(new CocoaDialogListCell(*this));
    mTable->horizontalHeader()->hide();
    mTable->verticalHeader()->hide();
    mTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    mTable->verticalHeader()->setDefaultSectionSize(kRowHeight);
    mTable->verticalHeader()->setMinimumSectionSize(kRowHeight);
    mTable->horizontalHeader()->setStretchLastSection(true);
    mTable->horizontalHeader()->setMinimumSectionSize(kMarkColumnWidth);
    if (marks) {
        mTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
        mTable->setColumnWidth(0, kMarkColumnWidth);
    }
    mTable->setShowGrid(false);
    mTable->setWordWrap(false);
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTable->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A list too narrow for a scroll bar (the import dialog's link column) scrolls
    // without one.
    if (position.right - position.left < 2 * kMarkColumnWidth)
        mTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTable->setDragEnabled(true);
    mTable->setAcceptDrops(true);
    mTable->viewport()->setAcceptDrops(true);
    mTable->setDragDropMode(QAbstractItemView::DragDrop);
    mTable->setDropIndicatorShown(true);
    mTable->setDefaultDropAction(Qt::MoveAction);
    QFont font = mTable->font();
    font.setPointSize(12);
    mTable->setFont(font);
    QPalette palette = mTable->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    mTable->setPalette(palette);
    SetView(mTable, container, position);

    connect(mTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { mController.listSelectionChanged(*this); });
    connect(mTable, &QAbstractItemView::doubleClicked, this, [this] { mController.listDoubleClick(*this); });
}

CocoaDialogList::~CocoaDialogList()
{
    // The table may have gone with its container.
    if (view()) {
        mTable->Detach();
        mTable->selectionModel()->disconnect(this);
        mTable->disconnect(this);
    }
}

CPDialogListItem* CocoaDialogList::getListItem() const
{
    return dynamic_cast<CPDialogListItem*>(mController.getCPDialogItemAtIndex(mIndex));
}

QString CocoaDialogList::getStringAtIndex(int row) const
{
    if (row < 0 || row >= int(mRows.size()))
        return {};
    if (auto* text = dynamic_cast<CPDialogTextListItem*>(getListItem())) {
        PString value;
        CocoaGuard("GetString", [&] { text->GetString(row, value); });
        return CocoaToQString(value);
    }
    const CPDialogListRow& content = mRows[size_t(row)];
    return content.isText ? CocoaToQString(content.text) : QString();
}

void CocoaDialogList::refresh()
{
    mModel->RowsChanged(0, int(mRows.size()) - 1);
    mTable->viewport()->update();
    scheduleTextFit();
}

void CocoaDialogList::scheduleTextFit()
{
    if (mFitPending || !mTable)
        return;
    mFitPending = true;
    QTimer::singleShot(0, this, [this] {
        mFitPending = false;
        fitTextColumn();
    });
}

void CocoaDialogList::fitTextColumn()
{
    if (!mTable || !dynamic_cast<CPDialogTextListItem*>(getListItem()))
        return;
    const QFontMetrics metrics(mTable->font());
    int widest = 0;
    for (int row = 0; row < int(mRows.size()); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(getStringAtIndex(row)));
    // The item's margins around its text.
    QStyle* style = mTable->style();
    const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, mTable) + 1) + 4;
    const bool tall = int(mRows.size()) * kRowHeight > mTable->height() - 2 * mTable->frameWidth();
    const int room = mTable->width() - 2 * mTable->frameWidth() - (mMarks ? kMarkColumnWidth : 0) -
                     (tall ? style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mTable) : 0);
    QHeaderView* header = mTable->horizontalHeader();
    if (widest + margin > room) {
        header->setStretchLastSection(false);
        mTable->setColumnWidth(textColumn(), widest + margin);
        mTable->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        mTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        mTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mTable->setColumnWidth(textColumn(), std::max(room, 0));
        header->setStretchLastSection(true);
    }
}

void CocoaDialogList::insertRow(SInt32 row, const CPDialogListRow& content)
{
    row = std::clamp<SInt32>(row, 0, SInt32(mRows.size()));
    mModel->InsertAt(row);
    mRows.insert(mRows.begin() + row, content);
    mModel->Inserted();
    scheduleTextFit();
}

void CocoaDialogList::setRow(SInt32 row, const CPDialogListRow& content)
{
    if (row < 0 || row >= SInt32(mRows.size()))
        return;
    mRows[size_t(row)] = content;
    mModel->RowsChanged(row, row);
    scheduleTextFit();
}

void CocoaDialogList::deleteRow(SInt32 row)
{
    if (row < 0 || row >= SInt32(mRows.size()))
        return;
    mModel->RemoveAt(row);
    mRows.erase(mRows.begin() + row);
    mModel->Removed();
    scheduleTextFit();
}

void CocoaDialogList::deleteAllRows()
{
    mRows.clear();
    mRows.reserve(1000);
    mModel->ResetAll();
    scheduleTextFit();
}

bool CocoaDialogList::getRow(SInt32 row, CPDialogListRow& content)
{
    if (row < 0 || row >= SInt32(mRows.size()))
        return false;
    content = mRows[size_t(row)];
    return true;
}

void CocoaDialogList::sortRows()
{
    std::stable_sort(mRows.begin(), mRows.end(), [](const CPDialogListRow& a, const CPDialogListRow& b) {
        const QString ta = a.isText ? CocoaToQString(a.text) : QString();
        const QString tb = b.isText ? CocoaToQString(b.text) : QString();
        return ta.compare(tb) < 0;
    });
    refresh();
}

void CocoaDialogList::reloadRow(SInt32 row)
{
    if (row >= 0 && row < SInt32(mRows.size()))
        mModel->RowsChanged(row, row);
}

void CocoaDialogList::setAllowsMultipleSelection(bool allows)
{
    mTable->setSelectionMode(allows ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool CocoaDialogList::isRowSelected(SInt32 row)
{
    if (row < 0 || row >= SInt32(mRows.size()))
        return false;
    return mTable->selectionModel()->isRowSelected(row, QModelIndex());
}

void CocoaDialogList::selectRow(SInt32 row, bool selected)
{
    if (row < 0 || row >= SInt32(mRows.size()))
        return;
    QItemSelectionModel* model = mTable->selectionModel();
    const QModelIndex index = mModel->index(row, textColumn());
    if (!selected) {
        model->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return;
    }
    const bool single = mTable->selectionMode() == QAbstractItemView::SingleSelection;
    model->select(index, (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) |
                             QItemSelectionModel::Rows);
    model->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void CocoaDialogList::deselectAllRows()
{
    mTable->selectionModel()->clearSelection();
}

void CocoaDialogList::selectAllRows()
{
    if (mTable->selectionMode() != QAbstractItemView::SingleSelection)
        mTable->selectAll();
}

void CocoaDialogList::scrollRowToVisible(SInt32 row)
{
    if (row >= 0 && row < SInt32(mRows.size()))
        mTable->scrollTo(mModel->index(row, textColumn()));
}

// Lists scrolled as one, and whether a scroll is being passed on.
class CocoaDialogListScrollGroup {
public:
    std::vector<QPointer<CocoaDialogList>> lists;
    bool passing = false;

    void follow(CocoaDialogList& source)
    {
        QTableView* from = source.tableView();
        if (passing || !from)
            return;
        passing = true;
        const int value = from->verticalScrollBar()->value();
        for (const QPointer<CocoaDialogList>& list : lists)
            if (list && list != &source && list->tableView())
                list->tableView()->verticalScrollBar()->setValue(value);
        passing = false;
    }
};

void CocoaDialogList::scrollTogetherWith(CPDialogItemPeer& other)
{
    auto* list = dynamic_cast<CocoaDialogList*>(&other);
    if (!list || list == this || !mTable || !list->mTable)
        return;
    if (mScrollGroup && mScrollGroup == list->mScrollGroup)
        return;
    std::shared_ptr<CocoaDialogListScrollGroup> group = mScrollGroup ? mScrollGroup : list->mScrollGroup;
    if (!group)
        group = std::make_shared<CocoaDialogListScrollGroup>();
    // The members of the other's group come along.
    if (list->mScrollGroup && list->mScrollGroup != group) {
        const std::vector<QPointer<CocoaDialogList>> members = list->mScrollGroup->lists;
        for (const QPointer<CocoaDialogList>& member : members)
            if (member)
                member->joinScrollGroup(group);
    }
    joinScrollGroup(group);
    list->joinScrollGroup(group);
    group->follow(*this);
}

void CocoaDialogList::joinScrollGroup(const std::shared_ptr<CocoaDialogListScrollGroup>& group)
{
    if (mScrollGroup == group || !mTable)
        return;
    if (!mScrollGroup)
        connect(mTable->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (mScrollGroup)
                mScrollGroup->follow(*this);
        });
    mScrollGroup = group;
    group->lists.emplace_back(this);
}

SInt32 CocoaDialogList::visibleRowCount()
{
    return std::max(1, mTable->viewport()->height() / kRowHeight);
}

bool CocoaDialogList::handleKeyDown(QKeyEvent& event)
{
    const int qtKey = event.key();
    if (qtKey == Qt::Key_Escape) {
        mController.didReceiveEscape();
        return true;
    }
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        mController.didReceiveReturn();
        return true;
    }
    const CPKeyEvent key = CocoaKeyEventFrom(event);
    CPDialog* dialog = mController.getCPDialog();
    if (!dialog)
        return false;
    SInt16 item = -1;
    if (CocoaGuard("FilterKey", [&] { return dialog->FilterKey(key, item); }, false)) {
        mController.didReceiveQuit(item);
        return false;
    }
    if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab)
        return false;
    unsigned char code = 0;
    if (key.navigationCode)
        code = UInt8(key.navigationCode);
    else if (key.text.GetLength() > 0)
        code = key.text[1];
    if (code == 0)
        return false;
    const SInt32 index = mIndex;
    const UInt16 modifiers = UInt16(key.modifiers);
    CocoaGuard("HandleKeyDown", [&] {
        if (auto* handler = dynamic_cast<CPDialogListItem*>(mController.getCPDialogItemAtIndex(index)))
            handler->HandleKeyDown(code, modifiers);
    });
    return true;
}

QMimeData* CocoaDialogList::mimeDataForRows(const std::vector<SInt32>& rows) const
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out.writeRawData(CocoaDialogListProcessId().constData(), int(CocoaDialogListProcessId().size()));
    out << quint32(rows.size());
    for (SInt32 row : rows)
        out << quint32(row);
    auto* data = new QMimeData;
    data->setData(CocoaDialogListDragType(), payload);
    return data;
}

bool CocoaDialogList::acceptDrop(const QMimeData* data, QObject* source, int row)
{
    if (!data || source != mTable || !data->hasFormat(CocoaDialogListDragType()))
        return false;
    const QByteArray payload = data->data(CocoaDialogListDragType());
    const QByteArray id = CocoaDialogListProcessId();
    if (payload.size() < id.size() + 4 || payload.left(id.size()) != id)
        return false;
    QDataStream in(payload.mid(id.size()));
    in.setByteOrder(QDataStream::BigEndian);
    quint32 count = 0;
    in >> count;
    if (count == 0 || count > kMaxDraggedRows || payload.size() != id.size() + 4 + qsizetype(count) * 4)
        return false;
    std::vector<SInt32> rows;
    std::set<quint32> seen;
    for (quint32 i = 0; i < count; ++i) {
        quint32 value = 0;
        in >> value;
        if (value >= quint32(mRows.size()) || !seen.insert(value).second)
            return false;
        rows.push_back(SInt32(value));
    }
    CPDialogListItem* handler = getListItem();
    if (!handler)
        return false;
    CPGetServices().Log("CocoaDialogList drop of row " + std::to_string(rows[0]) + " at " + std::to_string(row));
    return CocoaGuard("acceptDrop", [&] { return handler->AcceptRowDrop(rows, row); }, false);
}
