#include "ui/forms/CPFormViewTextField.h"

#include <cstdio>

#include "core/CPAlerts.h"
#include "core/text/CPNumberText.h"
#include "core/CPServices.h"
#include "ui/CPKeyMap.h"
#include "ui/CPPlatform.h"

namespace {
CPFormViewPlace Place(CPFormViewItemsArranger* parent, SInt16 x, SInt16 y, SInt16 width, SInt16 height,
                      UInt8 kind = kCPFormTextFieldKind)
{
    return CPResolveFormPlace(*parent, CPFormPlacementKind(kind), x, y, width, height);
}

// An alert of an end of editing is showing: the focus leaving for it ends nothing.
bool gEndAlertShowing = false;

// Appends an entry of the validation messages, the whole cut to 255.
void Append(PString& message, SInt16 entry)
{
    message += CPGetIndString(kCPValidationMessages, entry);
}

void SetMessage(PString& message, SInt16 entry)
{
    message = PString();
    Append(message, entry);
}

// "between minimum and maximum.": the entries first, first + 1 and first + 2 around them.
void RangeMessage(PString& message, SInt16 first, const PString& minimum, const PString& maximum)
{
    SetMessage(message, first);
    message += minimum;
    Append(message, SInt16(first + 1));
    message += maximum;
    Append(message, SInt16(first + 2));
}

bool Blank(const PString& text)
{
    return text.Bytes().find_first_not_of(' ') == std::string_view::npos;
}

UInt8 KeyOf(ConstStr255Param keyText)
{
    return keyText && keyText[0] >= 1 ? keyText[1] : 0;
}

bool IsDigit(UInt8 c) { return c >= '0' && c <= '9'; }
bool IsEditingKey(UInt8 c)
{
    return c == kCPBackspaceKey || c == kCPDeleteKey || c == kCPLeftArrowKey || c == kCPRightArrowKey;
}

// Refused: a beep, and the key does not go in.
bool Refuse()
{
    CPBeep();
    return false;
}
} // namespace

// ---- label

CPFormViewStaticText::CPFormViewStaticText(CPFormView* form, CPFormViewItemsArranger* parent, const PString* text,
                                           UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height,
                                           UInt32 autoresize)
    : CPFormViewStaticText(form, parent, text, id, Place(parent, x, y, width, height, kCPFormStaticTextKind),
                           autoresize)
{
}

CPFormViewStaticText::CPFormViewStaticText(CPFormView* form, CPFormViewItemsArranger* parent, const PString* text,
                                           UInt32 id, const CPFormViewPlace& p, UInt32 autoresize)
    : CPStaticText(form, form, 0, form->GetWindow(), parent->GetContainer(), SInt32(id), p.left, p.top, p.width,
                   p.height, autoresize, text),
      CPFormViewControlItem(form, parent, id, kCPFormStaticTextKind)
{
    Placed(this, this);
}

// ---- what the text items share

template <class Field, class ItemBase>
PString CPFormViewTextItem_T<Field, ItemBase>::GetFieldText()
{
    PString text;
    this->CPTextControl::GetText(text, 255);
    return text;
}

template <class Field, class ItemBase>
bool CPFormViewTextItem_T<Field, ItemBase>::TakeRefusalShown()
{
    const bool shown = mRefusalShown && GetFieldText() == mRefusedText;
    mRefusalShown = false;
    return shown;
}

template <class Field, class ItemBase>
void CPFormViewTextItem_T<Field, ItemBase>::RememberValue()
{
    mRememberedText = GetFieldText();
}

template <class Field, class ItemBase>
bool CPFormViewTextItem_T<Field, ItemBase>::HasValueChanged()
{
    return GetFieldText() != mRememberedText;
}

template <class Field, class ItemBase>
void CPFormViewTextItem_T<Field, ItemBase>::BecameFirstResponder()
{
    Field::BecameFirstResponder();
    this->GetForm()->DataChanged(this->GetForm(), this, kCPFormFieldFocused);
}

template <class Field, class ItemBase>
void CPFormViewTextItem_T<Field, ItemBase>::EditingBegan()
{
    Field::EditingBegan();
    this->GetForm()->DataChanged(this->GetForm(), this, kCPFormEditingBegan);
}

template <class Field, class ItemBase>
void CPFormViewTextItem_T<Field, ItemBase>::TextChanged(ConstStr255Param)
{
    this->GetForm()->DataChanged(this->GetForm(), this, kCPFormTextChanged);
}

template <class Field, class ItemBase>
void CPFormViewTextItem_T<Field, ItemBase>::EditingEnded(ConstStr255Param text)
{
    Field::EditingEnded(text);
    if (gEndAlertShowing)
        return;
    PString message;
    if (this->ValidateAll(message)) {
        this->GetForm()->DataChanged(this->GetForm(), this, kCPFormEditingEnded);
        return;
    }
    mRefusalShown = true;
    mRefusedText = GetFieldText();
    gEndAlertShowing = true;
    try {
        CPAlert(message);
    } catch (...) {
        gEndAlertShowing = false;
        throw;
    }
    gEndAlertShowing = false;
    AfterInvalidEnd();
    this->SelectAll();
}

template class CPFormViewTextItem_T<CPTextField, CPFormViewControlItem>;
template class CPFormViewTextItem_T<CPSecureTextField, CPFormViewControlItem>;
template class CPFormViewTextItem_T<CPEditField, CPFormViewItem>;

// ---- free texts

CPFormViewTextField::CPFormViewTextField(CPFormView* form, CPFormViewItemsArranger* parent, const PString* text,
                                         UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height,
                                         UInt32 autoresize)
    : CPFormViewTextField(form, parent, text, id, Place(parent, x, y, width, height), autoresize)
{
}

CPFormViewTextField::CPFormViewTextField(CPFormView* form, CPFormViewItemsArranger* parent, const PString* text,
                                         UInt32 id, const CPFormViewPlace& p, UInt32 autoresize)
    : CPFormViewTextItem_T(form, parent, id, form, form, 0, form->GetWindow(), parent->GetContainer(), SInt32(id),
                           p.left, p.top, p.width, p.height, autoresize, text, false, 255)
{
    Placed(this, this);
    RememberValue();
    if (!form->GetFirstTextField())
        form->SetFirstTextField(this);
}

void CPFormViewTextField::AlignRight()
{
    if (CPTextFieldPeer* peer = GetNSTextField())
        peer->setRightAligned(true);
}

CPFormViewPasswordField::CPFormViewPasswordField(CPFormView* form, CPFormViewItemsArranger* parent, SInt32,
                                                 SInt32, UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height,
                                                 UInt32 autoresize)
    : CPFormViewTextField(form, parent, nullptr, id, x, y, width, height, autoresize)
{
}

CPFormViewSecureTextField::CPFormViewSecureTextField(CPFormView* form, CPFormViewItemsArranger* parent,
                                                     const PString* text, UInt32 id, SInt16 x, SInt16 y,
                                                     SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewSecureTextField(form, parent, text, id, Place(parent, x, y, width, height), autoresize)
{
}

CPFormViewSecureTextField::CPFormViewSecureTextField(CPFormView* form, CPFormViewItemsArranger* parent,
                                                     const PString* text, UInt32 id, const CPFormViewPlace& p,
                                                     UInt32 autoresize)
    : CPFormViewTextItem_T(form, parent, id, form, form, 0, form->GetWindow(), parent->GetContainer(), SInt32(id),
                           p.left, p.top, p.width, p.height, autoresize, text, false, 255)
{
    Placed(this, this);
    RememberValue();
}

CPFormViewEditField::CPFormViewEditField(CPFormView* form, CPFormViewItemsArranger* parent, const PString* text,
                                         UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height,
                                         UInt32 autoresize)
    : CPFormViewEditField(form, parent, text, id, Place(parent, x, y, width, height), autoresize)
{
}

CPFormViewEditField::CPFormViewEditField(CPFormView* form, CPFormViewItemsArranger* parent, const PString* text,
                                         UInt32 id, const CPFormViewPlace& p, UInt32 autoresize)
    : CPFormViewTextItem_T(form, parent, id, form, form, 0, form->GetWindow(), parent->GetContainer(), SInt32(id),
                           p.left, p.top, p.width, p.height, autoresize, nullptr, false, -1)
{
    Placed(this, nullptr);
    if (text)
        mRememberedText = PString(*text, 255);
}

// ---- date

CPFormViewDateField::CPFormViewDateField(CPFormView* form, CPFormViewItemsArranger* parent, CPDate date, UInt32 id,
                                         SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewTextField(form, parent, nullptr, id, x, y, width, height, autoresize)
{
    SetDate(date);
    mRememberedDate = date;
}

void CPFormViewDateField::SetDate(CPDate date)
{
    CPTextControl::SetText(CPDateToString(date), -1, false);
}

CPDate CPFormViewDateField::GetDate()
{
    CPDate date = 0;
    return CPStringToExistingDate(GetFieldText(), date, false) ? date : 0;
}

void CPFormViewDateField::RememberValue() { mRememberedDate = GetDate(); }

bool CPFormViewDateField::HasValueChanged()
{
    return CPCompareDates(mRememberedDate, GetDate(), false) != 0;
}

bool CPFormViewDateField::Validate(PString& message)
{
    PString text = GetFieldText();
    bool required = IsRequired();
    if (Blank(text) && required) {
        SetMessage(message, 2);
        return false;
    }
    CPDate date = 0;
    if (!CPStringToExistingDate(text, date, false)) {
        SetMessage(message, 3);
        return false;
    }
    if (date == 0) {
        if (!required)
            return true;   // empty and optional: no bound applies
        SetMessage(message, 4);
        return false;
    }
    if (mMinimum != 0 && CPCompareDates(date, mMinimum, false) < 0) {
        SetMessage(message, 5);
        message += CPDateToString(mMinimum);
        return false;
    }
    if (mMaximum != 0 && CPCompareDates(date, mMaximum, false) > 0) {
        SetMessage(message, 6);
        message += CPDateToString(mMaximum);
        return false;
    }
    return true;
}

bool CPFormViewDateField::ValidateAll(PString& message)
{
    return Validate(message) && CPFormViewItem::ValidateAll(message);
}

void CPFormViewDateField::AfterInvalidEnd()
{
    if (IsRequired() && Blank(GetFieldText()))
        SetDate(CPGetCurrentDate());
}

bool CPFormViewDateField::FilterKey(UInt32 modifiers, ConstStr255Param keyText)
{
    CPDate date = GetDate();
    UInt8 c = KeyOf(keyText);
    if (IsDigit(c) || IsEditingKey(c) || c == UInt8(CPGetDateSeparator()))
        return true;
    const bool option = (modifiers & kCPOptionKey) != 0;
    const SInt16 day = SInt16(CPGetDay(date)), month = SInt16(CPGetMonth(date)), year = SInt16(CPGetYear(date));
    const SInt32 step = option ? 7 * 86400 : 86400;
    CPDate next = 0;
    switch (c) {
    case kCPHomeKey: next = option ? CPMakeDate(1, 1, year) : CPMakeDate(1, month, year); break;
    case kCPEndKey:
        next = option ? CPMakeDate(31, 12, year) : CPDate(CPMakeDate(1, SInt16(month + 1), year) - 86400);
        break;
    case kCPPageUpKey: next = option ? CPMakeDate(day, month, SInt16(year + 1)) : CPMakeDate(day, SInt16(month + 1), year); break;
    case kCPPageDownKey: next = option ? CPMakeDate(day, month, SInt16(year - 1)) : CPMakeDate(day, SInt16(month - 1), year); break;
    case kCPUpArrowKey:
    case '+': next = CPDate(date + step); break;
    case kCPDownArrowKey:
    case '-': next = CPDate(date - step); break;
    case ' ':
    case 'J':
    case 'j': next = CPGetCurrentDate(); break;
    case 'A':
    case 'a': next = CPMakeDate(day, month, SInt16(CPGetCurrentYear())); break;
    case 'M':
    case 'm': next = CPMakeDate(day, SInt16(CPGetCurrentMonth()), SInt16(CPGetCurrentYear())); break;
    default: return Refuse();
    }
    SetDate(next);
    SelectAll();
    return false;
}

// ---- whole numbers

CPFormViewLongField::CPFormViewLongField(CPFormView* form, CPFormViewItemsArranger* parent, SInt32 value, UInt32 id,
                                         SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewTextField(form, parent, nullptr, id, x, y, width, height, autoresize)
{
    SetValue(value);
    mRememberedValue = value;
    AlignRight();
}

void CPFormViewLongField::SetValue(SInt32 value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(value));
    CPTextControl::SetText(PString(text), -1, false);
}

SInt32 CPFormViewLongField::GetValue() { return CPStringToInt(GetFieldText()); }
void CPFormViewLongField::RememberValue() { mRememberedValue = GetValue(); }
bool CPFormViewLongField::HasValueChanged() { return GetValue() != mRememberedValue; }

bool CPFormViewLongField::ValidateAll(PString& message)
{
    return Validate(message) && CPFormViewItem::ValidateAll(message);
}

bool CPFormViewLongField::FilterKey(UInt32, ConstStr255Param keyText)
{
    UInt8 c = KeyOf(keyText);
    return IsDigit(c) || IsEditingKey(c) || c == '-' ? true : Refuse();
}

bool CPFormViewNotNullLongField::Validate(PString& message)
{
    if (GetValue() != 0)
        return true;
    SetMessage(message, 7);
    return false;
}

bool CPFormViewPosLongField::Validate(PString& message)
{
    if (GetValue() > 0)
        return true;
    SetMessage(message, 11);
    return false;
}

CPFormViewMinMaxLongField::CPFormViewMinMaxLongField(CPFormView* form, CPFormViewItemsArranger* parent,
                                                     SInt32 value, SInt32 minimum, SInt32 maximum, UInt32 id,
                                                     SInt16 x, SInt16 y, SInt16 width, SInt16 height,
                                                     UInt32 autoresize)
    : CPFormViewLongField(form, parent, value, id, x, y, width, height, autoresize),
      mMinimum(minimum),
      mMaximum(maximum)
{
}

void CPFormViewMinMaxLongField::SetBounds(SInt32 minimum, SInt32 maximum)
{
    mMinimum = minimum;
    mMaximum = maximum;
}

bool CPFormViewMinMaxLongField::Validate(PString& message)
{
    SInt32 value = GetValue();
    if (value >= mMinimum && value <= mMaximum)
        return true;
    RangeMessage(message, 8, CPIntToString(mMinimum), CPIntToString(mMaximum));
    return false;
}

// ---- decimal numbers

CPFormViewNumField::CPFormViewNumField(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 decimals,
                                       bool grouping, double value, UInt32 id, SInt16 x, SInt16 y, SInt16 width,
                                       SInt16 height, UInt32 autoresize)
    : CPFormViewTextField(form, parent, nullptr, id, x, y, width, height, autoresize),
      mDecimals(decimals),
      mGrouping(grouping)
{
    SetNumber(value);
    mRememberedValue = value;
    AlignRight();
}

PString CPFormViewNumField::Written(double value) { return CPNumberToString(mDecimals, mGrouping, value); }

void CPFormViewNumField::SetNumber(double value)
{
    CPTextControl::SetText(mShown.Show(mDecimals, mGrouping, value), -1, false);
}

double CPFormViewNumField::GetNumber()
{
    double value = 0;
    return mShown.Read(GetFieldText(), value) ? value : 0;
}

void CPFormViewNumField::RememberValue() { mRememberedValue = GetNumber(); }
bool CPFormViewNumField::HasValueChanged() { return GetNumber() != mRememberedValue; }

bool CPFormViewNumField::Validate(PString& message)
{
    double value = 0;
    if (CPStringToNumber(GetFieldText(), value))
        return true;
    SetMessage(message, 17);
    return false;
}

bool CPFormViewNumField::ValidateAll(PString& message)
{
    return Validate(message) && CPFormViewItem::ValidateAll(message);
}

void CPFormViewNumField::EditingEnded(ConstStr255Param text)
{
    CPFormViewTextField::EditingEnded(text);
    const PString typed = GetFieldText();
    double value = 0;
    if (typed.IsEmpty() || !mShown.Read(typed, value))
        return;
    const PString written = CPNumberToStringAsHeld(mDecimals, mGrouping, value);
    if (!(written == typed))
        SetNumber(value);
}

bool CPFormViewNumField::FilterKey(UInt32, ConstStr255Param keyText)
{
    UInt8 c = KeyOf(keyText);
    return IsDigit(c) || IsEditingKey(c) || c == '-' || c == '.' || c == ',' ? true : Refuse();
}

bool CPFormViewNotNullNumField::Validate(PString& message)
{
    if (!CPFormViewNumField::Validate(message))
        return false;
    if (GetNumber() != 0)
        return true;
    SetMessage(message, 7);
    return false;
}

bool CPFormViewPosNumField::Validate(PString& message)
{
    if (GetNumber() <= 0) {
        SetMessage(message, 11);
        return false;
    }
    return CPFormViewNumField::Validate(message);
}

bool CPFormViewPosOrNullNumField::Validate(PString& message)
{
    if (GetNumber() < 0) {
        SetMessage(message, 12);
        return false;
    }
    return CPFormViewNumField::Validate(message);
}

CPFormViewMinNumField::CPFormViewMinNumField(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 decimals,
                                             bool grouping, double value, double minimum, UInt32 id, SInt16 x,
                                             SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewNumField(form, parent, decimals, grouping, value, id, x, y, width, height, autoresize),
      mMinimum(minimum)
{
}

void CPFormViewMinNumField::SetMinimum(double minimum)
{
    mMinimum = minimum;
    if (GetNumber() < minimum)
        SetNumber(minimum);
}

bool CPFormViewMinNumField::Validate(PString& message)
{
    if (GetNumber() < mMinimum) {
        SetMessage(message, 13);
        message += Written(mMinimum);
        return false;
    }
    return CPFormViewNumField::Validate(message);
}

CPFormViewMinMaxNumField::CPFormViewMinMaxNumField(CPFormView* form, CPFormViewItemsArranger* parent,
                                                   SInt16 decimals, bool grouping, double value, double minimum,
                                                   double maximum, UInt32 id, SInt16 x, SInt16 y, SInt16 width,
                                                   SInt16 height, UInt32 autoresize)
    : CPFormViewNumField(form, parent, decimals, grouping, value, id, x, y, width, height, autoresize),
      mMinimum(minimum),
      mMaximum(maximum)
{
}

void CPFormViewMinMaxNumField::SetBounds(double minimum, double maximum)
{
    mMinimum = minimum;
    mMaximum = maximum;
}

bool CPFormViewMinMaxNumField::Validate(PString& message)
{
    double value = GetNumber();
    if (value < mMinimum || value > mMaximum) {
        RangeMessage(message, 14, Written(mMinimum), Written(mMaximum));
        return false;
    }
    return CPFormViewNumField::Validate(message);
}
