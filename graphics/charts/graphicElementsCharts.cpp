#include "graphics/charts/graphicElementsCharts.h"

namespace {
const std::string kNoName;
}

void graphicElementsCharts::Fill(int k, const std::string& name, double value, ChartColor color)
{
    setName(k, name);
    setValue(k, value);
    setPourcentage(k, 0);
    setColor(k, color);
}

void graphicElementsCharts::createOneBar(const std::string& name, double value, ChartColor color)
{
    Fill(1, name, value, color);
    mType = 1;
}

void graphicElementsCharts::createTwoBars(const std::string& name1, const std::string& name2,
                                          double value1, ChartColor color1, double value2,
                                          ChartColor color2)
{
    Fill(1, name1, value1, color1);
    Fill(2, name2, value2, color2);
    mType = 2;
}

void graphicElementsCharts::createThreeBars(const std::string& name1, const std::string& name2,
                                            const std::string& name3, double value1,
                                            ChartColor color1, double value2, ChartColor color2,
                                            double value3, ChartColor color3)
{
    Fill(1, name1, value1, color1);
    Fill(2, name2, value2, color2);
    Fill(3, name3, value3, color3);
    mType = 3;
}

void graphicElementsCharts::createSteps(const std::string& name1, const std::string& name2,
                                        const std::string& name3, double value1,
                                        ChartColor color1, double value2, ChartColor color2,
                                        double value3, ChartColor color3)
{
    createThreeBars(name1, name2, name3, value1, color1, value2, color2, value3, color3);
    mType = 4;
}

const std::string& graphicElementsCharts::name(int k) const
{
    const Serie* s = At(k);
    return s ? s->name : kNoName;
}
void graphicElementsCharts::setName(int k, const std::string& name)
{
    if (Serie* s = At(k))
        s->name = ChartText(name);
}
double graphicElementsCharts::value(int k) const { return At(k) ? At(k)->value : 0; }
void graphicElementsCharts::setValue(int k, double v)
{
    if (Serie* s = At(k))
        s->value = ChartValue(v);
}
double graphicElementsCharts::pourcentage(int k) const { return At(k) ? At(k)->pourcentage : 0; }
void graphicElementsCharts::setPourcentage(int k, double v)
{
    if (Serie* s = At(k))
        s->pourcentage = ChartValue(v);
}
ChartColor graphicElementsCharts::color(int k) const { return At(k) ? At(k)->color : ChartColor{}; }
void graphicElementsCharts::setColor(int k, ChartColor c)
{
    if (Serie* s = At(k))
        s->color = c;
}
ChartRect graphicElementsCharts::rect(int k) const { return At(k) ? At(k)->rect : ChartRect{}; }
void graphicElementsCharts::setRect(int k, ChartRect r)
{
    if (Serie* s = At(k))
        s->rect = r;
}
bool graphicElementsCharts::select(int k) const { return At(k) && At(k)->select; }
void graphicElementsCharts::setSelect(int k, bool on)
{
    if (Serie* s = At(k))
        s->select = on;
}
