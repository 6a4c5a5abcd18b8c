// ZEBMainWindowCompteFiltresDisplay: the account's filter-sheet pages, 2201 (the sheet
// the account's report keeps) and 2202 to 2299 (the sheet at position page - 2201),
// over the account's filters report (module 1009); menus "Filtres" (2600) and its
// "Édition" (2601).
#pragma once

#include "reports/group/ZEBCompteFiltres.h"
#include "shell/ZEBMainWindowFiltresDisplay.h"

constexpr SInt32 kZEBAccountFiltresPage = 2201;
constexpr SInt32 kZEBAccountLastFiltresPage = 2299;

class ZEBMainWindowCompteFiltresDisplay final
    : public ZEBMainWindowFiltresDisplay_T<ZEBMainWindowCompteDisplay, ZEBCompteFiltres> {
public:
    using ZEBMainWindowFiltresDisplay_T::ZEBMainWindowFiltresDisplay_T;

    // Registers pages 2201 to 2299 for accounts.
    static void Register();
};
