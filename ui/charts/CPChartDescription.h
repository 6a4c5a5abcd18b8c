// What a bridge chart view is built from: the kind, the layout settings, the legend of
// one to three series and one element per item (a value per serie with its name,
// colour and percentage), or a message shown instead of a chart.
#pragma once

#include <array>
#include <vector>

#include "core/text/PString.h"

struct CPChartLegendEntry {
    PString title;
    RGBColor colour{0, 0, 0};
};

struct CPChartElementDescription {
    SInt16 series = 1;   // 1 to 3
    std::array<PString, 3> names;
    std::array<double, 3> values{};
    std::array<RGBColor, 3> colours{};
    std::array<double, 3> pourcentages{};
    SInt16 precision = 0;
};

struct CPChartDescription {
    UInt8 kind = 4;
    double marginLeft = 100, marginRight = 100, marginTop = 100, marginBottom = 100;
    SInt16 depth = 50, tilt = 20;
    // An older system: no shadows, no depth.
    bool old = false;
    PString font{"Lucida Grande"};
    std::vector<CPChartLegendEntry> legend;   // series 1 to n
    std::vector<CPChartElementDescription> elements;
    PString message;                          // shown when not empty
};
