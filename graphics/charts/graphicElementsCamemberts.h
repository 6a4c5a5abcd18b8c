// A pie chart element: the portion of one item in one to three pies, its domed wedge
// computed once when the element is made (rows of surface points over the radial range
// Umin to Umax and the angles Tmin to Tmax, mapped into the scene box, one normal per
// quad), beside the names, values, colours and selection of its base.
#pragma once

#include <array>
#include <vector>

#include "graphics/charts/graphicElementsCharts.h"

struct PieVertex {
    float x = 0, y = 0, z = 0;
};

class graphicElementsCamemberts : public graphicElementsCharts {
public:
    static constexpr int kStepT = 40;
    static constexpr int kStepU = 25;
    using Grid = std::vector<std::vector<PieVertex>>;

    // One pie at (x, y, z); or two, three pies of one colour at the fixed centres.
    void createOnePortion(const std::string& name, double value, ChartColor color, double tmin, double tmax,
                          double xplace = 0, double yplace = 0, double zplace = 0);
    void createTwoPortions(const std::string& name1, const std::string& name2, double value1, double value2,
                           double tmin1, double tmax1, double tmin2, double tmax2, ChartColor color);
    void createThreePortions(const std::string& name1, const std::string& name2, const std::string& name3,
                             double value1, double value2, double value3, double tmin1, double tmax1, double tmin2,
                             double tmax2, double tmin3, double tmax3, ChartColor color);

    // Pie k from 1 to 3.
    double tmin(int k) const { return mPies[size_t(Clamp(k))].tmin; }
    double tmax(int k) const { return mPies[size_t(Clamp(k))].tmax; }
    const Grid& points(int k) const { return mPies[size_t(Clamp(k))].points; }
    const Grid& normals(int k) const { return mPies[size_t(Clamp(k))].normals; }
    int pies() const { return type() >= 1 && type() <= 3 ? type() : 0; }
    void purgeMemory();

    // The scene's box: coordinates from -7 to 7 onto -1.58 to 1.58.
    static float ToBox(double v);
    // The radius factor of an element of one, two or three pies.
    static double RadiusFactor(int pies);

private:
    struct Pie {
        double tmin = 0, tmax = 0, x = 0, y = 0, z = 0;
        Grid points, normals;
    };
    static int Clamp(int k) { return k < 1 ? 0 : k > 3 ? 2 : k - 1; }
    void InitShape(int pies);

    double mUmin = 0, mUmax = 1.57;
    std::array<Pie, 3> mPies;
};
