// One chart element: one position along the horizontal axis, carrying a value for each of
// up to three series with its name, colour, percentage, selection flag and the rectangle
// in which it was last drawn (the mouse's hit rectangle). Plain data; values that are not
// finite are kept as 0 and names are cut to 255 characters.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "graphics/CPChartGeometry.h"

class graphicElementsCharts {
public:
    graphicElementsCharts() = default;
    virtual ~graphicElementsCharts() = default;

    void createOneBar(const std::string& name, double value, ChartColor color);
    void createTwoBars(const std::string& name1, const std::string& name2, double value1,
                       ChartColor color1, double value2, ChartColor color2);
    void createThreeBars(const std::string& name1, const std::string& name2,
                         const std::string& name3, double value1, ChartColor color1,
                         double value2, ChartColor color2, double value3, ChartColor color3);
    void createSteps(const std::string& name1, const std::string& name2, const std::string& name3,
                     double value1, ChartColor color1, double value2, ChartColor color2,
                     double value3, ChartColor color3);

    // 1 one value, 2 two, 3 three side by side, 4 three as steps; 0 before a create.
    short type() const { return mType; }
    int precision() const { return mPrecision; }
    void setPrecision(int p) { mPrecision = p; }

    // Series k from 1 to 3; out of range reads empty values and writes nothing.
    const std::string& name(int k = 1) const;
    void setName(int k, const std::string& name);
    double value(int k) const;
    void setValue(int k, double v);
    double pourcentage(int k) const;
    void setPourcentage(int k, double v);
    ChartColor color(int k) const;
    void setColor(int k, ChartColor c);
    ChartRect rect(int k) const;
    void setRect(int k, ChartRect r);
    bool select(int k) const;
    void setSelect(int k, bool on);
    void clearSelection() { mSeries[0].select = mSeries[1].select = mSeries[2].select = false; }
    bool anySelected() const { return select(1) || select(2) || select(3); }

    int nbOfClicks() const { return mClicks; }
    void setNbOfClicks(unsigned char clicks) { mClicks = clicks; }

private:
    struct Serie {
        std::string name;
        double value = 0, pourcentage = 0;
        ChartColor color{0, 0, 0, 1};
        bool select = false;
        ChartRect rect;
    };
    Serie* At(int k) { return k >= 1 && k <= 3 ? &mSeries[size_t(k - 1)] : nullptr; }
    const Serie* At(int k) const { return k >= 1 && k <= 3 ? &mSeries[size_t(k - 1)] : nullptr; }
    void Fill(int k, const std::string& name, double value, ChartColor color);

    std::array<Serie, 3> mSeries;
    short mType = 0;
    int mClicks = 0;
    int mPrecision = 6;
};

// The first element, and its series, holding a value named name (series 1, 2, 3 of
// each element in order); none when no value has that name.
template <class Element>
Element* ChartFindByName(const std::vector<std::unique_ptr<Element>>& elements, const std::string& name, int& serie)
{
    for (const auto& e : elements)
        for (int k = 1; k <= 3; ++k)
            if (e->name(k) == name) {
                serie = k;
                return e.get();
            }
    return nullptr;
}
