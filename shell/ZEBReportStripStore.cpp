#include "shell/ZEBReportStripStore.h"

#include <algorithm>

#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "ui/controls/CPButton.h"
#include "ui/views/CPViewToolbarView.h"

ZEBReportStripStore::ZEBReportStripStore() = default;

ZEBReportStripStore::~ZEBReportStripStore()
{
    Release();
}

bool ZEBReportStripStore::IsWhole(const Strip& strip)
{
    const CPViewToolbarView* view = strip.view.get();
    if (!view || !strip.lines || !strip.period || !strip.periodText || !strip.currency || !strip.fit)
        return false;
    if (view->CountItems() != 5 || view->CountPanes() != 5)
        return false;
    const CPPane* items[] = {strip.lines, strip.period, strip.periodText, strip.currency, strip.fit};
    return std::all_of(std::begin(items), std::end(items), [view](const CPPane* item) { return view->Contains(item); });
}

void ZEBReportStripStore::Keep(Strip strip)
{
    if (!strip.view)
        return;
    strip.view->RemoveFromParent();
    // A strip with items of its page's goes.
    if (!IsWhole(strip))
        return;
    CPControl* controls[] = {strip.lines, strip.period, strip.periodText, strip.currency, strip.fit};
    for (CPControl* control : controls) {
        control->SetTarget(nullptr);
        control->StopListeningToAll();
    }
    strip.periodText->SetPeriod(nullptr);
    strip.currency->SetGroup(nullptr);
    mKept.push_back(std::move(strip));
    if (mKept.size() > kMostKept)
        mKept.erase(mKept.begin());
}

std::optional<ZEBReportStripStore::Strip> ZEBReportStripStore::Take()
{
    if (mKept.empty())
        return std::nullopt;
    Strip strip = std::move(mKept.back());
    mKept.pop_back();
    return strip;
}

bool ZEBReportStripStore::IsKept(const CPViewToolbarView* view) const
{
    return std::any_of(mKept.begin(), mKept.end(), [view](const Strip& strip) { return strip.view.get() == view; });
}

void ZEBReportStripStore::Release()
{
    // The strips go newest first, each with its items.
    while (!mKept.empty())
        mKept.pop_back();
}
