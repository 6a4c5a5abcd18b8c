// The walks of every page of the real application, offscreen, over one group: "Famille"
// with "Compte courant" (the rent "Loyer" with an enclosure and a small note, the split
// "Hypermarché", "Courses" without parts, planned operations in December, a transfer to
// "Livret A", bank lines to reconcile, a simulation, a filter) and "Livret A", a global
// filter, a budget item and two other currencies. The clock is pinned to 15 December
// 2026. The pages are those the page factory holds, each filter family by its first
// sheet; what a page asks as it opens (the detail's criteria) is answered by closing it.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "account/ZEBCompteAttachments.h"
#include "account/ZEBCompteTransfers.h"
#include "account/sets/ZEBCompteFiltersSet.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "account/sets/ZEBCompteSimulationsSet.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/views/CocoaViewController.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserFiltersSet.h"
#include "records/Categorie.h"
#include "records/Devise.h"
#include "records/Simulation.h"
#include "records/TimeUnit.h"
#include "records/ZEBSelectionMask.h"
#include "shell/ZEBApplicationMain.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListView.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/TourSupport.h"
#include "tests/shell/WalkGroupSupport.h"
#include "tests/support/Currencies.h"
#include "tests/support/SelectionMaskSupport.h"
#include "cocoa/views/CocoaListViewController.h"
#include "ui/lists/CPListHeader.h"
#include "ui/lists/CPListWithHeaderView.h"
#include "ui/controls/CPStaticText.h"
#include "ui/views/CPView.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/CPTableView.h"

#include <QHeaderView>
#include <QTableView>
#include <cxxabi.h>
#include <typeinfo>

namespace pagewalk {

// A page of the walk: its document in the window's tree and its page id.
struct PageKey {
    SInt32 document = 0;
    SInt32 page = 0;
    bool operator<(const PageKey& other) const
    {
        return std::pair(document, page) < std::pair(other.document, other.page);
    }
    bool operator==(const PageKey& other) const { return document == other.document && page == other.page; }
};

// The class of a framework object, as written in the code.
template <class T> std::string ClassOf(T& object)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    std::string out = name ? name : typeid(object).name();
    std::free(name);
    return out;
}

// A list of the main window as the user sees it: its table and the framework's list.
struct ShownList {
    QPointer<QTableView> table;
    CPListWithHeaderView* list = nullptr;
    std::string kind;   // the list's class
};

// The texts of a list's line (1-based), its visible cells joined by " | ".
inline std::string LineText(CPListWithHeaderView& list, SInt32 line)
{
    std::string text;
    CPListHeader* header = list.GetHeader();
    if (!header)
        return text;
    list.PrepareLine(line);
    for (UInt32 n = 1; n <= header->CountColumns(); ++n) {
        CPListHeaderColumnID id = 0;
        bool visible = false;
        UInt16 width = 0;
        CPListHeaderStyle style = 0;
        if (!header->GetColumnLayout(n, id, visible, width, style) || !visible)
            continue;
        PString cell;
        list.GetCellText(line, id, cell);
        if (!text.empty())
            text += " | ";
        text += cell.ToUTF8();
    }
    return text;
}

// The texts a view draws.
class TextsDrawn : public RecordingGraphicEnv {
public:
    std::vector<std::string> texts;
    void DrawStringAt(SInt16 h, SInt16 v, ConstStr255Param text) override
    {
        texts.push_back(PString(text).ToUTF8());
        RecordingGraphicEnv::DrawStringAt(h, v, text);
    }
    void DrawTextInBox(ConstStr255Param text, const Rect& box, SInt16 hAlign, SInt16 vMode) override
    {
        texts.push_back(PString(text).ToUTF8());
        RecordingGraphicEnv::DrawTextInBox(text, box, hAlign, vMode);
    }
};

// The texts a framework pane shows itself (its children aside), as the user reads them:
// a static text's, a list's titles and lines, what a view draws.
inline std::vector<std::string> PaneTexts(CPPane* pane, QWidget* widget)
{
    std::vector<std::string> texts;
    if (auto* text = dynamic_cast<CPStaticText*>(pane)) {
        Str255 shown = {};
        text->GetText(shown);
        texts.push_back(PString(shown).ToUTF8());
    } else if (auto* list = dynamic_cast<CPListWithHeaderView*>(pane)) {
        auto* table = qobject_cast<QTableView*>(widget) ? qobject_cast<QTableView*>(widget) : widget->findChild<QTableView*>();
        if (table && table->model())
            for (int section = 0; section < table->model()->columnCount(); ++section)
                if (!table->horizontalHeader()->isSectionHidden(section))
                    texts.push_back(table->model()->headerData(section, Qt::Horizontal).toString().toStdString());
        for (SInt32 line = 1; line <= list->CountLines(); ++line)
            texts.push_back(LineText(*list, line));
    } else if (auto* view = dynamic_cast<CPView*>(pane)) {
        TextsDrawn env;
        view->Draw(env, Rect{0, 0, SInt16(widget->height()), SInt16(widget->width())});
        texts = env.texts;
    }
    return texts;
}

class PageWalk : public ShellTest {
protected:
    ZEBCocoaApplication* application = nullptr;
    ZEBCompte* courant = nullptr;
    SInt32 courantDoc = 0;
    UInt32 loyer = 0, hyper = 0, courses = 0;
    std::vector<tour::Seen> seen;
    std::unique_ptr<tour::ModalSweeper> sweeper;
    QString dir = "/tmp/zeb-pagewalk";

    ZEBMainWindow* MainWindow() { return application->GetMainWindow(1); }
    QMainWindow* Main() { return qobject_cast<QMainWindow*>(NativeOf(MainWindow())); }

    UInt32 Add(ZEBCompte& account, const char* label, double amount, OpStatus status, CPDate date,
               ResID category = 0)
    {
        Operation op = MakeOperation(label, amount, status, date);
        op.mois = CPMonth(CPGetMonth(date));
        op.categorie = category;
        if (status == kOpPointe) {
            op.datePointe = date;
            PString::FromUTF8("12").CopyTo(op.releve);
        }
        UInt32 id = 0;
        account.AddOperation(op, id);
        return id;
    }

    // extra runs on the fixture before the tree is made again.
    void MakeFixture()
    {
        ASSERT_TRUE(application->OpenGroupFile(Spec("Famille.zebgroupe")));
        ZEBUserPreferences& group = *application->Group();
        ASSERT_TRUE(walk::AddWalkBasics(group));
        Devise chf = MakeDevise(1.06, 1, "Franc suisse", "CHF");
        PString chfCode("CHF");
        group.GetDevises()->AddRecord(3, chfCode, chf, nullptr);
        ASSERT_TRUE(walk::AddAccounts(*application, folder, {"Compte courant.zebcompte", "Livret A.zebcompte"},
                                      [&](const std::string& name, ZEBCompte& account) {
                                          if (name == "Livret A.zebcompte")
                                              Add(account, "Versement", 1500.0, kOpPointe, CPMakeDate(15, 1, 2026));
                                      }));
        // The bank's lines of the current account, to reconcile.
        std::ofstream(folder.Path("Compte courant.zebcompte (Tel)"), std::ios::binary)
            << "OPER\t01/12/26\tPRLV LOYER\t-750,00\t\t\r"
            << "OPER\t03/12/26\tCB CARREFOUR\t-82,40\t\t\r"
            << "OPER\t04/12/26\tVIR SALAIRE\t2 345,67\t\t\r";
        MainWindow()->RebuildTree();
        courant = walk::OpenShown(*application, *MainWindow(), Spec("Compte courant.zebcompte"), courantDoc);
        ASSERT_NE(courant, nullptr);
        const ResID alimentation = AddTestCategory(*courant, "Alimentation");
        const ResID logement = AddTestCategory(*courant, "Logement");
        const ResID salaires = AddTestCategory(*courant, "Salaires");
        Add(*courant, "Salaire de novembre", 2345.67, kOpPointe, CPMakeDate(28, 11, 2026), salaires);
        Add(*courant, "Boulangerie", -12.30, kOpPointe, CPMakeDate(30, 11, 2026), alimentation);
        loyer = Add(*courant, "Loyer", -750.0, kOpEngage, CPMakeDate(1, 12, 2026), logement);
        {
            std::ofstream(folder.Path("Bail.pdf")) << "%PDF-1.4\n";
            ASSERT_TRUE(ZEBSetOperationEnclosure(*courant, loyer, Spec("Bail.pdf")));
        }
        ZEBSmallNoteInfos infos;
        infos.position = CPRect{150, 200, 330, 460};
        Handle text = NewHandle(4);
        BlockMove("Bail", *text, 4);
        Handle style = NewHandle(0);
        ZEBSetSmallNote(*courant, loyer, 0, text, style, infos);
        DisposeHandle(text);
        DisposeHandle(style);
        courses = Add(*courant, "Courses", -82.40, kOpEngage, CPMakeDate(3, 12, 2026), alimentation);
        hyper = Add(*courant, "Hypermarché", -187.40, kOpEngage, CPMakeDate(7, 12, 2026));
        for (auto [label, amount] : {std::pair{"Viande", -112.90}, std::pair{"Droguerie", -74.50}}) {
            SousOperation sop = MakeSousOperation(amount);
            PString::FromUTF8(label).CopyTo(sop.libelle);
            sop.categorie = alimentation;
            sop.mois = 12;
            UInt32 sid = 0;
            courant->AddSousOperation(hyper, sop, sid);
        }
        Add(*courant, "Assurance habitation", -345.00, kOpPrevu, CPMakeDate(20, 12, 2026));
        Add(*courant, "Salaire de décembre", 2345.67, kOpPrevu, CPMakeDate(28, 12, 2026), salaires);
        ResID livret = 0;
        ASSERT_TRUE(ZEBAddTransferTarget(*courant, Spec("Livret A.zebcompte"), PString::FromUTF8("Livret A").Data(),
                                         livret));
        Operation op = MakeOperation("Virement vers livret", -300.00, kOpEngage, CPMakeDate(10, 12, 2026));
        op.mois = 12;
        op.virementId = livret;
        UInt32 transfer = 0;
        courant->AddOperation(op, transfer);
        if (courant->PropagateTransfer(transfer, op, true, false, false, true))
            courant->ModifyOperation(transfer, op);
        Simulation simulation;
        simulation.enabled = true;
        simulation.next = CPMakeDate(1, 1, 2027);
        simulation.periode = 1;
        simulation.periodeUnit = kTimeMonths;
        simulation.monthFilter = 0xFFF;
        PString::FromUTF8("900").CopyTo(simulation.montant);
        courant->GetSimulations()->AddRecord(courant->GetSimulations()->UniqueID(), PString::FromUTF8("Voiture"),
                                             simulation, nullptr);
        // Not due before the walk's day.
        AddAutoRecord(*courant, MakeMonthlyAuto("Assurance auto", CPMakeDate(5, 2, 2027), "60"));
        ZEBSelectionMask mask;
        SelectCategory(mask, alimentation);
        static_cast<ZEBCompteFiltersSet*>(courant->GetFilters())->AddMask(1, PString::FromUTF8("Alimentation"), mask,
                                                                          nullptr);
        MainWindow()->RebuildTree();
    }

    // The registered pages of the group and of the current account; a filter family by
    // its first sheet.
    std::vector<PageKey> Pages()
    {
        std::set<PageKey> pages;
        for (const auto& [key, maker] : ZEBPageFactory::Registered()) {
            const SInt32 page = key.second;
            if ((page > 1301 && page <= 1399) || (page > 2201 && page <= 2299))
                continue;
            if (key.first == kZEBGroupKind && page != 0)
                pages.insert({kZEBGroupDocument, page});
            else if (key.first == kZEBAccountKind && page != 0)
                pages.insert({courantDoc, page});
        }
        return {pages.begin(), pages.end()};
    }

    static QString Name(const PageKey& key)
    {
        return QString("%1-%2").arg(key.document == kZEBGroupDocument ? "groupe" : "compte").arg(key.page);
    }

    // The page shown as the user reaches it; false when the window shows another.
    bool Show(const PageKey& key)
    {
        ZEBMainWindow* window = MainWindow();
        if (window->GetSelectedDocument() != key.document || window->GetCurrentPage() != key.page)
            sweeper->Run("showing-" + Name(key), [&] {
                // Straight from the page shown, as a click on the page's line in the tree.
                if (key.document == kZEBGroupDocument)
                    window->ShowGroupPage(key.page);
                else
                    window->TreeSelectionChanged(ZEBMainWindowDocumentsView::PageLineId(key.document, key.page));
            });
        QApplication::setActiveWindow(Main());
        Main()->activateWindow();
        QApplication::processEvents();
        QApplication::processEvents();
        return window->GetSelectedDocument() == key.document && window->GetCurrentPage() == key.page;
    }

    // Runs what act does, the windows it brings up grabbed and closed; their titles.
    QStringList Windows(const QString& name, const std::function<void()>& act)
    {
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        const size_t from = seen.size();
        sweeper->Run(name, act);
        QApplication::processEvents();
        QStringList titles;
        for (size_t i = from; i < seen.size(); ++i)
            titles << seen[i].title;
        std::vector<QPointer<QWidget>> opened;   // a window closed may take others with it
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.count(w) && !qobject_cast<QMenu*>(w))
                opened.emplace_back(w);
        for (const QPointer<QWidget>& guard : opened) {
            if (!guard || !guard->isVisible())
                continue;
            titles << guard->windowTitle();
            tour::Save(guard, dir, name + "-window");
            sweeper->Run(name + "-closing", [&] {
                if (guard)
                    guard->close();
            });
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return titles;
    }

    // The lists the main window shows.
    std::vector<ShownList> Lists()
    {
        std::vector<ShownList> out;
        for (auto* view : Main()->findChildren<QTableView*>()) {
            auto* list = dynamic_cast<CPListWithHeaderView*>(CocoaViewController::PaneAt(view));
            if (list && view->isVisible())
                out.push_back({view, list, ClassOf(*list)});
        }
        return out;
    }
    // The report grid the main window shows, none when it shows none.
    CPTableView* Grid()
    {
        for (QWidget* w : Main()->findChildren<QWidget*>())
            if (auto* grid = dynamic_cast<CPTableView*>(CocoaViewController::PaneAt(w)); grid && w->isVisible())
                return grid;
        return nullptr;
    }
    // The grid's first cell (by rows) whose detail lists a line with that text; false
    // when none does. The cell stays selected.
    bool SelectCellListing(const std::string& text)
    {
        CPTableView* grid = Grid();
        if (!grid || !grid->GetSelection())
            return false;
        for (SInt16 row = 1; row <= grid->CountRows(); ++row)
            for (SInt16 column = 1; column <= grid->CountColumns(); ++column) {
                grid->GetSelection()->Clear();
                grid->GetSelection()->SelectCell(column, row, 0);
                QApplication::processEvents();
                for (const ShownList& shown : Lists())
                    if (shown.kind.find("Detail") != std::string::npos)
                        for (SInt32 line = 1; line <= shown.list->CountLines(); ++line)
                            if (LineText(*shown.list, line).find(text) != std::string::npos)
                                return true;
            }
        return false;
    }

    // Runs act with every modal window it brings up accepted as the user does (Return in
    // it); one still there after that is closed. The titles accepted, in order.
    QStringList Accepting(const std::function<void()>& act)
    {
        QStringList titles;
        std::vector<std::pair<QPointer<QWidget>, int>> met;
        QTimer timer;
        timer.setInterval(40);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            for (auto& [window, tries] : met)
                if (window == modal) {
                    if (++tries == 10)
                        modal->close();
                    else if (tries > 30)
                        modal->hide();
                    return;
                }
            met.emplace_back(modal, 0);
            titles << modal->windowTitle();
            tour::Save(modal, dir, "accepting-" + QString::number(titles.size()));
            QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
            QTest::keyClick(keys, Qt::Key_Return);
        });
        timer.start();
        act();
        timer.stop();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return titles;
    }

    // body in the started application over the fixture, which then quits.
    void RunApplication(const std::function<void()>& body)
    {
        ZEBApplicationOptions options;
        options.preferencesPath = PreferencesPath();
        options.clock = ClockFrom(2026, 12, 15);
        RunInShownApplication(options, application, 1280, 800, [&] {
            MakeFixture();
            sweeper = std::make_unique<tour::ModalSweeper>(dir, seen);
            body();
        });
    }
};

} // namespace pagewalk
