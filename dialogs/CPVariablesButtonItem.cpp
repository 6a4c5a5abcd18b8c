#include "dialogs/CPVariablesButtonItem.h"

#include "dialogs/CPChooseItemDialog.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogTextItem.h"
#include "ui/CPPlatform.h"

namespace {

CPDialogTextItem* TargetOf(CPDialog& dialog, SInt16 target)
{
    return dynamic_cast<CPDialogTextItem*>(dialog.GetItemObject(target));
}

bool IsEditing(CPDialogTextItem& item)
{
    CPDialogItemPeer* peer = item.GetCocoaItem();
    return peer && peer->isEditing();
}

// 1-based position of c in text, none when absent.
SInt16 Find(const PString& text, unsigned char c, SInt16 none)
{
    for (SInt16 i = 1; i <= text.GetLength(); ++i)
        if (text[i] == c)
            return i;
    return none;
}

} // namespace

CPVariablesButtonItem::CPVariablesButtonItem(CPDialog& dialog, SInt16 index, SInt16 target,
                                             CPVariablesProvider& provider, SInt32& position)
    : CPDialogControlItem(dialog, index), mTarget(target), mProvider(provider), mPosition(position)
{
}

bool CPVariablesButtonItem::HandleMouseDown()
{
    SInt16 index = 0;
    PString text;
    if (!CPChooseVariable(PString(270, 13), mProvider, index, text, mPosition, 0, 0))
        return false;
    CPDialogTextItem* target = TargetOf(mDialog, mTarget);
    if (!target)
        return false;
    if (IsEditing(*target))
        target->InsertText(text);
    else {
        target->SetText(text);
        target->SelectText();
    }
    return false;
}

CPFunctionButtonItem::CPFunctionButtonItem(CPDialog& dialog, SInt16 index, SInt16 target,
                                           CPFunctionsProvider& provider, SInt32& position)
    : CPDialogControlItem(dialog, index), mTarget(target), mProvider(provider), mPosition(position)
{
}

bool CPFunctionButtonItem::HandleMouseDown()
{
    SInt16 index = 0;
    PString text;
    if (!CPChooseFunction(PString(270, 12), mProvider, index, text, mPosition, 0, 0))
        return false;
    CPDialogTextItem* target = TargetOf(mDialog, mTarget);
    if (!target)
        return false;
    const SInt16 open = Find(text, '(', 0);
    const SInt16 close = Find(text, ')', 255);
    if (IsEditing(*target)) {
        SInt16 start = 0, end = 0;
        target->GetSelection(start, end);
        target->InsertText(text);
        target->SetSelection(SInt16(start + open), SInt16(start + close - 1));
    } else {
        target->SetText(text);
        target->SelectText();   // the focus, then the parameters
        target->SetSelection(open, SInt16(close - 1));
    }
    return false;
}
