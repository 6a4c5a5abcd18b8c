#include "cocoa/dialogs/CocoaDialogComboBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogPopUp.h"
#include "cocoa/CocoaKeyMap.h"
#include "cocoa/CocoaStrings.h"
#include "core/CPServices.h"
#include "dialogs/CPDialog.h"

namespace {

constexpr int kVisibleEntries = 20;

} // namespace

CocoaDialogComboBox::CocoaDialogComboBox(CocoaDialogController& controller, SInt32 index, SInt16 type,
                                         QWidget* container, const Rect& position)
    : CocoaDialogEntries(controller, index, type, false)
{
    auto* box = new QComboBox;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(kVisibleEntries);
    box->setCompleter(nullptr);
    SetBox(box, container, CPDialogItemFrame(type, position), [this](int picked) {
        CPGetServices().Log("CocoaDialogComboBox comboBoxSelectionDidChange");
        mController.comboBoxValueChanged(*this, picked);
    });
    box->installEventFilter(this);
    if (QLineEdit* edit = box->lineEdit()) {
        edit->setMaxLength(255);
        edit->installEventFilter(this);
    }
}

void CocoaDialogComboBox::setMaxLength(SInt16 length)
{
    if (QComboBox* box = comboBox())
        if (QLineEdit* edit = box->lineEdit())
            edit->setMaxLength(length >= 0 && length < 255 ? length : 255);
}

void CocoaDialogComboBox::selectItemAtIndex(SInt16 position)
{
    QComboBox* box = comboBox();
    if (!box)
        return;
    CPGetServices().Log("CocoaDialogComboBox : setValue " + std::to_string(position));
    Select(position < 0 ? 0 : position);
}

SInt16 CocoaDialogComboBox::indexOfSelectedItem()
{
    const SInt16 selected = CocoaDialogEntries::indexOfSelectedItem();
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
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The desktop's keys for a combo's list: Alt+Down (or Up) and F4 open it; there the
        // arrows, Return and Escape are the list's own.
        const bool alt = (key->modifiers() & Qt::AltModifier) != 0;
        if (((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && alt) ||
            (key->key() == Qt::Key_F4 && !(key->modifiers() & ~Qt::KeypadModifier))) {
            if (box->count() > 0)
                box->showPopup();
            return true;
        }
        return CocoaDialogFilterFieldKey(*key, *this, true);
    }
    case QEvent::FocusIn:
        mController.noteTextFocus(box);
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
