#include "dialogs/CPDialogTextItem.h"

#include "core/text/CPNumberText.h"
#include "core/CPServices.h"
#include "dialogs/CPDialog.h"
#include "ui/CPKeyMap.h"

namespace {

bool IsEditingKey(unsigned char key)
{
    return key == kCPBackspaceKey || key == kCPTabKey || key == kCPDeleteKey || key == kCPLeftArrowKey ||
           key == kCPRightArrowKey;
}

PString Message(SInt16 entry)
{
    return CPGetIndString(kCPValidationMessages, entry);
}

// entry(first) + low + entry(first + 1) + high + entry(first + 2).
PString RangeMessage(SInt16 first, const PString& low, const PString& high)
{
    PString m = Message(first);
    m += low;
    m += Message(SInt16(first + 1));
    m += high;
    m += Message(SInt16(first + 2));
    return m;
}

PString Int64Text(SInt64 value)
{
    return PString(std::to_string(value).c_str());
}

} // namespace

CPDialogTextItem::CPDialogTextItem(CPDialog& dialog, SInt16 index) : CPDialogItem(dialog, index)
{
    mTakesFocus = true;
}

CPDialogTextItem::CPDialogTextItem(CPDialog& dialog, SInt16 index, ConstStr255Param text, bool select,
                                   SInt16 maxLength)
    : CPDialogTextItem(dialog, index, text, select, false, maxLength)
{
}

CPDialogTextItem::CPDialogTextItem(CPDialog& dialog, SInt16 index, ConstStr255Param text, bool select,
                                   bool notEmpty, SInt16 maxLength)
    : CPDialogItem(dialog, index), mMaxLength(maxLength), mNotEmpty(notEmpty)
{
    mTakesFocus = true;
    if (mCocoaItem && mMaxLength >= 0)
        mCocoaItem->setMaxLength(mMaxLength);
    SetText(text);
    if (select)
        SelectText();
}

void CPDialogTextItem::SetMaxLength(SInt16 length)
{
    mMaxLength = length;
    if (mCocoaItem && length >= 0)
        mCocoaItem->setMaxLength(length);
}

void CPDialogTextItem::SetText(ConstStr255Param text)
{
    if (mCocoaItem)
        mCocoaItem->setStringValue(text ? text : PString().Data());
    mChanged = false;
}

void CPDialogTextItem::GetText(PString& text)
{
    text = PString();
    if (mCocoaItem)
        mCocoaItem->stringValue(text);
    if (mMaxLength >= 0 && text.GetLength() > mMaxLength)
        text.SetLength(UInt8(mMaxLength));
}

void CPDialogTextItem::SelectText()
{
    if (mCocoaItem)
        mCocoaItem->selectText();
}

void CPDialogTextItem::InsertText(ConstStr255Param text)
{
    if (mCocoaItem && mCocoaItem->isEditing())
        mCocoaItem->insertText(text);
}

void CPDialogTextItem::InsertChar(unsigned char c)
{
    InsertText(PString(c));
}

void CPDialogTextItem::SetSelection(SInt16 start, SInt16 end)
{
    if (mCocoaItem && mCocoaItem->isEditing())
        mCocoaItem->setSelection(start, end);
}

void CPDialogTextItem::GetSelection(SInt16& start, SInt16& end)
{
    start = end = 0;
    if (mCocoaItem && mCocoaItem->isEditing())
        mCocoaItem->getSelection(start, end);
}

void CPDialogTextItem::GetSelectedText(PString& text)
{
    text = PString();
    if (mCocoaItem)
        mCocoaItem->selectedText(text);
}

void CPDialogTextItem::SetTextColor(UInt16 red, UInt16 green, UInt16 blue)
{
    if (mCocoaItem)
        mCocoaItem->setTextColor(red, green, blue);
}

bool CPDialogTextItem::FilterKey(UInt16, unsigned char&)
{
    mChanged = true;
    return true;
}

bool CPDialogTextItem::HandleMouseDown()
{
    if (!mCocoaItem)
        return false;
    PString text;
    mCocoaItem->stringValue(text);
    if (mMaxLength >= 0 && text.GetLength() > mMaxLength) {
        CPBeep();
        text.SetLength(UInt8(mMaxLength));
        mCocoaItem->setStringValue(text);
        mChanged = false;
    }
    return false;
}

bool CPDialogTextItem::Validate(PString& message)
{
    if (!mNotEmpty)
        return true;
    PString text;
    GetText(text);
    std::string_view bytes = text.Bytes();
    const size_t first = bytes.find_first_not_of(' ');
    if (first != std::string_view::npos)
        return true;
    message = Message(1);
    return false;
}

CPDialogLongTextItem::CPDialogLongTextItem(CPDialog& dialog, SInt16 index) : CPDialogTextItem(dialog, index) {}

CPDialogLongTextItem::CPDialogLongTextItem(CPDialog& dialog, SInt16 index, SInt32 value, bool select)
    : CPDialogTextItem(dialog, index)
{
    SetValue(value);
    if (select)
        SelectText();
}

void CPDialogLongTextItem::SetValue(SInt32 value)
{
    SetText(CPIntToString(value));
}

SInt32 CPDialogLongTextItem::GetValue()
{
    PString text;
    GetText(text);
    return CPStringToInt(text);
}

bool CPDialogLongTextItem::FilterKey(UInt16, unsigned char& key)
{
    if ((key >= '0' && key <= '9') || key == '-' || IsEditingKey(key)) {
        mChanged = true;
        return true;
    }
    CPBeep();
    return false;
}

CPDialogNotNullLongTextItem::CPDialogNotNullLongTextItem(CPDialog& dialog, SInt16 index, SInt32 value, bool select)
    : CPDialogLongTextItem(dialog, index, value, select)
{
}

bool CPDialogNotNullLongTextItem::Validate(PString& message)
{
    if (GetValue() == 0) {
        message = Message(7);
        return false;
    }
    return CPDialogTextItem::Validate(message);
}

CPDialogMinMaxLongTextItem::CPDialogMinMaxLongTextItem(CPDialog& dialog, SInt16 index, SInt32 value, SInt64 minimum,
                                                       SInt64 maximum, bool select)
    : CPDialogLongTextItem(dialog, index, value, select), mMinimum(minimum), mMaximum(maximum)
{
}

void CPDialogMinMaxLongTextItem::SetMinMax(SInt64 minimum, SInt64 maximum)
{
    mMinimum = minimum;
    mMaximum = maximum;
}

bool CPDialogMinMaxLongTextItem::Validate(PString& message)
{
    const SInt64 value = GetValue();
    if (value < mMinimum || value > mMaximum) {
        message = RangeMessage(8, Int64Text(mMinimum), Int64Text(mMaximum));
        return false;
    }
    return CPDialogTextItem::Validate(message);
}

CPDialogNumTextItem::CPDialogNumTextItem(CPDialog& dialog, SInt16 index, SInt16 decimals, bool grouping, bool select,
                                         double value)
    : CPDialogTextItem(dialog, index), mDecimals(decimals), mGrouping(grouping)
{
    SetValue(value);
    if (select)
        SelectText();
}

PString CPDialogNumTextItem::Format(double value) const
{
    return CPNumberToString(mDecimals, mGrouping, value);
}

void CPDialogNumTextItem::SetValue(double value)
{
    SetText(mShown.Show(mDecimals, mGrouping, value));
}

double CPDialogNumTextItem::GetValue()
{
    PString text;
    GetText(text);
    double value = 0;
    return mShown.Read(text, value) ? value : 0.0;
}

bool CPDialogNumTextItem::FilterKey(UInt16, unsigned char& key)
{
    if ((key >= '0' && key <= '9') || key == '-' || key == '.' || key == ',' || IsEditingKey(key)) {
        mChanged = true;
        return true;
    }
    CPBeep();
    return false;
}

bool CPDialogNumTextItem::Validate(PString& message)
{
    PString text;
    GetText(text);
    if (text.IsEmpty())
        return true;
    double value = 0;
    if (!CPStringToNumber(text, value)) {
        message = Message(17);
        return false;
    }
    return true;
}

bool CPDialogNotNullNumTextItem::Validate(PString& message)
{
    if (GetValue() == 0) {
        message = Message(7);
        return false;
    }
    return CPDialogNumTextItem::Validate(message);
}

bool CPDialogPosNumTextItem::Validate(PString& message)
{
    if (!(GetValue() > 0)) {
        message = Message(11);
        return false;
    }
    return CPDialogNumTextItem::Validate(message);
}

bool CPDialogPosOrNullNumTextItem::Validate(PString& message)
{
    if (GetValue() < 0) {
        message = Message(12);
        return false;
    }
    return CPDialogNumTextItem::Validate(message);
}

CPDialogMinNumTextItem::CPDialogMinNumTextItem(CPDialog& dialog, SInt16 index, SInt16 decimals, bool grouping,
                                               bool select, double value, double minimum)
    : CPDialogNumTextItem(dialog, index, decimals, grouping, select, value), mMinimum(minimum)
{
}

void CPDialogMinNumTextItem::SetMinimum(double minimum)
{
    mMinimum = minimum;
    if (GetValue() < minimum)
        SetValue(minimum);
}

bool CPDialogMinNumTextItem::Validate(PString& message)
{
    if (GetValue() < mMinimum) {
        message = Message(13);
        message += Format(mMinimum);
        return false;
    }
    return CPDialogNumTextItem::Validate(message);
}

CPDialogMinMaxNumTextItem::CPDialogMinMaxNumTextItem(CPDialog& dialog, SInt16 index, SInt16 decimals, bool grouping,
                                                     bool select, double value, double minimum, double maximum)
    : CPDialogNumTextItem(dialog, index, decimals, grouping, select, value), mMinimum(minimum), mMaximum(maximum)
{
}

bool CPDialogMinMaxNumTextItem::Validate(PString& message)
{
    const double value = GetValue();
    if (value < mMinimum || value > mMaximum) {
        message = RangeMessage(14, Format(mMinimum), Format(mMaximum));
        return false;
    }
    return CPDialogNumTextItem::Validate(message);
}
