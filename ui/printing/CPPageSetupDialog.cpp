#include "ui/printing/CPPageSetupDialog.h"


namespace {
CPPageSetupDialog::Runner& TheRunner()
{
    static CPPageSetupDialog::Runner runner;
    return runner;
}
} // namespace

CPPageSetupDialog::CPPageSetupDialog(CPPrintFormat& format, SInt16 dialogID) : mFormat(format), mDialogID(dialogID) {}

CPPageSetupDialog::~CPPageSetupDialog() = default;

CPPageSetupItem& CPPageSetupDialog::AddItem(const PString& title, bool value, bool enabled, SInt16 dependsOn)
{
    CPPageSetupItem item;
    item.title = title;
    item.value = value;
    item.enabled = enabled;
    item.dependsOn = dependsOn;
    mItems.push_back(item);
    return mItems.back();
}

bool CPPageSetupDialog::IsItemActive(SInt16 n) const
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

bool CPPageSetupDialog::Run(CPWindow* window)
{
    if (!TheRunner() || !TheRunner()(*this, window))
        return false;
    AfterRun();
    return true;
}

void CPPageSetupDialog::SetRunner(Runner runner) { TheRunner() = std::move(runner); }
