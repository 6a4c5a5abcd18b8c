#include "cocoa/controls/CocoaPopUpButtonController.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaTextFit.h"
#include "ui/controls/CPControl.h"

void CocoaPopUpButton::showPopup()
{
    if (mController)
        mController->validate();
    // The list as wide as its longest item, whatever the style makes of the box's width.
    QAbstractItemView* list = view();
    list->setTextElideMode(Qt::ElideRight);
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                          list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QComboBox::showPopup();
}

QRect CocoaPopUpButton::LabelField() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
}

QFont CocoaPopUpButton::labelFont() const
{
    const QString text = currentText();
    const int room = LabelField().width();
    if (text.isEmpty() || room <= 0)
        return font();
    return CocoaFontToFit(font(), [&](const QFont& f) { return QFontMetrics(f).horizontalAdvance(text) <= room; });
}

int CocoaPopUpButton::widthToShow(const QString& text) const
{
    return width() - LabelField().width() + fontMetrics().horizontalAdvance(text) + 2;
}

QString CocoaPopUpButton::shownText() const
{
    return QFontMetrics(labelFont()).elidedText(currentText(), Qt::ElideRight, LabelField().width());
}

void CocoaPopUpButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.setFont(labelFont());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

namespace {
QWidget* MakeWidget(bool pullDown)
{
    if (!pullDown)
        return new CocoaPopUpButton;
    auto* tool = new QToolButton;
    tool->setPopupMode(QToolButton::InstantPopup);
    tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return tool;
}
} // namespace

CocoaPopUpButtonController::CocoaPopUpButtonController(CPControl* control, bool pullDown, const Rect& frame)
    : CocoaControlController(control, MakeWidget(pullDown)), mPullDown(pullDown),
      mMadeWidth(CocoaToQRect(frame).width()), mMenu(new QMenu)
{
    widget()->setGeometry(CocoaToQRect(frame));
    if (pullDown) {
        mTool = qobject_cast<QToolButton*>(widget());
        auto* title = new QAction(mMenu);
        title->setVisible(false);
        mMenu->addAction(title);
        // The framework selects the chosen item before its command runs (HandleItem).
        mTool->setMenu(mMenu);
    } else {
        mCombo = qobject_cast<QComboBox*>(widget());
        static_cast<CocoaPopUpButton*>(mCombo.data())->setController(this);
        mMenu->installEventFilter(this);
        QPointer<CocoaPopUpButtonController> self(this);
        connect(mCombo, qOverload<int>(&QComboBox::activated), this, [self](int index) {
            if (self)
                self->choose(index);
        });
    }
}

CocoaPopUpButtonController::~CocoaPopUpButtonController()
{
    if (mMenu) {
        mMenu->removeEventFilter(this);
        mMenu->deleteLater();
    }
}

std::unique_ptr<CPMenuPeer> CocoaPopUpButtonController::initMenuController(CPMenu& menu)
{
    auto controller = std::make_unique<CocoaMenuController>(mMenu, &menu);
    // The button's own menu validates; adapters made later only read and select.
    if (!mMenuController)
        mMenuController = controller.get();
    return controller;
}

void CocoaPopUpButtonController::validate()
{
    if (mMenuController)
        mMenuController->validateItems();
}

void CocoaPopUpButtonController::choose(int index)
{
    if (!mMenu || index < 0 || index >= mMenu->actions().size())
        return;
    QAction* action = mMenu->actions()[index];
    if (action->isSeparator() || !action->isEnabled())
        return;
    mSelected = index;
    action->trigger();
}

bool CocoaPopUpButtonController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mMenu && (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved ||
                             event->type() == QEvent::ActionChanged))
        Rebuild();
    return CocoaControlController::eventFilter(watched, event);
}

void CocoaPopUpButtonController::Rebuild()
{
    if (!mCombo || !mMenu || mRebuilding)
        return;
    mRebuilding = true;
    QSignalBlocker block(mCombo);
    mCombo->clear();
    auto* model = qobject_cast<QStandardItemModel*>(mCombo->model());
    const QList<QAction*> actions = mMenu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction* a = actions[i];
        if (a->isSeparator()) {
            mCombo->addItem(QString());
            mCombo->setItemData(i, "separator", Qt::AccessibleDescriptionRole);
            if (model)
                model->item(i)->setFlags(Qt::NoItemFlags);
        } else {
            mCombo->addItem(CocoaFromControlText(a->text()));
            if (model && !a->isEnabled())
                model->item(i)->setEnabled(false);
        }
    }
    mCombo->setCurrentIndex(mSelected < actions.size() ? mSelected : -1);
    mRebuilding = false;
}

void CocoaPopUpButtonController::sizeToFit()
{
    auto* box = qobject_cast<CocoaPopUpButton*>(mCombo.data());
    if (mPullDown || !box) {
        CocoaControlController::sizeToFit();
        return;
    }
    int width = mMadeWidth;
    for (int i = 0; i < box->count(); ++i)
        width = std::max(width, box->widthToShow(box->itemText(i)));
    if (width != box->width())
        box->resize(width, box->height());
}

SInt32 CocoaPopUpButtonController::indexOfSelectedItem()
{
    return mSelected;
}

void CocoaPopUpButtonController::selectItemAtIndex(SInt32 index)
{
    mSelected = index;
    if (mCombo) {
        QSignalBlocker block(mCombo);
        mCombo->setCurrentIndex(index < mCombo->count() ? index : -1);
    }
}

void CocoaPopUpButtonController::setTitle(ConstStr255Param title)
{
    if (mTool)
        mTool->setText(CocoaControlText(title));
    if (mPullDown && mMenu && !mMenu->actions().isEmpty())
        mMenu->actions()[0]->setText(CocoaControlText(title));
}

void CocoaPopUpButtonController::setImageName(ConstStr255Param name)
{
    if (mTool) {
        mTool->setIcon(CocoaImageNamed(CocoaToQString(name)));
        mTool->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

void CocoaPopUpButtonController::setStringValue(ConstStr255Param text)
{
    if (mPullDown)
        setTitle(text);
}

void CocoaPopUpButtonController::stringValue(PString& text)
{
    if (mTool)
        text = CocoaToPString(CocoaFromControlText(mTool->text()));
    else
        text = mCombo ? CocoaToPString(mCombo->currentText()) : PString();
}
