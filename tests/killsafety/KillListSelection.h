// The operations list's table as the kill children's user leaves it: the lines chosen.
#pragma once

#include <set>
#include <vector>

#include "modules/list/ZEBCompteListSelection.h"

class KillListSelection : public ZEBCompteListSelection {
public:
    std::set<long> lines;
    void GetSelectedLines(std::vector<long>& out) override { out.assign(lines.begin(), lines.end()); }
    void GetUnselectedLines(std::vector<long>&) override {}
    void DeselectAll() override { lines.clear(); }
    void SelectLine(long line) override { lines.insert(line); }
};
