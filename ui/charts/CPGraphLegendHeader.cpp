#include "ui/charts/CPGraphLegendHeader.h"

#include "ui/charts/CPGraphLegendListView.h"

CPGraphLegendHeader::CPGraphLegendHeader(void* owner) : mOwner(owner)
{
    AddColumn(1, true, 100, 0, 1000, PString::FromUTF8("Série"), 256);
}

CPGraphLegendHeader::~CPGraphLegendHeader() = default;

CPListView* CPGraphLegendHeader::GetListView() { return mList; }
