// The group cash flow in a window of its own, with the page's panes: the toolbar
// (34 high: the horizontal and vertical zooms, the period control, the period text and
// the currency pop-up), the sliding header (40 high) and the scroller holding the amount
// axis (80 wide) and the curve view. The group's page takes its place in the main window.
#pragma once

#include <memory>

#include "reports/group/ZEBUserTresor.h"

class CPSegmentedControl;
class CPStaticText;
class CPViewToolbarView;

constexpr SInt16 kZEBTresorToolbarHeight = 34;

class ZEBUserTresorWindow : public ZEBUserTresor {
public:
    explicit ZEBUserTresorWindow(ZEBUserPreferences* group, bool main = true);
    ~ZEBUserTresorWindow() override;

    CPControl* GetControl(CPCommand command) override;
    CPPopUpButton* GetCurvePopup() override { return nullptr; }
    // "Période du ^1 au ^2" in the toolbar.
    void PeriodChanged() override;
    void SetCurrency(DeviseCode code) override;

    // The period control's segments: back, 3, 6, 9, 12, 24, "...", forward; the segment
    // of a month count ("..." for another count).
    static void AddPeriodSegments(CPSegmentedControl& control);
    static SInt16 PeriodSegmentOf(SInt32 months);
    // A zoom's segments: narrower and wider (horizontal), lower and higher (vertical).
    static void AddZoomSegments(CPSegmentedControl& control, bool vertical);

    CPSegmentedControl* GetPeriodControl() const { return mPeriodControl; }
    CPStaticText* GetPeriodText() const { return mPeriodText; }
    CPPopUpButton* GetCurrencyPopUp() const { return mCurrency; }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }

    // The window gone, its panes go too: nothing is laid out again for it.
    void WindowKilled() override;

protected:
    void MakePanes() override;

private:
    void DeletePanes();
    void FillCurrencies();
    // The segment of the period's month count ("..." for another count).
    void SelectPeriodSegment();

    std::unique_ptr<CPViewToolbarView> mToolbar;
    CPSegmentedControl* mHorizontal = nullptr;   // owned by the toolbar
    CPSegmentedControl* mVertical = nullptr;
    CPSegmentedControl* mPeriodControl = nullptr;
    CPStaticText* mPeriodText = nullptr;
    CPPopUpButton* mCurrency = nullptr;
    std::unique_ptr<ZEBUserTresorHeaderView> mHeaderView;
    std::unique_ptr<ZEBUserTresorScrollView> mScrollView;
    std::unique_ptr<ZEBUserTresorRuleView> mRuleView;
    std::unique_ptr<ZEBUserTresorView> mCurveView;
};
