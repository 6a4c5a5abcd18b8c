#include "cocoa/views/CocoaHierarchicViewController.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaImages.h"
#include "cocoa/CocoaKeyMap.h"
#include "cocoa/CocoaStrings.h"

// ---- images -------------------------------------------------------------------------------

QPixmap CocoaHierarchicImageNamed(const QString& name)
{
    if (!CPHierarchicTreePeer::IsBareImageName(name.toStdString()))
        return QPixmap();
    static QHash<QString, QPixmap> cache;
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    QPixmap image = QPixmap::fromImage(CocoaFindImage(name));
    cache.insert(name, image);
    return image;
}

// ---- model --------------------------------------------------------------------------------

CocoaHierarchicModel::CocoaHierarchicModel(CocoaHierarchicViewController& controller)
    : QAbstractItemModel(&controller), mController(controller)
{
}

CocoaHierarchicModel::Record* CocoaHierarchicModel::RecordOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<Record*>(index.internalPointer()) : nullptr;
}

const CPHierarchicTree::Children& CocoaHierarchicModel::ChildrenOf(const Record* record) const
{
    return record ? record->children : mController.tree().TopLevel();
}

QModelIndex CocoaHierarchicModel::IndexOf(const Record* record) const
{
    if (!record)
        return QModelIndex();
    int row = mController.tree().PositionOf(record);
    return row < 0 ? QModelIndex() : createIndex(row, 0, const_cast<Record*>(record));
}

QModelIndex CocoaHierarchicModel::index(int row, int column, const QModelIndex& parent) const
{
    const CPHierarchicTree::Children& children = ChildrenOf(RecordOf(parent));
    if (column != 0 || row < 0 || size_t(row) >= children.size())
        return QModelIndex();
    return createIndex(row, 0, children[size_t(row)].get());
}

QModelIndex CocoaHierarchicModel::parent(const QModelIndex& child) const
{
    const Record* r = RecordOf(child);
    return r ? IndexOf(r->parent) : QModelIndex();
}

int CocoaHierarchicModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(ChildrenOf(RecordOf(parent)).size());
}

int CocoaHierarchicModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool CocoaHierarchicModel::hasChildren(const QModelIndex& parent) const
{
    const Record* r = RecordOf(parent);
    return r ? r->IsGroup() : !mController.tree().TopLevel().empty();
}

QVariant CocoaHierarchicModel::data(const QModelIndex& index, int role) const
{
    const Record* r = RecordOf(index);
    if (!r)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return CocoaToQString(CPHierarchicTreePeer::DisplayName(*r));
    case Qt::ToolTipRole: {
        QString tip = mController.toolTipFor(r->ref);
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case kReferenceRole:
        return r->ref;
    default:
        return QVariant();
    }
}

Qt::ItemFlags CocoaHierarchicModel::flags(const QModelIndex& index) const
{
    const Record* r = RecordOf(index);
    if (!r)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (r->selectable)
        f |= Qt::ItemIsSelectable;
    if (!r->IsGroup())
        f |= Qt::ItemNeverHasChildren;
    return f;
}

QVariant CocoaHierarchicModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section != 0 || orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return mTitle;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(int(mAlignment));
    return QVariant();
}

void CocoaHierarchicModel::setTitle(const QString& title, SInt32 alignment)
{
    mTitle = title;
    switch (alignment) {
    case kCPHierAlignNatural: mAlignment = Qt::AlignLeading | Qt::AlignVCenter; break;
    case kCPHierAlignLeft: mAlignment = Qt::AlignLeft | Qt::AlignVCenter; break;
    case kCPHierAlignRight: mAlignment = Qt::AlignRight | Qt::AlignVCenter; break;
    case kCPHierAlignCenter: mAlignment = Qt::AlignHCenter | Qt::AlignVCenter; break;
    case kCPHierAlignJustified: mAlignment = Qt::AlignJustify | Qt::AlignVCenter; break;
    default: break;
    }
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

void CocoaHierarchicModel::beginInsert(const Record* parent, int position)
{
    beginInsertRows(IndexOf(parent), position, position);
}

void CocoaHierarchicModel::endInsert()
{
    endInsertRows();
}

void CocoaHierarchicModel::beginRemove(const Record* parent, int position)
{
    beginRemoveRows(IndexOf(parent), position, position);
}

void CocoaHierarchicModel::endRemove()
{
    endRemoveRows();
}

void CocoaHierarchicModel::changed(const Record* record)
{
    QModelIndex i = IndexOf(record);
    emit dataChanged(i, i);
}

// ---- cell ---------------------------------------------------------------------------------

CocoaHierarchicViewCell::CocoaHierarchicViewCell(CocoaHierarchicViewController* controller)
    : QStyledItemDelegate(controller), mController(controller)
{
}

QRect CocoaHierarchicViewCell::IconRect(const QRect& line, QSize icon, SInt32 iconHeight)
{
    if (icon.isEmpty())
        return QRect();
    // Taller than the icon height: scaled down, proportions kept.
    int target = iconHeight > 0 ? iconHeight : line.height();
    if (icon.height() > target && target > 0)
        icon = QSize(icon.width() * target / icon.height(), target);
    int w = icon.width(), h = icon.height();
    // Its bottom at ceil((line height + h) / 2) - 1 below the line's top; never above
    // the line (a full-height icon would start one point higher).
    int bottom = line.top() + int(std::ceil((line.height() + h) / 2.0)) - 1;
    return QRect(line.left() + 4, std::max(line.top(), bottom - h), w, h);
}

QRect CocoaHierarchicViewCell::TextRect(const QRect& line, const QRect& icon)
{
    if (icon.isNull())
        return line.adjusted(3, 1, 0, 0);
    return QRect(QPoint(icon.right() + 1 + 3, line.top()), line.bottomRight());
}

void CocoaHierarchicViewCell::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const CPHierarchicRecord* r = CocoaHierarchicModel::RecordOf(index);
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The line's background and selection, without text.
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasDisplay;
    opt.state &= ~QStyle::State_HasFocus;   // no focus frame around the current line
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (!r || r->IsSpace() || !mController)
        return;

    QPixmap icon = mController->iconFor(*r);
    QRect iconRect = IconRect(option.rect, icon.isNull() ? QSize() : icon.deviceIndependentSize().toSize(),
                              mController->iconHeight());
    painter->save();
    if (!iconRect.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(iconRect, icon);
    }
    QRect textRect = TextRect(option.rect, iconRect);
    painter->setFont(opt.font);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                      opt.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
    painter->restore();
}

QSize CocoaHierarchicViewCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CPHierarchicRecord* r = CocoaHierarchicModel::RecordOf(index);
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (r && r->IsSpace())
        size.setHeight(r->height);
    else if (mController && mController->lineHeight() > 0)
        size.setHeight(mController->lineHeight());
    return size;
}

// ---- outline view -------------------------------------------------------------------------

CocoaHierarchicOutlineView::CocoaHierarchicOutlineView(CocoaHierarchicViewController* controller)
    : mController(controller)
{
}

Point CocoaHierarchicOutlineView::OutlinePoint(const QPoint& p) const
{
    return CPMakePoint(int64_t(p.y()) + verticalOffset(), int64_t(p.x()) + horizontalOffset());
}

void CocoaHierarchicOutlineView::superPress(QMouseEvent* e, SInt16 clicks)
{
    if (clicks >= 2) {
        mInDoubleClick = true;
        QTreeView::mouseDoubleClickEvent(e);
        mInDoubleClick = false;
    } else {
        QTreeView::mousePressEvent(e);
    }
}

void CocoaHierarchicOutlineView::press(QMouseEvent* e, SInt16 clicks)
{
    QPointer<CocoaHierarchicViewController> c = mController;
    const bool primary = e->button() == Qt::LeftButton, secondary = e->button() == Qt::RightButton;
    if (!c || !c->cp_hierarchicView() || (!primary && !secondary)) {
        superPress(e, clicks);
        return;
    }
    QPoint pos = e->position().toPoint();
    CPHierarchicRecord* r = CocoaHierarchicModel::RecordOf(indexAt(pos));
    const SInt32 ref = r ? r->ref : 0;
    const bool wasOpen = r && r->expanded;
    const UInt32 modifiers = CocoaClassicModifiers(e->modifiers());
    const Point where = OutlinePoint(pos);
    if (primary) {
        if (CocoaGuard("mouseDown", [&] { return c->MouseDownBefore(r, where, modifiers); }, false)) {
            e->accept();
            return;
        }
        superPress(e, clicks);
        if (!c || ref == 0)
            return;
        CocoaGuard("mouseDown", [&] { c->MouseDownDoubleClick(ref, clicks, modifiers); });
        if (!c)
            return;
        CocoaGuard("mouseDown", [&] { c->MouseDownToggle(ref, wasOpen); });
    } else {
        superPress(e, 1);
        if (c && ref != 0)
            CocoaGuard("rightMouseDown", [&] { c->RightMouseDown(ref, where, modifiers); });
    }
}

void CocoaHierarchicOutlineView::mousePressEvent(QMouseEvent* e)
{
    if (mInDoubleClick)
        QTreeView::mousePressEvent(e);
    else
        press(e, 1);
}

void CocoaHierarchicOutlineView::mouseDoubleClickEvent(QMouseEvent* e)
{
    press(e, 2);
}

void CocoaHierarchicOutlineView::keyPressEvent(QKeyEvent* e)
{
    QPointer<CocoaHierarchicViewController> c = mController;
    CPKeyEvent key = CocoaKeyEventFrom(*e);
    if (c && CocoaGuard("keyDown", [&] { return c->KeyDown(key); }, false)) {
        e->accept();
        return;
    }
    QTreeView::keyPressEvent(e);
}

QItemSelectionModel::SelectionFlags CocoaHierarchicOutlineView::selectionCommand(const QModelIndex& index,
                                                                                const QEvent* event) const
{
    // A line that cannot be selected leaves the selection as it is.
    if (index.isValid() && !(index.flags() & Qt::ItemIsSelectable))
        return QItemSelectionModel::NoUpdate;
    return QTreeView::selectionCommand(index, event);
}

// ---- controller ---------------------------------------------------------------------------

CocoaHierarchicViewController::CocoaHierarchicViewController(CPHierarchicView& view, const Rect& frame)
    : CocoaViewController(&view), CPHierarchicTreePeer(&view)
{
    auto* outline = new CocoaHierarchicOutlineView(this);
    mOutline = outline;
    mModel = new CocoaHierarchicModel(*this);
    mCell = new CocoaHierarchicViewCell(this);
    outline->setModel(mModel);
    outline->setItemDelegate(mCell);
    outline->setGeometry(CocoaToQRect(frame));
    outline->setUniformRowHeights(false);
    outline->setSelectionMode(QAbstractItemView::SingleSelection);
    outline->setSelectionBehavior(QAbstractItemView::SelectRows);
    outline->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outline->setExpandsOnDoubleClick(false);
    outline->setIndentation(12);   // the deepest page names whole in the main window's tree
    outline->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    outline->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outline->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outline->setContextMenuPolicy(Qt::PreventContextMenu);
    outline->setHeaderHidden(true);
    outline->header()->setStretchLastSection(true);
    outline->header()->setSectionsClickable(false);
    outline->setFocusPolicy(Qt::StrongFocus);
    connect(outline->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { nativeSelectionChanged(); });
    connect(outline, &QTreeView::expanded, this, [this](const QModelIndex& i) { nativeExpansionChanged(i, true); });
    connect(outline, &QTreeView::collapsed, this, [this](const QModelIndex& i) { nativeExpansionChanged(i, false); });
    setView(outline);
    setFontSize(12);
}

CocoaHierarchicViewController::~CocoaHierarchicViewController()
{
    setHierarchicView(nullptr);
    if (CocoaHierarchicOutlineView* outline = mOutline.data()) {
        outline->selectionModel()->disconnect(this);
        outline->disconnect(this);
        outline->setModel(nullptr);
        outline->setItemDelegate(nullptr);
    }
    delete mModel;
    delete mCell;
}

void CocoaHierarchicViewController::setCPPane(CPPane* pane)
{
    CocoaViewController::setCPPane(pane);
    setHierarchicView(pane);
}

void CocoaHierarchicViewController::relayout()
{
    if (CocoaHierarchicOutlineView* outline = mOutline.data())
        outline->doItemsLayout();
}

void CocoaHierarchicViewController::setBackgroundColor(double red, double green, double blue, double alpha)
{
    if (CocoaHierarchicOutlineView* outline = mOutline.data()) {
        QPalette palette = outline->palette();
        palette.setColor(QPalette::Base, QColor::fromRgbF(float(red), float(green), float(blue), float(alpha)));
        outline->setPalette(palette);
        outline->viewport()->setAutoFillBackground(true);
    }
}

void CocoaHierarchicViewController::setTransparentBackground()
{
    if (CocoaHierarchicOutlineView* outline = mOutline.data()) {
        QPalette palette = outline->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        outline->setPalette(palette);
        outline->setFrameShape(QFrame::NoFrame);
        outline->viewport()->setAutoFillBackground(false);
        outline->setAutoFillBackground(false);
    }
}

void CocoaHierarchicViewController::setLineHeight(SInt32 height)
{
    mLineHeight = height;
    relayout();
}

void CocoaHierarchicViewController::setTitle(ConstStr255Param title, SInt32 alignment)
{
    mModel->setTitle(CocoaToQString(title), alignment);
    if (CocoaHierarchicOutlineView* outline = mOutline.data())
        outline->setHeaderHidden(false);
}

void CocoaHierarchicViewController::setFontSize(SInt32 size)
{
    if (CocoaHierarchicOutlineView* outline = mOutline.data(); outline && size > 0) {
        QFont font = outline->font();
        font.setPixelSize(size);
        outline->setFont(font);
        relayout();
    }
}

void CocoaHierarchicViewController::refresh()
{
    if (CocoaHierarchicOutlineView* outline = mOutline.data())
        outline->viewport()->update();
}

void CocoaHierarchicViewController::showSelection()
{
    if (CocoaHierarchicOutlineView* outline = mOutline.data())
        if (const Record* r = selectedRecord())
            outline->scrollTo(mModel->IndexOf(r));
}

QPixmap CocoaHierarchicViewController::iconFor(const Record& record) const
{
    std::string name = IconName(record);
    return name.empty() ? QPixmap() : CocoaHierarchicImageNamed(QString::fromStdString(name));
}

QString CocoaHierarchicViewController::toolTipFor(SInt32 ref)
{
    if (!cp_hierarchicView())
        return QString();
    PString text;
    bool has = CocoaGuard("toolTipForCell", [&] { return ToolTip(ref, text); }, false);
    return has ? CocoaToQString(text) : QString();
}

void CocoaHierarchicViewController::beginInsertRecord(const Record* parent, int position)
{
    mModel->beginInsert(parent, position);
}

void CocoaHierarchicViewController::endInsertRecord()
{
    mModel->endInsert();
}

void CocoaHierarchicViewController::beginRemoveRecord(const Record* parent, int position)
{
    mModel->beginRemove(parent, position);
}

void CocoaHierarchicViewController::endRemoveRecord()
{
    mModel->endRemove();
}

void CocoaHierarchicViewController::recordChanged(const Record* record)
{
    mModel->changed(record);
}

void CocoaHierarchicViewController::expansionChanged(const Record* record, bool expanded)
{
    if (CocoaHierarchicOutlineView* outline = mOutline.data()) {
        mMirroring = true;
        outline->setExpanded(mModel->IndexOf(record), expanded);
        mMirroring = false;
    }
}

const CPHierarchicTreePeer::Record* CocoaHierarchicViewController::selectedRecord()
{
    CocoaHierarchicOutlineView* outline = mOutline.data();
    if (!outline)
        return nullptr;
    QModelIndexList selected = outline->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : CocoaHierarchicModel::RecordOf(selected.first());
}

void CocoaHierarchicViewController::selectRecord(const Record* record)
{
    CocoaHierarchicOutlineView* outline = mOutline.data();
    if (!outline)
        return;
    if (record)
        outline->selectionModel()->setCurrentIndex(mModel->IndexOf(record), QItemSelectionModel::ClearAndSelect);
    else
        outline->selectionModel()->clearSelection();
}

void CocoaHierarchicViewController::nativeSelectionChanged()
{
    const Record* r = selectedRecord();
    CocoaGuard("outlineViewSelectionDidChange", [&] { SelectionDidChange(r); });
}

void CocoaHierarchicViewController::nativeExpansionChanged(const QModelIndex& index, bool expanded)
{
    if (mMirroring)
        return;
    Record* r = CocoaHierarchicModel::RecordOf(index);
    CocoaGuard("outlineViewItemDidExpand", [&] { ExpansionDidChange(r, expanded); });
}
