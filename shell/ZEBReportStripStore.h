// ZEBReportStripStore: the report strips a main window keeps aside when their frames go
// (the last two), so that the next report frame fills its strip with one of them rather
// than building its controls anew. A kept strip is in no view (its view out of its
// container, hidden) and its items point at nothing: no target, no period, no group,
// no table view, no broadcaster. The window releases them before its views go.
#pragma once

#include <memory>
#include <optional>
#include <vector>

class CPImageButton;
class CPMainWindowPeriodStaticText;
class CPViewToolbarView;
class ZEBBilanLinesSegmentedControl;
class ZEBDevisesPopUpButton;
class ZEBPeriodSegmentedControl;

class ZEBReportStripStore {
public:
    // A report strip and its five items, in their order.
    struct Strip {
        std::unique_ptr<CPViewToolbarView> view;
        ZEBBilanLinesSegmentedControl* lines = nullptr;
        ZEBPeriodSegmentedControl* period = nullptr;
        CPMainWindowPeriodStaticText* periodText = nullptr;
        ZEBDevisesPopUpButton* currency = nullptr;
        CPImageButton* fit = nullptr;
    };
    static constexpr size_t kMostKept = 2;

    ZEBReportStripStore();
    ~ZEBReportStripStore();
    ZEBReportStripStore(const ZEBReportStripStore&) = delete;
    ZEBReportStripStore& operator=(const ZEBReportStripStore&) = delete;

    // Whether the view holds exactly these five items (a page added none of its own).
    static bool IsWhole(const Strip& strip);
    // Out of its container and unbound, then kept; the oldest goes beyond kMostKept.
    void Keep(Strip strip);
    // The strip kept last, none when none is kept.
    std::optional<Strip> Take();
    size_t CountKept() const { return mKept.size(); }
    bool IsKept(const CPViewToolbarView* view) const;
    // Every kept strip deleted with its items.
    void Release();

private:
    std::vector<Strip> mKept;   // oldest first
};
