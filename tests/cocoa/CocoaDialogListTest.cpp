// Dialog lists on Qt, offscreen: rows as the user sees them, clicks, keys, marks, drawn
// rows and the row drag's checks. Windows are saved under /tmp/dialogs.
#include <QDir>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogList.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogListItem.h"
#include "storage/CPResourceSet.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/support/ScriptedServices.h"
#include "ui/CPGraphicEnv.h"

ScriptedServices& TestServices();

namespace {

constexpr auto E = &CPMakeDialogItemEntry;

CPDialogDescription ListDialog(bool marks)
{
    CPDialogDescription d;
    d.title = "Liste";
    d.count = 3;
    d.width = 320;
    d.height = 240;
    d.hScale = 1.0f;
    d.vScale = 1.0f;
    d.items.push_back(E(1, 1, "OK", 220, 195, 90, 20));
    d.items.push_back(E(2, 2, "Annuler", 120, 195, 90, 20));
    auto list = E(3, 13, "", 10, 10, 300, 170);
    list.marks = marks;
    d.items.push_back(list);
    return d;
}

CocoaDialogController& Controller(const CPDialog& dialog)
{
    return *dynamic_cast<CocoaDialogController*>(dialog.GetController());
}

CocoaDialogList& List(const CPDialog& dialog)
{
    return *dynamic_cast<CocoaDialogList*>(dialog.GetCocoaItem(3));
}

QImage Show(const CPDialog& dialog, const QString& name)
{
    QWidget* window = Controller(dialog).dialogPanel();
    window->show();
    QApplication::processEvents();
    QDir().mkpath("/tmp/dialogs");
    QImage image = window->grab().toImage();
    EXPECT_TRUE(image.save("/tmp/dialogs/" + name + ".png"));
    return image;
}

template <class F>
SInt16 WaitWith(CPDialog& dialog, F action)
{
    QTimer::singleShot(0, action);
    return dialog.WaitForAction();
}

QPoint RowCentre(CocoaDialogList& list, int row)
{
    return list.tableView()->visualRect(list.tableView()->model()->index(row, list.textColumn())).center();
}

SInt32 Selected(CPDialogListItem& list)
{
    SInt32 row = -1;
    return list.GetFirstSelectedRow(row) ? row : -1;
}

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

// A list that draws its rows itself: a red bar on rows of one byte 1.
class BarList : public CPDialogListItem {
public:
    using CPDialogListItem::CPDialogListItem;
    void DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted) override
    {
        UInt8 byte = 0;
        GetRowData(row, &byte, 1);
        if (byte == 1) {
            env.RGBForeColor(RGBColor{0xFFFF, 0, 0});
            env.PaintRect(Rect{SInt16(rect.top + 4), SInt16(rect.left + 4), SInt16(rect.bottom - 4), 100});
        }
        CPDialogListItem::DrawCell(env, row, rect, highlighted);
    }
};

class Records : public CPResourceSet {
public:
    explicit Records(CPResourceStorage* storage) : CPResourceSet(storage, 'CATG', 4) {}
    void AddNamed(const char* name)
    {
        UInt32 bytes = 0;
        PString n = P(name);
        Add(UniqueID(), n, &bytes, 4, nullptr);
    }
    bool GetDisplayColor(ResID, CPRGBColor& color) override
    {
        color = CPRGBColor{0, 0, 0xFFFF};
        return true;
    }
};

} // namespace

TEST(CocoaDialogList, TextRowsClickedAndTyped)
{
    CPDialog dialog(ListDialog(false), nullptr, 1, 2);
    CPDialogTextListItem list(dialog, 3);
    for (const char* t : {"Alpha", "Beta", "Bêta 2", "Delta", "Epsilon", "Zêta", "Êta", "Thêta", "Iota", "Kappa"})
        list.AddString(P(t), false);
    CocoaDialogList& native = List(dialog);
    QTableView* table = native.tableView();
    EXPECT_TRUE(table->horizontalHeader()->isHidden());
    EXPECT_EQ(table->rowHeight(0), 20);
    EXPECT_EQ(table->model()->data(table->model()->index(2, 0)).toString(), QString::fromUtf8("Bêta 2"));
    Show(dialog, "list-text");

    EXPECT_EQ(WaitWith(dialog, [&] { QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, RowCentre(native, 3)); }),
              3);
    EXPECT_EQ(Selected(list), 3);
    // A key in a plain dialog's list reaches the handler's type-ahead.
    EXPECT_EQ(WaitWith(dialog, [&] { QTest::keyClick(table, Qt::Key_B); }), 3);
    EXPECT_EQ(Selected(list), 1);
    EXPECT_EQ(WaitWith(dialog, [&] { QTest::keyClick(table, Qt::Key_End); }), 3);
    EXPECT_EQ(Selected(list), 9);
    EXPECT_EQ(WaitWith(dialog, [&] { QTest::keyClick(table, Qt::Key_Home); }), 3);
    const SInt32 page = native.visibleRowCount();
    EXPECT_GE(page, 7);
    EXPECT_EQ(WaitWith(dialog, [&] { QTest::keyClick(table, Qt::Key_PageDown); }), 3);
    EXPECT_EQ(Selected(list), std::min<SInt32>(9, page));
    EXPECT_EQ(WaitWith(dialog, [&] { QTest::keyClick(table, Qt::Key_Escape); }), 2);
    EXPECT_EQ(WaitWith(dialog, [&] { QTest::keyClick(table, Qt::Key_Return); }), 1);
    Show(dialog, "list-text-selected");
}

TEST(CocoaDialogList, DoubleClickEndsWhenTheHandlerSaysSo)
{
    CPDialog dialog(ListDialog(false), nullptr, 1, 2);
    CPDialogTextListItem list(dialog, 3);
    list.AddString(P("Un"), false);
    list.AddString(P("Deux"), false);
    list.SetDoubleClickEnds(true);
    CocoaDialogList& native = List(dialog);
    Show(dialog, "list-double");
    // The first click ends one wait, the double click the next one.
    EXPECT_EQ(WaitWith(dialog, [&] {
                  QWidget* viewport = native.tableView()->viewport();
                  QTest::mouseClick(viewport, Qt::LeftButton, {}, RowCentre(native, 1));
                  QTest::mouseDClick(viewport, Qt::LeftButton, {}, RowCentre(native, 1));
              }),
              3);
    EXPECT_FALSE(Controller(dialog).doubleClick());
    EXPECT_EQ(dialog.WaitForAction(), 3);
    EXPECT_TRUE(Controller(dialog).doubleClick());
    EXPECT_TRUE(dialog.HandleItemHit(3));
}

TEST(CocoaDialogList, MarksColumnAndResourceSetColours)
{
    CocoaResourceStorage storage;
    Records set(&storage);
    for (const char* name : {"Alimentation", "Banque", "Courses"})
        set.AddNamed(name);
    CPDialog dialog(ListDialog(true), nullptr, 1, 2);
    CPResourceSetListItem list(dialog, set, true, nullptr, 3);
    list.SetMarksMode(true);
    CocoaDialogList& native = List(dialog);
    QTableView* table = native.tableView();
    ASSERT_EQ(table->model()->columnCount(), 2);
    EXPECT_EQ(table->columnWidth(0), 20);
    EXPECT_EQ(table->model()->data(table->model()->index(0, 1)).toString(), QString::fromUtf8("Non défini"));
    EXPECT_EQ(table->model()->data(table->model()->index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_EQ(table->model()->data(table->model()->index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));

    // A click in a mark box marks the row through the handler.
    const QRect box = table->visualRect(table->model()->index(2, 0));
    Show(dialog, "list-marks-before");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box.center());
    QApplication::processEvents();
    EXPECT_TRUE(list.IsMarked(2));
    EXPECT_EQ(table->model()->data(table->model()->index(2, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    std::vector<ResID> ids;
    list.GetSelectedRecords(ids);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], set.IdAt(2));
    Show(dialog, "list-marks");
}

TEST(CocoaDialogList, HandlerDrawsItsRows)
{
    CPDialog dialog(ListDialog(false), nullptr, 1, 2);
    BarList list(dialog, 3);
    const UInt8 one = 1, zero = 0;
    list.AddRow(&zero, 1);
    list.AddRow(&one, 1);
    CocoaDialogList& native = List(dialog);
    const QImage image = Show(dialog, "list-drawn");
    const QPoint inRow1 = native.tableView()->viewport()->mapTo(Controller(dialog).dialogPanel(), QPoint(50, 30));
    const QPoint inRow0 = native.tableView()->viewport()->mapTo(Controller(dialog).dialogPanel(), QPoint(50, 10));
    EXPECT_EQ(image.pixelColor(inRow1), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(inRow0), QColor(Qt::white));
}

TEST(CocoaDialogList, DropsOnlyFromThisListWithASoundPayload)
{
    CPDialog dialog(ListDialog(false), nullptr, 1, 2);
    CPDialogTextListItem list(dialog, 3);
    for (const char* t : {"r0", "r1", "r2", "r3", "r4", "r5", "r6"})
        list.AddString(P(t), false);
    list.SetDragAllowed(true);
    CocoaDialogList& native = List(dialog);
    QTableView* table = native.tableView();
    auto texts = [&] {
        std::string out;
        for (SInt32 r = 0; r < list.CountRows(); ++r) {
            PString t;
            list.GetString(r, t);
            out += t.ToUTF8() + " ";
        }
        return out;
    };

    std::unique_ptr<QMimeData> four(native.mimeDataForRows({4}));
    EXPECT_TRUE(native.acceptDrop(four.get(), table, 1));
    EXPECT_EQ(texts(), "r0 r4 r1 r2 r3 r5 r6 ");
    std::unique_ptr<QMimeData> one(native.mimeDataForRows({1}));
    EXPECT_TRUE(native.acceptDrop(one.get(), table, 6));
    EXPECT_EQ(texts(), "r0 r1 r2 r3 r5 r4 r6 ");

    QWidget other;
    std::unique_ptr<QMimeData> two(native.mimeDataForRows({1, 2}));
    std::unique_ptr<QMimeData> twice(native.mimeDataForRows({1, 1}));
    std::unique_ptr<QMimeData> far(native.mimeDataForRows({70}));
    QMimeData forged;
    QByteArray payload = four->data(CocoaDialogListDragType());
    payload[0] = char(payload[0] ^ 0x5A);
    forged.setData(CocoaDialogListDragType(), payload);
    QMimeData cut;
    cut.setData(CocoaDialogListDragType(), four->data(CocoaDialogListDragType()).left(18));
    EXPECT_FALSE(native.acceptDrop(four.get(), &other, 1));   // from another widget
    EXPECT_FALSE(native.acceptDrop(four.get(), nullptr, 1));  // from another application
    EXPECT_FALSE(native.acceptDrop(two.get(), table, 0));
    EXPECT_FALSE(native.acceptDrop(twice.get(), table, 0));
    EXPECT_FALSE(native.acceptDrop(far.get(), table, 0));
    EXPECT_FALSE(native.acceptDrop(&forged, table, 0));
    EXPECT_FALSE(native.acceptDrop(&cut, table, 0));
    EXPECT_EQ(texts(), "r0 r1 r2 r3 r5 r4 r6 ");

    // A drop event the view gets from outside is refused as well.
    QDropEvent drop(QPointF(20, 10), Qt::MoveAction, four.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(texts(), "r0 r1 r2 r3 r5 r4 r6 ");
}

TEST(CocoaDialogList, StockEnumerationDialogTypesIntoItsList)
{
    CPDialog dialog(907, nullptr, 1, 2);
    CPDialogTextListItem list(dialog, 3);
    for (const char* t : {"Alimentation", "Banque", "Courses", "Dépenses diverses", "Électricité"})
        list.AddString(P(t), false);
    CocoaDialogList& native = List(dialog);
    QTableView* table = native.tableView();
    table->setFocus();
    EXPECT_EQ(WaitWith(dialog, [&] { QTest::keyClick(table, Qt::Key_D); }), 3);
    EXPECT_EQ(Selected(list), 3);
    EXPECT_EQ(WaitWith(dialog, [&] { QTest::keyClick(table, Qt::Key_Home); }), 3);
    EXPECT_EQ(Selected(list), 0);
    EXPECT_EQ(WaitWith(dialog, [&] { QTest::keyClick(table, Qt::Key_End); }), 3);
    EXPECT_EQ(Selected(list), 4);
    Show(dialog, "907-list");
}

// The function chooser's rows ("name(pattern) : help") are wider than its list: the
// column takes the widest row and the list scrolls sideways, nothing is elided.
TEST(CocoaDialogList, RowsWiderThanTheListScrollSidewaysWhole)
{
    CPDialog dialog(907, nullptr, 1, 2);
    CPDialogTextListItem list(dialog, 3);
    for (const char* t : {"NombreOp() : Nombre total d'opérations", "SoldeEnBanque() : Solde en banque",
                          "Dev(val) : val vers unité locale", "NbSousOp() : Nbre de sous-op. de l'op."})
        list.AddString(PString::FromUTF8(t), false);
    CocoaDialogList& native = List(dialog);
    QTableView* table = native.tableView();
    Show(dialog, "907-functions");
    QApplication::processEvents();   // the rows settled, then the table's layout
    const QImage image = Show(dialog, "907-functions");
    EXPECT_FALSE(image.isNull());
    const QFontMetrics metrics(table->font());
    for (int row = 0; row < 4; ++row) {
        const QString text = native.getStringAtIndex(row);
        EXPECT_LE(metrics.horizontalAdvance(text), table->columnWidth(native.textColumn()) - 6) << row;
    }
    EXPECT_TRUE(table->horizontalScrollBar()->isVisible());
    EXPECT_GT(table->horizontalScrollBar()->maximum(), 0);

    // Short rows again: the column fills the list, no sideways bar.
    list.DeleteAllRows();
    list.AddString(P("Mois"), false);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    EXPECT_EQ(table->columnWidth(native.textColumn()), table->viewport()->width());
}
