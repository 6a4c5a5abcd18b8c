#include "cocoa/CocoaDialogPopUp.h"

#include <QStandardItemModel>

#include "cocoa/CocoaDialogController.h"
#include "cocoa/CocoaStrings.h"
#include "dialogs/CPDialog.h"

void CocoaComboEntries::Insert(QComboBox& box, SInt16 position, const unsigned char* title, bool separators)
{
    position = SInt16(std::clamp<int>(position, 0, box.count()));
    if (!title && separators)
        box.insertSeparator(position);
    else
        box.insertItem(position, title ? CocoaToQString(title) : QString());
}

void CocoaComboEntries::SetEnabled(QComboBox& box, SInt16 position, bool enabled)
{
    auto* model = qobject_cast<QStandardItemModel*>(box.model());
    if (QStandardItem* item = model ? model->item(position) : nullptr)
        item->setEnabled(enabled);
}

PString CocoaComboEntries::Title(QComboBox& box, SInt16 position)
{
    return CocoaDialogTextFrom(box.itemText(position));
}

CocoaDialogPopUp::CocoaDialogPopUp(CocoaDialogController& controller, SInt32 index, SInt16 type, QWidget* container,
                                   const Rect& position)
    : CocoaDialogItem(controller, index, type)
{
    auto* box = new QComboBox;
    box->setEditable(false);
    SetView(box, container, CPDialogItemFrame(type, position));
    connect(box, &QComboBox::activated, this, [this](int picked) {
        if (!mSettingValue)
            mController.popUpValueChanged(*this, picked);
    });
}

SInt16 CocoaDialogPopUp::numberOfItems()
{
    return popUpButton() ? SInt16(popUpButton()->count()) : 0;
}

void CocoaDialogPopUp::insertItemAtIndex(SInt16 position, const unsigned char* title)
{
    if (QComboBox* box = popUpButton())
        CocoaComboEntries::Insert(*box, position, title, true);
}

void CocoaDialogPopUp::removeItemAtIndex(SInt16 position)
{
    if (QComboBox* box = popUpButton(); box && position >= 0 && position < box->count())
        box->removeItem(position);
}

void CocoaDialogPopUp::removeAllItems()
{
    if (QComboBox* box = popUpButton())
        box->clear();
}

void CocoaDialogPopUp::setItemTitle(SInt16 position, ConstStr255Param title)
{
    if (QComboBox* box = popUpButton(); box && position >= 0 && position < box->count())
        box->setItemText(position, CocoaToQString(title));
}

void CocoaDialogPopUp::itemTitle(SInt16 position, PString& title)
{
    if (QComboBox* box = popUpButton(); box && position >= 0 && position < box->count())
        title = CocoaComboEntries::Title(*box, position);
}

void CocoaDialogPopUp::setItemEnabled(SInt16 position, bool enabled)
{
    if (QComboBox* box = popUpButton())
        CocoaComboEntries::SetEnabled(*box, position, enabled);
}

void CocoaDialogPopUp::selectItemAtIndex(SInt16 position)
{
    if (QComboBox* box = popUpButton()) {
        const bool setting = mSettingValue;
        mSettingValue = true;
        box->setCurrentIndex(position >= 0 && position < box->count() ? position : -1);
        mSettingValue = setting;
    }
}

SInt16 CocoaDialogPopUp::indexOfSelectedItem()
{
    return popUpButton() ? SInt16(popUpButton()->currentIndex()) : SInt16(-1);
}
