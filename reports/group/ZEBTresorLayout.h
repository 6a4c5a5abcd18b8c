// The scale and layout of the group cash-flow drawing, computed from the totals' three
// balance curves, and the figures of the sliding header (balances at a date, bank
// balance statistics over a range).
#pragma once

#include "core/CPDate.h"
#include "core/CPPeriod.h"
#include "records/RecordTypes.h"

class TresorCumul;
class ZEBTotaux;

// The drawing is addressed in 16-bit coordinates: nothing may be larger.
constexpr SInt32 kZEBTresorMaxPixels = 32767;
constexpr SInt16 kZEBTresorMinHorizZoom = 1;
constexpr SInt16 kZEBTresorMaxHorizZoom = 40;

struct ZEBTresorScaleParams {
    double scale = 0;          // pixels per currency unit: vertZoom x 0.25 / 1000
    double dayWidth = 1;       // horizZoom on screen; any width a day on paper
    bool finalShown = true;    // planned: the final balance
    bool realShown = true;     // committed: the real balance
    bool bankShown = true;     // reconciled: the bank balance
    SInt16 width = 0;          // written back by the computation
    SInt16 height = 0;
    const CPMonthPeriod* period = nullptr;
    const TresorCumul* extra = nullptr;   // a further curve whose range is included
    const TresorCumul* extra2 = nullptr;  // and a second one
    // The sizes as computed, before they are cut to 16 bits.
    SInt64 fullWidth = 0;
    SInt64 fullHeight = 0;
};

struct ZEBTresorLayout {
    double scale = 0;
    double dayWidth = 1;
    SInt16 width = 0;        // days of the period x day width
    SInt16 height = 0;       // (axis top - axis bottom) x scale
    SInt16 zeroOffset = 0;   // axis top x scale: from the drawing's top to the zero line
    double minimum = 0;      // the range of the shown curves (at most -100, at least 1000)
    double maximum = 0;
    double axisTop = 0;
    double axisBottom = 0;
    double axisStep = 0;
    CPDate startDate = 0;
    CPDate endDate = 0;
};

// ceil(x / 10^floor(log10 x)) x 10^floor(log10 x); 0 for 0 or less.
double ZEBTresorNice(double x);
// The step of an axis bound: bound / ceil(bound / 10^floor(log10 bound)), positive.
double ZEBTresorStep(double bound);

// The vertical scale of a cash-flow view (the totals computed first when needed).
void ComputeTresorScale(ZEBTotaux& totals, ZEBTresorScaleParams& params, ZEBTresorLayout& layout);
// The pixels an amount takes that frame the axis of these parameters' curves within
// height pixels (the axis's range computed as ComputeTresorScale does); 0 when there is
// no range or no room.
double ZEBTresorFramingScale(ZEBTotaux& totals, const ZEBTresorScaleParams& params, SInt32 height);
// Smallest, largest and mean bank balance over the days from first to last (steps of
// a day), and the population standard deviation; the base balance for the minimum and
// maximum (the rest 0) when last is before first.
void GetBankBalanceStats(ZEBTotaux& totals, CPDate first, CPDate last, double& minimum, double& maximum,
                         double& mean, double& deviation);
