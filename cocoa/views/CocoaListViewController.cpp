#include "cocoa/views/CocoaListViewController.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/views/CocoaHierarchicViewController.h"
#include "cocoa/CocoaKeyMap.h"
#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaTextFit.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileSpec.h"
#include "core/text/CPMacRoman.h"
#include "core/CPServices.h"
#include "graphics/CPQuartzGraphicEnv.h"
#include "ui/CPDragSession.h"
#include "ui/lists/CPListWithHeaderView.h"

namespace {

std::atomic<UInt64> gNextIdentity{1};

QString ColumnName(CPListHeader& header, const CPListHeaderItem& item)
{
    PString title(item.title, 31);
    if (header.UsesShortTitles())
        title = CPListShortTitle(title);
    return CocoaToQString(title);
}

Qt::Alignment AlignmentOf(CPListHeaderStyle style)
{
    switch (style & kCPListAlignMask) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void PutLE(QByteArray& out, UInt64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

UInt64 GetLE(const QByteArray& in, int at, int bytes)
{
    UInt64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= UInt64(UInt8(in[at + i])) << (8 * i);
    return value;
}

}  // namespace

QByteArray CocoaEncodeListRows(UInt64 identity, const std::vector<SInt64>& rows)
{
    QByteArray out;
    PutLE(out, identity, 8);
    PutLE(out, UInt64(rows.size()), 4);
    for (SInt64 row : rows)
        PutLE(out, UInt64(row), 8);
    return out;
}

bool CocoaDecodeListRows(const QByteArray& data, UInt64& identity, std::vector<SInt64>& rows)
{
    rows.clear();
    if (data.size() < 12)
        return false;
    identity = GetLE(data, 0, 8);
    const UInt64 count = GetLE(data, 8, 4);
    if (UInt64(data.size()) != 12 + count * 8)
        return false;
    for (UInt64 i = 0; i < count; ++i)
        rows.push_back(SInt64(GetLE(data, int(12 + i * 8), 8)));
    return true;
}

// ---- model ------------------------------------------------------------------------------

CocoaListModel::CocoaListModel(CocoaListViewController& controller)
    : QAbstractTableModel(&controller), mController(controller)
{
}

int CocoaListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : mRows; }

int CocoaListModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return mController.hasHeader() ? int(mColumns.size()) : 1;
}

QVariant CocoaListModel::data(const QModelIndex&, int) const { return QVariant(); }

QVariant CocoaListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= mColumns.size())
        return QVariant();
    const Column& c = mColumns[size_t(section)];
    switch (role) {
    case Qt::DisplayRole: return c.image ? QVariant() : QVariant(c.name);
    case Qt::DecorationRole:
        if (c.image) {
            QPixmap image = CocoaHierarchicImageNamed(c.name);
            return image.isNull() ? QVariant() : QVariant(image);
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        if ((c.style & kCPListAlignMask) != 3)
            return QVariant::fromValue(int(AlignmentOf(c.style)));
        return QVariant();
    case kColumnIdRole: return int(c.id);
    case Qt::FontRole:
        // A title wider than its section is drawn narrower rather than cut.
        if (QHeaderView* header = mController.table() ? mController.table()->horizontalHeader() : nullptr;
            header && !c.image && CocoaHeaderTitleWidthNeeded(header, section, header->font()) > header->sectionSize(section))
            return CocoaHeaderTitleFont(header, section);
        return QVariant();
    default: return QVariant();
    }
}

Qt::ItemFlags CocoaListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

void CocoaListModel::setRows(int rows)
{
    beginResetModel();
    mRows = std::max(rows, 0);
    endResetModel();
}

void CocoaListModel::setColumns(std::vector<Column> columns)
{
    beginResetModel();
    mColumns = std::move(columns);
    endResetModel();
}

void CocoaListModel::reset()
{
    beginResetModel();
    endResetModel();
}

// ---- cell -------------------------------------------------------------------------------

CocoaListViewCell::CocoaListViewCell(CocoaListViewController* controller)
    : QStyledItemDelegate(controller), mController(controller)
{
}

void CocoaListViewCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    CocoaListViewController* c = mController.data();
    if (!c || !c->drawingEnabled() || !c->list())
        return;
    // The look of the row (selection, alternate background) as the style paints it.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    const int row = index.row();
    const QRect cell = option.rect;
    const bool highlighted = option.state & QStyle::State_Selected;
    const int tableWidth = widget ? widget->width() : cell.right();
    painter->save();
    painter->translate(0, cell.top());
    CPQuartzGraphicEnv env(painter, Rect{0, 0, CPSaturate16(int64_t(cell.height())), CPSaturate16(int64_t(tableWidth))});
    const Rect cellRect{0, CPSaturate16(int64_t(cell.left())), CPSaturate16(int64_t(cell.height())),
                        CPSaturate16(int64_t(cell.left() + cell.width()))};
    const Rect rowRect{0, 0, CPSaturate16(int64_t(cell.height())), CPSaturate16(int64_t(tableWidth))};
    CocoaGuard("drawWithFrame", [&] {
        CPListView* list = c->list();
        CPListWithHeaderView* withHeader = c->listWithHeader();
        if (c->hasHeader() && withHeader) {
            if (c->currentDrawingLine() != row) {
                withHeader->PrepareLine(row + 1);
                list->DrawLineBackground(env, row + 1, rowRect, highlighted);
                c->setCurrentDrawingLine(row);
            }
            const CPListHeaderColumnID id =
                CPListHeaderColumnID(index.model()->headerData(index.column(), Qt::Horizontal,
                                                               CocoaListModel::kColumnIdRole)
                                         .toInt());
            CPListHeader* header = withHeader->GetHeader();
            CPListHeaderColumnID gotId = 0;
            bool visible = false;
            UInt16 width = 0;
            CPListHeaderStyle cellStyle = 0;
            if (header)
                header->GetColumnLayout(header->IndexOfColumnId(id), gotId, visible, width, cellStyle);
            withHeader->PrepareCell(env, row + 1);
            withHeader->DrawCell(env, row + 1, id, cellRect, cellStyle, highlighted);
        } else {
            if (c->currentDrawingLine() != row) {
                list->PrepareLine(row + 1);
                list->DrawLineBackground(env, row + 1, cellRect, highlighted);
                c->setCurrentDrawingLine(row);
            }
            list->DrawLine(env, row + 1, cellRect, highlighted);
        }
    });
    painter->restore();
    // Qt has one grid: the lines are drawn here, horizontal and vertical apart.
    if (c->lineSeparator() || c->columnSeparator()) {
        painter->save();
        painter->setPen(QColor(204, 204, 204));
        if (c->lineSeparator())
            painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        if (c->columnSeparator())
            painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->restore();
    }
}

// ---- header -----------------------------------------------------------------------------

CocoaNSTableHeaderView::CocoaNSTableHeaderView(CocoaListViewController* controller)
    : QHeaderView(Qt::Horizontal), mController(controller)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setMinimumSectionSize(1);
    setSectionResizeMode(QHeaderView::Interactive);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void CocoaNSTableHeaderView::mousePressEvent(QMouseEvent* event)
{
    const bool contextual = event->button() == Qt::RightButton ||
                            (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier));
    if (contextual) {
        if (CocoaListViewController* c = mController.data())
            c->headerContextClick(event->position().toPoint());
        event->accept();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

// ---- table ------------------------------------------------------------------------------

CocoaNSTableView::CocoaNSTableView(CocoaListViewController* controller) : mController(controller) {}

Point CocoaNSTableView::ListPoint(const QPoint& p) const
{
    return CPMakePoint(CPSaturate16(int64_t(p.y()) + verticalOffset()),
                       CPSaturate16(int64_t(p.x()) + horizontalOffset()));
}

void CocoaNSTableView::mousePressEvent(QMouseEvent* event)
{
    CocoaListViewController* c = mController.data();
    if (!c || !c->list()) {
        QTableView::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y());
    const int column = columnAt(pos.x());
    const UInt32 modifiers = CocoaClassicModifiers(event->modifiers());
    const Point point = ListPoint(pos);
    QPointer<CocoaListViewController> guard = c;
    if (event->button() == Qt::RightButton) {
        if (row < 0)
            return;
        if (!selectionModel()->isRowSelected(row, QModelIndex()))
            c->selectOneLine(row, true);
        setFocus(Qt::MouseFocusReason);
        CocoaGuard("rightMouseDown", [&] { c->list()->HandleContextualClick(row, point); });
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    const bool selected = row >= 0 && selectionModel()->isRowSelected(row, QModelIndex()) &&
                          !(event->modifiers() & Qt::ControlModifier);
    if (!selected)
        QTableView::mousePressEvent(event);
    if (!guard || !guard->list() || row < 0 || column < 0)
        return;
    if (modifiers & kCPControlKey) {
        CocoaGuard("mouseDown", [&] { guard->list()->HandleContextualClick(row, point); });
        return;
    }
    const bool goOn =
        CocoaGuard("mouseDown", [&] { return guard->list()->HandleLineClick(row, point, kCPListClick, modifiers); }, false);
    if (goOn && selected && guard)
        QTableView::mousePressEvent(event);
}

void CocoaNSTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    CocoaListViewController* c = mController.data();
    if (!c || !c->list() || event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y());
    if (row < 0 || columnAt(pos.x()) < 0)
        return;
    const UInt32 modifiers = CocoaClassicModifiers(event->modifiers());
    const Point point = ListPoint(pos);
    CocoaGuard("mouseUp", [&] { c->list()->HandleLineClick(row, point, kCPListDoubleClick, modifiers); });
}

void CocoaNSTableView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    CocoaListViewController* c = mController.data();
    if (!c || !c->list() || (event->buttons() & Qt::LeftButton))
        return;
    const QPoint inView = viewport()->mapTo(this, event->position().toPoint());
    CocoaPlatform::SetCursorWidget(viewport());
    CocoaGuard("handleMouseMoved", [&] {
        Rect area;
        c->list()->UpdateCursor(CocoaToPoint(inView), area);
    });
}

void CocoaNSTableView::keyPressEvent(QKeyEvent* event)
{
    CocoaListViewController* c = mController.data();
    if (c && c->list()) {
        CPKeyEvent key = CocoaKeyEventFrom(*event);
        const bool handled = CocoaGuard(
            "keyDown",
            [&] {
                CPListView* list = c->list();
                if (key.navigationCode && list->HandleKey(key.navigationCode, key.modifiers))
                    return true;
                if (key.text.GetLength() > 0) {
                    UInt16 ch = key.text[1];
                    if (ch == 127)
                        ch = 8;
                    return list->HandleKey(ch, key.modifiers);
                }
                return false;
            },
            false);
        if (handled) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void CocoaNSTableView::paintEvent(QPaintEvent* event)
{
    // Every paint pass starts its lines afresh.
    if (CocoaListViewController* c = mController.data())
        c->setCurrentDrawingLine(-1);
    QTableView::paintEvent(event);
}

void CocoaNSTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    CocoaListViewController* c = mController.data();
    if (c && !c->dontResize() && c->list()) {
        c->applyScrollerRule();
        c->resetAllColumns();
    }
}

bool CocoaNSTableView::viewportEvent(QEvent* event)
{
    CocoaListViewController* c = mController.data();
    if (event->type() == QEvent::ToolTip && c && c->list()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QPoint inView = viewport()->mapTo(this, help->pos());
        PString text;
        Rect area;
        const bool has =
            CocoaGuard("toolTip", [&] { return c->list()->GetToolTip(CocoaToPoint(inView), text, area); }, false);
        if (has && !text.IsEmpty())
            QToolTip::showText(help->globalPos(), CocoaToQString(text), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(event);
}

void CocoaNSTableView::startDrag(Qt::DropActions)
{
    CocoaListViewController* c = mController.data();
    if (!c || !c->list())
        return;
    if (!CocoaGuard("writeRowsWithIndexes", [&] { return c->list()->CanDragOut(); }, false))
        return;
    std::vector<SInt64> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    if (rows.empty())
        return;
    auto* mime = new QMimeData;
    mime->setData(kCocoaListRowsMime, CocoaEncodeListRows(c->identity(), rows));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

bool CocoaNSTableView::acceptsDrag(const QMimeData* mime, const QObject* source) const
{
    CocoaListViewController* c = mController.data();
    if (!c || !c->list() || source != this || !mime || !mime->hasFormat(kCocoaListRowsMime))
        return false;
    UInt64 identity = 0;
    std::vector<SInt64> rows;
    return CocoaDecodeListRows(mime->data(kCocoaListRowsMime), identity, rows) && identity == c->identity() &&
           CocoaGuard("validateDrop", [&] { return c->list()->AllowsReordering(); }, false);
}

void CocoaDragSessionFromMime(const QMimeData& mime, CPDragSession& session)
{
    if (mime.hasUrls()) {
        for (const QUrl& url : mime.urls()) {
            if (!url.isLocalFile())
                continue;
            CPFileSpec spec;
            if (!StringToFileSpec(url.toLocalFile().toStdString(), spec) || !CPFileExists(spec))
                continue;
            OSType type = CPGetFileTypeOrKind(spec);
            const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
            if (type == 0 && (suffix == "qif" || suffix == "xmd"))
                type = 'TEXT';
            session.AddFile(spec, type, CPGetFileCreator(spec));
        }
        if (!session.items.empty())
            return;
    }
    if (!mime.hasText())
        return;
    QString text = mime.text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    std::string macRoman;
    if (text.isEmpty() || !CPUTF8ToMacRoman(text.toStdString(), macRoman))
        return;
    session.AddText(std::vector<UInt8>(macRoman.begin(), macRoman.end()));
}

bool CocoaNSTableView::acceptsForeignDrag(const QMimeData* mime, const QObject* source) const
{
    CocoaListViewController* c = mController.data();
    if (!c || !c->list() || source == this || !mime || mime->hasFormat(kCocoaListRowsMime))
        return false;
    CPDragSession session;
    CocoaDragSessionFromMime(*mime, session);
    if (session.items.empty())
        return false;
    return CocoaGuard("draggingEntered", [&] { return c->list()->AcceptsDrag(&session); }, false);
}

void CocoaNSTableView::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrag(event->mimeData(), event->source()))
        event->acceptProposedAction();
    else if (acceptsForeignDrag(event->mimeData(), event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else
        event->ignore();
}

void CocoaNSTableView::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrag(event->mimeData(), event->source()))
        event->acceptProposedAction();
    else if (acceptsForeignDrag(event->mimeData(), event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else
        event->ignore();
}

void CocoaNSTableView::dropEvent(QDropEvent* event)
{
    CocoaListViewController* c = mController.data();
    if (c && c->list() && !acceptsDrag(event->mimeData(), event->source()) &&
        acceptsForeignDrag(event->mimeData(), event->source())) {
        CPDragSession session;
        CocoaDragSessionFromMime(*event->mimeData(), session);
        QPointer<CocoaNSTableView> self(this);
        const bool taken =
            CocoaGuard("performDragOperation", [&] { return c->list()->HandleDrop(&session); }, false);
        if (!self)
            return;
        event->setDropAction(Qt::CopyAction);
        taken ? event->accept() : event->ignore();
        return;
    }
    if (!acceptsDrag(event->mimeData(), event->source()) || !c) {
        event->ignore();
        return;
    }
    UInt64 identity = 0;
    std::vector<SInt64> rows;
    CocoaDecodeListRows(event->mimeData()->data(kCocoaListRowsMime), identity, rows);
    int target = rowAt(event->position().toPoint().y());
    if (target < 0)
        target = c->numberOfLines();
    CPRowArray array(5);
    for (SInt64 row : rows)
        array.AddItem(row);
    CocoaGuard("acceptDrop", [&] { c->list()->MoveDroppedLines(array, target); });
    event->setDropAction(Qt::IgnoreAction);   // the list moved the rows itself
    event->accept();
}

// ---- controller -------------------------------------------------------------------------

CocoaListViewController::CocoaListViewController(CPListView& list, CPListHeader* header, const Rect& frame)
    : CocoaViewController(&list), mList(&list), mHeader(header), mIdentity(gNextIdentity++)
{
    auto* table = new CocoaNSTableView(this);
    mTable = table;
    mModel = new CocoaListModel(*this);
    mCell = new CocoaListViewCell(this);
    table->setModel(mModel);
    table->setItemDelegate(mCell);
    table->setGeometry(CocoaToQRect(frame));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setMouseTracking(true);
    table->setFocusPolicy(Qt::StrongFocus);
    // Rows are chosen whole: Tab leaves the list for the window's next control.
    table->setTabKeyNavigation(false);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setDragEnabled(true);
    table->setAcceptDrops(true);
    table->setDragDropMode(QAbstractItemView::InternalMove);
    table->setDropIndicatorShown(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(17);
    table->setAlternatingRowColors(false);
    if (mHeader) {
        mHeaderView = new CocoaNSTableHeaderView(this);
        table->setHorizontalHeader(mHeaderView);
        connect(mHeaderView, &QHeaderView::sectionClicked, this, [this](int s) { sectionClicked(s); });
        connect(mHeaderView, &QHeaderView::sectionMoved, this,
                [this](int l, int o, int n) { sectionMoved(l, o, n); });
        connect(mHeaderView, &QHeaderView::sectionResized, this,
                [this](int l, int o, int n) { sectionResized(l, o, n); });
    } else {
        table->horizontalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
    }
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
    setView(table);
    applyScrollerRule();
}

CocoaListViewController::~CocoaListViewController()
{
    mList = nullptr;
    if (CocoaNSTableView* table = mTable.data()) {
        table->selectionModel()->disconnect(this);
        if (mHeaderView)
            mHeaderView->disconnect(this);
        table->setItemDelegate(nullptr);
        if (mCorner)
            table->setCornerWidget(nullptr);
    }
}

void CocoaListViewController::setCPPane(CPPane* pane)
{
    CocoaViewController::setCPPane(pane);
    if (!pane) {
        mList = nullptr;
        mWithHeader = nullptr;
    }
}

void CocoaListViewController::useWithHeaderView(CPListWithHeaderView& list) { mWithHeader = &list; }

void CocoaListViewController::refresh()
{
    if (mModel->rowCount() != mLines) {
        reloadData();
        return;
    }
    mCurrentDrawingLine = -1;
    if (mTable)
        mTable->viewport()->update();
}

void CocoaListViewController::reloadData()
{
    mCurrentDrawingLine = -1;
    std::vector<int> selected;
    if (mTable)
        for (const QModelIndex& i : mTable->selectionModel()->selectedRows())
            if (i.row() < mLines)
                selected.push_back(i.row());
    mModel->setRows(mLines);
    for (int row : selected)
        selectLine(row, true);
    // Other lines may need other widths.
    bool changed = false;
    if (mWithHeader && mHeader && mTable)
        CocoaGuard("refresh", [&] { changed = mWithHeader->MeasureColumnNeeds(); });
    if (changed)
        resetAllColumns();
    if (mTable)
        mTable->viewport()->update();
}

void CocoaListViewController::setUsesAlternatingRowBackground(bool on)
{
    if (mTable)
        mTable->setAlternatingRowColors(on);
}

void CocoaListViewController::setLineSeparator(bool on)
{
    mLineSeparator = on;
    if (mTable)
        mTable->viewport()->update();
}

void CocoaListViewController::setColumnSeparator(bool on)
{
    mColumnSeparator = on;
    if (mTable)
        mTable->viewport()->update();
}

SInt32 CocoaListViewController::lineHeight()
{
    return mTable ? mTable->verticalHeader()->defaultSectionSize() : 0;
}

void CocoaListViewController::setLineHeight(SInt32 height)
{
    if (mTable && height > 0)
        mTable->verticalHeader()->setDefaultSectionSize(height);
    applyScrollerRule();
}

void CocoaListViewController::setNbOfLines(SInt32 count)
{
    mLines = std::max<SInt32>(count, 0);
    applyScrollerRule();
}

void CocoaListViewController::addLines(SInt32 count) { mLines = std::max<SInt32>(mLines + count, 0); }

void CocoaListViewController::removeLines(SInt32 count) { mLines = std::max<SInt32>(mLines - count, 0); }

void CocoaListViewController::applyScrollerRule()
{
    if (!mTable)
        return;
    const SInt64 content = SInt64(mLines) * lineHeight();
    const Qt::ScrollBarPolicy policy = content > mTable->height() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    mTable->setVerticalScrollBarPolicy(policy);
    mTable->setHorizontalScrollBarPolicy(policy);
}

SInt32 CocoaListViewController::firstVisibleLine()
{
    const SInt32 h = lineHeight();
    if (!mTable || h <= 0)
        return 0;
    return mTable->verticalScrollBar()->value() / h;
}

SInt32 CocoaListViewController::lastVisibleLine()
{
    const SInt32 h = lineHeight();
    if (!mTable || h <= 0)
        return 0;
    return (mTable->verticalScrollBar()->value() + mTable->viewport()->height()) / h;
}

void CocoaListViewController::scrollToTop()
{
    if (mTable)
        mTable->verticalScrollBar()->setValue(0);
}

void CocoaListViewController::scrollToBottom()
{
    if (mTable)
        mTable->verticalScrollBar()->setValue(mTable->verticalScrollBar()->maximum());
}

void CocoaListViewController::scrollTo(SInt32 row)
{
    if (mTable)
        mTable->verticalScrollBar()->setValue(std::max<SInt32>(row, 0) * lineHeight());
}

void CocoaListViewController::showSelection()
{
    if (!mTable)
        return;
    const QModelIndexList rows = mTable->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        mTable->scrollTo(rows.first());
}

void CocoaListViewController::selectLine(SInt32 row, bool state)
{
    if (!mTable || row < 0 || row >= mModel->rowCount())
        return;
    const QModelIndex index = mModel->index(row, 0);
    QItemSelectionModel* s = mTable->selectionModel();
    if (!state)
        s->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    else if (mTable->selectionMode() == QAbstractItemView::SingleSelection)
        s->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        s->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (state)
        s->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void CocoaListViewController::selectOneLine(SInt32 row, bool state)
{
    if (!mTable || row < 0 || row >= mModel->rowCount())
        return;
    const QModelIndex index = mModel->index(row, 0);
    QItemSelectionModel* s = mTable->selectionModel();
    if (state) {
        s->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        s->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    } else {
        s->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
}

void CocoaListViewController::selectAllLines(bool all)
{
    if (!mTable)
        return;
    if (all)
        mTable->selectAll();
    else
        mTable->clearSelection();
}

bool CocoaListViewController::isLineSelected(SInt32 row)
{
    return mTable && row >= 0 && row < mModel->rowCount() && mTable->selectionModel()->isRowSelected(row, QModelIndex());
}

bool CocoaListViewController::selectedLines(std::vector<SInt32>& rows)
{
    rows.clear();
    if (!mTable)
        return true;
    for (const QModelIndex& index : mTable->selectionModel()->selectedRows())
        if (!index.parent().isValid() && index.row() < mModel->rowCount())
            rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return true;
}

void CocoaListViewController::setAllowsMultipleSelection(bool several)
{
    if (mTable)
        mTable->setSelectionMode(several ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void CocoaListViewController::setFocusRing(bool shown)
{
    if (mTable)
        mTable->setFrameShape(shown ? QFrame::StyledPanel : QFrame::NoFrame);
}

SInt32 CocoaListViewController::rowAtPoint(Point where)
{
    if (!mTable)
        return -1;
    const QPoint inViewport = mTable->viewport()->mapFrom(mTable.data(), CocoaToQPoint(where));
    return mTable->rowAt(inViewport.y());
}

Rect CocoaListViewController::rectOfRow(SInt32 row)
{
    if (!mTable || row < 0 || row >= mModel->rowCount())
        return Rect{0, 0, 0, 0};
    const QPoint origin = mTable->viewport()->mapTo(mTable.data(), QPoint(0, mTable->rowViewportPosition(row)));
    return CPRectFromFrame(origin.x(), origin.y(), mTable->viewport()->width(), mTable->rowHeight(row));
}

void CocoaListViewController::sortColumn(ConstStr255Param key, bool ascending)
{
    mSortId = CPListHeaderColumnID(std::atoi(PString(key).ToUTF8().c_str()));
    mSortAscending = ascending;
    showSortIndicator();
}

void CocoaListViewController::showSortIndicator()
{
    if (!mHeaderView)
        return;
    // The mark goes on the column clicked last when it sorts by the sorted column (an
    // expense title for the amount), else on the first one that does.
    const auto& columns = mModel->columns();
    int section = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].style & kCPListNoSortMask)
            continue;
        const CPListHeaderColumnID sorting = mHeader ? mHeader->GetSortingColumn(columns[i].id) : columns[i].id;
        if (mSortId == 0 || sorting != mSortId)
            continue;
        if (section < 0 || columns[i].id == mClickedId)
            section = int(i);
    }
    if (section < 0) {
        mHeaderView->setSortIndicatorShown(false);
        return;
    }
    // Qt's header draws its down arrow for AscendingOrder; ours points up for ascending.
    mHeaderView->setSortIndicatorShown(true);
    mHeaderView->setSortIndicator(section, mSortAscending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void CocoaListViewController::resetAllColumns()
{
    CocoaNSTableView* table = mTable.data();
    if (!table || !mHeader || !mHeaderView)
        return;
    mDontResize = true;
    std::vector<int> selected;
    for (const QModelIndex& i : table->selectionModel()->selectedRows())
        selected.push_back(i.row());
    const int scroll = table->verticalScrollBar()->value();
    const int hscroll = table->horizontalScrollBar()->value();
    table->selectionModel()->blockSignals(true);

    std::vector<CocoaListModel::Column> columns;
    std::vector<int> widths;
    CPListHeaderColumnID sortId = 0, secondId = 0;
    bool ascending = true, secondAscending = true;
    bool hasSort = false;
    CocoaGuard("resetAllColumns", [&] {
        if (mWithHeader)
            mWithHeader->MeasureColumnNeeds();
        mHeader->FitColumns(table->viewport()->width());
        hasSort = mHeader->GetSort(sortId, ascending, secondId, secondAscending);
        CPListHeaderArray& array = mHeader->GetColumnArray();
        for (UInt32 n = 1; n <= array.GetCount(); ++n) {
            const CPListHeaderItem item = array.GetItem(n);
            if (!item.visible || item.columnId == kCPListFontColumn)
                continue;
            CocoaListModel::Column c;
            c.id = item.columnId;
            c.name = ColumnName(*mHeader, item);
            c.image = (item.style & kCPListKindMask) == kCPListImageKind;
            c.style = item.style;
            c.min = item.min;
            c.max = item.max;
            columns.push_back(c);
            widths.push_back(item.width);
        }
    });
    mHeaderView->blockSignals(true);
    mModel->setColumns(std::move(columns));
    // A column set that may not be resized (a chart's legend) keeps its widths.
    mHeaderView->setSectionResizeMode(mHeader->IsResizable() ? QHeaderView::Interactive : QHeaderView::Fixed);
    // The header shows the columns in the set's order.
    for (int logical = 0; logical < mModel->columnCount(); ++logical) {
        const int visual = mHeaderView->visualIndex(logical);
        if (visual != logical)
            mHeaderView->moveSection(visual, logical);
        mHeaderView->resizeSection(logical, widths[size_t(logical)]);
    }
    mHeaderView->blockSignals(false);
    if (hasSort) {
        const std::string key = std::to_string(sortId);
        sortColumn(PString(key.c_str()), ascending);
    } else {
        mHeaderView->setSortIndicatorShown(false);
    }
    for (int row : selected)
        selectLine(row, true);
    table->verticalScrollBar()->setValue(scroll);
    table->horizontalScrollBar()->setValue(hscroll);
    table->selectionModel()->blockSignals(false);
    mCurrentDrawingLine = -1;
    mDontResize = false;
}

void CocoaListViewController::cursorChanged()
{
    if (CocoaNativeView* v = nativeView())
        v->cursorChanged();
    // The cursor follows the change at once, not at the next move of the mouse.
    CocoaNSTableView* table = mTable.data();
    if (!table || !mList)
        return;
    QWidget* viewport = table->viewport();
    const QPoint inView = viewport->mapTo(table, viewport->mapFromGlobal(QCursor::pos()));
    CocoaPlatform::SetCursorWidget(viewport);
    Rect area;
    mList->UpdateCursor(CocoaToPoint(inView), area);
}

void CocoaListViewController::setCornerView(CPNativeView* view)
{
    if (!mTable)
        return;
    auto* native = dynamic_cast<CocoaNativeView*>(view);
    QWidget* widget = native ? native->widget() : nullptr;
    mCorner = widget;
    mTable->setCornerWidget(widget);
}

void CocoaListViewController::setDrawingEnabled(bool enabled)
{
    mDrawingEnabled = enabled;
    if (enabled && mTable)
        mTable->viewport()->update();
}

void CocoaListViewController::sectionClicked(int section)
{
    if (!mHeader || !mList || section < 0 || size_t(section) >= mModel->columns().size())
        return;
    const CocoaListModel::Column column = mModel->columns()[size_t(section)];
    if (column.style & kCPListNoSortMask)
        return;
    // The sorted column again reverses its order; another one sorts ascending. Qt has
    // already moved its own mark by now: the direction comes from the sort shown.
    bool ascending = true;
    CocoaGuard("didClickTableColumn", [&] {
        if (mSortId != 0 && mHeader->GetSortingColumn(column.id) == mSortId)
            ascending = !mSortAscending;
        mClickedId = column.id;
        mHeader->SortClicked(column.id, ascending);
    });
    showSortIndicator();
}

void CocoaListViewController::sectionMoved(int logical, int oldVisual, int newVisual)
{
    if (mDontResize || !mHeader || !mList)
        return;
    const int neighbourVisual = newVisual < oldVisual ? newVisual + 1 : newVisual - 1;
    const int neighbour = mHeaderView->logicalIndex(neighbourVisual);
    const auto& columns = mModel->columns();
    if (logical < 0 || size_t(logical) >= columns.size() || neighbour < 0 || size_t(neighbour) >= columns.size())
        return;
    const CPListHeaderColumnID moved = columns[size_t(logical)].id;
    const CPListHeaderColumnID next = columns[size_t(neighbour)].id;
    CocoaGuard("tableViewColumnDidMove",
               [&] { mHeader->MoveColumn(mHeader->IndexOfColumnId(moved), mHeader->IndexOfColumnId(next)); });
}

void CocoaListViewController::sectionResized(int logical, int, int newSize)
{
    if (mDontResize || !mHeader || !mList || logical < 0 || size_t(logical) >= mModel->columns().size())
        return;
    const CocoaListModel::Column column = mModel->columns()[size_t(logical)];
    const int width = std::clamp<int>(newSize, column.min, std::max(column.min, column.max));
    CocoaGuard("resizedColumn",
               [&] { mHeader->SetColumnWidth(mHeader->IndexOfColumnId(column.id), UInt16(width)); });
}

void CocoaListViewController::headerContextClick(const QPoint& position)
{
    if (!mHeader || !mList || !mHeaderView)
        return;
    QImage scratch(std::max(1, mHeaderView->width()), std::max(1, mHeaderView->height()), QImage::Format_ARGB32);
    QPainter painter(&scratch);
    CPQuartzGraphicEnv env(&painter, Rect{0, 0, CPSaturate16(int64_t(mHeaderView->height())),
                                         CPSaturate16(int64_t(mHeaderView->width()))});
    const Point where = CPMakePoint(CPSaturate16(int64_t(position.y())),
                                    CPSaturate16(int64_t(position.x()) + mHeaderView->offset()));
    CocoaNativeView native(mHeaderView);
    CPPane pane(&native);
    CocoaGuard("rightMouseDown", [&] {
        mHeader->HandleContextualClick(&pane, &env, mHeader->ColumnAtPosition(where.h), where);
    });
}

void CocoaListViewController::selectionChanged()
{
    if (!mList)
        return;
    CPListView* list = mList;
    CocoaGuard("selectionChange", [list] { list->SelectionChanged(); });
}
