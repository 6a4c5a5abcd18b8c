// CPGraphLegendHeader: the one column of a chart legend (id 1, width 100 from 0 to 1000,
// titled "Série" until the legend shows the name of its serie).
#pragma once

#include "ui/lists/CPListHeader.h"

class CPGraphLegendListView;

class CPGraphLegendHeader : public CPListHeader {
public:
    explicit CPGraphLegendHeader(void* owner);
    ~CPGraphLegendHeader() override;

    CPListView* GetListView() override;
    void SetLegendList(CPGraphLegendListView* list) { mList = list; }
    CPGraphLegendListView* GetLegendList() const { return mList; }
    void* GetOwner() const { return mOwner; }

private:
    void* mOwner;
    CPGraphLegendListView* mList = nullptr;
};
