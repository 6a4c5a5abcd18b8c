// The services on Qt, offscreen: a test routine answers the modal widget that shows, as
// a user would, and reads its texts. Windows are saved under /tmp/services for a look.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QTableView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogList.h"
#include "cocoa/CocoaModalStack.h"
#include "cocoa/dialogs/CocoaOpenFileDelegate.h"
#include "storage/CPRecordChooser.h"
#include "storage/CPResourceSet.h"
#include "storage/CocoaResourceStorage.h"
#include "cocoa/CocoaServices.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/CocoaSoundPlayer.h"
#include "tests/support/ToneFile.h"
#include "core/CPAlerts.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileStream.h"
#include "dialogs/CPAskLong.h"
#include "dialogs/CPDialog.h"
#include "tests/core/TempFolder.h"
#include "ui/CPPlatform.h"

namespace {

// Runs answer on the active modal widget as soon as one shows and its wait runs (a wait
// deeper than depth, by default the waits running now).
void WhenModal(std::function<void(QWidget&)> answer, int depth = CocoaModalStack::Depth())
{
    auto poll = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weak = poll;
    *poll = [answer, weak, depth] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && CocoaModalStack::Depth() > depth) {
            QApplication::processEvents();
            answer(*modal);
            return;
        }
        if (auto again = weak.lock())
            QTimer::singleShot(10, [again] { (*again)(); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
}

// The answer once a message box is the innermost modal window above the depth.
void WhenMessageBox(std::function<void(QMessageBox&)> answer, int depth)
{
    auto poll = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weak = poll;
    *poll = [answer, weak, depth] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && CocoaModalStack::Depth() > depth) {
            QApplication::processEvents();
            answer(*box);
            return;
        }
        if (auto again = weak.lock())
            QTimer::singleShot(10, [again] { (*again)(); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
}

// The answer once a file panel is the innermost modal window above the depth.
void WhenFilePanel(std::function<void(QFileDialog&)> answer, int depth)
{
    auto poll = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weak = poll;
    *poll = [answer, weak, depth] {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (panel && panel->isVisible() && CocoaModalStack::Depth() > depth) {
            QApplication::processEvents();
            answer(*panel);
            return;
        }
        if (auto again = weak.lock())
            QTimer::singleShot(10, [again] { (*again)(); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
}

QStringList ButtonTexts(QWidget& box)
{
    QStringList texts;
    // As read, without the access letters' marks.
    for (QPushButton* b : box.findChildren<QPushButton*>())
        texts << CocoaFromControlText(b->text());
    texts.sort();
    return texts;
}

QPushButton* Button(QWidget& box, const QString& text)
{
    for (QPushButton* b : box.findChildren<QPushButton*>())
        if (CocoaFromControlText(b->text()) == text)
            return b;
    return nullptr;
}

void Save(QWidget& window, const QString& name)
{
    QDir().mkpath("/tmp/services");
    EXPECT_TRUE(window.grab().save("/tmp/services/" + name + ".png")) << name.toStdString();
}

// Types each character as a key press carrying its text (accents and signs included).
void Type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Types the name into the panel's name field and confirms.
void Choose(QFileDialog& dialog, const QString& name)
{
    auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    field->setText(name);
    static_cast<QDialog&>(dialog).accept();
}

PString U(const char* utf8) { return PString::FromUTF8(utf8); }

class CocoaServicesTest : public ::testing::Test {
protected:
    CocoaServices qt;
    CPServicesScope scope{&qt};
};

} // namespace

TEST_F(CocoaServicesTest, ErrorAlertReadsItsCodeAndText)
{
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModal([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        icon = box->icon();
        buttons = ButtonTexts(*box);
        Save(*box, "error-alert");
        QTest::keyClick(box, Qt::Key_Return);
    });
    CPErrorAlert(-43, U("Fichier introuvable !").Data());
    // Shown with the space before ":" kept with its word.
    EXPECT_EQ(text, QString::fromUtf8("Erreur\u00A0: -43, Fichier introuvable\u00A0!"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QStringList{"OK"});

    WhenModal([&](QWidget& modal) {
        icon = qobject_cast<QMessageBox*>(&modal)->icon();
        Button(modal, "OK")->click();
    });
    CPNote(U("Importation terminée").Data());
    EXPECT_EQ(icon, QMessageBox::Information);
}

TEST_F(CocoaServicesTest, QuestionsAnswerReturnAndEscape)
{
    struct Case {
        Qt::Key key;
        bool yesNo;
        bool expected;
    };
    for (const Case& c : {Case{Qt::Key_Return, false, true}, Case{Qt::Key_Escape, false, false},
                          Case{Qt::Key_Return, true, true}, Case{Qt::Key_Escape, true, false}}) {
        QStringList buttons;
        WhenModal([&](QWidget& modal) {
            buttons = ButtonTexts(modal);
            QTest::keyClick(&modal, c.key);
        });
        const PString message("Continuer ?");
        const bool answer = c.yesNo ? CPAskYesNo(message.Data()) : CPConfirm(message.Data());
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(buttons, c.yesNo ? (QStringList{"Non", "Oui"}) : (QStringList{"Annuler", "OK"}));
    }

    // A question whose safe answer is no: "Non" on Return as on Escape, "Oui" by its click.
    struct Safe {
        std::function<void(QWidget&)> answer;
        bool expected;
    };
    for (const Safe& c : {Safe{[](QWidget& m) { QTest::keyClick(&m, Qt::Key_Return); }, false},
                          Safe{[](QWidget& m) { QTest::keyClick(&m, Qt::Key_Escape); }, false},
                          Safe{[](QWidget& m) { Button(m, "Oui")->click(); }, true}}) {
        QStringList buttons;
        QString defaultButton;
        WhenModal([&](QWidget& modal) {
            buttons = ButtonTexts(modal);
            if (auto* box = qobject_cast<QMessageBox*>(&modal); box && box->defaultButton())
                defaultButton = box->defaultButton()->text();
            c.answer(modal);
        });
        EXPECT_EQ(CPAskYesNoDefaultNo(PString("Les ajouter à nouveau ?").Data()), c.expected);
        EXPECT_EQ(buttons, (QStringList{"Non", "Oui"}));
        EXPECT_EQ(defaultButton, QStringLiteral("Non"));
    }

    // Three buttons: 1 on Return, 3 on Escape, 2 by its click.
    const PString a("Enregistrer"), b("Ignorer"), c("Annuler");
    WhenModal([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Return); });
    EXPECT_EQ(qt.Ask3(CPAlertKind::Note, PString("Modifié"), a, b, c), 1);
    WhenModal([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
    EXPECT_EQ(qt.Ask3(CPAlertKind::Note, PString("Modifié"), a, b, c), 3);
    WhenModal([](QWidget& modal) { Button(modal, "Ignorer")->click(); });
    EXPECT_EQ(qt.Ask3(CPAlertKind::Note, PString("Modifié"), a, b, c), 2);
}

TEST_F(CocoaServicesTest, TextAndPasswordPrompts)
{
    PString text("Courant");
    QSize size;
    bool focused = false;
    WhenModal([&](QWidget& modal) {
        auto* field = modal.findChild<QLineEdit*>("prompt");
        ASSERT_NE(field, nullptr);
        size = field->size();
        focused = field->hasFocus();
        EXPECT_EQ(field->text(), "Courant");
        EXPECT_TRUE(ButtonTexts(modal) == (QStringList{"Annuler", "OK"}));
        Save(modal, "ask-text");
        field->selectAll();
        Type(field, QString::fromUtf8("Épargne€"));   // the euro sign is Mac Roman 0xDB
        QTest::keyClick(field, Qt::Key_Return);
    });
    EXPECT_TRUE(CPAskText(PString("Nom du compte :").Data(), text));
    EXPECT_EQ(text.ToUTF8(), "Épargne€");
    EXPECT_EQ(size, QSize(400, 22));
    EXPECT_TRUE(focused);

    // A character Mac Roman lacks cannot be typed.
    WhenModal([&](QWidget& modal) {
        auto* field = modal.findChild<QLineEdit*>("prompt");
        field->clear();
        Type(field, QString::fromUtf8("a日b"));
        EXPECT_EQ(field->text(), "ab");
        QTest::keyClick(field, Qt::Key_Escape);
    });
    EXPECT_FALSE(CPAskText(PString("Nom :").Data(), text));
    EXPECT_EQ(text.ToUTF8(), "Épargne€");

    // The password field shows no character; Cancel leaves the caller's password.
    PString password("ancien");
    QString shown;
    WhenModal([&](QWidget& modal) {
        auto* field = modal.findChild<QLineEdit*>("prompt");
        size = field->size();
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        QTest::keyClicks(field, "secret");
        shown = field->displayText();
        Button(modal, "Annuler")->click();
    });
    EXPECT_FALSE(CPAskPassword(PString("Mot de passe :").Data(), password));
    EXPECT_EQ(password.Bytes(), "ancien");
    EXPECT_EQ(size, QSize(200, 24));
    EXPECT_FALSE(shown.contains("secret"));
    EXPECT_EQ(shown.size(), 6);

    WhenModal([&](QWidget& modal) {
        QTest::keyClicks(modal.findChild<QLineEdit*>("prompt"), "nouveau");
        QTest::keyClick(modal.findChild<QLineEdit*>("prompt"), Qt::Key_Return);
    });
    EXPECT_TRUE(CPAskPassword(PString("Mot de passe :").Data(), password));
    EXPECT_EQ(password.Bytes(), "nouveau");
}

TEST_F(CocoaServicesTest, FilePanels)
{
    TempFolder folder;
    folder.Write("Relevé.txt", "x");
    const std::string file = folder.Path("Relevé.txt");
    CPFileSpec start = folder.Spec();
    CPFileSpec out = CPFileSpecFromString("/before");

    QString accept;
    WhenModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        accept = dialog->labelText(QFileDialog::Accept);
        EXPECT_EQ(dialog->directory().absolutePath().toStdString(), folder.Path());
        dialog->reject();
    });
    EXPECT_FALSE(CPChooseOpenFile(PString().Data(), &start, nullptr, 0, 0, out));
    EXPECT_EQ(accept, "Ouvrir");
    EXPECT_EQ(StringWithFileSpec(out), "/before");

    WhenModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        accept = dialog->labelText(QFileDialog::Accept);
        Choose(*dialog, QString::fromStdString(file));
    });
    EXPECT_TRUE(CPChooseFileToSelect(PString().Data(), &start, nullptr, 0, 0, out));
    EXPECT_EQ(accept, "Choisir");
    EXPECT_EQ(StringWithFileSpec(out), file);

    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    WhenModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        mode = dialog->fileMode();
        accept = dialog->labelText(QFileDialog::Accept);
        Choose(*dialog, QString::fromStdString(folder.Path()));
    });
    CPFileSpec chosenFolder;
    EXPECT_TRUE(CPChooseFolder(nullptr, chosenFolder));
    EXPECT_EQ(mode, QFileDialog::Directory);
    EXPECT_EQ(accept, "Choisir");
    EXPECT_EQ(StringWithFileSpec(chosenFolder), folder.Path());

    // Save: the message as title (without its colon), the default name; an existing file
    // is a replacement.
    QString title, name;
    WhenModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        title = dialog->windowTitle();
        name = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        WhenMessageBox([](QMessageBox& question) { Button(question, "Oui")->click(); }, CocoaModalStack::Depth() - 1);
        Choose(*dialog, QString::fromStdString(file));
    });
    bool replacing = false;
    EXPECT_TRUE(CPChooseSaveFile(PString("Exporter sous :").Data(), PString("Export.txt").Data(), &start, 'TEXT',
                                 out, replacing));
    EXPECT_EQ(title, "Exporter sous");
    EXPECT_EQ(name, "Export.txt");
    EXPECT_TRUE(replacing);
}

// An open document's file is refused before anything is asked; another existing file is
// replaced only when the user says so, and "Non" brings the panel back.
TEST_F(CocoaServicesTest, SavePanelRefusesAnOpenDocumentBeforeAskingToReplace)
{
    TempFolder folder;
    folder.Write("Famille.txt", "x");
    folder.Write("Courant.zebcompte", "x");
    CPFileSpec start = folder.Spec();
    CPFileSpec out;
    bool replacing = false;
    QStringList asked;
    int panels = 0;
    const int depth = CocoaModalStack::Depth();
    std::function<void(QFileDialog&)> panel = [&](QFileDialog& dialog) {
        if (++panels == 2) {
            dialog.reject();
            return;
        }
        WhenMessageBox(
            [&](QMessageBox& question) {
                asked << question.text();
                WhenFilePanel(panel, depth);
                Button(question, "Non")->click();
            },
            depth);
        Choose(dialog, QString::fromStdString(folder.Path("Famille.txt")));
    };
    WhenFilePanel(panel, depth);
    EXPECT_FALSE(CPChooseSaveFile(U("Exporter sous :").Data(), U("Famille.txt").Data(), &start, 'TEXT', out, replacing));
    EXPECT_EQ(panels, 2);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().startsWith(QString::fromUtf8("Le fichier Famille.txt existe déjà."))) << asked.front().toStdString();

    // The account's file is open: the only message is the refusal, and the panel comes
    // back in that folder under the refused name for another one.
    CPFileSpec account;
    ASSERT_TRUE(StringToFileSpec(folder.Path("Courant.zebcompte"), account));
    CPFileStream held(account);
    held.Open(kCPReadWritePermission);
    asked.clear();
    panels = 0;
    QString secondName, secondFolder;
    std::function<void(QFileDialog&)> refused = [&](QFileDialog& dialog) {
        if (++panels == 2) {
            secondName = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
            secondFolder = dialog.directory().absolutePath();
            Choose(dialog, QString::fromStdString(folder.Path("Courant export.txt")));
            return;
        }
        WhenMessageBox(
            [&](QMessageBox& alert) {
                asked << alert.text();
                WhenFilePanel(refused, depth);
                QTest::keyClick(&alert, Qt::Key_Return);
            },
            depth);
        Choose(dialog, QString::fromStdString(folder.Path("Courant.zebcompte")));
    };
    WhenFilePanel(refused, depth);
    EXPECT_TRUE(CPChooseSaveFile(U("Exporter sous :").Data(), U("Courant.zebcompte").Data(), &start, 'TEXT', out,
                                 replacing));
    EXPECT_EQ(panels, 2);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().contains(QString::fromUtf8("est le fichier d'un document ouvert"))) << asked.front().toStdString();
    EXPECT_EQ(secondName, "Courant.zebcompte");
    EXPECT_EQ(QFileInfo(secondFolder).canonicalFilePath(),
              QFileInfo(QString::fromStdString(folder.Path())).canonicalFilePath());
    EXPECT_EQ(StringWithFileSpec(out), folder.Path("Courant export.txt"));
    EXPECT_FALSE(replacing);
}

// The panels speak French, Qt's own words too, and offer the document's own filter
// first, every file last; their titles end without a colon.
TEST_F(CocoaServicesTest, FilePanelsInFrenchWithTheDocumentsFilterFirst)
{
    TempFolder folder;
    folder.Write("Courant.zebcompte", "x");
    CPFileSpec start = folder.Spec();
    CPFileSpec out;
    QStringList filters;
    QString lookIn, fileType, title;
    WhenModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        lookIn = dialog->labelText(QFileDialog::LookIn);
        fileType = dialog->labelText(QFileDialog::FileType);
        dialog->resize(760, 420);
        QTest::qWait(50);
        // Every detail column shows its whole title.
        if (auto* tree = dialog->findChild<QTreeView*>("treeView"))
            for (int i = 0; i < tree->header()->count(); ++i) {
                const QString text = tree->model()->headerData(i, Qt::Horizontal).toString();
                EXPECT_GE(tree->header()->sectionSize(i), tree->header()->fontMetrics().horizontalAdvance(text))
                    << text.toStdString();
            }
        Save(*dialog, "open-account-panel");
        dialog->reject();
    });
    const OSType account = 'CPT3';
    EXPECT_FALSE(CPChooseOpenFile(PString().Data(), &start, &account, 1, 0, out));
    EXPECT_EQ(filters, (QStringList{"Comptes (*.zebcompte)", "Tous les fichiers (*)"}));
    EXPECT_EQ(lookIn, QCoreApplication::translate("QFileDialog", "Look in:"));
    EXPECT_NE(lookIn, "Look in:");
    EXPECT_NE(fileType, "Files of type:");

    WhenModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        filters = dialog->nameFilters();
        title = dialog->windowTitle();
        dialog->reject();
    });
    bool replacing = false;
    EXPECT_FALSE(CPChooseSaveFile(U("Enregistrer une copie du groupe sous :").Data(), U("Famille").Data(), &start,
                                  'USR3', out, replacing));
    EXPECT_EQ(filters, (QStringList{"Groupes de comptes (*.zebgroupe)", "Tous les fichiers (*)"}));
    EXPECT_EQ(title, "Enregistrer une copie du groupe sous");

    // A statement's panel: all its kinds together first, then QIF, OFX, CSV and text.
    WhenModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        filters = dialog->nameFilters();
        dialog->reject();
    });
    const OSType statements[] = {'QIF ', 'OFX ', 'CSV ', 'TEXT'};
    EXPECT_FALSE(CPChooseOpenFile(PString().Data(), &start, statements, 4, 0, out));
    EXPECT_EQ(filters, (QStringList{"Documents (*.qif *.ofx *.qfx *.csv *.txt)", "Fichiers QIF (*.qif)",
                                    "Fichiers OFX (*.ofx *.qfx)", "Fichiers CSV (*.csv)", "Fichiers texte (*.txt)",
                                    "Tous les fichiers (*)"}));
    // Qt's replace question ends its first sentence with a full stop.
    const QString question =
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?").arg("Famille");
    EXPECT_TRUE(question.startsWith(QString::fromUtf8("Le fichier Famille existe déjà.\n"))) << question.toStdString();
}

// The panel's details read in French whatever the system's locale: sizes in octets with
// a decimal comma, dates as 29/12/2026, folders named "Dossier" and listed first.
TEST_F(CocoaServicesTest, FilePanelDetailsAreFrench)
{
    // The program's default locale, which names the files' kinds.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    TempFolder folder;
    folder.Write("a.ofx", "x");
    folder.Write("b.csv", std::string(5000, 'x'));
    std::filesystem::create_directory(std::filesystem::path(folder.Path()) / "Relevés");
    CPFileSpec start = folder.Spec();
    CPFileSpec out;
    struct Row {
        QString name, size, type, date;
    };
    std::vector<Row> rows;
    WhenFilePanel(
        [&](QFileDialog& dialog) {
            dialog.resize(760, 420);
            auto* tree = dialog.findChild<QTreeView*>("treeView");
            ASSERT_NE(tree, nullptr);
            QAbstractItemModel* model = tree->model();
            EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(tree->rootIndex()) == 3; }, 5000));
            QTest::qWait(50);
            const QModelIndex root = tree->rootIndex();
            for (int r = 0; r < model->rowCount(root); ++r) {
                auto text = [&](int column) { return model->index(r, column, root).data().toString(); };
                rows.push_back({text(0), text(1), text(2), text(3)});
            }
            Save(dialog, "panel-details");
            dialog.reject();
        },
        CocoaModalStack::Depth());
    EXPECT_FALSE(CPChooseOpenFile(PString().Data(), &start, nullptr, 0, 0, out));
    QLocale::setDefault(previous);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, QString::fromUtf8("Relevés"));
    EXPECT_EQ(rows[0].type, "Dossier");
    EXPECT_EQ(rows[0].size, "");
    EXPECT_EQ(rows[1].name, "a.ofx");
    EXPECT_EQ(rows[1].size, "1 octet");
    EXPECT_EQ(rows[2].size, "4,9 ko");
    EXPECT_EQ(rows[2].type, "document CSV");
    const QRegularExpression french(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"));
    for (const Row& row : rows)
        EXPECT_TRUE(french.match(row.date).hasMatch()) << row.name.toStdString() << ": " << row.date.toStdString();
}

// A copy of an account saved under a name typed without its extension is written with
// it, so that the open panel's filter shows it.
TEST_F(CocoaServicesTest, TheSavePanelAddsTheKindsExtension)
{
    TempFolder folder;
    CPFileSpec start = folder.Spec();
    CPFileSpec out;
    QString suffix, name;
    WhenModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        suffix = dialog->defaultSuffix();
        name = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        Choose(*dialog, QStringLiteral("Compte chèque - Copie"));
    });
    bool replacing = false;
    ASSERT_TRUE(CPChooseSaveFile(U("Nom de la sauvegarde :").Data(), U("Compte chèque - Copie").Data(), &start, 'CPT3',
                                 out, replacing));
    EXPECT_EQ(suffix, "zebcompte");
    EXPECT_EQ(name, QStringLiteral("Compte chèque - Copie"));
    EXPECT_EQ(StringWithFileSpec(out), folder.Path("Compte chèque - Copie.zebcompte"));
    EXPECT_FALSE(replacing);
}

TEST_F(CocoaServicesTest, ProgressWindowFollowsTheBar)
{
    {
        CPDialDialog dial(PString::FromUTF8("Calcul des totaux…").Data(), 0, 0);
        CPDialog* dialog = qt.ProgressDialog();
        ASSERT_NE(dialog, nullptr);
        auto* controller = dynamic_cast<CocoaDialogController*>(dialog->GetController());
        QWidget* window = controller->dialogView();
        ASSERT_TRUE(window->isVisible());
        auto* bar = window->findChild<QProgressBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->maximum(), 100);
        EXPECT_TRUE(window->findChildren<QPushButton*>().isEmpty());
        dial.SetProgress(40);
        EXPECT_EQ(bar->value(), 40);
        dial.SetTextFromList(270, 11);
        bool found = false;
        for (QLabel* label : window->findChildren<QLabel*>())
            found = found || label->text() == "Traitement en cours...";
        EXPECT_TRUE(found);
        EXPECT_TRUE(qt.IsBusyCursorShown());
        Save(*window, "progress");
    }
    EXPECT_EQ(qt.ProgressDialog(), nullptr);
    EXPECT_FALSE(qt.IsBusyCursorShown());

    {
        CPDialDialog later(PString("Plus tard").Data(), 0, 600);
        EXPECT_FALSE(qt.ProgressDialog()->GetController()->isVisible());
    }
}

TEST_F(CocoaServicesTest, BusyCursorIsBalanced)
{
    const QCursor* before = QApplication::overrideCursor();
    {
        CPBusyCursor outer;
        CPBusyCursor inner;
        qt.SetCursor(103);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        qt.SetCursor(1);
        EXPECT_TRUE(qt.IsBusyCursorShown());
    }
    EXPECT_FALSE(qt.IsBusyCursorShown());
    EXPECT_EQ(QApplication::overrideCursor(), before);
}

TEST_F(CocoaServicesTest, PasteboardKeepsTextAsUTF8AndOtherTypesAsData)
{
    qt.PasteboardPut(kCPPasteboardTextType, "Crédit\t12,50");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Crédit\t12,50"));
    std::string data;
    ASSERT_TRUE(qt.PasteboardGet(kCPPasteboardTextType, data));
    EXPECT_EQ(data, "Crédit\t12,50");
    EXPECT_FALSE(qt.PasteboardHasType("application/x-zeb-operations"));

    qt.PasteboardPut("application/x-zeb-operations", std::string("\x01\x00\x02", 3));
    EXPECT_TRUE(qt.PasteboardHasType("application/x-zeb-operations"));
    ASSERT_TRUE(qt.PasteboardGet("application/x-zeb-operations", data));
    EXPECT_EQ(data, std::string("\x01\x00\x02", 3));
    EXPECT_FALSE(qt.PasteboardHasType(kCPPasteboardTextType));   // a put replaces all
}

// Offscreen, without an audio device: a sound file that loads reaches the player and
// answers true; a missing file, or one that is no sound, answers false (a beep instead).
TEST_F(CocoaServicesTest, SoundFilesPlayThroughThePlayer)
{
    TempFolder folder;
    const std::string tone = folder.Path("Ticket son.wav");
    WriteTone(tone);
    const std::string notSound = folder.Path("note.wav");
    std::ofstream(notSound) << "Ceci n'est pas un son.\n";

    CPServices& services = CPGetServices();
    ASSERT_EQ(&services, &qt);
    EXPECT_TRUE(services.PlaySoundFile(tone));
    ASSERT_NE(qt.SoundPlayer(), nullptr);
    EXPECT_EQ(qt.SoundPlayer()->LastFile(), tone);
    EXPECT_TRUE(qt.SoundPlayer()->Started());

    EXPECT_FALSE(services.PlaySoundFile(folder.Path("absent.mp3")));
    EXPECT_EQ(qt.SoundPlayer()->LastFile(), folder.Path("absent.mp3"));
    EXPECT_FALSE(qt.SoundPlayer()->Started());
    EXPECT_FALSE(services.PlaySoundFile(notSound));
    EXPECT_FALSE(services.PlaySoundFile(folder.Path("")));   // a folder
    // The player serves again after a refusal.
    EXPECT_TRUE(services.PlaySoundFile(tone));
    EXPECT_TRUE(qt.SoundPlayer()->Started());
}

TEST_F(CocoaServicesTest, ChooseItemRunsTheListChooser)
{
    int choice = 1;
    QStringList buttons;
    bool okEnabledAtStart = false;
    WhenModal([&](QWidget& modal) {
        auto* table = modal.findChild<QTableView*>();
        ASSERT_NE(table, nullptr);
        buttons = ButtonTexts(modal);
        okEnabledAtStart = Button(modal, "OK")->isEnabled();
        Save(modal, "choose-item");
        QTest::keyClick(table, Qt::Key_Down);
        QTimer::singleShot(0, [table] { QTest::keyClick(table, Qt::Key_Return); });
    });
    ASSERT_TRUE(qt.ChooseItem(PString("Compte"), {U("Courant"), U("Épargne"), U("Titres")}, choice));
    EXPECT_EQ(choice, 2);
    EXPECT_TRUE(okEnabledAtStart);
    EXPECT_EQ(buttons, (QStringList{"Annuler", "OK"}));

    WhenModal([](QWidget& modal) { QTest::keyClick(modal.findChild<QTableView*>(), Qt::Key_Escape); });
    EXPECT_FALSE(qt.ChooseItem(PString("Compte"), {U("Courant")}, choice));
    EXPECT_EQ(choice, 2);
}

TEST_F(CocoaServicesTest, ResourceSetsChooseThroughTheChooser)
{
    class Records : public CPResourceSet {
    public:
        explicit Records(CPResourceStorage* storage) : CPResourceSet(storage, 'CATG', 4) {}
    };
    ASSERT_NE(CPGetRecordChooser(), nullptr);
    CocoaResourceStorage storage;
    Records set(&storage);
    UInt32 bytes = 0;
    for (const char* name : {"Loyer", "Courses", "Impôts"}) {
        PString n = U(name);
        set.Add(set.UniqueID(), n, &bytes, 4, nullptr);
    }
    QStringList buttons;
    WhenModal([&](QWidget& modal) {
        buttons = ButtonTexts(modal);
        Save(modal, "choose-record");
        auto* table = modal.findChild<QTableView*>();
        QTest::keyClick(table, Qt::Key_End);
        QTimer::singleShot(0, [table] { QTest::keyClick(table, Qt::Key_Return); });
    });
    ResID id = 0;
    ASSERT_TRUE(set.ChooseRecord(U("Catégorie").Data(), id, true));
    EXPECT_EQ(id, set.IdAt(3));
    EXPECT_EQ(buttons, (QStringList{"Ajouter", "Annuler", "Dupliquer", "Modifier", "OK", "Supprimer"}));
}

TEST_F(CocoaServicesTest, OpenPanelOffersTheListedTypes)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path("Comptes"));
    folder.Write("notes", std::string(40, '\x01'));
    folder.Write("Relevé.txt", "texte");
    folder.Write("Courant.zebcompte", "pas un vrai compte");
    CPFileSpec start = folder.Spec();
    const OSType types[] = {'TEXT', 'XMDF'};
    std::vector<bool> offered;
    bool filtered = false;
    WhenModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        auto* delegate = qobject_cast<CocoaOpenFileDelegate*>(dialog->proxyModel());
        filtered = delegate != nullptr;
        if (delegate)
            for (const char* name : {"Comptes", "notes", "Relevé.txt", "Courant.zebcompte"})
                offered.push_back(delegate->shouldEnableURL(QString::fromStdString(folder.Path(name))));
        Choose(*dialog, QString::fromStdString(folder.Path("Relevé.txt")));
    });
    CPFileSpec out;
    ASSERT_TRUE(CPChooseOpenFile(PString().Data(), &start, types, 2, 0, out));
    EXPECT_TRUE(filtered);
    EXPECT_EQ(offered, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(StringWithFileSpec(out), folder.Path("Relevé.txt"));

    // A greyed file typed by name is not taken: the panel comes back.
    int panels = 0;
    WhenModal([&](QWidget& modal) {
        ++panels;
        WhenModal(
            [&](QWidget& again) {
                ++panels;
                qobject_cast<QFileDialog*>(&again)->reject();
            },
            0);   // the panel's next wait, once this one ended
        Choose(*qobject_cast<QFileDialog*>(&modal), QString::fromStdString(folder.Path("Courant.zebcompte")));
    });
    EXPECT_FALSE(CPChooseOpenFile(PString().Data(), &start, types, 2, 0, out));
    EXPECT_EQ(panels, 2);
    EXPECT_EQ(StringWithFileSpec(out), folder.Path("Relevé.txt"));

    // A count of -1 offers every file.
    WhenModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        auto* delegate = qobject_cast<CocoaOpenFileDelegate*>(dialog->proxyModel());
        filtered = delegate && (delegate->types().has_value() ||
                                !delegate->shouldEnableURL(QString::fromStdString(folder.Path("Courant.zebcompte"))));
        Choose(*dialog, QString::fromStdString(folder.Path("Courant.zebcompte")));
    });
    ASSERT_TRUE(CPChooseOpenFile(PString().Data(), &start, types, -1, 0, out));
    EXPECT_FALSE(filtered);
    EXPECT_EQ(StringWithFileSpec(out), folder.Path("Courant.zebcompte"));
}

TEST_F(CocoaServicesTest, NumberQuestionOnDialog901)
{
    QString prompt;
    WhenModal([&](QWidget& modal) {
        for (QLabel* label : modal.findChildren<QLabel*>())
            if (!label->text().isEmpty())
                prompt = label->text();
        auto* field = modal.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "12");
        Save(modal, "ask-long");
        QTest::keyClick(field, Qt::Key_X);   // refused: the field keeps its number
        EXPECT_EQ(field->text(), "12");
        field->setText("40");
        QTest::keyClick(field, Qt::Key_Return);
    });
    SInt32 number = 12;
    ASSERT_TRUE(CPAskLongInRange(U("Nombre de mois :").Data(), number, 1, 60));
    EXPECT_EQ(number, 40);
    EXPECT_EQ(prompt, "Nombre de mois :");

    WhenModal([](QWidget& modal) { QTest::keyClick(modal.findChild<QLineEdit*>(), Qt::Key_Escape); });
    EXPECT_FALSE(CPAskLong(U("Nombre :").Data(), number));
    EXPECT_EQ(number, 40);
}

TEST_F(CocoaServicesTest, AProgressWithoutItsWindowStillRuns)
{
    CPPlatform& installed = CPGetPlatform();
    CPSetPlatform(nullptr);   // the headless platform makes no dialog
    {
        CPDialDialog dial(PString("Calcul").Data(), 0, 0);
        dial.SetProgress(50);
        dial.SetText(PString("Encore").Data());
        EXPECT_EQ(dial.GetProgress(), 50);
        EXPECT_EQ(qt.ProgressDialog(), nullptr);
        CPSetPlatform(&installed);
        CPDialDialog inner(PString("Dedans").Data(), 0, 0);   // a nested one gets its window
        EXPECT_NE(qt.ProgressDialog(), nullptr);
    }
    EXPECT_EQ(qt.ProgressDialog(), nullptr);
    EXPECT_FALSE(qt.IsBusyCursorShown());
}

TEST_F(CocoaServicesTest, AnAccountPanelOpensInItsFolderAndTakesOneClickedFile)
{
    TempFolder folder;
    for (const char* name : {"Courant.zebcompte", "Carte Visa.zebcompte", "Livret.zebcompte"})
        folder.Write(name, "pas un vrai compte");
    const OSType types[] = {'CPT2', 'CPT3'};
    // Started at an account's own file (as a new destination is), or at its folder.
    for (const std::string& startAt : {folder.Path("Courant.zebcompte"), StringWithFileSpec(folder.Spec())}) {
        SCOPED_TRACE(startAt);
        CPFileSpec start;
        ASSERT_TRUE(StringToFileSpec(startAt, start));
        std::string shown;
        bool enabledBefore = true, enabledAfter = false;
        WhenFilePanel(
            [&](QFileDialog& panel) {
                shown = panel.directory().absolutePath().toStdString();
                QTest::qWait(200);   // the folder's files listed
                Save(panel, "destination_panel");
                // The view the panel shows (details or icons).
                QAbstractItemView* view = panel.findChild<QTreeView*>(QStringLiteral("treeView"));
                if (!view || !view->isVisible())
                    view = panel.findChild<QListView*>(QStringLiteral("listView"));
                auto* box = panel.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                ASSERT_NE(view, nullptr);
                ASSERT_NE(box, nullptr);
                QAbstractButton* ok = nullptr;
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
                        ok = b;
                ASSERT_NE(ok, nullptr);
                enabledBefore = ok->isEnabled();
                QModelIndex target;
                for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
                    const QModelIndex i = view->model()->index(r, 0, view->rootIndex());
                    if (i.data().toString() == QStringLiteral("Carte Visa.zebcompte"))
                        target = i;
                }
                if (!target.isValid()) {
                    panel.reject();
                    FAIL() << "the folder's accounts are not listed";
                }
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(target).center());
                QApplication::processEvents();
                Save(panel, "destination_panel_clicked");
                enabledAfter = ok->isEnabled();
                if (enabledAfter)
                    QTest::mouseClick(ok, Qt::LeftButton);
                else
                    panel.reject();
            },
            CocoaModalStack::Depth());
        CPFileSpec out;
        const bool chosen = CPChooseFileToSelect(PString().Data(), &start, types, 2, 0, out);
        EXPECT_EQ(shown, StringWithFileSpec(folder.Spec()));
        EXPECT_FALSE(enabledBefore);
        EXPECT_TRUE(enabledAfter);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(StringWithFileSpec(out), folder.Path("Carte Visa.zebcompte"));
    }
}

TEST_F(CocoaServicesTest, TheDestinationChoiceTakesOneClickedAccount)
{
    int choice = 0;
    bool okEnabled = false;
    std::string title;
    WhenModal([&](QWidget& modal) {
        auto* table = modal.findChild<QTableView*>();
        ASSERT_NE(table, nullptr);
        title = modal.windowTitle().toStdString();
        for (QLabel* label : modal.findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                title += "|" + label->text().toStdString();
        const QModelIndex second = table->model()->index(1, 0);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(second).center());
        QApplication::processEvents();
        Save(modal, "destination_choice");
        QPushButton* ok = Button(modal, "OK");
        ASSERT_NE(ok, nullptr);
        okEnabled = ok->isEnabled();
        QTimer::singleShot(0, [ok] { ok->click(); });
    });
    ASSERT_TRUE(qt.ChooseItem(PString(353, 29), {U("Carte Visa"), U("Livret"), U("Autre compte…")}, choice));
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(choice, 2);
    EXPECT_NE(title.find("Choisissez une destination"), std::string::npos) << title;
}
