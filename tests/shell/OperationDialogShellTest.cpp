// The operation dialog on Qt, offscreen, over an account of the application: the new
// operation with its hidden blocks closed up, a receipt ticket shown at its right, the
// keys of the status combo and the label typed as a user would; screenshots are kept
// under /tmp/opdialog.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>

#include "account/actions/ZEBOperationEntry.h"
#include "account/ZEBCompteDialogs.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "records/Categorie.h"
#include "records/prefs/ZEBCompteListPrefs.h"
#include "records/Chequier.h"
#include "records/Mode.h"
#include "records/OperationAuto.h"
#include "records/PlacementEmprunt.h"
#include "records/Titre.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogItem.h"
#include "core/CPDate.h"
#include "editors/ZEBCompteOperationDialog.h"
#include "editors/ZEBCompteSsOperationDialog.h"
#include "editors/ZEBEditorsInstall.h"
#include "editors/ZEBOpenEventsDialog.h"
#include "dialogs/CPChooseResourceSetDialog.h"
#include "dialogs/CPDialogListItem.h"
#include "sync/ZEBSynchroiOSTickets.h"
#include "tests/support/PhonePeers.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/DialogTestSupport.h"
#include "tests/shell/OperationDialogSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

constexpr SInt16 kLabel = 9, kAmount = 16, kStatus = 35, kPicture = 59;

class OperationDialogOnQt : public ShellTest {
protected:
    void TearDown() override
    {
        ZEBSetSyncFolderLocator(nullptr);
        ZEBUserPreferences::Tickets() = {};
        ShellTest::TearDown();
    }
    ZEBCompte* OpenAccount()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
        if (!app->OpenDocument(Spec("Courant.zebcompte")))
            return nullptr;
        return Window()->GetAccountOf(Window()->GetSelectedDocument());
    }
    // The new operation's entry dialog over the account, as the application makes it
    // (no phone folder).
    std::unique_ptr<ZEBOperationEntry> NewEntry(ZEBCompte& account)
    {
        InstallEditorsOverEmptyPhoneFolder(folder);
        return ZEBOperationEntry::Make(account.GetGroup(), account, false);
    }
    static QWidget* Field(CPDialog& dialog, SInt16 index)
    {
        auto* item = dynamic_cast<CocoaDialogItem*>(dialog.GetCocoaItem(index));
        return item ? item->view() : nullptr;
    }
    static QImage Grab(CPDialog& dialog, const QString& name)
    {
        QWidget* window = dynamic_cast<CocoaDialogController*>(dialog.GetController())->dialogPanel();
        QApplication::processEvents();
        QDir().mkpath("/tmp/opdialog");
        QImage image = window->grab().toImage();
        EXPECT_TRUE(image.save("/tmp/opdialog/" + name + ".png"));
        return image;
    }
    bool Run(ZEBCompteOperationDialog& dialog, Operation& op)
    {
        bool keep = true, enter = false;
        CPResID predefined = 0;
        ZEBOperationAttachments attachments;
        CPArray_T<ZEBTVAMultipleItem> vat;
        PString text;
        return dialog.Run(ZEBEntryMode::kNew, 0, op, keep, enter, predefined, attachments, 0, vat, text, nullptr);
    }
};

} // namespace

TEST_F(OperationDialogOnQt, NewOperationClosedUpAndDrivenByKeys)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    InstallEditorsOverEmptyPhoneFolder(folder);   // as the application's start does
    std::unique_ptr<ZEBOperationEntry> entry = ZEBOperationEntry::Make(account->GetGroup(), *account, false);
    auto* dialog = dynamic_cast<ZEBCompteOperationDialog*>(entry.get());
    ASSERT_NE(dialog, nullptr);
    CPDialog& d = dialog->GetDialog();

    QImage shot;
    QString title, status;
    bool labelFocused = false;
    QTimer::singleShot(0, [&] {
        shot = Grab(d, "new-operation");
        title = dynamic_cast<CocoaDialogController*>(d.GetController())->dialogPanel()->windowTitle();
        auto* label = qobject_cast<QLineEdit*>(Field(d, kLabel));
        labelFocused = label && label->hasFocus();
        QTest::keyClicks(Field(d, kLabel), "Pharmacie");
        QTimer::singleShot(0, [&] {
            qobject_cast<QLineEdit*>(Field(d, kAmount))->selectAll();
            QTest::keyClicks(Field(d, kAmount), "12,40");
            QTimer::singleShot(0, [&] {
                QWidget* combo = Field(d, kStatus);
                QTest::keyClick(combo, Qt::Key_T);
                QTimer::singleShot(0, [&] {
                    if (auto* box = qobject_cast<QComboBox*>(Field(d, kStatus)))
                        status = box->currentText();
                    Grab(d, "new-operation-filled");
                    QTest::keyClick(Field(d, kAmount), Qt::Key_Return);
                });
            });
        });
    });
    Operation op;
    Operation::InitForCompte(op, *account, false);
    ASSERT_TRUE(Run(*dialog, op));
    EXPECT_EQ(title.toStdString(), "Nouvelle opération");
    EXPECT_TRUE(labelFocused);
    EXPECT_EQ(status.toStdString(), "Pointé");
    EXPECT_EQ(PString(op.libelle).ToUTF8(), "Pharmacie");
    EXPECT_DOUBLE_EQ(op.montant, -12.4);
    EXPECT_EQ(op.status, 2);
    // Collapsed: no panel, and the three hidden blocks closed up.
    EXPECT_LT(shot.width(), 620);
    EXPECT_LT(shot.height(), 400);
}

TEST_F(OperationDialogOnQt, TicketPictureAtTheRight)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    const std::string synchros = folder.Path("Synchros");
    const std::string ticket = synchros + "/Phone/Tickets/T1";
    WritePhonePeers(synchros, {"Phone"});
    std::filesystem::create_directories(ticket);
    std::ofstream(ticket + "/ticket.plist")
        << "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>id</key><integer>3</integer>"
           "<key>libelle</key><string>Librairie</string></dict></plist>\n";
    QImage photo(300, 420, QImage::Format_RGB32);
    photo.fill(QColor(245, 240, 225));
    {
        QPainter painter(&photo);
        painter.setPen(QPen(QColor(60, 60, 60), 3));
        for (int y = 40; y < 400; y += 36)
            painter.drawLine(30, y, 270, y);
        painter.drawText(QRect(30, 10, 240, 24), Qt::AlignCenter, "TICKET 12,40");
    }
    ASSERT_TRUE(photo.save(QString::fromStdString(ticket + "/photo.png")));
    ZEBSetSyncFolderLocator([synchros](ZEBCompteGroup*) { return synchros; });
    ZEBSyncInstallTickets();   // the group document's tickets, as the application's start installs them

    ZEBCompteOperationDialog dialog(account->GetGroup(), *account, true);
    CPDialog& d = dialog.GetDialog();
    QImage shot;
    QSize picture;
    QString label;
    // The one ticket, without a sound: the strip's previous, next and sound buttons grey.
    std::vector<int> stripEnabled;
    QTimer::singleShot(0, [&] {
        shot = Grab(d, "ticket");
        for (SInt16 strip : {60, 61, 62})
            stripEnabled.push_back(Field(d, strip) ? int(Field(d, strip)->isEnabled()) : -1);
        picture = Field(d, kPicture)->size();
        label = qobject_cast<QLineEdit*>(Field(d, kLabel))->text();
        QTest::keyClick(Field(d, kLabel), Qt::Key_Escape);
    });
    Operation op;
    Operation::InitForCompte(op, *account, false);
    EXPECT_FALSE(Run(dialog, op));
    EXPECT_EQ(label.toStdString(), "Librairie");
    EXPECT_EQ(stripEnabled, (std::vector<int>{0, 0, 0}));
    EXPECT_GE(picture.height(), 290);
    EXPECT_LE(picture.height(), 400);
    EXPECT_NEAR(double(picture.width()) / picture.height(), 300.0 / 420.0, 0.02);
    EXPECT_GT(shot.width(), 700);
    // The picture's own colours show at the right.
    const QColor sample = shot.pixelColor(shot.width() - 60, shot.height() / 2);
    EXPECT_GT(sample.red(), 200);
    EXPECT_TRUE(std::filesystem::exists(ticket));   // cancelled: the ticket stays
}

TEST_F(OperationDialogOnQt, SubOperationDialogClosedUp)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    ZEBCompteSsOperationDialog dialog(account->GetGroup(), *account);
    CPDialog& d = dialog.GetDialog();
    QImage shot;
    QString amount;
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(Field(d, 12), Qt::LeftButton);   // "Compl."
        QTimer::singleShot(0, [&] {
            shot = Grab(d, "sub-operation");
            amount = qobject_cast<QLineEdit*>(Field(d, 11))->text();
            QTest::keyClick(Field(d, 5), Qt::Key_Escape);
        });
    });
    Operation parent = MakeOperation("Courses", -80, 1, CPMakeDate(3, 2, 2024));
    parent.montantSousOp = -30;
    parent.sousOpsNbr = 1;
    SousOperation sop = MakeSousOperation(0);
    EXPECT_FALSE(dialog.Run(ZEBEntryMode::kNew, parent, sop));
    EXPECT_EQ(amount.toStdString(), "50,00");
    EXPECT_LT(shot.height(), 280);   // the VAT and Tiers rows closed up
}

TEST_F(OperationDialogOnQt, PendingEventsRows)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    ZEBOpenEvents events;
    auto add = [&](UInt8 kind, UInt8 subkind, bool later, OpStatus status, const char* label, SInt16 day) {
        ZEBOpenEvent e;
        e.kind = kind;
        e.subkind = subkind;
        e.later = later;
        e.status = status;
        e.id = 4;
        e.date = CPMakeDate(day, 2, 2024);
        PString::FromUTF8(label).CopyTo(e.label);
        events.AddItem(e);
    };
    add(kOpenEventAuto, kOpenEventCreatePlanned, false, 0, "Loyer", 5);
    add(kOpenEventAuto, kOpenEventCreatePlanned, true, 0, "Loyer", 12);
    add(kOpenEventTransfer, kOpenEventTransferCreate, false, 1, "Épargne", 15);
    add(kOpenEventQuotes, 0, false, 0, "", 16);
    add(kOpenEventSync, 0, false, 0, "iPhone", 17);
    QImage shot;
    std::vector<bool> enabled;
    QTimer::singleShot(0, [&] {
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Evénements"))
                window = w;
        ASSERT_NE(window, nullptr);
        auto button = [window](const char* text) {
            for (QPushButton* b : window->findChildren<QPushButton*>())
                if (CocoaFromControlText(b->text()) == QString::fromUtf8(text))
                    return b;
            return static_cast<QPushButton*>(nullptr);
        };
        for (const char* text : {"Reporter", "Supprimer", "Activer"})
            enabled.push_back(button(text) && button(text)->isEnabled());
        auto* table = window->findChild<QTableView*>();
        ASSERT_NE(table, nullptr);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 0)).center());
        QTimer::singleShot(0, [&, window, button] {
            QTest::mouseClick(button("Reporter"), Qt::LeftButton);
            QTimer::singleShot(0, [&, window, button] {
                QApplication::processEvents();
                QDir().mkpath("/tmp/opdialog");
                shot = window->grab().toImage();
                shot.save("/tmp/opdialog/events.png");
                QTest::mouseClick(button("OK"), Qt::LeftButton);
            });
        });
    });
    EXPECT_TRUE(ZEBOpenEventsDialog(account, events));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(events.GetItem(1).postponed && events.GetItem(2).postponed);
    EXPECT_FALSE(events.GetItem(3).postponed);
    EXPECT_GT(shot.width(), 600);
}

// A day its month does not have is refused in the field with the date's message, the
// field keeps the focus and nothing is saved; the month is not moved on. The label
// stops taking characters at its limit, so what the field shows is what is saved.
TEST_F(OperationDialogOnQt, AnImpossibleDateIsRefusedAndTheLabelStopsAtItsLimit)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    InstallEditorsOverEmptyPhoneFolder(folder);
    std::unique_ptr<ZEBOperationEntry> entry = ZEBOperationEntry::Make(account->GetGroup(), *account, false);
    auto* dialog = dynamic_cast<ZEBCompteOperationDialog*>(entry.get());
    ASSERT_NE(dialog, nullptr);
    CPDialog& d = dialog->GetDialog();
    constexpr SInt16 kDate = 12, kMonth = 41;
    std::string typed;
    for (int i = 0; typed.size() < 300; ++i)
        typed += "Pharmacie du Centre " + std::to_string(i) + " ";
    QString shownLabel, monthBefore, monthAfter;
    bool dateFocused = false;
    services.ExpectAlert("La date est incorrecte");
    auto date = [&] { return qobject_cast<QLineEdit*>(Field(d, kDate)); };
    auto month = [&] {
        auto* box = qobject_cast<QComboBox*>(Field(d, kMonth));
        return box ? box->currentText() : QString();
    };
    // One step a turn of the dialog's loop, as a user's keys come.
    std::vector<std::function<void()>> steps = {
        [&] {
            QTest::keyClicks(Field(d, kLabel), QString::fromStdString(typed));
            shownLabel = qobject_cast<QLineEdit*>(Field(d, kLabel))->text();
        },
        [&] {
            qobject_cast<QLineEdit*>(Field(d, kAmount))->selectAll();
            QTest::keyClicks(Field(d, kAmount), "12,50");
        },
        [&] {
            date()->setFocus();
            date()->selectAll();
            QTest::keyClicks(date(), "15/01/2025");
        },
        [&] {
            monthBefore = month();
            date()->selectAll();
            QTest::keyClicks(date(), "31/02/2025");
        },
        [&] { QTest::mouseClick(Field(d, 1), Qt::LeftButton); },
        [&] {
            monthAfter = month();
            dateFocused = date()->hasFocus();
            Grab(d, "impossible-date");
            date()->selectAll();
            QTest::keyClicks(date(), "28/02/2025");
        },
        [&] { QTest::mouseClick(Field(d, 1), Qt::LeftButton); },
        [&] {
            // Should the dialog stay, Escape ends it (and the test fails).
            if (Field(d, kLabel) && Field(d, kLabel)->isVisible())
                QTest::keyClick(Field(d, kLabel), Qt::Key_Escape);
        },
    };
    size_t next = 0;
    std::function<void()> run = [&] {
        if (next < steps.size()) {
            steps[next++]();
            QTimer::singleShot(50, run);
        }
    };
    QTimer::singleShot(0, run);
    Operation op;
    Operation::InitForCompte(op, *account, false);
    const bool saved = Run(*dialog, op);
    ASSERT_TRUE(saved);
    EXPECT_EQ(shownLabel.size(), 99);
    EXPECT_EQ(shownLabel.toStdString(), typed.substr(0, 99));
    EXPECT_EQ(PString(op.libelle).ToUTF8(), shownLabel.toStdString());
    EXPECT_TRUE(dateFocused);
    EXPECT_EQ(monthAfter, monthBefore) << "not moved on to March";
    EXPECT_NE(monthAfter.toStdString(), "Mars");
    EXPECT_EQ(CPDateToString(op.date).ToUTF8(), "28/02/25");
    EXPECT_DOUBLE_EQ(op.montant, -12.5);
}

// A buy whose quantity becomes -4 is shown and saved as the sale it now is.
TEST_F(OperationDialogOnQt, ASaleTakesTheSalesLabel)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    InstallEditorsOverEmptyPhoneFolder(folder);
    Titre titre;
    Titre::Init(titre);
    titre.coursAchat = 150;
    titre.coursVente = 172;
    const ResID id = account->GetTitres()->UniqueID();
    account->GetTitres()->AddRecord(id, PString::FromUTF8("Air Liquide"), titre, nullptr);
    Operation op = MakeOperation("Achat de 1 Air Liquide", 150, kOpEngage, CPMakeDate(5, 1, 2027));
    op.isATitre = 1;
    op.titre = id;
    op.quantity = 1;
    UInt32 opId = 0;
    account->AddOperation(op, opId);

    std::unique_ptr<ZEBOperationEntry> entry = ZEBOperationEntry::Make(account->GetGroup(), *account, false);
    auto* dialog = dynamic_cast<ZEBCompteOperationDialog*>(entry.get());
    ASSERT_NE(dialog, nullptr);
    CPDialog& d = dialog->GetDialog();
    constexpr SInt16 kQuantity = 19;
    QString before, label, amount, title;
    services.ExpectAskText("", "-4");
    auto turns = std::make_shared<Turns>();
    turns->steps = {
        [&] {
            before = qobject_cast<QLineEdit*>(Field(d, kLabel))->text();
            Grab(d, "buy");
            QTest::mouseClick(Field(d, kQuantity), Qt::LeftButton);
        },
        [&] {
            label = qobject_cast<QLineEdit*>(Field(d, kLabel))->text();
            amount = qobject_cast<QLineEdit*>(Field(d, kAmount))->text();
            title = dynamic_cast<CocoaDialogController*>(d.GetController())->dialogPanel()->windowTitle();
            Grab(d, "sale");
            QTest::mouseClick(Field(d, 1), Qt::LeftButton);
        },
        [&] {
            if (Field(d, kLabel) && Field(d, kLabel)->isVisible())
                QTest::keyClick(Field(d, kLabel), Qt::Key_Escape);
        },
    };
    QTimer::singleShot(0, [turns] { RunTurns(turns); });
    Operation edited;
    account->GetOperation(opId, edited);
    bool keep = true, enter = false;
    CPResID predefined = 0;
    ZEBOperationAttachments attachments;
    CPArray_T<ZEBTVAMultipleItem> vat;
    PString text;
    const bool saved =
        dialog->Run(ZEBEntryMode::kModify, opId, edited, keep, enter, predefined, attachments, 0, vat, text, nullptr);
    turns->next = turns->steps.size();
    ASSERT_TRUE(saved);
    EXPECT_EQ(before.toStdString(), "Achat de 1 Air Liquide");
    EXPECT_EQ(title.toStdString(), "Vente de 4 Air Liquide");
    EXPECT_EQ(label.toStdString(), "Vente de 4 Air Liquide");
    EXPECT_EQ(amount.toStdString(), "688,00");
    EXPECT_EQ(PString(edited.libelle).ToUTF8(), "Vente de 4 Air Liquide");
}

// The mode "Chèque" chosen by keyboard (Down, Tab, Return) fills the number from the
// cheque book, and the number shown is the number stored; reopened, the operation
// shows what it holds.
TEST_F(OperationDialogOnQt, AChequeModeChosenByKeyboardStoresTheNumberShown)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    InstallEditorsOverEmptyPhoneFolder(folder);
    Chequier book;
    Chequier::Init(book);
    book.first = 4567;
    book.number = 25;
    book.next = 1;
    const ResID bookId = account->GetChequiers()->UniqueID();
    account->GetChequiers()->AddRecord(bookId, PString::FromUTF8("Courant"), book, nullptr);
    Mode cheque;
    Mode::Init(cheque);
    cheque.chequierID = bookId;
    const ResID modeId = account->GetModes()->UniqueID();
    account->GetModes()->AddRecord(modeId, PString::FromUTF8("Chèque"), cheque, nullptr);

    constexpr SInt16 kMode = 28, kCheque = 31;
    auto run = [&](ZEBEntryMode mode, UInt32 id, Operation& op, std::vector<std::function<void(CPDialog&)>> steps) {
        std::unique_ptr<ZEBOperationEntry> entry = ZEBOperationEntry::Make(account->GetGroup(), *account, false);
        auto* dialog = dynamic_cast<ZEBCompteOperationDialog*>(entry.get());
        CPDialog& d = dialog->GetDialog();
        auto turns = std::make_shared<Turns>();
        for (auto& step : steps)
            turns->steps.push_back([&d, step] { step(d); });
        QTimer::singleShot(0, [turns] { RunTurns(turns); });
        bool keep = true, enter = false;
        CPResID predefined = 0;
        ZEBOperationAttachments attachments;
        CPArray_T<ZEBTVAMultipleItem> vat;
        PString text;
        const bool saved = dialog->Run(mode, id, op, keep, enter, predefined, attachments, 0, vat, text, nullptr);
        turns->next = turns->steps.size();
        return saved;
    };
    QString modeShown, number;
    Operation op;
    Operation::InitForCompte(op, *account, false);
    ASSERT_TRUE(run(ZEBEntryMode::kNew, 0, op,
                    {[&](CPDialog& d) {
                         QTest::keyClicks(Field(d, kLabel), "Plombier");
                         qobject_cast<QLineEdit*>(Field(d, kAmount))->selectAll();
                         QTest::keyClicks(Field(d, kAmount), "80");
                     },
                     [&](CPDialog& d) {
                         Field(d, kMode)->setFocus();
                         QTest::keyClick(Field(d, kMode), Qt::Key_Down);
                     },
                     [&](CPDialog& d) { QTest::keyClick(Field(d, kMode), Qt::Key_Tab); },
                     [&](CPDialog& d) {
                         if (auto* box = qobject_cast<QComboBox*>(Field(d, kMode)))
                             modeShown = box->currentText();
                         number = qobject_cast<QLineEdit*>(Field(d, kCheque))->text();
                         Grab(d, "cheque-by-keyboard");
                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                     },
                     [&](CPDialog& d) {
                         if (Field(d, kLabel) && Field(d, kLabel)->isVisible())
                             QTest::keyClick(Field(d, kLabel), Qt::Key_Escape);
                     }}));
    EXPECT_EQ(modeShown.toStdString(), "Chèque");
    EXPECT_EQ(op.mode, modeId);
    EXPECT_EQ(PString(op.noCheque).ToUTF8(), number.toStdString());
    EXPECT_EQ(number.toStdString(), "0004567");

    // Stored without a number, an operation shows none when it is opened again.
    Operation bare = MakeOperation("Sans numéro", -20, kOpEngage, CPMakeDate(5, 1, 2027));
    bare.mode = modeId;
    UInt32 bareId = 0;
    account->AddOperation(bare, bareId);
    QString shown = QStringLiteral("?");
    Operation edited;
    account->GetOperation(bareId, edited);
    run(ZEBEntryMode::kModify, bareId, edited,
        {[&](CPDialog& d) {
             shown = qobject_cast<QLineEdit*>(Field(d, kCheque))->text();
             QTest::keyClick(Field(d, kLabel), Qt::Key_Escape);
         }});
    EXPECT_EQ(shown.toStdString(), "");
}

namespace {

QWidget* VisibleWindowTitled(const char* title)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QString::fromUtf8(title))
            return w;
    return nullptr;
}

// Keys as a user's keyboard sends them, routed as Qt routes a window system's key: to an
// open pop-up's focus item, else to the application's focus widget; with none, they are
// lost (and counted).
struct Keyboard {
    int lost = 0;
    static QWidget* Receiver()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        return QApplication::focusWidget();
    }
    void Type(const QString& text)
    {
        for (const QChar c : text)
            if (QWidget* focus = Receiver())
                QTest::keyClicks(focus, QString(c));
            else
                ++lost;
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (QWidget* focus = Receiver())
            QTest::keyClick(focus, key, modifiers);
        else
            ++lost;
    }
};

} // namespace

// A category picked in the "Catégories" chooser opened by a typed letter: the keyboard
// comes back to the operation dialog, on the category; Return saves, and in the next new
// operation every key typed in "Libellé" stays.
TEST_F(OperationDialogOnQt, NothingTypedIsLostAfterTheCategoryChooser)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    InstallEditorsOverEmptyPhoneFolder(folder);
    CPChooseRecordDialogs chooserInstalled;   // as the application's services install it
    Categorie cat;
    const ResID food = account->GetCategories()->UniqueID();
    account->GetCategories()->AddRecord(food, PString::FromUTF8("Alimentation"), cat, nullptr);
    const ResID car = account->GetCategories()->UniqueID();
    account->GetCategories()->AddRecord(car, PString::FromUTF8("Auto"), cat, nullptr);
    constexpr SInt16 kCategory = 38;

    std::unique_ptr<ZEBOperationEntry> entry = ZEBOperationEntry::Make(account->GetGroup(), *account, false);
    auto* dialog = dynamic_cast<ZEBCompteOperationDialog*>(entry.get());
    ASSERT_NE(dialog, nullptr);
    CPDialog& d = dialog->GetDialog();
    QWidget* window = dynamic_cast<CocoaDialogController*>(d.GetController())->dialogPanel();
    Keyboard keyboard;
    QString chooserTitle;
    QWidget* focusInChooser = nullptr;
    QWidget* focusAfterChooser = nullptr;
    QWidget* focusInNext = nullptr;
    bool activeInNext = false;
    QString shownInNext;
    auto turns = std::make_shared<Turns>();
    turns->steps = {
        [] {},   // the dialog's window is activated
        [&] { keyboard.Type("Courses"); },
        [&] {
            qobject_cast<QLineEdit*>(Field(d, kAmount))->selectAll();
            QTest::keyClicks(Field(d, kAmount), "12,40");
        },
        [&] {
            Field(d, kCategory)->setFocus(Qt::TabFocusReason);
            // The chooser runs its own wait inside the typed letter: its steps come first.
            QTimer::singleShot(50, [&] {
                QWidget* chooser = VisibleWindowTitled("Catégories");
                if (!chooser)
                    return;
                chooserTitle = chooser->windowTitle();
                focusInChooser = QApplication::focusWidget();
                QDir().mkpath("/tmp/opdialog");
                chooser->grab().save("/tmp/opdialog/category-chooser.png");
                keyboard.Press(Qt::Key_Return);
            });
            keyboard.Press(Qt::Key_A);
        },
        [&] {
            focusAfterChooser = QApplication::focusWidget();
            keyboard.Press(Qt::Key_Return);
        },
        [&] {
            focusInNext = QApplication::focusWidget();
            activeInNext = QApplication::activeWindow() == window;
            keyboard.Type("Restaurant du coin");
        },
        [&] {
            shownInNext = qobject_cast<QLineEdit*>(Field(d, kLabel))->text();
            Grab(d, "after-chooser");
            qobject_cast<QLineEdit*>(Field(d, kAmount))->selectAll();
            QTest::keyClicks(Field(d, kAmount), "25");
        },
        [&] { QTest::keyClick(Field(d, kAmount), Qt::Key_Return); },
        [&] {
            if (Field(d, kLabel) && Field(d, kLabel)->isVisible())
                QTest::keyClick(Field(d, kLabel), Qt::Key_Escape);
        },
    };
    QTimer::singleShot(0, [turns] { RunTurns(turns); });
    Operation first;
    Operation::InitForCompte(first, *account, false);
    const bool firstSaved = Run(*dialog, first);
    Operation second;
    Operation::InitForCompte(second, *account, false);
    const bool secondSaved = firstSaved && Run(*dialog, second);
    turns->next = turns->steps.size();
    EXPECT_EQ(chooserTitle.toStdString(), "Catégories");
    ASSERT_NE(focusInChooser, nullptr);
    EXPECT_EQ(focusAfterChooser, Field(d, kCategory)->focusProxy() ? Field(d, kCategory)->focusProxy() : Field(d, kCategory));
    EXPECT_EQ(keyboard.lost, 0);
    ASSERT_TRUE(firstSaved);
    EXPECT_EQ(PString(first.libelle).ToUTF8(), "Courses");
    EXPECT_EQ(first.categorie, food);
    EXPECT_EQ(focusInNext, Field(d, kLabel));
    EXPECT_TRUE(activeInNext);
    EXPECT_EQ(shownInNext.toStdString(), "Restaurant du coin");
    ASSERT_TRUE(secondSaved);
    EXPECT_EQ(PString(second.libelle).ToUTF8(), "Restaurant du coin");
}

// The "Modes" chooser opened by a letter typed in "Mode" takes the arrows: Down moves
// to the next mode, Up back, and Return picks what is selected. Alt+Down opens the
// combo's own list, where Down and Return pick.
TEST_F(OperationDialogOnQt, TheModesChooserFollowsTheArrows)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    InstallEditorsOverEmptyPhoneFolder(folder);
    CPChooseRecordDialogs chooserInstalled;
    for (const char* name : {"Carte bancaire", "Chèque", "Prélèvement"}) {
        Mode mode;
        Mode::Init(mode);
        account->GetModes()->AddRecord(account->GetModes()->UniqueID(), PString::FromUTF8(name), mode, nullptr);
    }
    constexpr SInt16 kMode = 28;
    std::unique_ptr<ZEBOperationEntry> entry = ZEBOperationEntry::Make(account->GetGroup(), *account, false);
    auto* dialog = dynamic_cast<ZEBCompteOperationDialog*>(entry.get());
    ASSERT_NE(dialog, nullptr);
    CPDialog& d = dialog->GetDialog();
    Keyboard keyboard;
    auto selected = [] {
        QWidget* chooser = VisibleWindowTitled("Modes");
        auto* table = chooser ? chooser->findChild<QTableView*>() : nullptr;
        if (!table || !table->selectionModel() || table->selectionModel()->selectedRows().isEmpty())
            return QString();
        return table->selectionModel()->selectedRows().front().data().toString();
    };
    QString typedAhead, afterDown, afterDownUpDown, shown, fromList;
    bool listOpen = false;
    auto turns = std::make_shared<Turns>();
    turns->steps = {
        [] {},
        [&] {
            Field(d, kMode)->setFocus(Qt::TabFocusReason);
            QTimer::singleShot(50, [&] {
                typedAhead = selected();
                keyboard.Press(Qt::Key_Down);
                QTimer::singleShot(20, [&] {
                    afterDown = selected();
                    QWidget* chooser = VisibleWindowTitled("Modes");
                    if (chooser)
                        chooser->grab().save("/tmp/opdialog/modes-chooser.png");
                    keyboard.Press(Qt::Key_Up);
                    keyboard.Press(Qt::Key_Down);
                    QTimer::singleShot(20, [&] {
                        afterDownUpDown = selected();
                        if (VisibleWindowTitled("Modes"))
                            keyboard.Press(Qt::Key_Return);
                    });
                });
            });
            keyboard.Press(Qt::Key_C);
        },
        [&] {
            if (auto* box = qobject_cast<QComboBox*>(Field(d, kMode)))
                shown = box->currentText();
            // Alt+Down opens the combo's own list; Down and Return pick there.
            keyboard.Press(Qt::Key_Down, Qt::AltModifier);
        },
        [&] {
            auto* box = qobject_cast<QComboBox*>(Field(d, kMode));
            listOpen = box && box->view()->isVisible();
            if (listOpen)
                box->view()->window()->grab().save("/tmp/opdialog/modes-combo-list.png");
            keyboard.Press(Qt::Key_Down);
            keyboard.Press(Qt::Key_Return);
        },
        [&] {
            if (auto* box = qobject_cast<QComboBox*>(Field(d, kMode)))
                fromList = box->currentText();
            QTest::keyClick(Field(d, kLabel), Qt::Key_Escape);
        },
    };
    QTimer::singleShot(0, [turns] { RunTurns(turns); });
    Operation op;
    Operation::InitForCompte(op, *account, false);
    Run(*dialog, op);
    turns->next = turns->steps.size();
    EXPECT_EQ(typedAhead.toStdString(), "Carte bancaire");
    EXPECT_EQ(afterDown.toStdString(), "Chèque");
    EXPECT_EQ(afterDownUpDown.toStdString(), "Chèque");
    EXPECT_EQ(shown.toStdString(), "Chèque");
    EXPECT_TRUE(listOpen);
    EXPECT_EQ(fromList.toStdString(), "Prélèvement");
    EXPECT_EQ(keyboard.lost, 0);
}

namespace {

// The field of the modal dialog that shows this text.
QLineEdit* FieldShowing(const QString& text)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return nullptr;
    for (QLineEdit* line : modal->findChildren<QLineEdit*>())
        if (line->text() == text)
            return line;
    return nullptr;
}

QPushButton* ButtonTitled(const QString& title)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return nullptr;
    for (QPushButton* button : modal->findChildren<QPushButton*>())
        if (button->text().remove('&') == title)
            return button;
    return nullptr;
}

} // namespace

// An amount with a typo is refused with where it is wrong, its part at fault selected;
// nothing is guessed in its place: a second decimal separator, a lone sign and an
// operator without its operand, as an expense ("de") and as an income ("à").
TEST_F(OperationDialogOnQt, AnAmountWithATypoIsRefusedWithItsPlace)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    const struct {
        const char* typed;
        const char* said;
        const char* selected;
    } typos[] = {
        {"150+*2", "\u00AB * \u00BB en position 5.", "*"},
        {"12,3,4", "\u00AB , \u00BB en position 5.", ","},
        {"12.3,4", "\u00AB , \u00BB en position 5.", ","},
        {"-", "\u00AB - \u00BB en position 1.", "-"},
        {"750+", "\u00AB + \u00BB en position 4.", "+"},
    };
    for (const bool income : {false, true}) {
        std::unique_ptr<ZEBOperationEntry> entry = NewEntry(*account);
        auto* dialog = dynamic_cast<ZEBCompteOperationDialog*>(entry.get());
        ASSERT_NE(dialog, nullptr);
        CPDialog& d = dialog->GetDialog();
        constexpr SInt16 kSide = 13;
        std::vector<std::string> selected;
        QString side;
        auto amount = [&] { return qobject_cast<QLineEdit*>(Field(d, kAmount)); };
        std::vector<std::function<void()>> steps = {
            [&] { QTest::keyClicks(Field(d, kLabel), "Pharmacie"); },
            [&] {
                if (income)
                    QTest::keyClick(Field(d, kSide), Qt::Key_R);
            },
        };
        for (const auto& typo : typos) {
            services.ExpectAlert(std::string("Montant incorrect : \u00AB ") + typo.typed +
                                 " \u00BB Caract\u00E8re incorrect\u00A0! " + typo.said);
            steps.push_back([&] {
                amount()->selectAll();
                QTest::keyClicks(amount(), QString::fromUtf8(typo.typed));
            });
            steps.push_back([&] { QTest::mouseClick(Field(d, 1), Qt::LeftButton); });
            steps.push_back([&] { selected.push_back(amount()->selectedText().toStdString()); });
        }
        steps.push_back([&] {
            if (auto* box = qobject_cast<QComboBox*>(Field(d, kSide)))
                side = box->currentText();
            amount()->selectAll();
            QTest::keyClicks(amount(), "12,34");
        });
        steps.push_back([&] { QTest::mouseClick(Field(d, 1), Qt::LeftButton); });
        steps.push_back([&] {
            if (Field(d, kLabel) && Field(d, kLabel)->isVisible())
                QTest::keyClick(Field(d, kLabel), Qt::Key_Escape);
        });
        auto turns = std::make_shared<Turns>();
        turns->steps = steps;
        QTimer::singleShot(0, [turns] { RunTurns(turns); });
        Operation op;
        Operation::InitForCompte(op, *account, false);
        const bool saved = Run(*dialog, op);
        turns->steps.clear();   // no late turn reaches this test's dialog
        ASSERT_TRUE(saved) << income;
        services.VerifyAllConsumed();
        EXPECT_EQ(side.toStdString(), income ? "Recette" : "Dépense");
        std::vector<std::string> expected;
        for (const auto& typo : typos)
            expected.push_back(typo.selected);
        EXPECT_EQ(selected, expected) << income;
        EXPECT_DOUBLE_EQ(op.montant, income ? 12.34 : -12.34);
    }
}

// The automatic operation's amount formula is read when the dialog is validated: one
// with a typo (an operator without its operand, a second decimal separator, a lone
// sign) is refused with where it is wrong and the dialog stays.
TEST_F(OperationDialogOnQt, AnAutomaticOperationsFormulaWithATypoIsRefusedWithItsPlace)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    ZEBInstallEditors();
    OperationAuto record;
    OperationAuto::Init(record, 0);
    record.next = CPMakeDate(5, 2, 2026);
    PString::FromUTF8("1234").CopyTo(record.montant);
    Str255 name = {};
    PString::FromUTF8("Loyer").CopyTo(name);
    CPIdArray sousOps;
    bool hasLoan = false;
    PlacementEmprunt loan;
    const struct {
        const char* typed;
        const char* said;
        const char* selected;
    } typos[] = {
        {"150+", "\u00AB + \u00BB en position 4.", "+"},
        {"12,3,4", "\u00AB , \u00BB en position 5.", ","},
        {"-", "\u00AB - \u00BB en position 1.", "-"},
    };
    std::vector<std::string> said, selected;
    QLineEdit* amount = nullptr;
    const auto ok = [] {
        if (QPushButton* button = ButtonTitled("OK"))
            QTest::mouseClick(button, Qt::LeftButton);
    };
    std::vector<std::function<void()>> steps = {[&] { amount = FieldShowing("1234"); }};
    for (const auto& typo : typos) {
        services.ExpectAlert(std::string("\u00AB ") + typo.typed + " \u00BB");
        steps.push_back([&] {
            if (!amount)
                return;
            amount->selectAll();
            QTest::keyClicks(amount, QString::fromUtf8(typo.typed));
        });
        steps.push_back(ok);
        steps.push_back([&] {
            if (amount)
                selected.push_back(amount->selectedText().toStdString());
            QString text = services.messages.empty() ? QString() : QString::fromStdString(services.messages.back());
            text.replace(QChar(0x00A0), ' ');   // the alert's spaces before "!"
            said.push_back(text.toStdString());
        });
    }
    steps.push_back([&] {
        if (!amount)
            return;
        amount->selectAll();
        QTest::keyClicks(amount, "150+2");
    });
    steps.push_back(ok);
    steps.push_back([&] {
        if (QPushButton* cancel = ButtonTitled("Annuler"))
            QTest::mouseClick(cancel, Qt::LeftButton);
    });
    auto turns = std::make_shared<Turns>();
    turns->steps = steps;
    QTimer::singleShot(0, [turns] { RunTurns(turns); });
    const bool saved = ZEBGetCompteDialogs().editOperationAuto(account, name, record, sousOps, hasLoan, loan);
    turns->steps.clear();   // no late turn reaches this test's dialog
    ASSERT_TRUE(saved);
    services.VerifyAllConsumed();
    ASSERT_NE(amount, nullptr);
    std::vector<std::string> expectedSaid, expectedSelected;
    for (const auto& typo : typos) {
        expectedSaid.push_back(std::string("Erreur dans formule ! \u00AB ") + typo.typed +
                               " \u00BB Caract\u00E8re incorrect ! " + typo.said);
        expectedSelected.push_back(typo.selected);
    }
    EXPECT_EQ(said, expectedSaid);
    EXPECT_EQ(selected, expectedSelected);
    EXPECT_EQ(PString(record.montant).ToUTF8(), "150+2");
}

// A purchase in an account without securities: the "Titres" chooser offers "Ajouter",
// which makes the security in its own dialog; chosen, it fills the purchase.
TEST_F(OperationDialogOnQt, APurchaseMakesItsSecurityFromTheChooser)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    std::unique_ptr<ZEBOperationEntry> entry = NewEntry(*account);
    auto* dialog = dynamic_cast<ZEBCompteOperationDialog*>(entry.get());
    ASSERT_NE(dialog, nullptr);
    CPDialog& d = dialog->GetDialog();
    QWidget* chooser = nullptr;
    QStringList buttons;
    int rowsAfter = -1;
    QString label;
    services.ExpectAskText("", "3");
    auto turns = std::make_shared<Turns>();
    // A step waits for its window: it runs again at the next turn until the window is up.
    auto when = [turns](std::function<bool()> ready, std::function<void()> act) {
        return [turns, ready, act] {
            if (!ready()) {
                --turns->next;
                return;
            }
            act();
        };
    };
    auto modal = [] { return QApplication::activeModalWidget(); };
    turns->steps = {
        when([&] { return modal() && modal()->windowTitle() == QString::fromUtf8("Titres"); },
             [&] {
                 chooser = modal();
                 for (QPushButton* b : chooser->findChildren<QPushButton*>())
                     if (b->isVisible())
                         buttons << b->text().remove('&') + (b->isEnabled() ? "" : " (grisé)");
                 QDir().mkpath("/tmp/opdialog");
                 chooser->grab().save("/tmp/opdialog/titres-chooser.png");
                 for (QPushButton* b : chooser->findChildren<QPushButton*>())
                     if (b->text().remove('&') == "Ajouter")
                         QTest::mouseClick(b, Qt::LeftButton);
             }),
        when([&] { return modal() && modal() != chooser; },
             [&] {
                 modal()->grab().save("/tmp/opdialog/titres-new.png");
                 QTest::keyClick(modal(), Qt::Key_Return);
             }),
        when([&] { return modal() == chooser; },
             [&] {
                 if (auto* list = chooser->findChild<QAbstractItemView*>())
                     rowsAfter = list->model() ? list->model()->rowCount() : -1;
                 chooser->grab().save("/tmp/opdialog/titres-chooser-added.png");
                 QTest::keyClick(chooser, Qt::Key_Return);
             }),
        when([&] { return modal() && modal() != chooser && Field(d, kLabel) && Field(d, kLabel)->isVisible(); },
             [&] {
                 label = qobject_cast<QLineEdit*>(Field(d, kLabel))->text();
                 Grab(d, "titres-purchase");
                 QTest::keyClick(Field(d, kLabel), Qt::Key_Escape);
             }),
    };
    QTimer::singleShot(0, [turns] { RunTurns(turns); });
    Operation op;
    Operation::InitForCompte(op, *account, false);
    op.isATitre = 1;
    op.titre = 0;
    EXPECT_FALSE(Run(*dialog, op));
    turns->next = turns->steps.size();
    EXPECT_TRUE(buttons.contains("Ajouter")) << buttons.join(", ").toStdString();
    EXPECT_EQ(rowsAfter, 1);
    EXPECT_EQ(account->GetTitres()->Count(), 1);
    EXPECT_TRUE(label.startsWith("Achat de 3 ")) << label.toStdString();
}

// "Pha" completed from the account's last "Pharmacie": the operation the completion
// filled is ready to save, OK is enabled and Return saves it as shown; back to the
// prefix, the empty amount greys OK again.
TEST_F(OperationDialogOnQt, AnOperationTheCompletionFilledIsReadyToSave)
{
    ZEBCompte* account = OpenAccount();
    ASSERT_NE(account, nullptr);
    ZEBCompteListPrefs prefs;
    account->GetListPrefs(prefs);
    prefs.saisieRapide = 1;
    account->SetListPrefs(prefs);
    Categorie cat;
    const ResID health = account->GetCategories()->UniqueID();
    account->GetCategories()->AddRecord(health, PString::FromUTF8("Santé"), cat, nullptr);
    Operation last = MakeOperation("Pharmacie", -18.90, kOpEngage, CPMakeDate(3, 1, 2024));
    last.categorie = health;
    UInt32 lastId = 0;
    account->AddOperation(last, lastId);

    std::unique_ptr<ZEBOperationEntry> entry = NewEntry(*account);
    auto* dialog = dynamic_cast<ZEBCompteOperationDialog*>(entry.get());
    ASSERT_NE(dialog, nullptr);
    CPDialog& d = dialog->GetDialog();
    QString label, amount;
    std::vector<bool> okShown;
    const auto ok = [&] { okShown.push_back(Field(d, 1)->isEnabled()); };
    auto turns = std::make_shared<Turns>();
    turns->steps = {
        [] {},   // the dialog's window is activated
        [&] {
            ok();
            Field(d, kLabel)->setFocus();
            QTest::keyClicks(Field(d, kLabel), "Pha");
        },
        [&] {
            ok();
            QTest::keyClick(Field(d, kLabel), Qt::Key_Backspace);
        },
        [&] {
            ok();
            QTest::keyClicks(Field(d, kLabel), "a");
        },
        [&] {
            ok();
            label = qobject_cast<QLineEdit*>(Field(d, kLabel))->text();
            amount = qobject_cast<QLineEdit*>(Field(d, kAmount))->text();
            Grab(d, "completed");
            QTest::keyClick(Field(d, kLabel), Qt::Key_Return);
        },
        [&] {
            // Should the dialog stay, Escape ends it (and the test fails).
            if (Field(d, kLabel) && Field(d, kLabel)->isVisible())
                QTest::keyClick(Field(d, kLabel), Qt::Key_Escape);
        },
    };
    QTimer::singleShot(0, [turns] { RunTurns(turns); });
    Operation op;
    Operation::InitForCompte(op, *account, false);
    const bool saved = Run(*dialog, op);
    turns->next = turns->steps.size();
    // Empty, completed, back to "Pha", completed again.
    EXPECT_EQ(okShown, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(label.toStdString(), "Pharmacie");
    EXPECT_EQ(amount.toStdString(), "18,90");
    ASSERT_TRUE(saved) << "Return did not save";
    EXPECT_EQ(PString(op.libelle).ToUTF8(), "Pharmacie");
    EXPECT_DOUBLE_EQ(op.montant, -18.9);
    EXPECT_EQ(op.categorie, health);
}
