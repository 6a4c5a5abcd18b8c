#include "core/CPNumerics.h"

#include <cmath>
#include <limits>

double compound(double rate, double periods)
{
    if (rate < -1.0)
        return std::numeric_limits<double>::quiet_NaN();
    if (rate == -1.0)
        return periods == 0.0 ? 1.0 : std::pow(0.0, periods);
    // exp(n log(1 + r)) keeps its precision for small rates.
    return std::exp(periods * std::log1p(rate));
}

double annuity(double rate, double periods)
{
    if (rate <= -1.0)
        return std::numeric_limits<double>::quiet_NaN();
    if (rate == 0.0)
        return periods;
    return -std::expm1(-periods * std::log1p(rate)) / rate;
}
