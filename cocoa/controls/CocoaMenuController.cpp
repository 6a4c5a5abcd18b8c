#include "cocoa/controls/CocoaMenuController.h"

#include <QCursor>

#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaStrings.h"
#include "ui/menus/CPMenu.h"

namespace {
CocoaMenuController::Chooser& TestChooser()
{
    static CocoaMenuController::Chooser chooser;
    return chooser;
}
QPointer<QAction>& LastChosen()
{
    static QPointer<QAction> last;
    return last;
}
} // namespace

void CocoaMenuController::SetChooser(Chooser chooser)
{
    TestChooser() = std::move(chooser);
}

CocoaMenuController::CocoaMenuController(CPMenu* menu) : mCPMenu(menu), mMenu(new QMenu), mOwner(true)
{
    Setup();
}

CocoaMenuController::CocoaMenuController(QMenu* existing, CPMenu* menu)
    : mCPMenu(menu), mMenu(existing), mOwner(false)
{
    Setup();
}

void CocoaMenuController::Setup()
{
    if (mMenu)
        connect(mMenu, &QMenu::aboutToShow, this, &CocoaMenuController::validateItems);
}

CocoaMenuController::~CocoaMenuController()
{
    mCPMenu = nullptr;
    if (mOwner && mMenu)
        mMenu->deleteLater();
}

QAction* CocoaMenuController::MakeItem(ConstStr255Param title, bool enabled, bool checked, SInt32 tag)
{
    auto* action = new QAction(CocoaControlText(title), mMenu);
    action->setEnabled(enabled);
    action->setCheckable(checked);
    action->setChecked(checked);
    action->setData(int(tag));
    QPointer<QAction> guard(action);
    connect(action, &QAction::triggered, this, [this, guard] {
        if (guard)
            handleMenuAction(guard);
    });
    return action;
}

QAction* CocoaMenuController::ActionAt(SInt32 position) const
{
    if (!mMenu || position < 1)
        return nullptr;
    QList<QAction*> actions = mMenu->actions();
    return position <= actions.size() ? actions[position - 1] : nullptr;
}

void CocoaMenuController::Insert(QAction* action, SInt32 position)
{
    if (!mMenu)
        return;
    mMenu->insertAction(ActionAt(position), action);
}

SInt32 CocoaMenuController::nbOfItems()
{
    return mMenu ? SInt32(mMenu->actions().size()) : 0;
}

SInt32 CocoaMenuController::addItem(ConstStr255Param title, bool enabled, bool checked, SInt32 tag)
{
    if (mMenu)
        mMenu->addAction(MakeItem(title, enabled, checked, tag));
    return nbOfItems();
}

SInt32 CocoaMenuController::addSubMenu(CPMenuPeer& subMenu, ConstStr255Param title, bool enabled, SInt32 tag)
{
    return insertSubMenu(subMenu, nbOfItems() + 1, title, enabled, tag);
}

SInt32 CocoaMenuController::addSeparator()
{
    if (mMenu)
        mMenu->addSeparator();
    return nbOfItems();
}

SInt32 CocoaMenuController::insertItem(ConstStr255Param title, SInt32 position, bool enabled, bool checked,
                                       SInt32 tag)
{
    Insert(MakeItem(title, enabled, checked, tag), position);
    return nbOfItems();
}

SInt32 CocoaMenuController::insertSubMenu(CPMenuPeer& subMenu, SInt32 position, ConstStr255Param title, bool enabled,
                                          SInt32 tag)
{
    auto& sub = static_cast<CocoaMenuController&>(subMenu);
    if (!mMenu || !sub.menu())
        return nbOfItems();
    sub.menu()->setTitle(CocoaControlText(title));
    QAction* action = sub.menu()->menuAction();
    action->setEnabled(enabled);
    action->setData(int(tag));
    Insert(action, position);
    return nbOfItems();
}

SInt32 CocoaMenuController::insertSeparatorAtPosition(SInt32 position)
{
    if (mMenu) {
        auto* separator = new QAction(mMenu);
        separator->setSeparator(true);
        Insert(separator, position);
    }
    return nbOfItems();
}

void CocoaMenuController::removeItemAtPosition(SInt32 position)
{
    if (QAction* a = ActionAt(position)) {
        mMenu->removeAction(a);
        if (a->parent() == mMenu)
            a->deleteLater();
    }
}

void CocoaMenuController::removeItems(SInt32 n)
{
    if (n < 0)
        return;
    while (nbOfItems() > n)
        removeItemAtPosition(nbOfItems());
}

void CocoaMenuController::removeAllItems()
{
    removeItems(0);
}

void CocoaMenuController::enableItem(SInt32 position, bool enabled)
{
    if (QAction* a = ActionAt(position))
        a->setEnabled(enabled);
}

void CocoaMenuController::checkItem(SInt32 position, bool checked)
{
    // Only a checked item shows a mark: an unchecked one shows no empty box.
    if (QAction* a = ActionAt(position); a && !a->isSeparator()) {
        a->setCheckable(checked);
        a->setChecked(checked);
    }
}

void CocoaMenuController::unCheckAllItems()
{
    for (SInt32 p = 1; p <= nbOfItems(); ++p)
        checkItem(p, false);
}

void CocoaMenuController::setItemText(SInt32 position, ConstStr255Param text)
{
    if (QAction* a = ActionAt(position))
        a->setText(CocoaControlText(text));
}

bool CocoaMenuController::itemText(SInt32 position, PString& text)
{
    QAction* a = ActionAt(position);
    if (!a)
        return false;
    text = CocoaToPString(CocoaFromControlText(a->menu() ? a->menu()->title() : a->text()));
    return true;
}

SInt32 CocoaMenuController::tagForItemAtPosition(SInt32 position)
{
    QAction* a = ActionAt(position);
    return a ? a->data().toInt() : 0;
}

void CocoaMenuController::validateItems()
{
    if (!mMenu)
        return;
    QList<QAction*> actions = mMenu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction* a = actions[i];
        if (a->isSeparator())
            continue;
        bool enabled = false, checked = false;
        CPMenu* menu = mCPMenu;
        bool handled = menu && CocoaGuard("validateMenuItem",
                                          [&] { return menu->ValidateItem(SInt16(i + 1), enabled, checked); }, false);
        a->setEnabled(handled && enabled);
    }
}

void CocoaMenuController::handleMenuAction(QAction* action)
{
    LastChosen() = action;
    if (!mCPMenu || !mMenu)
        return;
    int index = mMenu->actions().indexOf(action);
    if (index < 0)
        return;
    CPMenu* menu = mCPMenu;
    CocoaGuard("handleMenuAction", [&] { menu->HandleItem(SInt16(index + 1)); });
}

SInt32 CocoaMenuController::displayMenu(CPNativeView*, SInt32& subMenuTag, SInt32& subMenuItem)
{
    if (!mMenu)
        return 0;
    LastChosen() = nullptr;
    QPointer<CocoaMenuController> self(this);
    if (TestChooser()) {
        validateItems();
        QAction* chosen = TestChooser()(*mMenu);
        if (chosen && chosen->isEnabled())
            chosen->trigger();
    } else {
        mMenu->exec(QCursor::pos());
    }
    QAction* chosen = LastChosen();
    if (!self || !chosen || !mMenu)
        return 0;
    QList<QAction*> actions = mMenu->actions();
    if (int index = actions.indexOf(chosen); index >= 0)
        return index + 1;
    // An item of a sub-menu: the position of the item that holds it.
    for (int i = 0; i < actions.size(); ++i) {
        QMenu* sub = actions[i]->menu();
        if (!sub)
            continue;
        if (int inSub = sub->actions().indexOf(chosen); inSub >= 0) {
            subMenuTag = actions[i]->data().toInt();
            subMenuItem = inSub + 1;
            return i + 1;
        }
    }
    return 0;
}
