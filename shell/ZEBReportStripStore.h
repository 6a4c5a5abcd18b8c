// ZEBReportStripStore: the strips a main window keeps aside when their frames go (the
// last two), so that the next frame fills its strip with one of them rather than
// building its controls anew. A strip is of a kind: the report strip
// (ZEBMainWindowReportFrame::FillReportStrip) or a page strip (ZEBPageStrip) of given
// buttons; it is taken only for a strip of its kind and, a page strip, of the same
// buttons. A kept strip is in no view (its view out of its container, hidden) and its
// items point at nothing: no target, no period, no group, no table view, no
// broadcaster. The window releases them before its views go.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CPTypes.h"

class CPImageButton;
class CPMainWindowPeriodStaticText;
class CPCommandHandler;
class CPMonthPeriod;
class CPSegmentedControl;
class CPViewToolbarView;
class ZEBBilanLinesSegmentedControl;
class ZEBDevisesPopUpButton;
class ZEBPeriodSegmentedControl;
class ZEBUserPreferences;

class ZEBReportStripStore {
public:
    enum class Kind { kReport, kPage };
    // A strip and its items, in their order: the report strip's lines control, or a page
    // strip's buttons, then the period control, the period text, the currency pop-up and
    // the fit button.
    struct Strip {
        std::unique_ptr<CPViewToolbarView> view;
        ZEBBilanLinesSegmentedControl* lines = nullptr;
        ZEBPeriodSegmentedControl* period = nullptr;
        CPMainWindowPeriodStaticText* periodText = nullptr;
        ZEBDevisesPopUpButton* currency = nullptr;
        CPImageButton* fit = nullptr;
        Kind kind = Kind::kReport;
        std::vector<CPImageButton*> buttons;   // a page strip's
        std::string buttonsKey;                // what they are: images, tool tips, commands
    };
    static constexpr size_t kMostKept = 2;

    ZEBReportStripStore();
    ~ZEBReportStripStore();
    ZEBReportStripStore(const ZEBReportStripStore&) = delete;
    ZEBReportStripStore& operator=(const ZEBReportStripStore&) = delete;

    // Whether the view holds exactly the strip's items (a page added none of its own).
    static bool IsWhole(const Strip& strip);
    // Out of its container and unbound, then kept; the oldest goes beyond kMostKept.
    void Keep(Strip strip);
    // The strip of the kind (and buttons) kept last, none when none is kept.
    std::optional<Strip> Take(Kind kind = Kind::kReport, const std::string& buttonsKey = std::string());
    size_t CountKept() const { return mKept.size(); }
    size_t CountKept(Kind kind) const;
    bool IsKept(const CPViewToolbarView* view) const;
    // Every kept strip deleted with its items.
    void Release();

    // The items both kinds share, bound to a page and shown as fresh ones: the period
    // control enabled (each segment too) on the months, the text of the period, the
    // currencies of the group, the fit button (to table) off and momentary; then the
    // strip, where it now stands (view), laid out and the text rewritten at the frame it
    // was made with.
    static void ShowShared(const Strip& strip, CPViewToolbarView& view, CPCommandHandler* target,
                           CPCommandHandler* table, const CPMonthPeriod& period, SInt32 months,
                           ZEBUserPreferences* currencies);
    // Enabled, each segment too.
    static void EnableAll(CPSegmentedControl& control);

private:
    std::vector<Strip> mKept;   // oldest first
};
