#include "graphics/charts/graphicElementsCamemberts.h"

#include <cmath>

float graphicElementsCamemberts::ToBox(double v)
{
    return float(((1.58 - (-1.58)) * v - (7 + (-7)) * 1.58) / (7 - (-7)));
}

double graphicElementsCamemberts::RadiusFactor(int pies) { return pies == 3 ? 1.2 : pies == 2 ? 1.5 : 1.65; }

void graphicElementsCamemberts::createOnePortion(const std::string& name, double value, ChartColor color, double tmin,
                                                 double tmax, double xplace, double yplace, double zplace)
{
    createOneBar(name, value, color);
    mPies[0] = Pie{tmin, tmax, xplace, yplace, zplace, {}, {}};
    InitShape(1);
}

void graphicElementsCamemberts::createTwoPortions(const std::string& name1, const std::string& name2, double value1,
                                                  double value2, double tmin1, double tmax1, double tmin2,
                                                  double tmax2, ChartColor color)
{
    createTwoBars(name1, name2, value1, color, value2, color);
    mPies[0] = Pie{tmin1, tmax1, -3.5, 0, 0, {}, {}};
    mPies[1] = Pie{tmin2, tmax2, 3.5, 0, 0, {}, {}};
    InitShape(2);
}

void graphicElementsCamemberts::createThreePortions(const std::string& name1, const std::string& name2,
                                                    const std::string& name3, double value1, double value2,
                                                    double value3, double tmin1, double tmax1, double tmin2,
                                                    double tmax2, double tmin3, double tmax3, ChartColor color)
{
    createThreeBars(name1, name2, name3, value1, color, value2, color, value3, color);
    mPies[0] = Pie{tmin1, tmax1, -5, 0, 0, {}, {}};
    mPies[1] = Pie{tmin2, tmax2, 0, 0, 0, {}, {}};
    mPies[2] = Pie{tmin3, tmax3, 5, 0, 0, {}, {}};
    InitShape(3);
}

void graphicElementsCamemberts::InitShape(int pies)
{
    const double f = RadiusFactor(pies);
    const int rows = kStepU + 3, columns = kStepT + 3;
    for (int k = 0; k < pies; ++k) {
        Pie& pie = mPies[size_t(k)];
        const double dt = (pie.tmax - pie.tmin) / kStepT, du = (mUmax - mUmin) / kStepU;
        pie.points.assign(size_t(rows), std::vector<PieVertex>(size_t(columns)));
        pie.normals.assign(size_t(rows), std::vector<PieVertex>(size_t(columns), PieVertex{0, 0, 1}));
        for (int r = 0; r < rows; ++r) {
            const int row = std::min(r, kStepU);
            const double u = mUmin + row * du;
            for (int c = 0; c < columns; ++c) {
                const double angle = pie.tmin + (c - 1) * dt;
                const bool rim = c == 0 || c == columns - 1 || row == kStepU;
                const double h = rim ? pie.z : pie.z + std::pow(std::max(0.0, 1.57 - u), 1.0 / 8);
                pie.points[size_t(r)][size_t(c)] = PieVertex{ToBox(pie.x + f * u * std::cos(angle)),
                                                             ToBox(pie.y + f * u * std::sin(angle)), ToBox(h)};
            }
        }
        for (int r = 0; r < kStepU; ++r)
            for (int c = 0; c + 1 < columns; ++c) {
                const PieVertex& p = pie.points[size_t(r)][size_t(c)];
                const PieVertex& a = pie.points[size_t(r)][size_t(c + 1)];
                const PieVertex& b = pie.points[size_t(r + 1)][size_t(c)];
                const double ax = a.x - p.x, ay = a.y - p.y, az = a.z - p.z;
                const double bx = b.x - p.x, by = b.y - p.y, bz = b.z - p.z;
                const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
                const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
                pie.normals[size_t(r)][size_t(c)] =
                    length > 0 ? PieVertex{float(nx / length), float(ny / length), float(nz / length)}
                               : PieVertex{0, 0, 1};
            }
    }
    for (int k = pies; k < 3; ++k)
        mPies[size_t(k)].points.clear(), mPies[size_t(k)].normals.clear();
}

void graphicElementsCamemberts::purgeMemory()
{
    for (Pie& pie : mPies) {
        pie.points.clear();
        pie.normals.clear();
    }
}
