// CocoaHierarchicViewController: the Qt peer of a CPHierarchicView. It holds the tree
// (CPHierarchicTreePeer) and shows it in a QTreeView (CocoaHierarchicOutlineView, one
// column, a vertical scroll bar as needed) over a model of that tree
// (CocoaHierarchicModel); expansion is mirrored both ways. A delegate
// (CocoaHierarchicViewCell) draws each line: the icon, then the title (groups in upper
// case); spacer lines take their own height. Clicks, keys, selection changes and tool tip
// requests go to the pane through the shared event rules, each inside CocoaGuard and only
// while the back pointer is set (cleared when the pane detaches). The tree view holds only
// a QPointer to its controller.
#pragma once

#include <QAbstractItemModel>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "cocoa/views/CocoaViewController.h"
#include "ui/views/CPHierarchicTreePeer.h"

class CocoaHierarchicViewController;

// The image of that bare name among the application's resource images (":/images/"),
// with or without its ".png"; a null pixmap for any other name.
QPixmap CocoaHierarchicImageNamed(const QString& name);

class CocoaHierarchicModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using Record = CPHierarchicRecord;
    // The record's reference, for tests and tools.
    static constexpr int kReferenceRole = Qt::UserRole + 1;

    explicit CocoaHierarchicModel(CocoaHierarchicViewController& controller);

    static Record* RecordOf(const QModelIndex& index);
    QModelIndex IndexOf(const Record* record) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setTitle(const QString& title, SInt32 alignment);

    // Mirror of the tree's changes.
    void beginInsert(const Record* parent, int position);
    void endInsert();
    void beginRemove(const Record* parent, int position);
    void endRemove();
    void changed(const Record* record);

private:
    const CPHierarchicTree::Children& ChildrenOf(const Record* record) const;

    CocoaHierarchicViewController& mController;
    QString mTitle;
    Qt::Alignment mAlignment = Qt::AlignLeading | Qt::AlignVCenter;
};

class CocoaHierarchicViewCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CocoaHierarchicViewCell(CocoaHierarchicViewController* controller);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the icon of (width, height) goes in a line's rectangle, and where the text
    // goes after it (a null size: no icon).
    static QRect IconRect(const QRect& line, QSize icon, SInt32 iconHeight);
    static QRect TextRect(const QRect& line, const QRect& icon);

private:
    QPointer<CocoaHierarchicViewController> mController;
};

class CocoaHierarchicOutlineView : public QTreeView {
    Q_OBJECT
public:
    explicit CocoaHierarchicOutlineView(CocoaHierarchicViewController* controller);
    CocoaHierarchicViewController* controller() const { return mController.data(); }
    // A viewport position in the outline's coordinates (scrolled content), 16-bit.
    Point OutlinePoint(const QPoint& viewportPosition) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void press(QMouseEvent* event, SInt16 clicks);
    void superPress(QMouseEvent* event, SInt16 clicks);

    QPointer<CocoaHierarchicViewController> mController;
    bool mInDoubleClick = false;
};

class CocoaHierarchicViewController : public CocoaViewController, public CPHierarchicTreePeer {
    Q_OBJECT
public:
    // initWithCPHierarchicView:withFrame:
    CocoaHierarchicViewController(CPHierarchicView& view, const Rect& frame);
    ~CocoaHierarchicViewController() override;

    void setCPPane(CPPane* pane) override;

    void setBackgroundColor(double red, double green, double blue, double alpha) override;
    void setTransparentBackground() override;
    void setLineHeight(SInt32 height) override;
    void setTitle(ConstStr255Param title, SInt32 alignment) override;
    void setFontSize(SInt32 size) override;
    void refresh() override;
    void showSelection() override;

    CocoaHierarchicOutlineView* outlineView() const { return mOutline.data(); }
    CocoaHierarchicModel* model() const { return mModel; }
    SInt32 lineHeight() const { return mLineHeight; }
    // The record's icon, null without one.
    QPixmap iconFor(const Record& record) const;
    // The pane's tool tip of a record, empty without one (or once detached).
    QString toolTipFor(SInt32 ref);

protected:
    void beginInsertRecord(const Record* parent, int position) override;
    void endInsertRecord() override;
    void beginRemoveRecord(const Record* parent, int position) override;
    void endRemoveRecord() override;
    void recordChanged(const Record* record) override;
    void expansionChanged(const Record* record, bool expanded) override;
    const Record* selectedRecord() override;
    void selectRecord(const Record* record) override;

private:
    void relayout();
    void nativeSelectionChanged();
    void nativeExpansionChanged(const QModelIndex& index, bool expanded);

    QPointer<CocoaHierarchicOutlineView> mOutline;
    CocoaHierarchicModel* mModel = nullptr;
    CocoaHierarchicViewCell* mCell = nullptr;
    SInt32 mLineHeight = 0;
    bool mMirroring = false;
};
