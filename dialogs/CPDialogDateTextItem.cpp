#include "dialogs/CPDialogDateTextItem.h"

#include <algorithm>
#include <cstring>

#include "core/CPServices.h"
#include "ui/CPKeyMap.h"

namespace {

constexpr SInt64 kDay = 86400;
constexpr UInt16 kOptionKey = 0x0800;
constexpr SInt16 kSelectionToEnd = 32000;

PString Message(SInt16 entry)
{
    return CPGetIndString(kCPValidationMessages, entry);
}

CPDate AddDays(CPDate date, SInt64 days)
{
    const SInt64 moved = SInt64(date) + days * kDay;
    return moved <= 0 || moved > SInt64(UINT32_MAX) ? 0 : CPDate(moved);
}

// The word characters of the completion besides letters and digits (Mac Roman).
bool IsWordCharacter(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    static const PString kOthers = PString::FromUTF8(" .;:/=-+*&é\"'(§è!çàâêîô)@#€$£");
    for (UInt8 i = 1; i <= kOthers.GetLength(); ++i)
        if (kOthers[i] == c)
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------
// CPDialogDateTextItem

CPDialogDateTextItem::CPDialogDateTextItem(CPDialog& dialog, SInt16 index) : CPDialogTextItem(dialog, index) {}

CPDialogDateTextItem::CPDialogDateTextItem(CPDialog& dialog, SInt16 index, CPDate date, bool select)
    : CPDialogTextItem(dialog, index)
{
    SetDate(date);
    if (select)
        SelectText();
}

void CPDialogDateTextItem::SetDate(CPDate date)
{
    SetText(CPDateToString(date));
}

CPDate CPDialogDateTextItem::GetDate(bool previousMonth)
{
    PString text;
    GetText(text);
    CPDate date = 0;
    return CPStringToExistingDate(text, date, previousMonth) ? date : 0;
}

bool CPDialogDateTextItem::FilterKey(UInt16 modifiers, unsigned char& key)
{
    if (key == kCPTabKey || (key >= '0' && key <= '9') || key == kCPBackspaceKey || key == kCPDeleteKey ||
        key == UInt8(CPGetDateSeparator()) || key == kCPLeftArrowKey || key == kCPRightArrowKey) {
        mChanged = true;
        return true;
    }
    const bool option = (modifiers & kOptionKey) != 0;
    const CPDate d = GetDate(false);
    const CPDate t = CPGetCurrentDate();
    const SInt16 day = SInt16(CPGetDay(d)), month = SInt16(CPGetMonth(d)), year = SInt16(CPGetYear(d));
    CPDate next = 0;
    switch (key) {
    case '+':
    case kCPUpArrowKey:
        next = AddDays(d, option ? 7 : 1);
        break;
    case '-':
    case kCPDownArrowKey:
        next = AddDays(d, option ? -7 : -1);
        break;
    case kCPHomeKey:
        next = option ? CPMakeDate(1, 1, year) : CPMakeDate(1, month, year);
        break;
    case kCPEndKey:
        next = option ? CPMakeDate(31, 12, year) : AddDays(CPMakeDate(1, SInt16(month + 1), year), -1);
        break;
    case kCPPageUpKey:
        next = option ? CPMakeDate(day, month, SInt16(year + 1)) : CPMakeDate(day, SInt16(month + 1), year);
        break;
    case kCPPageDownKey:
        next = option ? CPMakeDate(day, month, SInt16(year - 1)) : CPMakeDate(day, SInt16(month - 1), year);
        break;
    case ' ':
    case 'j':
    case 'J':
        next = t;
        break;
    case 'm':
    case 'M':
        next = CPMakeDate(day, SInt16(CPGetMonth(t)), SInt16(CPGetYear(t)));
        break;
    case 'a':
    case 'A':
        next = CPMakeDate(day, month, SInt16(CPGetYear(t)));
        break;
    default:
        CPBeep();
        return false;
    }
    SetDate(next);
    SelectText();
    return false;
}

bool CPDialogDateTextItem::Validate(PString& message)
{
    PString text;
    GetText(text);
    const bool blank = text.Bytes().find_first_not_of(' ') == std::string_view::npos;
    if (mNotEmpty && text.IsEmpty()) {
        message = Message(2);
        SetDate(CPGetCurrentDate());
        return false;
    }
    CPDate date = 0;
    if (!CPStringToExistingDate(text, date, false)) {
        message = Message(3);
        return false;
    }
    if (mNotEmpty && date == 0) {
        message = Message(4);
        return false;
    }
    // An empty field that may stay empty holds no date to compare with the bounds.
    if (blank && !mNotEmpty)
        return true;
    if (mMinDate != 0 && CPCompareDates(date, mMinDate, false) < 0) {
        message = Message(5);
        message += CPDateToString(mMinDate);
        return false;
    }
    if (mMaxDate != 0 && CPCompareDates(date, mMaxDate, false) > 0) {
        message = Message(6);
        message += CPDateToString(mMaxDate);
        return false;
    }
    return CPDialogTextItem::Validate(message);
}

// ---------------------------------------------------------------------------------------
// CPDialogPasswordItem

CPDialogPasswordItem::CPDialogPasswordItem(CPDialog& dialog, SInt16 index, bool select, SInt16 maxLength)
    : CPDialogTextItem(dialog, index, PString(), select, maxLength)
{
}

// ---------------------------------------------------------------------------------------
// CPDialogAutoTextItem

CPDialogAutoTextItem::CPDialogAutoTextItem(CPDialog& dialog, SInt16 index) : CPDialogTextItem(dialog, index) {}

CPDialogAutoTextItem::CPDialogAutoTextItem(CPDialog& dialog, SInt16 index, ConstStr255Param text, bool select,
                                           SInt16 maxLength)
    : CPDialogTextItem(dialog, index, text, select, maxLength), mCompletion(CPLength(text) == 0)
{
}

void CPDialogAutoTextItem::SetCompletion(bool on, bool clearText)
{
    if (on) {
        if (clearText)
            SetText(PString());
        mPrefix = PString();
        mCandidate = 0;
    }
    mCompletion = on;
}

bool CPDialogAutoTextItem::FindCandidates(ConstStr255Param)
{
    mCandidate = 0;
    return false;
}

SInt16 CPDialogAutoTextItem::CountCandidates() { return 0; }

void CPDialogAutoTextItem::GetCandidate(SInt16, PString& text) { text = PString(); }

void CPDialogAutoTextItem::ShowPrefix()
{
    SetText(mPrefix);
    mCandidate = 0;
    SetSelection(mPrefix.GetLength(), SInt16(mPrefix.GetLength()));
}

void CPDialogAutoTextItem::ShowCandidate(SInt16 number)
{
    mCandidate = number;
    PString text;
    GetCandidate(number, text);
    SetText(text);
    SetSelection(mPrefix.GetLength(), std::max<SInt16>(mPrefix.GetLength(), text.GetLength()));
}

bool CPDialogAutoTextItem::FilterKey(UInt16, unsigned char& key)
{
    if (!mCompletion) {
        mChanged = true;
        return true;
    }
    const SInt16 count = CountCandidates();
    if (key == kCPDownArrowKey) {
        if (mCandidate != 0)
            ShowCandidate(mCandidate < count ? SInt16(mCandidate + 1) : SInt16(1));
        return false;
    }
    if (key == kCPUpArrowKey) {
        if (mCandidate != 0)
            ShowCandidate(mCandidate >= 2 ? SInt16(mCandidate - 1) : count);
        return false;
    }
    mChanged = true;
    PString text;
    GetText(text);
    if (text.GetLength() < mPrefix.GetLength() && CPStringBeginsWith(mPrefix, text, true))
        mPrefix = text;
    SInt16 start = 0, end = 0;
    GetSelection(start, end);
    if (start != mPrefix.GetLength() || end != text.GetLength()) {
        mCompletion = false;
        return true;
    }
    if (IsWordCharacter(key)) {
        PString prefix;
        CPSetPString(prefix, text.Bytes().substr(0, size_t(std::max<SInt16>(start, 0))));
        if (prefix.GetLength() < 255)
            prefix += key;
        mPrefix = prefix;
        if (FindCandidates(mPrefix))
            ShowCandidate(1);
        else
            ShowPrefix();
        return false;
    }
    if (key == kCPBackspaceKey) {
        if (!mPrefix.IsEmpty())
            mPrefix.SetLength(UInt8(mPrefix.GetLength() - 1));
        if (mCandidate != 0) {
            ShowPrefix();
            return false;
        }
        return true;
    }
    return true;
}
