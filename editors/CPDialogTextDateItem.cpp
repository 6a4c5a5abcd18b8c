#include "editors/CPDialogTextDateItem.h"

#include "core/CPDate.h"
#include "core/CPEvaluateExpression.h"
#include "core/CPFunctionsProvider.h"
#include "dialogs/CPChooseItemDialog.h"
#include "ui/CPKeyMap.h"

CPDialogTextDateItem::CPDialogTextDateItem(CPDialog& dialog, SInt16 index, ConstStr255Param text, SInt16 maxLength,
                                           SInt32& position)
    : CPDialogTextItem(dialog, index, text, false, maxLength), mPosition(position)
{
}

bool CPDialogTextDateItem::FilterKey(UInt16 modifiers, unsigned char& key)
{
    if ((modifiers & ~kCPShiftKey) != 0)   // plain or shifted letters only
        return CPDialogTextItem::FilterKey(modifiers, key);
    if (key >= 'a' && key <= 'z')
        key = UInt8(key - 'a' + 'A');
    if (key < 'A' || key > 'Z')
        return CPDialogTextItem::FilterKey(modifiers, key);
    CPStdDateFxDateFunctions functions;
    SInt16 index = 0;
    PString chosen;
    if (CPChooseFunction(CPGetIndString(270, 12), functions, index, chosen, mPosition, key, 0)) {
        SetText(chosen);
        const std::string_view bytes = chosen.Bytes();
        const auto open = bytes.find('(');
        const auto close = bytes.rfind(')');
        if (open != std::string_view::npos && close != std::string_view::npos && close > open)
            SetSelection(SInt16(open + 1), SInt16(close));
    }
    return false;
}

bool CPDialogTextDateItem::Validate(PString& message)
{
    PString text;
    GetText(text);
    if (CPIsDateText(text))
        return true;
    CPStdDateFxDateFunctions functions;
    double result = 0;
    SInt16 code = 0, where = 0, length = 0;
    if (CPEvaluateExpression(text, &functions, result, code, where, length))
        return true;
    message = CPGetIndString(266, code);
    if (message.GetLength() == 0)
        message = CPEvaluationErrorMessage(code);
    return false;
}
