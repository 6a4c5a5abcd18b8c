#include "reports/group/ZEBTresorLayout.h"

#include <algorithm>
#include <cmath>

#include "records/ZEBTotaux.h"

namespace {

double Power10(double x) { return std::pow(10.0, std::floor(std::log10(x))); }

// The curve's lowest and highest balances (its base when it has no item).
void Widen(const TresorCumul& curve, double& minimum, double& maximum)
{
    const std::vector<TresorCumul::Item>& items = curve.Items();
    if (items.empty()) {
        minimum = std::min(minimum, curve.GetBase());
        maximum = std::max(maximum, curve.GetBase());
        return;
    }
    double low = items.front().cumul, high = low;
    for (const TresorCumul::Item& item : items) {
        low = std::min(low, item.cumul);
        high = std::max(high, item.cumul);
    }
    minimum = std::min(minimum, curve.GetBase() + low);
    maximum = std::max(maximum, curve.GetBase() + high);
}

SInt16 Clip16(SInt64 v) { return SInt16(std::clamp<SInt64>(v, -32768, kZEBTresorMaxPixels)); }

} // namespace

double ZEBTresorNice(double x)
{
    if (!(x > 0))
        return 0;
    const double p = Power10(x);
    return std::ceil(x / p) * p;
}

double ZEBTresorStep(double bound)
{
    bound = std::fabs(bound);
    if (!(bound > 0))
        return 0;
    return bound / std::ceil(bound / Power10(bound));
}

void ComputeTresorScale(ZEBTotaux& totals, ZEBTresorScaleParams& params, ZEBTresorLayout& layout)
{
    double minimum = -100, maximum = 1000;
    if (params.finalShown)
        Widen(totals.GetFinalCurve(), minimum, maximum);
    if (params.realShown)
        Widen(totals.GetRealCurve(), minimum, maximum);
    if (params.bankShown)
        Widen(totals.GetBankCurve(), minimum, maximum);
    if (params.extra)
        Widen(*params.extra, minimum, maximum);
    if (params.extra2)
        Widen(*params.extra2, minimum, maximum);

    const double M = 1.01 * maximum, m = 1.01 * minimum;
    double top = 0, bottom = 0, step = 0;
    if (maximum >= -minimum) {
        top = ZEBTresorNice(M);
        step = ZEBTresorStep(top);
        bottom = std::floor(m / step) * step;
    } else {
        bottom = -ZEBTresorNice(-m);
        step = ZEBTresorStep(bottom);
        top = std::ceil(M / step) * step;
    }

    layout.scale = params.scale;
    layout.dayWidth = params.dayWidth;
    layout.minimum = minimum;
    layout.maximum = maximum;
    layout.axisTop = top;
    layout.axisBottom = bottom;
    layout.axisStep = step;
    layout.startDate = params.period ? params.period->GetStart() : 0;
    layout.endDate = params.period ? params.period->GetEnd() : 0;
    const SInt64 seconds = SInt64(layout.endDate) - SInt64(layout.startDate);
    params.fullWidth = SInt64(double(seconds) * params.dayWidth / 86400);
    params.fullHeight = SInt64((top - bottom) * params.scale);
    layout.width = Clip16(params.fullWidth);
    layout.height = Clip16(params.fullHeight);
    layout.zeroOffset = Clip16(SInt64(top * params.scale));
    params.width = layout.width;
    params.height = layout.height;
}

double ZEBTresorFramingScale(ZEBTotaux& totals, const ZEBTresorScaleParams& params, SInt32 height)
{
    ZEBTresorScaleParams probe = params;
    probe.scale = 1;
    ZEBTresorLayout layout;
    ComputeTresorScale(totals, probe, layout);
    const double range = layout.axisTop - layout.axisBottom;
    if (!(range > 0) || height <= 0)
        return 0;
    return double(height) / range;
}

void GetBankBalanceStats(ZEBTotaux& totals, CPDate first, CPDate last, double& minimum, double& maximum,
                         double& mean, double& deviation)
{
    const TresorCumul& bank = totals.GetBankCurve();
    mean = deviation = 0;
    if (last < first) {
        minimum = maximum = bank.GetBase();
        return;
    }
    std::vector<double> balances;
    balances.reserve(size_t((SInt64(last) - SInt64(first)) / 86400 + 1));
    for (SInt64 day = first; day <= SInt64(last); day += 86400)
        balances.push_back(bank.GetBalanceAtDate(CPDate(day)));
    minimum = *std::min_element(balances.begin(), balances.end());
    maximum = *std::max_element(balances.begin(), balances.end());
    double sum = 0;
    for (double b : balances)
        sum += b;
    mean = sum / double(balances.size());
    double squares = 0;
    for (double b : balances)
        squares += (b - mean) * (b - mean);
    deviation = std::sqrt(squares / double(balances.size()));
}
