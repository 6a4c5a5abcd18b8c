// The cash-flow pages' drawing framed at the default zooms: within the scroller's
// visible area (no scrolling needed), a day wider would not fit in width and it takes
// most of the height.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "reports/group/ZEBTresorSource.h"
#include "reports/group/ZEBUserTresorView.h"

inline void ExpectCurvesFramed(ZEBTresorSource& module, const std::string& at)
{
    ASSERT_NE(module.GetScrollView(), nullptr) << at;
    Rect visible{};
    module.GetScrollView()->GetContentRect(visible);
    const ZEBTresorLayout& layout = module.GetLayout();
    const SInt32 width = CPRectWidth(visible), height = CPRectHeight(visible);
    const SInt64 days = (SInt64(layout.endDate) - SInt64(layout.startDate)) / 86400;
    EXPECT_LE(layout.width, width) << at;
    EXPECT_LE(layout.height, height) << at;
    EXPECT_GT(layout.width + days, width - ZEBTresorSource::kFrameMargin) << at << ": " << layout.width << " of "
                                                                          << width;
    EXPECT_GE(layout.height, height * 9 / 10) << at << ": " << layout.height << " of " << height;
}
