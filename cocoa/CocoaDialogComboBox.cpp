#include "cocoa/CocoaDialogComboBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "cocoa/CocoaDialogController.h"
#include "cocoa/CocoaDialogPopUp.h"
#include "cocoa/CocoaKeyMap.h"
#include "cocoa/CocoaStrings.h"
#include "core/CPServices.h"
#include "dialogs/CPDialog.h"

namespace {

constexpr int kVisibleEntries = 20;

// Entry changes made by code report no pick.
class Setting {
public:
    explicit Setting(bool& flag) : mFlag(flag), mOld(flag) { mFlag = true; }
    ~Setting() { mFlag = mOld; }

private:
    bool& mFlag;
    bool mOld;
};

} // namespace

CocoaDialogComboBox::CocoaDialogComboBox(CocoaDialogController& controller, SInt32 index, SInt16 type,
                                         QWidget* container, const Rect& position)
    : CocoaDialogItem(controller, index, type)
{
    auto* box = new QComboBox;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(kVisibleEntries);
    box->setCompleter(nullptr);
    SetView(box, container, CPDialogItemFrame(type, position));
    box->installEventFilter(this);
    if (QLineEdit* edit = box->lineEdit()) {
        edit->setMaxLength(255);
        edit->installEventFilter(this);
    }
    connect(box, &QComboBox::activated, this, [this](int picked) {
        CPGetServices().Log("CocoaDialogComboBox comboBoxSelectionDidChange");
        if (!mSettingValue)
            mController.comboBoxValueChanged(*this, picked);
    });
}

SInt16 CocoaDialogComboBox::numberOfItems()
{
    return comboBox() ? SInt16(comboBox()->count()) : 0;
}

void CocoaDialogComboBox::insertItemAtIndex(SInt16 position, const unsigned char* title)
{
    if (QComboBox* box = comboBox()) {
        Setting setting(mSettingValue);
        const QString text = box->currentText();
        const int current = box->currentIndex();
        CocoaComboEntries::Insert(*box, position, title, false);
        // Inserting does not change what the field shows.
        if (current < 0) {
            box->setCurrentIndex(-1);
            box->setEditText(text);
        }
    }
}

void CocoaDialogComboBox::removeItemAtIndex(SInt16 position)
{
    if (QComboBox* box = comboBox(); box && position >= 0 && position < box->count()) {
        Setting setting(mSettingValue);
        box->removeItem(position);
    }
}

void CocoaDialogComboBox::removeAllItems()
{
    if (QComboBox* box = comboBox()) {
        Setting setting(mSettingValue);
        box->clear();
    }
}

void CocoaDialogComboBox::setItemTitle(SInt16 position, ConstStr255Param title)
{
    if (QComboBox* box = comboBox(); box && position >= 0 && position < box->count())
        box->setItemText(position, CocoaToQString(title));
}

void CocoaDialogComboBox::itemTitle(SInt16 position, PString& title)
{
    if (QComboBox* box = comboBox(); box && position >= 0 && position < box->count())
        title = CocoaComboEntries::Title(*box, position);
}

void CocoaDialogComboBox::selectItemAtIndex(SInt16 position)
{
    QComboBox* box = comboBox();
    if (!box)
        return;
    CPGetServices().Log("CocoaDialogComboBox : setValue " + std::to_string(position));
    Setting setting(mSettingValue);
    box->setCurrentIndex(position < 0 ? 0 : position);
}

SInt16 CocoaDialogComboBox::indexOfSelectedItem()
{
    const SInt16 selected = comboBox() ? SInt16(comboBox()->currentIndex()) : SInt16(-1);
    CPGetServices().Log("CocoaDialogComboBox : getValue " + std::to_string(selected));
    return selected;
}

void CocoaDialogComboBox::selectText()
{
    if (QComboBox* box = comboBox(); box && box->lineEdit()) {
        box->setFocus(Qt::OtherFocusReason);
        box->lineEdit()->selectAll();
    }
}

void CocoaDialogComboBox::setStringValue(ConstStr255Param text)
{
    if (QComboBox* box = comboBox())
        box->setEditText(CocoaToQString(text));
}

void CocoaDialogComboBox::stringValue(PString& text)
{
    text = comboBox() ? CocoaDialogTextFrom(comboBox()->currentText()) : PString();
}

bool CocoaDialogComboBox::eventFilter(QObject* watched, QEvent* event)
{
    QComboBox* box = comboBox();
    if (!box || (watched != box && watched != box->lineEdit()))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return FilterKeyPress(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (watched == box) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) {
                CPGetServices().Log("CocoaDialogComboBox comboBoxDidBecomeFirstResponder");
                mController.comboBoxGetFocus(*this);
            }
        }
        return false;
    case QEvent::FocusOut:
        if (watched == box)
            CPGetServices().Log("CocoaDialogComboBox comboBoxDidResignFirstResponder");
        return false;
    default:
        return false;
    }
}

bool CocoaDialogComboBox::FilterKeyPress(QKeyEvent& event)
{
    const int qtKey = event.key();
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        mController.didReceiveReturn();
        return true;
    }
    if (qtKey == Qt::Key_Escape) {
        mController.didReceiveEscape();
        return true;
    }
    if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab)
        return false;
    const CPKeyEvent key = CocoaKeyEventFrom(event);
    unsigned char code = 0;
    if (key.navigationCode)
        code = UInt8(key.navigationCode);
    else if (key.text.GetLength() > 0)
        code = key.text[1];
    else if (!event.text().isEmpty() && event.text().at(0).isPrint()) {
        CPBeep();   // a character Mac Roman cannot hold
        return true;
    } else
        return false;   // a lone modifier
    const bool accepted = mController.comboBoxDidKeyPressed(*this, code, UInt16(key.modifiers));
    return !accepted;
}
