#include "reports/ZEBUserReportWindow.h"

#include "group/ZEBUserPreferences.h"
#include "reports/ZEBUserReport.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPStaticText.h"
#include "ui/tables/ZEBTableView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {
constexpr SInt16 kSheetMenu = 144;   // new, delete and rename the sheet
constexpr SInt16 kFilterMenu = 78;   // add, edit, rename and delete a filter
} // namespace

ZEBUserReportWindow::ZEBUserReportWindow(ZEBUserReport& report, CPWindow& window) : mReport(report)
{
    Rect area = window.GetContainerRect();
    SInt32 width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0)
        width = kZEBModuleWindowMinWidth;
    if (height <= kStripHeight)
        height = kZEBModuleWindowMinHeight;
    CPCommandHandler* target = static_cast<CPWindowOwner*>(&report);
    mStrip = std::make_unique<CPViewToolbarView>(&window, &window, 1, 0, 0, width, kStripHeight,
                                                 kCPFlexibleWidth | kCPFlexibleBottomMargin, false);
    mCurrency = new CPPopUpButton(target, nullptr, kZEBReportCurrencyCommand, &window, mStrip.get(), 1, 0, 6, 200,
                                  22, 0);
    mStrip->AddPopUpButton(mCurrency, kCPToolbarLeft);
    if (report.WantsSheetPopUps()) {
        // The sheet commands, a separator, then the sheets; the filter commands.
        mSheet = new CPPopUpButton(kSheetMenu, target, nullptr, 3600, &window, mStrip.get(), 4, 0, 6, 240, 22, 0);
        mSheet->AppendSeparator(true);
        mStrip->AddPopUpButton(mSheet, kCPToolbarLeft);
        mFilter = new CPPullDownButton(kFilterMenu, target, nullptr, 3607, &window, mStrip.get(), 5, 0, 6, 120, 22, 0);
        mFilter->SetText(PString(359, 38));   // "Filtre"
        mStrip->AddPullDownButton(mFilter, kCPToolbarLeft);
    }
    const PString text = report.GetPeriodText();
    mPeriod = new CPStaticText(nullptr, nullptr, 0, &window, mStrip.get(), 2, 0, 5, 400, 24, 0, &text);
    mStrip->AddStaticText(mPeriod, kCPToolbarLeft);
    mPeriod->SetTextAndFit(text, true);   // measured in the strip's font
    ZEBUserPreferences* group = report.GetGroup();
    mTable = std::make_unique<ZEBTableView>(&report, report.GetReportTable(), group ? group->GetTablePrefs() : nullptr,
                                            report.GetDisplayInfosId(), nullptr, group, report.GetReportTopLeft(),
                                            report.GetReportColumns(), report.GetReportRows(), &window, &window, 3,
                                            0, kStripHeight, width, height - kStripHeight,
                                            kCPFlexibleWidth | kCPFlexibleHeight);
    mTable->CreateSubViews();
    report.SetTableView(mTable.get());
}

ZEBUserReportWindow::~ZEBUserReportWindow()
{
    mTable.reset();
    mCurrency = nullptr;
    mSheet = mFilter = nullptr;
    mPeriod = nullptr;
    mStrip.reset();   // with its controls
}

void ZEBUserReportWindow::UpdatePeriod()
{
    if (mPeriod)
        mPeriod->SetTextAndFit(mReport.GetPeriodText(), true);
}
