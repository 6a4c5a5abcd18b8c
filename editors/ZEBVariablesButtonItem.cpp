#include "editors/ZEBVariablesButtonItem.h"

#include "core/text/CPVariablesProvider.h"
#include "dialogs/CPDialogListItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "storage/CPResourceSet.h"
#include "ui/CPPlatform.h"

namespace {

constexpr SInt16 kAddButton = 4;
constexpr SInt16 kModifyButton = 5;
constexpr SInt16 kDuplicateButton = 6;
constexpr SInt16 kDeleteButton = 7;

} // namespace

ZEBChooseVariableDialog::ZEBChooseVariableDialog(ConstStr255Param title, CPVariablesProvider& provider,
                                                 CPResourceSet& dictionary, PString& name)
    : CPChooseVariableDlg(title, provider), mDictionary(dictionary), mName(name)
{
    mDictionary.AttachListener(this);
}

ZEBChooseVariableDialog::~ZEBChooseVariableDialog() { DetachFromBroadcaster(&mDictionary); }

SInt32 ZEBChooseVariableDialog::WordCount() { return mDictionary.Count(); }

ResID ZEBChooseVariableDialog::WordAt(SInt32 row) { return mDictionary.IdAt(SInt16(row + 1)); }

bool ZEBChooseVariableDialog::CanAddItem() { return mDictionary.CanAdd(); }

void ZEBChooseVariableDialog::AddItem()
{
    PString name = mName;
    ResID id = 0;
    SInt16 position = 0;
    mDictionary.NewRecord(&id, name.Data(), &position);
}

bool ZEBChooseVariableDialog::CanModifyItem(SInt32 row)
{
    return mDictionary.CanEdit() && row >= 0 && row < WordCount();
}

void ZEBChooseVariableDialog::ModifyItem(SInt32 row)
{
    if (!CanModifyItem(row))
        return;
    PString name;
    SInt16 position = 0;
    mDictionary.EditRecord(WordAt(row), name.Data(), &position);
}

bool ZEBChooseVariableDialog::CanDuplicateItem(SInt32 row)
{
    return mDictionary.CanAdd() && row >= 0 && row < WordCount();
}

void ZEBChooseVariableDialog::DuplicateItem(SInt32 row)
{
    if (!CanDuplicateItem(row))
        return;
    const ResID id = WordAt(row);
    PString name;
    mDictionary.GetName(id, name.Data());
    ResID copy = 0;
    SInt16 position = 0;
    mDictionary.DuplicateRecord(id, name.Data(), true, &copy, &position);
}

bool ZEBChooseVariableDialog::CanDeleteItem(SInt32 row)
{
    return mDictionary.CanRemove() && row >= 0 && row < WordCount();
}

void ZEBChooseVariableDialog::DeleteItem(SInt32 row)
{
    if (!CanDeleteItem(row))
        return;
    const ResID id = WordAt(row);
    if (mDictionary.CanRemoveRecord(id))
        mDictionary.RemoveAt(id, SInt16(row + 1));
}

void ZEBChooseVariableDialog::RefreshButtons()
{
    CPDialogListItem* list = GetListItem();
    SInt32 row = -1;
    const bool selected = list && list->GetFirstSelectedRow(row);
    EnableControl(kAddButton, CanAddItem());
    EnableControl(kModifyButton, selected && CanModifyItem(row));
    EnableControl(kDuplicateButton, selected && CanDuplicateItem(row));
    EnableControl(kDeleteButton, selected && CanDeleteItem(row));
}

void ZEBChooseVariableDialog::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (broadcaster != &mDictionary || kind != kCPResourceSetMessage || !param)
        return;
    CPDialogTextListItem& list = GetTextList();
    switch (code) {
    case kCPResourceSetWritten:
    case kCPResourceSetRenamed: {
        const ResID id = *static_cast<const ResID*>(param);
        const SInt16 position = mDictionary.PositionOf(id);
        if (position < 1 || position > list.CountRows())
            return;
        PString name;
        mDictionary.GetName(id, name.Data());
        list.SetString(position - 1, name);
        break;
    }
    case kCPResourceSetRemoved: {
        const SInt16 position = static_cast<const SInt16*>(param)[0];
        if (position < 1 || position > list.CountRows())
            return;
        list.DeleteRow(position - 1);
        break;
    }
    case kCPResourceSetAdded: {
        const ResID id = *static_cast<const ResID*>(param);
        const SInt16 position = mDictionary.PositionOf(id);
        if (position < 1)
            return;
        PString name;
        mDictionary.GetName(id, name.Data());
        list.InsertString(name, position - 1);
        list.SelectOnly(position - 1);
        list.ScrollToSelection();
        break;
    }
    default:
        return;
    }
    RefreshButtons();
}

ZEBVariablesButtonItem::ZEBVariablesButtonItem(CPDialog& dialog, SInt16 index, SInt16 target,
                                               CPVariablesProvider& provider, CPResourceSet& dictionary,
                                               PString& name, SInt32& position)
    : CPVariablesButtonItem(dialog, index, target, provider, position),
      mTarget(target), mProvider(provider), mDictionary(dictionary), mName(name), mPosition(position)
{
}

bool ZEBVariablesButtonItem::HandleMouseDown()
{
    ZEBChooseVariableDialog chooser(PString(270, 13), mProvider, mDictionary, mName);
    SInt16 line = 0;
    SInt16 key = 0;
    UInt16 modifiers = 0;
    if (!chooser.RunChoice(line, key, modifiers, mPosition))
        return false;
    const PString text = CPChooseVariableDlg::VariableName(mProvider, SInt16(line + 1));
    auto* target = dynamic_cast<CPDialogTextItem*>(mDialog.GetItemObject(mTarget));
    if (!target)
        return false;
    CPDialogItemPeer* peer = target->GetCocoaItem();
    if (peer && peer->isEditing())
        target->InsertText(text);
    else {
        // Not being edited: the caret stands at the end of the text.
        PString whole;
        target->GetText(whole);
        whole += text;
        target->SetText(whole);
        target->SelectText();
    }
    return false;
}
