// ZEBMainWindowGroupeFiltresDisplay: the group's filter-sheet pages, 1301 (the sheet the
// group's report keeps) and 1302 to 1399 (the sheet at position page - 1301), over the
// group's filters report (module 1013); menus "Filtres globaux" (5200) and its
// "Édition" (5201).
#pragma once

#include "reports/group/ZEBUserFiltres.h"
#include "shell/ZEBMainWindowFiltresDisplay.h"

constexpr SInt32 kZEBGroupFiltresPage = 1301;
constexpr SInt32 kZEBGroupLastFiltresPage = 1399;

class ZEBMainWindowGroupeFiltresDisplay final
    : public ZEBMainWindowFiltresDisplay_T<ZEBMainWindowGroupeDisplay, ZEBUserFiltres> {
public:
    using ZEBMainWindowFiltresDisplay_T::ZEBMainWindowFiltresDisplay_T;

    // Registers pages 1301 to 1399 for the group.
    static void Register();
};
