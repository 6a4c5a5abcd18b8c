// No enabled command does nothing, in the real application: on the pages where there may
// be nothing to act on (the bank's site with no page loaded, the budget with no cell
// selected, the portfolios without a security, the operations list on an operation
// without parts, the filter sheets on "Feuille de base"), every enabled item of every
// menu of the bar and every enabled control of the strips, chosen as the user does
// (a pop-up's and a pull-down's items each), shows a window or a message or changes
// what the window shows (its texts, its menus, its picture, its page) or the pasteboard.
// Commands that end the session or open other documents are left out.
#include <iostream>
#include <set>

#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QStandardItemModel>
#include <QToolButton>

#include "cocoa/controls/CocoaPopUpButtonController.h"
#include "cocoa/controls/CocoaSegmentedControlController.h"
#include "shell/ZEBMainWindowComptePortefeuilleDisplay.h"
#include "shell/ZEBMainWindowCompteWebDisplay.h"
#include "shell/ZEBMainWindowGroupeBudgetDisplay.h"
#include "shell/ZEBMainWindowGroupeEcheancierDisplay.h"
#include "shell/ZEBMainWindowGroupeFiltresDisplay.h"
#include "shell/ZEBMainWindowCompteFiltresDisplay.h"
#include "shell/ZEBMessageBar.h"
#include "tests/shell/PageWalkSupport.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/views/CPViewToolbarView.h"

using namespace pagewalk;

namespace {

// What the user sees of the window and its session, to tell whether a command did anything.
struct Seen {
    QString texts, menus, clipboard, title, message;
    QByteArray picture;
    SInt32 document = 0, page = 0;
    bool operator==(const Seen& o) const
    {
        return texts == o.texts && menus == o.menus && clipboard == o.clipboard && title == o.title &&
               message == o.message && picture == o.picture && document == o.document && page == o.page;
    }
};

// One thing the user can choose: a menu item, a strip control, an item of a strip's
// pop-up or pull-down.
struct Choice {
    QString name;
    std::function<bool()> enabled;   // as the user finds it (validated)
    std::function<void()> choose;
    std::function<QWidget*()> popUp = {};   // the pop-up whose item it is
};

// Commands that end the session, make or open other documents, or leave the group.
const std::set<CPCommand> kLeftOut = {kZEBQuitCommand, kZEBNewMainWindowCommand, 4, 1024, 1025, 2, 3, 1030,
                                      1036, 18, 1027, 1034};

class SilentCommands : public PageWalk {
protected:
    QStringList silent, checked;

    // What the window shows, the control chosen aside (a pop-up shows the item chosen
    // whatever it does).
    Seen Look(QWidget* chosen = nullptr)
    {
        QApplication::processEvents();
        const bool shown = chosen && chosen->isVisible();
        if (shown)
            chosen->hide();
        Seen seen;
        QStringList texts;
        for (QWidget* w : Main()->findChildren<QWidget*>()) {
            CocoaViewController* c = CocoaViewController::Of(w);
            if (!c || !w->isVisible() || !c->cp_pane())
                continue;
            for (const std::string& t : PaneTexts(c->cp_pane(), w))
                texts << QString::fromStdString(t);
            if (auto* popUp = dynamic_cast<CocoaPopUpButtonController*>(c); popUp && popUp->comboBox())
                texts << "[" + popUp->comboBox()->currentText() + "]";
            // A strip's pull-down as it opens: its items' marks say what was chosen.
            if (auto* popUp = dynamic_cast<CocoaPopUpButtonController*>(c); popUp && popUp->toolButton() &&
                                                                           popUp->toolButton()->menu())
                texts << QString::fromStdString(MenuShown(popUp->toolButton()->menu(), true, true));
            if (!w->isEnabled())
                texts << "(grey)";
        }
        seen.texts = texts.join("\n");
        // The menus as they open, "Annuler" aside: an action kept for undo shows nothing.
        QStringList menus;
        for (const QString& line : QString::fromStdString(BarShown(Main()->menuBar(), true)).split('\n'))
            if (!line.contains("|11|"))
                menus << line;
        seen.menus = menus.join("\n");
        // What a copy put there; a copy of nothing leaves nothing to paste.
        seen.clipboard = QApplication::clipboard()->text();
        if (seen.clipboard.isEmpty())
            seen.clipboard = "(rien)";
        seen.title = Main()->windowTitle();
        if (MainWindow()->IsMessageShown() && MainWindow()->GetMessageBar())
            seen.message = QString::fromStdString(MainWindow()->GetMessageBar()->GetText().ToUTF8());
        const QImage image = Main()->grab().toImage();
        seen.picture = QCryptographicHash::hash(
            QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes())),
            QCryptographicHash::Md5);
        seen.document = MainWindow()->GetSelectedDocument();
        seen.page = MainWindow()->GetCurrentPage();
        if (shown && chosen)
            chosen->show();
        return seen;
    }

    // The page in the state where there may be nothing to act on.
    void Prepare(const PageKey& key)
    {
        Show(key);
        ZEBMainWindowDisplay* display = MainWindow()->GetCurrentDisplay();
        if (auto* list = dynamic_cast<ZEBMainWindowCompteListDisplay*>(display)) {
            UInt32 row = 0;
            if (list->GetList()->FindRow(courses, row))
                list->GetListView()->SelectOneLine(SInt32(row - 1));
        }
        if (CPTableView* grid = Grid(); grid && grid->GetSelection() && key.page == kZEBGroupBudgetPage)
            grid->GetSelection()->Clear();
        QApplication::processEvents();
    }

    std::vector<Choice> Choices(const PageKey& key)
    {
        std::vector<Choice> choices;
        ZEBMainWindow* window = MainWindow();
        for (QAction* bar : Main()->menuBar()->actions()) {
            if (!bar->isVisible() || !bar->menu())
                continue;
            const QString title = CocoaFromControlText(bar->text());
            emit bar->menu()->aboutToShow();
            for (QAction* item : bar->menu()->actions()) {
                const CPCommand command = CocoaCommands::CommandOf(item);
                if (item->isSeparator() || item->menu() || command == 0 || kLeftOut.count(command))
                    continue;
                const QString text = CocoaFromControlText(item->text());
                // An item marked is what is shown already: choosing it again is nothing new.
                choices.push_back({Name(key) + " menu " + title + " > " + text,
                                   [this, title, command] {
                                       QAction* now = FindItem(title, command);
                                       return now && now->isEnabled() && !(now->isCheckable() && now->isChecked());
                                   },
                                   [this, title, command] {
                                       if (QAction* now = FindItem(title, command))
                                           now->trigger();
                                   }});
            }
        }
        int index = 0;
        for (QWidget* widget : Main()->findChildren<QWidget*>()) {
            CocoaViewController* controller = CocoaViewController::Of(widget);
            auto* control = controller ? dynamic_cast<CPControl*>(controller->cp_pane()) : nullptr;
            if (!control || !dynamic_cast<CPViewToolbarView*>(control->GetParent()) || !widget->isVisible())
                continue;
            const int at = index++;
            const QString name = Name(key) + " strip " + QString::number(at) + " " +
                                 (widget->toolTip().isEmpty() ? QString::number(control->GetCommand())
                                                              : widget->toolTip());
            if (qEnvironmentVariableIsSet("ZEB_WALK_TRACE"))
                std::cerr << "strip " << name.toStdString() << (widget->isEnabled() ? "" : " (grey)") << std::endl;
            // Found again by its place after the page is shown anew.
            auto find = [this, at]() -> QWidget* {
                int n = 0;
                for (QWidget* w : Main()->findChildren<QWidget*>()) {
                    CocoaViewController* c = CocoaViewController::Of(w);
                    auto* p = c ? dynamic_cast<CPControl*>(c->cp_pane()) : nullptr;
                    if (p && dynamic_cast<CPViewToolbarView*>(p->GetParent()) && w->isVisible() && n++ == at)
                        return w;
                }
                return nullptr;
            };
            if (auto* popUp = dynamic_cast<CocoaPopUpButtonController*>(controller)) {
                if (QComboBox* combo = popUp->comboBox()) {
                    for (int item = 0; item < combo->count(); ++item) {
                        if (combo->itemText(item).isEmpty() || item == combo->currentIndex())
                            continue;
                        choices.push_back({name + " > " + combo->itemText(item),
                                           [find, item] {
                                               auto* c = find() ? dynamic_cast<CocoaPopUpButtonController*>(
                                                                      CocoaViewController::Of(find()))
                                                                : nullptr;
                                               if (!c || !c->comboBox() || !c->comboBox()->isEnabled())
                                                   return false;
                                               c->validate();
                                               auto* model = qobject_cast<QStandardItemModel*>(c->comboBox()->model());
                                               return !model || !model->item(item) || model->item(item)->isEnabled();
                                           },
                                           [find, item] {
                                               if (auto* c = find() ? dynamic_cast<CocoaPopUpButtonController*>(
                                                                          CocoaViewController::Of(find()))
                                                                    : nullptr) {
                                                   c->comboBox()->setCurrentIndex(item);
                                                   emit c->comboBox()->activated(item);
                                               }
                                           },
                                           find});
                    }
                } else if (QToolButton* tool = popUp->toolButton(); tool && tool->menu()) {
                    emit tool->menu()->aboutToShow();
                    const QList<QAction*> actions = tool->menu()->actions();
                    for (int item = 0; item < actions.size(); ++item) {
                        if (actions[item]->isSeparator() || !actions[item]->isVisible())
                            continue;
                        auto action = [find, item]() -> QAction* {
                            auto* c = find() ? dynamic_cast<CocoaPopUpButtonController*>(CocoaViewController::Of(find()))
                                             : nullptr;
                            if (!c || !c->toolButton() || !c->toolButton()->menu())
                                return nullptr;
                            emit c->toolButton()->menu()->aboutToShow();
                            const QList<QAction*> now = c->toolButton()->menu()->actions();
                            return item < now.size() ? now[item] : nullptr;
                        };
                        choices.push_back({name + " > " + CocoaFromControlText(actions[item]->text()),
                                           [find, action] {
                                               QAction* a = action();
                                               return find() && find()->isEnabled() && a && a->isEnabled() &&
                                                      !(a->isCheckable() && a->isChecked());
                                           },
                                           [action] {
                                               if (QAction* a = action())
                                                   a->trigger();
                                           }});
                    }
                }
                continue;
            }
            if (auto* segments = dynamic_cast<CocoaSegmentedControlController*>(controller)) {
                auto* control = dynamic_cast<CPSegmentedControl*>(controller->cp_pane());
                for (SInt16 s = 1; control && s <= control->CountSegments(); ++s)
                    if (QToolButton* segment = segments->segment(s - 1); segment && segment->isVisible())
                        choices.push_back({name + " segment " + QString::number(s),
                                           [find, s] {
                                               auto* c = find() ? dynamic_cast<CocoaSegmentedControlController*>(
                                                                      CocoaViewController::Of(find()))
                                                                : nullptr;
                                               return c && c->segment(s - 1) && c->segment(s - 1)->isEnabled() &&
                                                      !c->segment(s - 1)->isChecked();
                                           },
                                           [find, s] {
                                               if (auto* c = find() ? dynamic_cast<CocoaSegmentedControlController*>(
                                                                          CocoaViewController::Of(find()))
                                                                    : nullptr)
                                                   QTest::mouseClick(c->segment(s - 1), Qt::LeftButton);
                                           }});
                continue;
            }
            if (dynamic_cast<CPButton*>(control))
                choices.push_back({name, [find] { return find() && find()->isEnabled(); },
                                   [find] {
                                       if (QWidget* w = find())
                                           QTest::mouseClick(w, Qt::LeftButton);
                                   }});
        }
        (void)window;
        return choices;
    }

    QAction* FindItem(const QString& title, CPCommand command)
    {
        for (QAction* bar : Main()->menuBar()->actions())
            if (bar->isVisible() && bar->menu() && CocoaFromControlText(bar->text()) == title) {
                emit bar->menu()->aboutToShow();
                for (QAction* item : bar->menu()->actions())
                    if (CocoaCommands::CommandOf(item) == command)
                        return item;
            }
        return nullptr;
    }

    void WalkPage(const PageKey& key)
    {
        Prepare(key);
        if (MainWindow()->GetCurrentPage() != key.page)
            return;
        tour::Save(Main(), dir, Name(key) + "-nothing-to-act-on");
        const std::vector<Choice> choices = Choices(key);
        for (size_t n = 0; n < choices.size(); ++n) {
            const Choice& choice = choices[n];
            Prepare(key);
            if (!choice.enabled())
                continue;
            if (qEnvironmentVariableIsSet("ZEB_WALK_TRACE"))
                std::cerr << "choose " << choice.name.toStdString() << std::endl;
            checked << choice.name;
            QApplication::setActiveWindow(Main());
            // What a copy puts there shows even when it is what was there before.
            QApplication::clipboard()->setText(QString("(rien)"));
            QWidget* popUp = choice.popUp ? choice.popUp() : nullptr;
            const Seen before = Look(popUp);
            const QStringList windows = Windows(Name(key) + "-choice-" + QString::number(n), [&] {
                choice.choose();
                QApplication::processEvents();
            });
            // The window in front again, as once a passing window (a progress) is gone.
            QApplication::setActiveWindow(Main());
            Main()->activateWindow();
            Seen after = Look(choice.popUp ? choice.popUp() : nullptr);
            if (qEnvironmentVariableIsSet("ZEB_WALK_TRACE"))
                std::cerr << "   windows [" << windows.join(" | ").toStdString() << "]"
                          << (after.texts != before.texts ? " texts" : "") << (after.menus != before.menus ? " menus" : "")
                          << (after.picture != before.picture ? " picture" : "")
                          << (after.clipboard != before.clipboard ? " clipboard" : "")
                          << (after.page != before.page || after.document != before.document ? " page" : "")
                          << (after.message != before.message ? " message" : "") << std::endl;
            if (qEnvironmentVariableIsSet("ZEB_WALK_TRACE") && after.menus != before.menus) {
                const QStringList a = before.menus.split('\n'), b = after.menus.split('\n');
                for (int i = 0; i < std::min(a.size(), b.size()); ++i)
                    if (a[i] != b[i])
                        std::cerr << "      " << a[i].toStdString() << " -> " << b[i].toStdString() << std::endl;
            }
            if (!windows.isEmpty() || !(after == before))
                continue;
            // A pop-up's item that stays chosen when the page comes back is a choice kept
            // (a currency of a page without figures); one that does not was only shown.
            if (choice.popUp) {
                const QString item = choice.name.section(" > ", -1);
                const auto shownItem = [&] {
                    QWidget* w = choice.popUp();
                    auto* c = w ? dynamic_cast<CocoaPopUpButtonController*>(CocoaViewController::Of(w)) : nullptr;
                    return c && c->comboBox() ? c->comboBox()->currentText() : QString();
                };
                if (shownItem() == item) {
                    Show({kZEBGroupDocument, kZEBGroupSchedulePage});
                    Show(key);
                    if (shownItem() == item)
                        continue;
                }
            }
            silent << choice.name;
        }
    }
};

} // namespace

TEST_F(SilentCommands, EveryEnabledCommandWhereThereMayBeNothingToActOnDoesSomethingOrSaysWhy)
{
    RunApplication([&] {
        for (const PageKey& key : std::vector<PageKey>{{courantDoc, kZEBAccountWebPage},
                                                        {kZEBGroupDocument, kZEBGroupBudgetPage},
                                                        {courantDoc, kZEBAccountPortefeuillePage},
                                                        {courantDoc, kZEBAccountTitresPage},
                                                        {kZEBGroupDocument, kZEBGroupPortefeuillePage},
                                                        {courantDoc, kZEBAccountListPage},
                                                        {kZEBGroupDocument, kZEBGroupFiltresPage},
                                                        {courantDoc, kZEBAccountFiltresPage}})
            WalkPage(key);
    });
    EXPECT_GT(checked.size(), 100) << checked.join("\n").toStdString();
    EXPECT_TRUE(silent.isEmpty()) << silent.size() << " silent:\n" << silent.join("\n").toStdString();
}

// "Renommer la feuille de filtres..." on "Feuille de base" says why it cannot, as
// "Supprimer…" does, and the sheets' pop-up names the sheet shown again after either.
TEST_F(SilentCommands, TheBaseSheetSaysWhyItCannotBeRenamedAndThePopUpNamesItAgain)
{
    RunApplication([&] {
        for (const PageKey& key : {PageKey{kZEBGroupDocument, kZEBGroupFiltresPage}, PageKey{courantDoc, kZEBAccountFiltresPage}})
            for (const char* item : {"Renommer la feuille de filtres...", "Supprimer la feuille de filtres..."}) {
                SCOPED_TRACE(Name(key).toStdString() + " " + item);
                ASSERT_TRUE(Show(key));
                QComboBox* sheets = nullptr;
                for (QWidget* w : Main()->findChildren<QWidget*>())
                    if (auto* c = dynamic_cast<CocoaPopUpButtonController*>(CocoaViewController::Of(w));
                        c && c->comboBox() && c->comboBox()->isVisible() && c->comboBox()->findText(item) >= 0)
                        sheets = c->comboBox();
                ASSERT_NE(sheets, nullptr);
                ASSERT_EQ(sheets->currentText().toStdString(), "Feuille de base");
                const size_t from = seen.size();
                const QStringList windows = Windows(Name(key) + "-base-sheet", [&] {
                    const int index = sheets->findText(item);
                    sheets->setCurrentIndex(index);
                    emit sheets->activated(index);
                });
                ASSERT_EQ(windows.size(), 1) << windows.join("|").toStdString();
                ASSERT_GT(seen.size(), from);
                const QString said = seen[from].texts.join(" ");
                EXPECT_TRUE(said.contains(QString::fromUtf8(std::string(item).find("Renommer") == 0
                                                                 ? "Vous ne pouvez renommer la feuille de filtres de base\u00A0!"
                                                                 : "Vous ne pouvez supprimer la feuille de filtres de base\u00A0!")))
                    << said.toStdString();
                EXPECT_EQ(sheets->currentText().toStdString(), "Feuille de base");
            }
    });
}
