// A user's tour of the whole application, offscreen: the real start-up path over a
// group with two accounts (operations, a split one, statements, notes, a small note),
// the main window at 1280 x 800 on every page, every menu of the bar opened, every
// command of the menus run with its dialogs and alerts, the print windows, the small
// note, all grabbed under /tmp/ui68/tour with a report of what each window shows.
// Every text must be whole: no label or button narrower than its text.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "account/ZEBCompteAttachments.h"
#include "account/ZEBCompteTransfers.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "records/Mode.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "core/CPDate.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListNoteActions.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "modules/list/ZEBCompteListView.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"
#include "shell/ZEBApplicationMain.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowListEditorDisplay.h"
#include "ui/dataviewer/CPDataViewer.h"
#include "ui/lists/CPListHeader.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/TourSupport.h"
#include "tests/support/StyledNoteFixture.h"
#include "ui/CPPrintableWindowOwner.h"

namespace {

// ZEB_TOUR_DIR may name another folder (to keep two tours side by side).
const QString kDir = qEnvironmentVariableIsEmpty("ZEB_TOUR_DIR") ? QString("/tmp/ui68/tour")
                                                                 : qEnvironmentVariable("ZEB_TOUR_DIR");

QString Slug(const QString& text)
{
    QString slug;
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber() && c.unicode() < 128)
            slug += c.toLower();
        else if (c == u' ' && !slug.endsWith(u'_'))
            slug += u'_';
    return slug.left(40);
}

Handle HandleOf(const std::string& bytes)
{
    Handle h = NewHandle(UInt32(bytes.size()));
    if (!bytes.empty())
        BlockMove(bytes.data(), *h, UInt32(bytes.size()));
    return h;
}

class Tour : public ShellTest {
protected:
    ZEBCocoaApplication* application = nullptr;
    ZEBCompte* courant = nullptr;
    UInt32 loyer = 0, hyper = 0;
    std::vector<tour::Seen> seen;
    std::unique_ptr<tour::ModalSweeper> sweeper;
    QStringList disabled, silent;   // menu items disabled, run without showing anything
    QStringList modeColours;        // the modes page's colour column

    QMainWindow* Main() { return qobject_cast<QMainWindow*>(NativeOf(application->GetMainWindow(1))); }

    void Reconciled(ZEBCompte& account, const char* label, double amount, const char* statement, CPDate date,
                    ResID category = 0)
    {
        Operation op = MakeOperation(label, amount, kOpPointe, date);
        op.datePointe = date;
        op.mois = CPMonth(CPGetMonth(date));
        op.categorie = category;
        PString::FromUTF8(statement).CopyTo(op.releve);
        UInt32 id = 0;
        account.AddOperation(op, id);
    }

    // The group "Famille" with "Compte courant" and "Livret A", the first one open.
    void MakeFixture()
    {
        ASSERT_TRUE(application->OpenGroupFile(Spec("Famille.zebgroupe")));
        for (const char* name : {"Compte courant.zebcompte", "Livret A.zebcompte"}) {
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(application->CreateAccountFile(Spec(name), false, false, account));
            if (std::string(name) == "Livret A.zebcompte") {
                Reconciled(*account, "Versement", 1500.0, "1", CPMakeDate(15, 1, 2026));
                Reconciled(*account, "Intérêts", 23.45, "2", CPMakeDate(31, 12, 2025));
            }
            application->Group()->GetAccounts().AddAccount(Spec(name), 0);
            application->CloseAccount(account);
        }
        application->GetMainWindow(1)->RebuildTree();
        ASSERT_TRUE(application->OpenDocument(Spec("Compte courant.zebcompte")));
        courant = application->GetMainWindow(1)->GetAccountOf(application->GetMainWindow(1)->GetSelectedDocument());
        ASSERT_NE(courant, nullptr);
        const ResID food = AddTestCategory(*courant, "Alimentation");
        const ResID home = AddTestCategory(*courant, "Logement");
        const ResID pay = AddTestCategory(*courant, "Salaires");
        courant->SetReport(MontantSet(1000, 1000, 1000));
        Reconciled(*courant, "Salaire de janvier", 2345.67, "12", CPMakeDate(28, 1, 2026), pay);
        Reconciled(*courant, "Boulangerie", -12.30, "12", CPMakeDate(30, 1, 2026), food);
        Reconciled(*courant, "Salaire de février", 2345.67, "13", CPMakeDate(27, 2, 2026), pay);
        Reconciled(*courant, "Frais de tenue de compte", -2.00, "11", CPMakeDate(31, 12, 2025));
        Operation op = MakeOperation("Loyer", -1234.56, kOpEngage, CPMakeDate(5, 3, 2026));
        op.mois = 3;
        op.categorie = home;
        courant->AddOperation(op, loyer);
        op = MakeOperation("Hypermarché", -187.40, kOpEngage, CPMakeDate(7, 3, 2026));
        op.mois = 3;
        courant->AddOperation(op, hyper);
        for (auto [label, amount] : {std::pair{"Viande", -112.90}, std::pair{"Droguerie", -74.50}}) {
            SousOperation sop = MakeSousOperation(amount);
            PString::FromUTF8(label).CopyTo(sop.libelle);
            sop.categorie = food;
            sop.mois = 3;
            UInt32 sid = 0;
            courant->AddSousOperation(hyper, sop, sid);
        }
        op = MakeOperation("Assurance habitation", -345.00, kOpPrevu, CPMakeDate(20, 3, 2026));
        op.mois = 3;
        UInt32 id = 0;
        courant->AddOperation(op, id);
        // A transfer to the closed savings account, its counterpart made there.
        ResID livret = 0;
        ASSERT_TRUE(ZEBAddTransferTarget(*courant, Spec("Livret A.zebcompte"), PString::FromUTF8("Livret A").Data(),
                                         livret));
        op = MakeOperation("Virement vers livret", -300.00, kOpEngage, CPMakeDate(10, 3, 2026));
        op.mois = 3;
        op.virementId = livret;
        UInt32 transfer = 0;
        courant->AddOperation(op, transfer);
        if (courant->PropagateTransfer(transfer, op, true, false, false, true))
            courant->ModifyOperation(transfer, op);
        // Payment modes: one without a colour, one in the group's colour 6.
        for (auto [name, colour] : {std::pair{"Carte bancaire", 0}, std::pair{"Chèque", 6}}) {
            Mode mode{};
            mode.colorID = ResID(colour);
            courant->GetModes()->AddRecord(courant->GetModes()->UniqueID(), PString::FromUTF8(name), mode, nullptr);
        }
        // A small note on the rent, a styled note and a plain one.
        ZEBSmallNoteInfos infos;
        infos.position = CPRect{150, 200, 330, 460};
        infos.color = 128;
        Handle text = HandleOf("Payer avant le 5 du mois");
        Handle style = NewHandle(0);
        ZEBSetSmallNote(*courant, loyer, 0, text, style, infos);
        DisposeHandle(text);
        DisposeHandle(style);
        const std::string note = styled_note::Text(), record = styled_note::Record();
        const ResID styled = courant->GetNotesText()->UniqueID();
        courant->GetNotesText()->WriteOrAdd(styled, PString::FromUTF8("Courses"), note.data(), SInt32(note.size()));
        courant->GetNotesStyleSet()->WriteOrAdd(styled, PString::FromUTF8("Courses"), record.data(),
                                                SInt32(record.size()));
        const std::string plain = PString::FromUTF8("Appeler la banque pour le prêt").ToStdString();
        const ResID other = courant->GetNotesText()->UniqueID();
        courant->GetNotesText()->WriteOrAdd(other, PString::FromUTF8("Banque"), plain.data(), SInt32(plain.size()));
    }

    void Remember(QWidget* window, const QString& name)
    {
        tour::Seen s;
        s.name = name;
        s.title = window->windowTitle();
        s.texts = tour::TextsOf(window);
        s.cut = tour::CutTexts(window);
        tour::Save(window, kDir, name);
        seen.push_back(s);
    }

    // The list's cells whose text is cut, as "column: text (needs N, has M)".
    static QStringList CutCells(ZEBMainWindowCompteListDisplay& page)
    {
        QStringList cut;
        ZEBCompteListView* view = page.GetListView();
        ZEBCompteListHeader& header = page.GetList()->GetHeader();
        std::unique_ptr<CPGraphicEnv> env = CPGetPlatform().newMeasuringEnv();
        if (!env)
            return {"no measuring environment"};
        env->SetFont(page.GetList()->GetListFont(), page.GetList()->GetListFontSize(), 0, 1);
        for (SInt32 line = 1; line <= view->CountLines(); ++line) {
            view->PrepareLine(line);
            for (UInt32 n = 1; n <= header.CountColumns(); ++n) {
                CPListHeaderColumnID id = 0;
                bool visible = false;
                UInt16 width = 0;
                CPListHeaderStyle style = 0;
                header.GetColumnLayout(n, id, visible, width, style);
                if (!visible || id == kListColLibelle)
                    continue;
                PString text;
                view->GetCellText(line, id, text);
                const SInt32 needed = env->StringWidth(text) + 8;
                if (!text.IsEmpty() && needed > width)
                    cut << QString("column %1: %2 (needs %3, has %4)")
                               .arg(id)
                               .arg(QString::fromStdString(text.ToUTF8()))
                               .arg(needed)
                               .arg(width);
            }
        }
        return cut;
    }

    // A record page's cells whose text is cut by its column ("column: text (needs N, has
    // M)"); the columns of swatchColumns draw a 27-point swatch before their text.
    QStringList CutRecordCells(const std::set<CPListHeaderColumnID>& swatchColumns)
    {
        auto* viewer = dynamic_cast<CPDataViewer*>(application->GetMainWindow(1)->GetCurrentDisplay());
        auto* page = dynamic_cast<ZEBListEditorPage*>(application->GetMainWindow(1)->GetCurrentDisplay());
        std::unique_ptr<CPGraphicEnv> env = CPGetPlatform().newMeasuringEnv();
        if (!viewer || !page || !page->GetPageListView() || !env)
            return {"no record list"};
        env->SetFont(UInt16(viewer->GetFontID()), UInt16(viewer->GetFontSize()), kCPPlainFace, 1);
        CPDataViewerListView* rows = page->GetPageListView();
        CPListHeader* header = rows->GetHeader();
        QStringList cut;
        for (UInt32 n = 1; header && n <= header->CountColumns(); ++n) {
            CPListHeaderColumnID id = 0;
            bool visible = false;
            UInt16 width = 0;
            CPListHeaderStyle style = 0;
            header->GetColumnLayout(n, id, visible, width, style);
            if (!visible)
                continue;
            for (SInt32 line = 1; line <= rows->CountLines(); ++line) {
                PString text;
                rows->GetCellText(line, id, text);
                const SInt32 needed = env->StringWidth(text) + 8 + (swatchColumns.count(id) ? 27 : 0);
                if (!text.IsEmpty() && needed > width)
                    cut << QString("column %1: %2 (needs %3, has %4)")
                               .arg(id)
                               .arg(QString::fromStdString(text.ToUTF8()))
                               .arg(needed)
                               .arg(width);
            }
        }
        return cut;
    }
    // The texts of a column of the current record page, line by line.
    QStringList RecordColumn(CPListHeaderColumnID id)
    {
        auto* page = dynamic_cast<ZEBListEditorPage*>(application->GetMainWindow(1)->GetCurrentDisplay());
        QStringList texts;
        CPDataViewerListView* rows = page ? page->GetPageListView() : nullptr;
        for (SInt32 line = 1; rows && line <= rows->CountLines(); ++line) {
            PString name, text;
            rows->GetCellText(line, 1, name);
            rows->GetCellText(line, id, text);
            texts << QString::fromStdString(name.ToUTF8() + ": " + text.ToUTF8());
        }
        return texts;
    }

    ZEBMainWindowCompteListDisplay* ListPage()
    {
        return dynamic_cast<ZEBMainWindowCompteListDisplay*>(application->GetMainWindow(1)->GetCurrentDisplay());
    }
    // The list's row of an operation selected alone.
    void SelectOperation(UInt32 id)
    {
        ZEBMainWindowCompteListDisplay* page = ListPage();
        if (!page)
            return;
        UInt32 row = 0;
        if (page->GetList()->FindRow(id, row))
            page->GetListView()->SelectOneLine(SInt32(row - 1));
    }

    // The windows shown that were not, menus aside.
    static std::vector<QPointer<QWidget>> NewWindows(const std::set<QWidget*>& before)
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.count(w) && !qobject_cast<QMenu*>(w))
                windows.emplace_back(w);
        return windows;
    }

    // The visible menus of the bar, by title.
    std::vector<std::pair<QString, QMenu*>> BarMenus()
    {
        std::vector<std::pair<QString, QMenu*>> menus;
        for (QAction* action : Main()->menuBar()->actions())
            if (action->menu() && action->isVisible())
                menus.push_back({CocoaFromControlText(action->text()), action->menu()});
        return menus;
    }

    void GrabMenu(const QString& title, QMenu* menu, const QString& name)
    {
        QMenuBar* bar = Main()->menuBar();
        QAction* at = nullptr;
        for (QAction* action : bar->actions())
            if (action->menu() == menu)
                at = action;
        const QPoint where = bar->mapToGlobal(at ? bar->actionGeometry(at).bottomLeft() : QPoint(0, 20));
        menu->popup(where);
        if (QTest::qWaitForWindowExposed(menu)) {
            Remember(menu, name);
            seen.back().title = title;
            QStringList items;
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    items << CocoaFromControlText(action->text()) + (action->shortcut().isEmpty() ? "" : "\t" + action->shortcut().toString(QKeySequence::NativeText));
            seen.back().texts = items;
        }
        menu->hide();
        QApplication::processEvents();
    }

    // Runs one menu item as the user chooses it; grabs the modal windows it brings up and
    // the other windows it opens, which are closed again.
    void RunItem(const QString& menuTitle, QAction* action, int index)
    {
        const QString name = QString("cmd-%1-%2-%3").arg(Slug(menuTitle)).arg(index, 2, 10, QChar('0')).arg(Slug(CocoaFromControlText(action->text())));
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        const QString titleBefore = Main()->windowTitle();
        sweeper->Run(name, [&] { action->trigger(); });
        QApplication::processEvents();
        for (QPointer<QWidget> guard : NewWindows(before))
            if (guard) {
                QWidget* w = guard;
                if (QTest::qWaitForWindowExposed(w)) {
                    Remember(w, name + "-window");
                    sweeper->Run(name + "-closing", [&] {
                        if (guard)
                            guard->close();
                    });
                }
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (Main()->windowTitle() != titleBefore)
            Remember(Main(), name + "-main");
    }

    QMenu* MenuTitled(const QString& title)
    {
        for (auto& [t, m] : BarMenus())
            if (t == title)
                return m;
        return nullptr;
    }

    // Every item of the menu, run on the account's list page with the rent selected
    // (the page comes back before each item: an item may show another page).
    void RunMenu(const QString& title, const std::set<CPCommand>& skipped, SInt32 page = kZEBAccountListPage,
                 const QString& prefix = QString())
    {
        ZEBMainWindow* window = application->GetMainWindow(1);
        if (window->GetCurrentPage() != page)
            window->ShowPage(page);
        QMenu* menu = MenuTitled(title);
        ASSERT_NE(menu, nullptr) << title.toStdString();
        std::vector<std::pair<int, CPCommand>> items;
        int index = 0;
        for (QAction* action : menu->actions()) {
            ++index;
            const CPCommand command = CocoaCommands::CommandOf(action);
            if (!action->isSeparator() && command != 0 && !skipped.count(command))
                items.push_back({index, command});
        }
        for (auto [position, command] : items) {
            if (window->GetCurrentPage() != page)
                window->ShowPage(page);
            QApplication::setActiveWindow(Main());
            Main()->activateWindow();
            SelectOperation(loyer);
            QAction* action = nullptr;
            if (QMenu* now = MenuTitled(title))
                for (QAction* a : now->actions())
                    if (CocoaCommands::CommandOf(a) == command)
                        action = a;
            if (!action)
                continue;
            CocoaCommands::UpdateActions({action}, window->GetWindow());
            if (!action->isEnabled()) {
                disabled << title + " > " + CocoaFromControlText(action->text());
                continue;
            }
            const QString text = CocoaFromControlText(action->text());
            const size_t before = seen.size();
            RunItem(prefix + title, action, position);
            if (seen.size() == before)
                silent << title + " > " + text;
        }
    }

    void Tour_()
    {
        ZEBMainWindow* window = application->GetMainWindow(1);
        QMainWindow* native = Main();
        native->resize(1280, 800);
        window->GetWindow()->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
        QApplication::setActiveWindow(native);
        Remember(native, "00-home");
        MakeFixture();
        sweeper = std::make_unique<tour::ModalSweeper>(kDir, seen);

        // The group's page: its accounts list.
        window->SelectDocument(kZEBGroupDocument);
        QApplication::processEvents();
        Remember(native, "01-group-accounts");
        for (auto& [title, menu] : BarMenus())
            GrabMenu(title, menu, "menu-group-" + Slug(title));
        // The category report: both sides of the transfer, "Non défini" at 0.
        window->ShowGroupPage(1201);
        QApplication::processEvents();
        Remember(native, "01-group-bilan");
        native->resize(1200, 800);
        QApplication::processEvents();
        Remember(native, "01-group-bilan-1200");
        native->resize(1280, 800);
        QApplication::processEvents();
        EXPECT_EQ(native->windowTitle(), QString("ZEB Money - Famille"));
        // The group's settings lists: budget items, payment modes.
        for (SInt32 settings : {1905, 1907}) {
            window->ShowGroupPage(settings);
            QApplication::processEvents();
            Remember(native, QString("01-group-%1").arg(settings));
            EXPECT_EQ(native->windowTitle(), QString("ZEB Money - Famille")) << settings;
        }

        // The account's pages, strips on.
        SInt32 doc = 0;
        ASSERT_TRUE(window->FindAccountTreeId(courant, doc));
        window->SelectDocument(doc);
        window->ShowPage(kZEBAccountListPage);
        ZEBMainWindowCompteListDisplay* page = ListPage();
        ASSERT_NE(page, nullptr);
        ZEBCompteList* list = page->GetList();
        if (!list->GetListPrefs()->showSoldes)
            list->ToggleSoldes();
        if (!list->GetListPrefs()->showTotaux)
            list->ToggleTotaux();
        UInt32 row = 0;
        if (list->FindRow(hyper, row))
            list->SetOperationDeployed(row, true);
        window->GetDocumentsView()->ExpandAll(0, true);
        QApplication::processEvents();
        Remember(native, "02-account-list");
        seen.back().cut << CutCells(*page) << tour::CutTreeRows(native);
        {
            // The strips at twice their size, to read their texts.
            const QImage shot = native->grab().toImage();
            shot.copy(QRect(220, shot.height() - 70, shot.width() - 220, 70)).scaled(2120, 140).save(kDir + "/02-account-list-bottom-x2.png");
            shot.copy(QRect(0, 0, 800, 170)).scaled(1600, 340).save(kDir + "/02-account-list-top-x2.png");
        }
        for (auto& [title, menu] : BarMenus())
            GrabMenu(title, menu, "menu-list-" + Slug(title));
        // The account's record pages; the modes' colour column shows the colour's name
        // beside its swatch, nothing for no colour.
        for (SInt32 settings = 2902; settings <= 2912; ++settings) {
            window->ShowPage(settings);
            QApplication::processEvents();
            Remember(native, QString("02-account-%1").arg(settings));
            seen.back().cut << CutRecordCells(settings == 2905 ? std::set<CPListHeaderColumnID>{16}
                                                               : std::set<CPListHeaderColumnID>{});
            if (settings == 2905)
                modeColours = RecordColumn(16);
        }
        window->ShowPage(kZEBAccountRelevesPage);
        QApplication::processEvents();
        Remember(native, "03-account-releves");
        for (auto& [title, menu] : BarMenus())
            GrabMenu(title, menu, "menu-releves-" + Slug(title));
        window->ShowPage(kZEBAccountNotesPage);
        QApplication::processEvents();
        Remember(native, "04-account-notes");
        for (auto& [title, menu] : BarMenus())
            GrabMenu(title, menu, "menu-notes-" + Slug(title));

        // Back on the list: the small note, the print windows.
        window->ShowPage(kZEBAccountListPage);
        QApplication::processEvents();
        page = ListPage();
        ASSERT_NE(page, nullptr);
        SelectOperation(loyer);
        {
            std::set<QWidget*> before;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    before.insert(w);
            page->GetList()->PostAction(new ZEBCompteListShowNoteAction(*page->GetList()));
            QApplication::processEvents();
            for (QPointer<QWidget> w : NewWindows(before))
                if (w && QTest::qWaitForWindowExposed(w))
                    Remember(w, "05-small-note");
        }
        sweeper->Run("06-page-setup", [&] { CocoaCommands::Run(kCPPageSetupCommand, window->GetWindow()); });
        {
            std::set<QWidget*> before;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    before.insert(w);
            sweeper->Run("07-preview", [&] { CocoaCommands::Run(kCPPrintPreviewCommand, window->GetWindow()); });
            for (QPointer<QWidget> w : NewWindows(before))
                if (w && QTest::qWaitForWindowExposed(w)) {
                    w->resize(1000, 760);
                    QApplication::processEvents();
                    Remember(w, "07-preview-window");
                    // Its "Fichier" menu offers "Fermer", whose Ctrl+W closes it.
                    QStringList fileItems;
                    if (auto* preview = qobject_cast<QMainWindow*>(w.data()))
                        for (QAction* m : preview->menuBar()->actions())
                            if (m->menu() && CocoaFromControlText(m->text()) == "Fichier")
                                for (QAction* a : m->menu()->actions())
                                    if (CocoaCommands::CommandOf(a) == 4)
                                        fileItems << CocoaFromControlText(a->text()) + " " +
                                                         a->shortcut().toString();
                    EXPECT_EQ(fileItems, QStringList{"Fermer Ctrl+W"});
                    QApplication::setActiveWindow(w);
                    w->activateWindow();
                    QTest::keyClick(w, Qt::Key_W, Qt::ControlModifier);
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    EXPECT_TRUE(w.isNull() || !w->isVisible());
                    if (w)
                        w->close();
                }
        }
        QApplication::setActiveWindow(native);
        native->activateWindow();
        QApplication::processEvents();

        // Every command of the menus, the list page shown.
        // "Fermer" (4) would close the window the tour goes on in.
        const std::set<CPCommand> skipped{kZEBQuitCommand, kZEBNewMainWindowCommand, 4, 12, 15};
        RunMenu("Fichier", skipped);
        window->ShowPage(kZEBAccountListPage);
        RunMenu("Compte", skipped);
        window->ShowPage(kZEBAccountListPage);
        RunMenu("Liste", skipped);
        window->ShowPage(kZEBAccountListPage);
        RunMenu("\u00C9dition", skipped);
        window->ShowPage(kZEBAccountListPage);
        RunMenu("ZEB Money", skipped);
        // The other pages' own menus.
        RunMenu("Relev\u00E9s", skipped, kZEBAccountRelevesPage);
        RunMenu("\u00C9dition", skipped, kZEBAccountRelevesPage, "releves-");
        RunMenu("Notes", skipped, kZEBAccountNotesPage);
    }

    void WriteReport()
    {
        std::ofstream out((kDir + "/report.txt").toStdString());
        for (const tour::Seen& s : seen) {
            out << s.name.toStdString() << " [" << s.title.toStdString() << "]\n";
            for (const QString& t : s.texts)
                out << "    " << t.toStdString() << "\n";
            for (const QString& c : s.cut)
                out << "  CUT " << c.toStdString() << "\n";
        }
        for (const QString& item : disabled)
            out << "disabled: " << item.toStdString() << "\n";
        for (const QString& item : silent)
            out << "ran, nothing shown: " << item.toStdString() << "\n";
    }
};

} // namespace

TEST_F(Tour, EveryWindowMenuDialogAndAlertAsTheUserSeesThem)
{
    QDir(kDir).removeRecursively();
    ZEBApplicationOptions options;
    options.preferencesPath = PreferencesPath();
    bool toured = false;
    options.started = [&](ZEBCocoaApplication& started) {
        application = &started;
        QTimer::singleShot(0, [&] {
            Tour_();
            toured = true;
            WriteReport();
            CocoaCommands::Run(kZEBQuitCommand);
        });
    };
    EXPECT_EQ(ZEBApplicationMain(options), 0);
    EXPECT_TRUE(toured);
    ASSERT_GT(seen.size(), 20u);
    for (const tour::Seen& s : seen)
        EXPECT_TRUE(s.cut.isEmpty()) << s.name.toStdString() << ": " << s.cut.join(" | ").toStdString();
    // No item waits for a form: "Mise à jour de l'historique…" opens the history assistant.
    for (const QString& item : disabled)
        EXPECT_FALSE(item.contains(QString::fromUtf8("historique"))) << item.toStdString();
    const bool historyShown = std::any_of(seen.begin(), seen.end(), [](const tour::Seen& s) {
        return s.name.contains("compte") && s.title.contains(QString::fromUtf8("date d'historique de travail"));
    });
    EXPECT_TRUE(historyShown);
    EXPECT_EQ(modeColours.join(" | ").toStdString(), "Carte bancaire:  | Chèque: Budgété");
}
