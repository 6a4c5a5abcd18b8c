#include "reports/ZEBUserReportWindow.h"

#include "group/ZEBUserPreferences.h"
#include "reports/ZEBUserReport.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPStaticText.h"
#include "ui/tables/ZEBTableView.h"
#include "ui/views/CPViewToolbarView.h"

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
    const PString text = report.GetPeriodText();
    mPeriod = new CPStaticText(nullptr, nullptr, 0, &window, mStrip.get(), 2, 0, 8, 400, 20, 0, &text);
    mStrip->AddStaticText(mPeriod, kCPToolbarLeft);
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
    mPeriod = nullptr;
    mStrip.reset();   // with its controls
}

void ZEBUserReportWindow::UpdatePeriod()
{
    if (mPeriod)
        mPeriod->SetTextAndFit(mReport.GetPeriodText(), false);
}
