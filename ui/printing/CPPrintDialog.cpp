#include "ui/printing/CPPrintDialog.h"

CPPrintDialog::CPPrintDialog(void* data, SInt16 dialogID) : mData(data), mDialogID(dialogID) {}

CPPrintDialog::~CPPrintDialog() = default;

CPPageSetupItem& CPPrintDialog::AddItem(const PString& title, bool value, bool enabled, SInt16 dependsOn)
{
    CPPageSetupItem item;
    item.title = title;
    item.value = value;
    item.enabled = enabled;
    item.dependsOn = dependsOn;
    mItems.push_back(item);
    return mItems.back();
}

bool CPPrintDialog::IsItemActive(SInt16 n) const
{
    if (n < 1 || size_t(n) > mItems.size())
        return false;
    const CPPageSetupItem& item = mItems[size_t(n - 1)];
    if (!item.enabled)
        return false;
    if (item.dependsOn == 0 || item.dependsOn == n)
        return true;
    // Its value counts, even when that item itself cannot be changed now.
    return item.dependsOn >= 1 && size_t(item.dependsOn) <= mItems.size() && mItems[size_t(item.dependsOn - 1)].value;
}

void CPPrintDialog::SetAppendedItems(SInt16 first, SInt16 count)
{
    mFirst = first;
    mCount = count;
}

void CPPrintDialog::HandleAppendedItem(SInt16 item)
{
    if (IsItemActive(item))
        mItems[size_t(item - 1)].value = !mItems[size_t(item - 1)].value;
}

CPPrintJobDialog::CPPrintJobDialog(CPPrintFormat& format, SInt16 dialogID, void* data)
    : CPPrintDialog(data, dialogID), mFormat(format)
{
}

bool CPPrintJobDialog::Run(CPWindow* window)
{
    if (!CPPrintDialogRunner<CPPrintJobDialog>::Run(*this, window))
        return false;
    AfterRun();
    return true;
}

CPPrinter::~CPPrinter() = default;

void CPPrinter::SetName(ConstStr255Param name, bool keep)
{
    if (!keep)
        mName = PString(name);
}
