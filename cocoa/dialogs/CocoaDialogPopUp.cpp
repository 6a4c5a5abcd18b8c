#include "cocoa/dialogs/CocoaDialogPopUp.h"

#include <algorithm>

#include <QStandardItemModel>

#include "cocoa/controls/CocoaPopUpButtonController.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/CocoaStrings.h"
#include "dialogs/CPDialog.h"

namespace {

// Changes made by code report no pick.
class Setting {
public:
    explicit Setting(bool& flag) : mFlag(flag), mOld(flag) { mFlag = true; }
    ~Setting() { mFlag = mOld; }

private:
    bool& mFlag;
    bool mOld;
};

} // namespace

CocoaDialogEntries::CocoaDialogEntries(CocoaDialogController& controller, SInt32 index, SInt16 type, bool separators)
    : CocoaDialogItem(controller, index, type), mSeparators(separators)
{
}

void CocoaDialogEntries::SetBox(QComboBox* box, QWidget* container, const Rect& frame,
                                std::function<void(int)> report)
{
    SetView(box, container, frame);
    connect(box, &QComboBox::activated, this, [this, report](int picked) {
        if (!mSettingValue)
            report(picked);
    });
}

void CocoaDialogEntries::Select(int position)
{
    if (QComboBox* box = comboBox()) {
        Setting setting(mSettingValue);
        box->setCurrentIndex(position);
    }
}

SInt16 CocoaDialogEntries::numberOfItems()
{
    return comboBox() ? SInt16(comboBox()->count()) : 0;
}

void CocoaDialogEntries::insertItemAtIndex(SInt16 position, const unsigned char* title)
{
    QComboBox* box = comboBox();
    if (!box)
        return;
    Setting setting(mSettingValue);
    const int at = std::clamp<int>(position, 0, box->count());
    const QString shown = box->currentText();
    const bool none = box->currentIndex() < 0;
    if (!title && mSeparators)
        box->insertSeparator(at);
    else
        box->insertItem(at, title ? CocoaToQString(title) : QString());
    // An insertion does not change what an editable box shows.
    if (none && box->isEditable()) {
        box->setCurrentIndex(-1);
        box->setEditText(shown);
    }
}

void CocoaDialogEntries::removeItemAtIndex(SInt16 position)
{
    if (QComboBox* box = comboBox(); box && position >= 0 && position < box->count()) {
        Setting setting(mSettingValue);
        box->removeItem(position);
    }
}

void CocoaDialogEntries::removeAllItems()
{
    if (QComboBox* box = comboBox()) {
        Setting setting(mSettingValue);
        box->clear();
    }
}

void CocoaDialogEntries::setItemTitle(SInt16 position, ConstStr255Param title)
{
    if (QComboBox* box = comboBox(); box && position >= 0 && position < box->count())
        box->setItemText(position, CocoaToQString(title));
}

void CocoaDialogEntries::itemTitle(SInt16 position, PString& title)
{
    if (QComboBox* box = comboBox(); box && position >= 0 && position < box->count())
        title = CocoaDialogTextFrom(box->itemText(position));
}

void CocoaDialogEntries::setItemEnabled(SInt16 position, bool enabled)
{
    auto* model = comboBox() ? qobject_cast<QStandardItemModel*>(comboBox()->model()) : nullptr;
    if (QStandardItem* item = model ? model->item(position) : nullptr)
        item->setEnabled(enabled);
}

SInt16 CocoaDialogEntries::indexOfSelectedItem()
{
    return comboBox() ? SInt16(comboBox()->currentIndex()) : SInt16(-1);
}

CocoaDialogPopUp::CocoaDialogPopUp(CocoaDialogController& controller, SInt32 index, SInt16 type, QWidget* container,
                                   const Rect& position)
    : CocoaDialogEntries(controller, index, type, true)
{
    auto* box = new CocoaPopUpButton;
    box->setEditable(false);
    SetBox(box, container, CPDialogItemFrame(type, position),
           [this](int picked) { mController.popUpValueChanged(*this, picked); });
}

void CocoaDialogPopUp::selectItemAtIndex(SInt16 position)
{
    Select(position >= 0 && position < numberOfItems() ? position : -1);
}
