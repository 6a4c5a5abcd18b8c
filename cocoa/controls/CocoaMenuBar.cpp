#include "cocoa/controls/CocoaMenuBar.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

#include "cocoa/CocoaAccessLetters.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaTextFieldController.h"
#include "cocoa/CocoaWindowController_.h"
#include "ui/menus/CPMenuBar.h"

CocoaMenuBar& CocoaMenuBar::Shared()
{
    static CocoaMenuBar* shared = new CocoaMenuBar;   // lives to the end of the process
    return *shared;
}

CocoaMenuBar::CocoaMenuBar()
{
    for (auto& record : Menus())
        MakeMenu(*record);
    if (qApp)
        qApp->installEventFilter(this);
}

CocoaMenuBar::~CocoaMenuBar() = default;

QMenu* CocoaMenuBar::MenuOf(SInt32 ref) const
{
    auto it = mMenus.find(ref);
    return it == mMenus.end() ? nullptr : it->second.data();
}

SInt32 CocoaMenuBar::addMenu(ConstStr255Param title, SInt32 menuID)
{
    if (mTrailingID != 0 && menuID != mTrailingID)
        if (SInt32 ref = insertMenu(title, menuID, mTrailingID))
            return ref;
    return CPMenuBarRecords::addMenu(title, menuID);
}

QKeySequence CocoaMenuBar::KeySequenceOf(UInt8 shortcut, UInt16 modifier)
{
    if (!shortcut)
        return QKeySequence();
    UInt8 chars[2] = {1, shortcut};
    QString text = CocoaToQString(chars).toUpper();
    if (text.isEmpty())
        return QKeySequence();
    int keys = text.at(0).unicode();
    modifier = ClassicModifier(modifier);
    if (modifier & 0x0100)
        keys |= Qt::CTRL;
    if (modifier & 0x0200)
        keys |= Qt::SHIFT;
    if (modifier & 0x0800)
        keys |= Qt::ALT;
    if (modifier & 0x1000)
        keys |= Qt::META;
    return QKeySequence(keys);
}

QStringList CocoaMenuBar::WithAccessLetters(const QStringList& plains)
{
    return CocoaWithAccessLetters(plains);
}

void CocoaMenuBar::RelabelMenus()
{
    std::vector<QMenu*> menus;
    QStringList plains;
    for (auto& record : Menus())
        if (QMenu* menu = MenuOf(record->ref); menu && !record->title.IsEmpty()) {
            menus.push_back(menu);
            plains << CocoaToQString(record->title);
        }
    const QStringList shown = WithAccessLetters(plains);
    for (size_t i = 0; i < menus.size(); ++i)
        menus[i]->setTitle(shown[qsizetype(i)]);
}

void CocoaMenuBar::RelabelItems(CPMenuBarRecord& record)
{
    QMenu* menu = MenuOf(record.ref);
    if (!menu)
        return;
    const QList<QAction*> actions = menu->actions();
    if (actions.size() != qsizetype(record.items.size()))
        return;   // an item is on its way in or out
    // The sub-menus' titles and the items' texts, in the menu's order.
    std::vector<std::function<void(const QString&)>> set;
    QStringList plains;
    for (size_t i = 0; i < record.items.size(); ++i) {
        const CPMenuBarItem& item = record.items[i];
        QAction* action = actions[qsizetype(i)];
        if (item.separator || action->isSeparator())
            continue;
        if (QMenu* sub = action->menu()) {
            if (CPMenuBarRecord* r = FindRecord(item.subMenuRef)) {
                plains << CocoaToQString(r->title);
                set.emplace_back([sub](const QString& t) { sub->setTitle(t); });
            }
        } else {
            plains << CocoaToQString(item.title);
            set.emplace_back([action](const QString& t) { action->setText(t); });
        }
    }
    const QStringList shown = WithAccessLetters(plains);
    for (size_t i = 0; i < set.size(); ++i)
        set[i](shown[qsizetype(i)]);
}

void CocoaMenuBar::RelabelMenusOnce()
{
    if (mChanging > 0)
        mMenusToRelabel = true;
    else
        RelabelMenus();
}

void CocoaMenuBar::RelabelItemsOnce(CPMenuBarRecord& record)
{
    if (mChanging == 0)
        RelabelItems(record);
    else if (std::find(mItemsToRelabel.begin(), mItemsToRelabel.end(), record.ref) == mItemsToRelabel.end())
        mItemsToRelabel.push_back(record.ref);
}

void CocoaMenuBar::endChanges()
{
    if (mChanging > 1) {
        --mChanging;
        return;
    }
    if (mChanging == 1) {
        // Still within the run: the letters of what is made are given once, below.
        MakePendingMenus();
        mChanging = 0;
    }
    const std::vector<SInt32> refs = std::move(mItemsToRelabel);
    mItemsToRelabel.clear();
    for (SInt32 ref : refs)
        if (CPMenuBarRecord* record = FindRecord(ref))
            RelabelItems(*record);
    if (mMenusToRelabel) {
        mMenusToRelabel = false;
        RelabelMenus();
    }
    // The bars last: the menus that go in have their titles and letters already.
    if (mBarsToSettle) {
        mBarsToSettle = false;
        SettleBars();
    }
}

bool CocoaMenuBar::TitledByRelabel(const CPMenuBarRecord& record, QMenu* menu)
{
    if (!record.parent)
        return !record.title.IsEmpty();
    // A sub-menu's title among its menu's items, when they stand for the items (one about
    // to go in is relabelled with them once in).
    QMenu* parent = MenuOf(record.parent->ref);
    if (!parent)
        return false;
    const QList<QAction*> actions = parent->actions();
    const qsizetype items = qsizetype(record.parent->items.size());
    return actions.contains(menu->menuAction()) ? actions.size() == items : actions.size() + 1 == items;
}

void CocoaMenuBar::ShowTitle(CPMenuBarRecord& record)
{
    if (QMenu* menu = MenuOf(record.ref)) {
        // A plain title first would be one more change of the bar, or of the menu.
        if (!TitledByRelabel(record, menu))
            menu->setTitle(CocoaControlText(record.title));
        // The four menus of the start stay out of sight until they have a title.
        if (!record.parent)
            menu->menuAction()->setVisible(!record.title.IsEmpty());
        menu->menuAction()->setEnabled(record.enabled);
        if (!record.parent)
            RelabelMenusOnce();
        else
            RelabelItemsOnce(*record.parent);
    }
}

QMenu* CocoaMenuBar::MakeMenu(CPMenuBarRecord& record)
{
    auto* menu = new QMenu;
    mMenus[record.ref] = menu;
    QPointer<QMenu> guard(menu);
    connect(menu, &QMenu::aboutToShow, this, [this, guard] {
        if (guard)
            Validate(guard);
    });
    ShowTitle(record);
    return menu;
}

void CocoaMenuBar::Attach(QMenuBar* bar)
{
    if (!bar)
        return;
    for (auto& b : mBars)
        if (b == bar)
            return;
    mBars.erase(std::remove_if(mBars.begin(), mBars.end(), [](auto& b) { return b.isNull(); }), mBars.end());
    mBars.emplace_back(bar);
    bar->show();
    for (auto& record : Menus())
        if (QMenu* menu = MenuOf(record->ref))
            bar->addAction(menu->menuAction());
    LeaveCloseShortcutToMenus();
}

void CocoaMenuBar::LeaveCloseShortcutToMenus()
{
    // A window's own Ctrl+W beside a menu item of the same key would make the key
    // ambiguous, and neither would run: the menu's "Fermer" takes its place.
    const QKeySequence close(Qt::CTRL | Qt::Key_W);
    bool inMenus = false;
    for (auto& [ref, menu] : mMenus)
        if (menu)
            for (QAction* action : menu->actions())
                inMenus = inMenus || action->shortcut() == close;
    if (!inMenus)
        return;
    for (auto& bar : mBars)
        if (QWidget* window = bar ? bar->parentWidget() : nullptr)
            for (QAction* action : window->actions())
                if (action->objectName() == QLatin1String("CocoaCloseShortcut")) {
                    window->removeAction(action);
                    action->deleteLater();
                }
}

void CocoaMenuBar::MenuInserted(CPMenuBarRecord& record, int)
{
    // Within a run its items follow: it is made whole at the end.
    if (mChanging > 0 && !record.parent) {
        mPending.push_back(record.ref);
        return;
    }
    MakeMenu(record);
    ShowInBars(record);
    RelabelMenusOnce();
}

void CocoaMenuBar::ShowInBars(CPMenuBarRecord& record)
{
    QMenu* menu = MenuOf(record.ref);
    if (!menu)
        return;
    const auto& menus = Menus();
    auto at = std::find_if(menus.begin(), menus.end(), [&](auto& r) { return r.get() == &record; });
    QAction* before = nullptr;
    for (auto next = at == menus.end() ? at : std::next(at); next != menus.end() && !before; ++next)
        if (QMenu* shown = MenuOf((*next)->ref))
            before = shown->menuAction();
    for (auto& bar : mBars)
        if (bar)
            bar->insertAction(before, menu->menuAction());
}

namespace {
void CollectRecords(CPMenuBarRecords& records, CPMenuBarRecord& record, std::vector<CPMenuBarRecord*>& out)
{
    out.push_back(&record);
    for (const CPMenuBarItem& item : record.items)
        if (item.subMenuRef)
            if (CPMenuBarRecord* sub = records.FindRecord(item.subMenuRef))
                CollectRecords(records, *sub, out);
}
}  // namespace

QString CocoaMenuBar::ShapeOf(const CPMenuBarRecord& record)
{
    QString shape;
    for (const CPMenuBarItem& item : record.items) {
        if (item.subMenuRef) {
            const CPMenuBarRecord* sub = FindRecord(item.subMenuRef);
            shape += u'[' + (sub ? ShapeOf(*sub) : QString()) + u']';
        } else {
            shape += item.separator ? u'-' : u'i';
        }
    }
    return shape;
}

std::vector<QPointer<QMenu>> CocoaMenuBar::MenusOf(const std::vector<CPMenuBarRecord*>& records) const
{
    std::vector<QPointer<QMenu>> menus;
    for (CPMenuBarRecord* r : records) {
        QMenu* menu = MenuOf(r->ref);
        // A menu whose actions do not stand for its items is not kept.
        if (!menu || menu->actions().size() != qsizetype(r->items.size()))
            return {};
        menus.emplace_back(menu);
    }
    return menus;
}

void CocoaMenuBar::FillMenu(CPMenuBarRecord& record)
{
    for (size_t i = 0; i < record.items.size(); ++i) {
        const SInt32 subRef = record.items[i].subMenuRef;
        ItemInserted(record, int(i));
        if (subRef)
            if (CPMenuBarRecord* sub = FindRecord(subRef))
                FillMenu(*sub);
    }
}

bool CocoaMenuBar::TakeKeptMenu(CPMenuBarRecord& record)
{
    const QString shape = ShapeOf(record);
    // One still in the bars first: it may stay there untouched.
    auto kept = std::find_if(mKept.rbegin(), mKept.rend(), [&](const KeptMenu& k) { return k.inBars && k.shape == shape; });
    if (kept == mKept.rend())
        kept = std::find_if(mKept.rbegin(), mKept.rend(), [&](const KeptMenu& k) { return k.shape == shape; });
    if (kept == mKept.rend())
        return false;
    std::vector<QPointer<QMenu>> menus = std::move(kept->menus);
    const bool inBars = kept->inBars;
    mKept.erase(std::next(kept).base());
    std::vector<CPMenuBarRecord*> records;
    CollectRecords(*this, record, records);
    const bool whole = menus.size() == records.size() &&
                       std::all_of(menus.begin(), menus.end(), [](auto& m) { return !m.isNull(); });
    if (!whole) {
        KeptMenu dropped{shape, std::move(menus), inBars};
        DropKeptMenu(dropped);
        return false;
    }
    if (inBars)
        mPutBack.push_back(menus.front()->menuAction());
    // Each action set again as a fresh one from its item: text, command, keys, enabled
    // and marked as described (what the last validation left goes).
    bool closes = false;
    for (size_t m = 0; m < records.size(); ++m) {
        CPMenuBarRecord& r = *records[m];
        QMenu* menu = menus[m];
        mMenus[r.ref] = menu;
        ShowTitle(r);
        const QList<QAction*> actions = menu->actions();
        for (size_t i = 0; i < r.items.size(); ++i) {
            const CPMenuBarItem& item = r.items[i];
            QAction* action = actions[qsizetype(i)];
            if (item.separator || item.subMenuRef)
                continue;
            Apply(action, item);
            action->setCheckable(item.state != 0);
            action->setChecked(item.state != 0);
            closes = closes || action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_W);
        }
        RelabelItemsOnce(r);
    }
    if (closes)
        LeaveCloseShortcutToMenus();
    return true;
}

void CocoaMenuBar::MakePendingMenus()
{
    const std::vector<SInt32> pending = std::move(mPending);
    mPending.clear();
    for (SInt32 ref : pending) {
        CPMenuBarRecord* record = FindRecord(ref);
        if (!record || record->parent || MenuOf(ref))
            continue;
        if (!TakeKeptMenu(*record)) {
            MakeMenu(*record);
            FillMenu(*record);
        }
        mBarsToSettle = true;
        RelabelMenusOnce();
    }
}

void CocoaMenuBar::RemoveFromBars(QMenu* menu)
{
    if (menu)
        for (auto& bar : mBars)
            if (bar)
                bar->removeAction(menu->menuAction());
}

void CocoaMenuBar::DropKeptMenu(KeptMenu& kept)
{
    if (kept.inBars && !kept.menus.empty())
        RemoveFromBars(kept.menus.front());
    for (auto& menu : kept.menus)
        if (menu)
            menu->deleteLater();
    kept.menus.clear();
}

void CocoaMenuBar::SettleBars()
{
    for (KeptMenu& kept : mKept)
        if (std::exchange(kept.inBars, false) && !kept.menus.empty())
            RemoveFromBars(kept.menus.front());
    const std::vector<QAction*> putBack = std::move(mPutBack);
    mPutBack.clear();
    std::vector<QAction*> wanted;
    for (auto& record : Menus())
        if (QMenu* menu = MenuOf(record->ref))
            wanted.push_back(menu->menuAction());
    for (auto& bar : mBars) {
        if (!bar)
            continue;
        // The most of the bar's menus that stand in the wanted order stay untouched (those
        // put back in the run count less: they are the ones to move); each other one goes
        // in before the one that follows it (an action inserted again is taken out first).
        std::vector<size_t> at;   // the wanted index of each of the bar's menus, in bar order
        std::vector<int> weight;
        for (QAction* a : bar->actions())
            if (auto it = std::find(wanted.begin(), wanted.end(), a); it != wanted.end()) {
                at.push_back(size_t(it - wanted.begin()));
                weight.push_back(std::find(putBack.begin(), putBack.end(), a) == putBack.end() ? 2 : 1);
            }
        std::vector<int> length(weight);
        std::vector<size_t> previous(at.size(), at.size());
        size_t longest = 0;
        for (size_t i = 0; i < at.size(); ++i) {
            for (size_t j = 0; j < i; ++j)
                if (at[j] < at[i] && length[j] + weight[i] > length[i]) {
                    length[i] = length[j] + weight[i];
                    previous[i] = j;
                }
            if (length[i] > length[longest])
                longest = i;
        }
        std::vector<bool> stays(wanted.size(), false);
        for (size_t i = longest; !at.empty() && i < at.size(); i = previous[i])
            stays[at[i]] = true;
        for (size_t i = wanted.size(); i-- > 0;)
            if (!stays[i])
                bar->insertAction(i + 1 < wanted.size() ? wanted[i + 1] : nullptr, wanted[i]);
    }
}

void CocoaMenuBar::MenuRemoved(CPMenuBarRecord& record, int)
{
    mPending.erase(std::remove(mPending.begin(), mPending.end(), record.ref), mPending.end());
    QMenu* shown = MenuOf(record.ref);
    if (!shown)
        return;
    // Kept aside for a later menu of the same shape (in no bar, its keys act nowhere); an
    // open menu goes. Within a run it leaves the bars at its end, unless put back.
    std::vector<CPMenuBarRecord*> records;
    CollectRecords(*this, record, records);
    KeptMenu kept;
    if (!record.parent && !shown->isVisible()) {
        kept.menus = MenusOf(records);
        kept.shape = ShapeOf(record);
    }
    kept.inBars = mChanging > 0 && !kept.menus.empty();
    if (kept.inBars)
        mBarsToSettle = true;
    else
        RemoveFromBars(shown);
    for (CPMenuBarRecord* r : records) {
        if (QMenu* menu = MenuOf(r->ref); menu && kept.menus.empty())
            menu->deleteLater();
        mMenus.erase(r->ref);
    }
    if (!kept.menus.empty()) {
        mKept.push_back(std::move(kept));
        if (mKept.size() > kMaxKeptMenus) {
            DropKeptMenu(mKept.front());
            mKept.erase(mKept.begin());
        }
    }
    RelabelMenusOnce();
}

void CocoaMenuBar::MenuChanged(CPMenuBarRecord& record)
{
    ShowTitle(record);
}

void CocoaMenuBar::Apply(QAction* action, const CPMenuBarItem& item)
{
    // The same text with its letter stays: the relabelling that follows sets the letter.
    if (CocoaFromControlText(action->text()) != CocoaToQString(item.title))
        action->setText(CocoaControlText(item.title));
    action->setData(int(item.command));
    action->setShortcut(KeySequenceOf(item.shortcut, item.modifier));
    action->setEnabled(item.enabled);
    action->setCheckable(item.state != 0 || action->isCheckable());
    action->setChecked(item.state != 0);
}

void CocoaMenuBar::ItemInserted(CPMenuBarRecord& record, int position)
{
    QMenu* menu = MenuOf(record.ref);
    if (!menu)
        return;
    const CPMenuBarItem& item = record.items[size_t(position)];
    QList<QAction*> actions = menu->actions();
    QAction* before = position < actions.size() ? actions[position] : nullptr;
    if (item.subMenuRef) {
        CPMenuBarRecord* sub = FindRecord(item.subMenuRef);
        QMenu* subMenu = sub ? MakeMenu(*sub) : nullptr;
        if (subMenu)
            menu->insertAction(before, subMenu->menuAction());
        RelabelItemsOnce(record);
        return;
    }
    auto* action = new QAction(menu);
    if (item.separator) {
        action->setSeparator(true);
    } else {
        Apply(action, item);
        // The shortcut acts in the window whose menu bar shows the menu.
        action->setShortcutContext(Qt::WindowShortcut);
        QPointer<QAction> guard(action);
        connect(action, &QAction::triggered, this, [guard] {
            if (guard)
                RunCommand(CocoaCommands::CommandOf(guard));
        });
    }
    menu->insertAction(before, action);
    RelabelItemsOnce(record);
    if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_W))
        LeaveCloseShortcutToMenus();
}

void CocoaMenuBar::ItemRemoved(CPMenuBarRecord& record, int position)
{
    QMenu* menu = MenuOf(record.ref);
    if (!menu || position >= menu->actions().size())
        return;
    QAction* action = menu->actions()[position];
    menu->removeAction(action);
    if (QMenu* sub = action->menu()) {
        for (auto it = mMenus.begin(); it != mMenus.end();)
            it = it->second == sub ? mMenus.erase(it) : std::next(it);
        sub->deleteLater();
    } else {
        action->deleteLater();
    }
    RelabelItemsOnce(record);
}

void CocoaMenuBar::ItemChanged(CPMenuBarRecord& record, int position)
{
    QMenu* menu = MenuOf(record.ref);
    if (!menu || position >= menu->actions().size())
        return;
    QAction* action = menu->actions()[position];
    if (!action->isSeparator() && !action->menu())
        Apply(action, record.items[size_t(position)]);
    RelabelItemsOnce(record);
}

bool CocoaMenuBar::ValidateCommand(SInt32 command, bool& marked)
{
    marked = false;
    bool enabled = false;
    if (CocoaTextEditCommand(command, false, enabled))
        return enabled;
    return CocoaCommands::Validate(command, marked);
}

void CocoaMenuBar::RunCommand(SInt32 command)
{
    bool marked = false;
    if (!ValidateCommand(command, marked)) {
        QApplication::beep();
        return;
    }
    bool enabled = false;
    if (CocoaTextEditCommand(command, true, enabled))
        return;
    CocoaCommands::Run(command);
}

void CocoaMenuBar::Validate(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu())
            continue;
        bool marked = false;
        action->setEnabled(ValidateCommand(CocoaCommands::CommandOf(action), marked));
        if (marked || action->isCheckable()) {
            action->setCheckable(true);
            action->setChecked(marked);
        }
    }
}

bool CocoaMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    // Alt is the Option key: held while an item is chosen (Alt+Entrée, Alt+click) it
    // changes what the command does, so it leaves an open menu open.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && qobject_cast<QMenu*>(watched))
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
            return true;
    if (event->type() == QEvent::Show) {
        // Document windows show the menus while the application has its menu bar.
        auto* window = qobject_cast<CocoaWindow*>(watched);
        if (window && !qobject_cast<CocoaPanel*>(window) && CPMenuBar::Get())
            Attach(window->menuBar());
    }
    return false;
}
