#include "shell/ZEBReportStripStore.h"

#include <algorithm>

#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "ui/CPPlatform.h"
#include "ui/controls/CPButton.h"
#include "ui/views/CPViewToolbarView.h"

namespace {
// The strip's items in their order; a null one when one is missing.
std::vector<CPControl*> ItemsOf(const ZEBReportStripStore::Strip& strip)
{
    std::vector<CPControl*> items;
    if (strip.kind == ZEBReportStripStore::Kind::kReport)
        items.push_back(strip.lines);
    else
        items.insert(items.end(), strip.buttons.begin(), strip.buttons.end());
    items.insert(items.end(), {strip.period, strip.periodText, strip.currency, strip.fit});
    return items;
}
}  // namespace

ZEBReportStripStore::ZEBReportStripStore() = default;

ZEBReportStripStore::~ZEBReportStripStore()
{
    Release();
}

bool ZEBReportStripStore::IsWhole(const Strip& strip)
{
    const CPViewToolbarView* view = strip.view.get();
    if (!view)
        return false;
    if (strip.kind == Kind::kReport ? !strip.buttons.empty() : strip.lines != nullptr)
        return false;
    const std::vector<CPControl*> items = ItemsOf(strip);
    if (view->CountItems() != SInt32(items.size()) || view->CountPanes() != SInt32(items.size()))
        return false;
    return std::all_of(items.begin(), items.end(),
                       [view](const CPControl* item) { return item && view->Contains(item); });
}

void ZEBReportStripStore::Keep(Strip strip)
{
    if (!strip.view)
        return;
    strip.view->RemoveFromParent();
    // A strip with items of its page's goes.
    if (!IsWhole(strip))
        return;
    for (CPControl* control : ItemsOf(strip)) {
        control->SetTarget(nullptr);
        control->StopListeningToAll();
    }
    strip.periodText->SetPeriod(nullptr);
    strip.currency->SetGroup(nullptr);
    mKept.push_back(std::move(strip));
    if (mKept.size() > kMostKept)
        mKept.erase(mKept.begin());
}

std::optional<ZEBReportStripStore::Strip> ZEBReportStripStore::Take(Kind kind, const std::string& buttonsKey)
{
    const auto found = std::find_if(mKept.rbegin(), mKept.rend(), [&](const Strip& strip) {
        return strip.kind == kind && strip.buttonsKey == buttonsKey;
    });
    if (found == mKept.rend())
        return std::nullopt;
    Strip strip = std::move(*found);
    mKept.erase(std::next(found).base());
    return strip;
}

size_t ZEBReportStripStore::CountKept(Kind kind) const
{
    return size_t(std::count_if(mKept.begin(), mKept.end(), [kind](const Strip& strip) { return strip.kind == kind; }));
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

void ZEBReportStripStore::EnableAll(CPSegmentedControl& control)
{
    control.SetEnabled(true);
    if (CPSegmentedPeer* segments = control.GetNSSegmentedControl())
        for (SInt32 segment = 0, count = segments->segmentCount(); segment < count; ++segment)
            segments->setEnabledForSegment(true, segment);
}

void ZEBReportStripStore::ShowShared(const Strip& strip, CPViewToolbarView& view, CPCommandHandler* target,
                                     CPCommandHandler* table, const CPMonthPeriod& period, SInt32 months,
                                     ZEBUserPreferences* currencies)
{
    strip.period->SetTarget(target);
    EnableAll(*strip.period);
    strip.period->SetPeriodMonths(months);
    strip.periodText->SetPeriod(&period);
    strip.currency->SetTarget(target);
    strip.currency->SetEnabled(true);
    strip.currency->SetGroup(currencies);
    strip.currency->FillItems();
    strip.fit->SetTarget(table);
    strip.fit->SetEnabled(true);
    strip.fit->SetChecked(0);
    strip.fit->SetButtonType(kCPMomentaryButton);
    strip.periodText->RestoreMadeFrame();
    view.LayoutItems();
    strip.periodText->UpdateText();
}
