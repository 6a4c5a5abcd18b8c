#include "graphics/CPChartGeometry.h"

#include <algorithm>
#include <cmath>

#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "ui/CPChartValueFormats.h"

bool ChartPointInRect(ChartPoint p, const ChartRect& r)
{
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

ChartRect ChartRectFromPoint(ChartPoint p) { return {p.x - 15, p.y - 15, 30, 30}; }

double ChartFrame::Baseline(double x) const
{
    const double span = X1() - X0();
    const double b = layout.marginBottom + tilt;
    return span != 0 ? b - tilt * (x - X0()) / span : b;
}

double ChartFrame::PlotHeight() const
{
    return height - (layout.marginTop + layout.marginBottom + tilt);
}

double ChartFrame::Fraction(double v) const { return (v - vmin) / (vmax - vmin); }

ChartFrame MakeChartFrame(double width, double height, const ChartLayout& layout, int depth,
                          double tilt, double vmin, double vmax, int count)
{
    ChartFrame f;
    f.width = width;
    f.height = height;
    f.layout = layout;
    f.depth = depth;
    f.tilt = tilt;
    f.vmin = ChartValue(vmin);
    f.vmax = ChartValue(vmax);
    if (f.vmax <= f.vmin) {   // every value 0: all on the base line
        f.vmin = 0;
        f.vmax = 1;
    }
    f.count = count;
    return f;
}

std::vector<ChartGridLine> ChartValueGrid(double vmin, double vmax, double lw)
{
    std::vector<ChartGridLine> lines;
    const double big = std::max(std::fabs(vmin), std::fabs(vmax));
    if (!(big < 1e15))
        return lines;
    const long long m = (long long)big;
    int p = 0;
    for (long long t = m; t >= 10; t /= 10)
        ++p;
    const long long step = (long long)std::llround(std::pow(10.0, p));
    const long long count = m / step;
    for (long long k = 0; k < count; ++k) {
        const double v = double(k * step);
        const std::string text = ChartNumber(FormatTrimmedValue(v));
        if (v <= vmax)
            lines.push_back({v, k % 5 == 0 ? 1.0 : 0.2 * lw, text});
        if (v != 0 && vmin <= -v)
            lines.push_back({-v, k % 5 == 0 ? lw : 0.3 * lw, "-" + text});
    }
    return lines;
}

namespace {
ChartPoint Back(ChartPoint p, double d) { return {p.x + d, p.y + d}; }

// Six faces of a box whose front runs from xl to xr, lower and upper levels at each end,
// front moved by f and back by b.
std::array<ChartFace, 6> BoxFaces(double xl, double xr, double lowL, double upL, double lowR,
                                  double upR, double f, double b)
{
    const ChartPoint fl{xl + f, lowL + f}, fu{xl + f, upL + f};
    const ChartPoint rl{xr + f, lowR + f}, ru{xr + f, upR + f};
    const double d = b - f;
    return {{
        {fl, Back(fl, d), Back(rl, d), rl},                   // lower
        {Back(fu, d), fu, fl, Back(fl, d)},                   // left
        {Back(fl, d), Back(fu, d), Back(ru, d), Back(rl, d)}, // back
        {fl, fu, ru, rl},                                     // front
        {Back(ru, d), ru, rl, Back(rl, d)},                   // right
        {fu, Back(fu, d), Back(ru, d), ru},                   // upper
    }};
}
} // namespace

ChartBar MakeChartBar(const ChartFrame& frame, double value, double xl, double yl, double xr,
                      double yr)
{
    value = ChartValue(value);
    const double h = frame.PlotHeight();
    const double tv = frame.Fraction(value), t0 = frame.Fraction(0);
    const double vl = yl + h * tv, vr = yr + h * tv, zl = yl + h * t0, zr = yr + h * t0;
    const bool up = value > 0;
    ChartBar bar;
    bar.lowerLeft = up ? zl : vl;
    bar.upperLeft = up ? vl : zl;
    bar.faces = BoxFaces(xl, xr, up ? zl : vl, up ? vl : zl, up ? zr : vr, up ? vr : zr, 0,
                         frame.depth);
    if (up)
        bar.hit = {xl, zr, xr - xl, vl - zr + frame.depth};
    else
        bar.hit = {xl, vr, xr - xl, zl - vr + frame.depth};
    bar.label = {(xl + xr) / 2, yl + 10 + h * (up ? tv : t0)};
    return bar;
}

ChartBar MakeChartStep(const ChartFrame& frame, double value, int place, double xl, double yl,
                       double xr, double yr, double retrait)
{
    value = ChartValue(value);
    const double h = frame.PlotHeight(), lw = frame.layout.lineWidth;
    const double tv = frame.Fraction(value);
    double f = 0, b = frame.depth;
    if (place != -1) {
        const int s = frame.depth / 3;
        f = (place - 1) * s;
        b = place * s;
    }
    const bool up = value > 0;
    const double vl = yl + h * tv, vr = yr + h * tv, thick = 10 * lw;
    ChartBar step;
    const double lowL = up ? vl - thick : vl, upL = up ? vl : vl + thick;
    const double lowR = up ? vr - thick : vr, upR = up ? vr : vr + thick;
    step.lowerLeft = lowL + f;
    step.upperLeft = upL + f;
    step.faces = BoxFaces(xl + retrait, xr - retrait, lowL, upL, lowR, upR, f, b);
    if (up) {
        const double y = yr + h * tv - thick + f;
        step.hit = {xl + retrait + f, y, xr - xl, frame.depth + (yl + h * tv + f) - y};
    } else {
        const double y = yl + h * tv + f;
        step.hit = {xl + retrait + f, y, xr - xl, frame.depth + (yr + h * tv + thick + f) - y};
    }
    step.label = {(xl + xr) / 2 + retrait + f, yl + thick + h * tv + (up ? -retrait : retrait) + f};
    return step;
}

double ChartLabelAngle(double labelHeight, double width, double number, bool sign)
{
    const double angle = 1.5 * labelHeight < width ? 65 : 90;
    return sign && number < 0 ? -angle : angle;
}

ChartColor ChartSelectedColor(ChartColor c) { return {c.red * 0.3, c.green * 0.3, c.blue * 0.3, c.alpha}; }

ChartColor ChartShade(ChartColor c, double t)
{
    auto f = [t](double v) { return std::clamp(v - 0.231464737793852 * t + 0.138535262206148, 0.0, 1.0); };
    return {f(c.red), f(c.green), f(c.blue), c.alpha};
}

double ChartSlope(double ax, double ay, double bx, double by) { return (ay - by) / (ax - bx); }
double ChartIntercept(double ax, double ay, double bx, double by) { return (ay * bx - by * ax) / (bx - ax); }
double ChartZeroCrossing(double ax, double ay, double bx, double by) { return (ax * by - bx * ay) / (by - ay); }

void ChartLineCircle(double a, double b, double cx, double cy, double radius, ChartPoint& first,
                     ChartPoint& second)
{
    const double f = a * b - cx - a * cy, g = a * a + 1;
    const double delta = f * f - (cy * cy + cx * cx + b * b - 2 * b * cy - radius * radius) * g;
    if (!(delta >= 0)) {
        first = second = {cx, cy};
        return;
    }
    const double x1 = (-f - std::sqrt(delta)) / g, x2 = (std::sqrt(delta) - f) / g;
    first = {x1, a * x1 + b};
    second = {x2, a * x2 + b};
}

void ChartCutSegment(ChartPoint a, ChartPoint b, double radius, ChartPoint& from, ChartPoint& to)
{
    if (a.x == b.x) {   // a vertical segment: no slope, cut along y
        const double dir = b.y >= a.y ? 1 : -1;
        from = {a.x, a.y + dir * radius};
        to = {b.x, b.y - dir * radius};
        return;
    }
    const double slope = ChartSlope(a.x, a.y, b.x, b.y);
    const double origin = ChartIntercept(a.x, a.y, b.x, b.y);
    ChartPoint p1, p2;
    ChartLineCircle(slope, origin, a.x, a.y, radius, p1, p2);
    from = a.x < b.x ? p2 : p1;
    ChartLineCircle(slope, origin, b.x, b.y, radius, p1, p2);
    to = a.x < b.x ? p1 : p2;
}

std::vector<ChartFace> ChartBandFaces(const ChartFrame& frame, const std::vector<double>& values,
                                      double d, double s, std::vector<ChartPoint>* points)
{
    std::vector<ChartFace> faces;
    if (values.empty())
        return faces;
    auto at = [&](double x, double v) { return ChartPoint{x + d, frame.Y(v, x) + d}; };
    auto face = [&](ChartPoint a, ChartPoint b) { faces.push_back({a, b, Back(b, s), Back(a, s)}); };
    const size_t n = values.size();
    ChartPoint a = at(frame.SlotCentre(0), 0);
    double previous = 0;
    for (size_t i = 0; i < n; ++i) {
        const double v = ChartValue(values[i]), c = frame.SlotCentre(int(i));
        const ChartPoint p = at(c, v);
        if ((previous < 0 && v > 0) || (previous > 0 && v < 0)) {
            const double z = ChartZeroCrossing(frame.SlotCentre(int(i) - 1), previous, c, v);
            const ChartPoint q = at(z, 0);
            face(a, q);
            face(q, p);
        } else {
            face(a, p);
        }
        if (points)
            points->push_back(p);
        a = p;
        previous = v;
    }
    const double last = frame.SlotCentre(int(n) - 1);
    face(at(last, 0), at(last, ChartValue(values.back())));
    face(at(frame.SlotCentre(0), 0), at(last, 0));   // the floor
    return faces;
}

ChartSlices MakeChartSlices(int depth, int shown, int selected)
{
    ChartSlices s;
    const double s1 = depth / 3, s2 = (2 * depth) / 3;
    if (selected < 1 || selected > 3)
        selected = 1;
    if (shown <= 1) {
        s.front[1] = s1;
        s.back[1] = s2;
        s.order = {1};
    } else if (shown == 2) {
        const int k = selected > 2 ? 1 : selected, other = k == 1 ? 2 : 1;
        s.front[k] = 0;
        s.back[k] = s1;
        s.front[other] = s2;
        s.back[other] = depth;
        s.order = {other, k};
    } else {
        int others[2], n = 0;
        for (int i = 1; i <= 3; ++i)
            if (i != selected)
                others[n++] = i;
        s.front[selected] = 0;
        s.back[selected] = s1;
        s.front[others[0]] = s1;
        s.back[others[0]] = s2;
        s.front[others[1]] = s2;
        s.back[others[1]] = depth;
        s.order = {others[1], others[0], selected};
    }
    return s;
}

std::string ChartText(const std::string& text)
{
    if (text.size() <= 255)
        return text;
    size_t end = 255;   // not inside a UTF-8 character
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string ChartNumber(const std::string& formatted)
{
    // "-1234.5" as the locale writes amounts: "-1 234,5".
    const size_t digits = formatted.find_first_of("0123456789");
    if (digits == std::string::npos)
        return formatted;
    size_t end = formatted.find_first_not_of("0123456789", digits);
    if (end == std::string::npos)
        end = formatted.size();
    const std::string grouping = PString(CPGetGroupingSeparator()).ToUTF8();
    const std::string decimal = PString(CPGetDecimalSeparator()).ToUTF8();
    std::string text = formatted.substr(0, digits);
    for (size_t k = digits; k < end; ++k) {
        if (k > digits && (end - k) % 3 == 0)
            text += grouping;
        text += formatted[k];
    }
    for (size_t k = end; k < formatted.size(); ++k) {
        if (formatted[k] == '.')
            text += decimal;
        else
            text += formatted[k];
    }
    return text;
}

double ChartValue(double v) { return std::isfinite(v) ? v : 0; }

void ChartLegend::SetTitle(int k, const std::string& text)
{
    if (k < 1 || k > 3)
        return;
    titles[size_t(k - 1)] = ChartText(text);
    if (k == 3)
        shown = 3;
    else if (k == 2 && titles[2].empty())
        shown = 2;
    else if (k == 1 && titles[1].empty() && titles[2].empty())
        shown = 1;
}

void ChartLegend::SetColor(int k, ChartColor c, bool opaque)
{
    if (k < 1 || k > 3)
        return;
    if (opaque)
        c.alpha = 1;
    colours[size_t(k - 1)] = c;
}

const std::string& ChartLegend::Title(int k) const { return titles[size_t(std::clamp(k, 1, 3) - 1)]; }
ChartColor ChartLegend::Color(int k) const { return colours[size_t(std::clamp(k, 1, 3) - 1)]; }
