#include "dialogs/CPAskLong.h"

#include <memory>

#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogTextItem.h"

namespace {

constexpr SInt32 kAskDialog = 901;
constexpr SInt16 kOKItem = 1;
constexpr SInt16 kCancelItem = 2;
constexpr SInt16 kPromptItem = 3;
constexpr SInt16 kNumberItem = 4;

bool Ask(ConstStr255Param prompt, SInt32& number, const SInt64* minimum, const SInt64* maximum)
{
    CPDialog dialog(kAskDialog, nullptr, kOKItem, kCancelItem);
    std::unique_ptr<CPDialogLongTextItem> field;
    if (minimum)
        field = std::make_unique<CPDialogMinMaxLongTextItem>(dialog, kNumberItem, number, *minimum, *maximum, true);
    else
        field = std::make_unique<CPDialogLongTextItem>(dialog, kNumberItem, number, true);
    dialog.SetStaticText(kPromptItem, prompt);
    dialog.MoveTo(-1);
    dialog.Show();
    SInt16 hit;
    do
        hit = dialog.WaitForAction();
    while (!dialog.HandleItemHit(hit));
    if (hit != kOKItem)
        return false;
    number = field->GetValue();
    return true;
}

} // namespace

bool CPAskLong(ConstStr255Param prompt, SInt32& number)
{
    return Ask(prompt, number, nullptr, nullptr);
}

bool CPAskLongFromList(SInt16 listID, SInt16 index, SInt32& number)
{
    return CPAskLong(PString(listID, index), number);
}

bool CPAskLongInRange(ConstStr255Param prompt, SInt32& number, SInt32 minimum, SInt32 maximum)
{
    const SInt64 low = minimum, high = maximum;
    return Ask(prompt, number, &low, &high);
}

bool CPAskLongInRangeFromList(SInt16 listID, SInt16 index, SInt32& number, SInt32 minimum, SInt32 maximum)
{
    return CPAskLongInRange(PString(listID, index), number, minimum, maximum);
}
