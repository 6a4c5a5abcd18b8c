// The export dialog and the resource-set pane on Qt, offscreen, driven with the mouse: a
// double click and the move buttons change the exported columns; in the pane a selected
// row enables Edit, Delete, Export and Print. Both windows are saved under /tmp/panes51/
// for a look.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogItem.h"
#include "cocoa/dialogs/CocoaDialogList.h"
#include "dialogs/CPColumnChoosersEntry.h"
#include "dialogs/CPExportDialog.h"
#include "dialogs/CPPrefsDialog.h"
#include "tests/dialogs/support/PaneTestDialog.h"
#include "dialogs/CPResourceSetPane.h"
#include "exchange/CPImExDlgStructure.h"
#include "storage/CPResourceSet.h"
#include "storage/CPResourceStructure.h"
#include "storage/CocoaResourceStorage.h"
#include "graphics/CPQtPrintInfo.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/support/ScriptedServices.h"

namespace {


QWidget* Widget(const CPDialog& dialog, SInt16 index)
{
    auto* item = dynamic_cast<CocoaDialogItem*>(dialog.GetCocoaItem(index));
    return item ? item->view() : nullptr;
}

QPushButton* Button(const CPDialog& dialog, SInt16 index) { return qobject_cast<QPushButton*>(Widget(dialog, index)); }

QWidget* Window(const CPDialog& dialog)
{
    return dynamic_cast<CocoaDialogController*>(dialog.GetController())->dialogPanel();
}

QStringList Rows(const CPDialog& dialog, SInt16 index)
{
    auto* list = dynamic_cast<CocoaDialogList*>(dialog.GetCocoaItem(index));
    QStringList out;
    for (int r = 0; list && r < list->tableView()->model()->rowCount(); ++r)
        out << list->tableView()->model()->index(r, list->textColumn()).data().toString();
    return out;
}

void ClickRow(const CPDialog& dialog, SInt16 index, int row, bool twice)
{
    auto* list = dynamic_cast<CocoaDialogList*>(dialog.GetCocoaItem(index));
    QTableView* table = list->tableView();
    const QPoint at = table->visualRect(table->model()->index(row, list->textColumn())).center();
    if (twice)
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
}

// Runs step after step on the event loop, each once the previous wait has run.
void Steps(std::vector<std::function<void()>> steps, size_t at = 0)
{
    if (at >= steps.size())
        return;
    QTimer::singleShot(0, [steps, at] {
        steps[at]();
        Steps(steps, at + 1);
    });
}

} // namespace

TEST(CocoaColumnChoosers, TheExportDialogMovesColumnsWithTheMouse)
{
    TestCocoaPlatform();
    CPExportDialog dialog(PString::FromUTF8("Format d'exportation"));
    for (const char* f : {"Nom", "Montant", "Date", "Catégorie"})
        dialog.GetUsedList().AddString(PString::FromUTF8(f), false);
    QStringList unused, used;
    bool removeEnabled = true;
    Steps({[&] { removeEnabled = Button(dialog, 5)->isEnabled(); },
           [&] { ClickRow(dialog, 10, 1, false); },
           [&] { ClickRow(dialog, 10, 1, true); },   // "Montant" goes back
           [&] { ClickRow(dialog, 10, 0, false); },
           [&] { Button(dialog, 5)->click(); },     // "Nom" goes back with "<"
           [&] { qobject_cast<QCheckBox*>(Widget(dialog, 15))->click(); },
           [&] {
               unused = Rows(dialog, 4);
               used = Rows(dialog, 10);
               QDir().mkpath("/tmp/panes51");
               EXPECT_TRUE(Window(dialog)->grab().save("/tmp/panes51/export.png"));
               // The longest format fits its pop-up.
               auto* formats = qobject_cast<QComboBox*>(Widget(dialog, 14));
               ASSERT_NE(formats, nullptr);
               for (int i = 0; i < formats->count(); ++i)
                   EXPECT_LE(formats->fontMetrics().horizontalAdvance(formats->itemText(i)) + 30, formats->width())
                       << formats->itemText(i).toStdString();
               Button(dialog, 1)->click();
           }});
    ASSERT_TRUE(dialog.Run());
    EXPECT_FALSE(removeEnabled) << "nothing selected in the exported columns";
    EXPECT_EQ(unused, (QStringList{"(colonne vide)", "Montant", "Nom"}));
    EXPECT_EQ(used, (QStringList{"Date", "Catégorie"}));
    EXPECT_FALSE(dialog.HasColumnNames());
    CPImExDlgStructure layout(nullptr);
    dialog.FillLayout(layout);
    EXPECT_EQ(layout.GetColumnCount(), 2);
}

namespace {

class Records : public CPResourceSet {
public:
    explicit Records(CPResourceStorage* storage) : CPResourceSet(storage, 'CATG', 4) {}
    void GetPluralName(StringPtr out) override { StringToPString("Dépenses", out); }
};

} // namespace

TEST(CocoaColumnChoosers, ThePaneEnablesItsButtonsFromTheSelection)
{
    TestCocoaPlatform();
    CocoaResourceStorage storage;
    Records set(&storage);
    for (const char* name : {"Loyer", "Essence", "Pressing", "Cinéma"}) {
        UInt32 bytes = 0;
        PString n = PString::FromUTF8(name);
        set.Add(set.UniqueID(), n, &bytes, 4, nullptr);
    }
    CPResourceStructure descriptor(1, &set);
    PaneTestDialog dialog;
    CPResourceSetPane pane(dialog, set, &descriptor, 30, PString::FromUTF8("Dépenses"), 0,
                           PString::FromUTF8("Dépenses"));
    constexpr SInt16 a = PaneTestDialog::kFirstPaneItem;
    QStringList rows;
    std::vector<bool> before, after;
    auto states = [&] {
        std::vector<bool> out;
        for (SInt16 offset : {2, 3, 4, 5, 7, 8, 9, 10})
            out.push_back(Button(dialog, SInt16(a + offset))->isEnabled());
        return out;
    };
    Steps({[&] {
               rows = Rows(dialog, a + 1);
               before = states();
           },
           [&] { ClickRow(dialog, a + 1, 1, false); },
           [&] {
               after = states();
               QDir().mkpath("/tmp/panes51");
               EXPECT_TRUE(Window(dialog)->grab().save("/tmp/panes51/pane.png"));
               Button(dialog, 1)->click();
           }});
    SInt16 id = 30;
    dialog.Run(id, nullptr);
    EXPECT_EQ(rows, (QStringList{"Loyer", "Essence", "Pressing", "Cinéma"}));
    // New, Edit, Duplicate, Delete, Import, Export, Print, Sort (the set has no ordering).
    EXPECT_EQ(before, (std::vector<bool>{true, false, false, false, true, false, false, false}));
    EXPECT_EQ(after, (std::vector<bool>{true, true, true, true, true, true, true, false}));
}

TEST(CocoaColumnChoosers, ThePanePrintsTheChosenFieldsToAPdf)
{
    TestCocoaPlatform();
    ScriptedServices services;
    CocoaResourceStorage storage;
    Records set(&storage);
    for (const char* name : {"Loyer", "Essence", "Pressing"}) {
        UInt32 bytes = 0;
        PString n = PString::FromUTF8(name);
        set.Add(set.UniqueID(), n, &bytes, 4, nullptr);
    }
    CPResourceStructure descriptor(1, &set);
    PaneTestDialog dialog;
    CPResourceSetPane pane(dialog, set, &descriptor, 30, PString::FromUTF8("Dépenses"), 0,
                           PString::FromUTF8("Dépenses"));
    const std::string path = "/tmp/panes51/pane-print.pdf";
    QDir().mkpath("/tmp/panes51");
    QFile::remove(QString::fromStdString(path));
    pane.GetPrintFormat() = CPPrintFormat(PdfPrintInfo(QString::fromStdString(path), 400, 300));
    CPColumnChoosersEntry choosers;
    const CPQtPrintInfo::DialogRunner previous = CPQtPrintInfo::GetDialogRunner();
    CPQtPrintInfo::SetDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
    constexpr SInt16 a = PaneTestDialog::kFirstPaneItem;
    QString fieldsTitle;
    Steps({[&] { ClickRow(dialog, a + 1, 0, false); },
           [&] {
               auto* list = dynamic_cast<CocoaDialogList*>(dialog.GetCocoaItem(a + 1));
               QTableView* table = list->tableView();
               const QPoint at = table->visualRect(table->model()->index(2, list->textColumn())).center();
               QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
           },
           [&] { Button(dialog, a + 9)->click(); },
           [&] {
               // The fields dialog, modal over the pane: print with every field.
               QWidget* fields = QApplication::activeModalWidget();
               ASSERT_NE(fields, nullptr);
               fieldsTitle = fields->windowTitle();
               EXPECT_TRUE(fields->grab().save("/tmp/panes51/print-fields.png"));
               for (QPushButton* b : fields->findChildren<QPushButton*>())
                   if (CocoaFromControlText(b->text()) == "Imprimer")
                       b->click();
           },
           [&] { Button(dialog, 1)->click(); }});
    SInt16 id = 30;
    dialog.Run(id, nullptr);
    CPQtPrintInfo::SetDialogRunner(previous);
    EXPECT_EQ(fieldsTitle, "Impression");
    ASSERT_EQ(PdfPageCount(path), 1);
    const std::string text = PdfPageText(path, 1);
    EXPECT_NE(text.find("Loyer"), std::string::npos) << text;
    EXPECT_NE(text.find("Pressing"), std::string::npos) << text;
    EXPECT_EQ(text.find("Essence"), std::string::npos) << "not selected: " << text;
    // The set's name centred in the header, from the page's top.
    const PdfBox title = PdfWordBox(path, 1, "Dépenses");
    EXPECT_GT(title.yMin, 20.0);
    EXPECT_LT(title.yMax, 40.0);
    PdfToPng(path, "/tmp/panes51/pane-print");
}
