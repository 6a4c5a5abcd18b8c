#include "shell/ZEBMainWindowCompteFiltresDisplay.h"

void ZEBMainWindowCompteFiltresDisplay::Register()
{
    for (SInt32 page = kZEBAccountFiltresPage; page <= kZEBAccountLastFiltresPage; ++page)
        ZEBPageFactory::Register(kZEBAccountKind, page, [](const ZEBPageRequest& request) {
            return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowCompteFiltresDisplay>(request));
        });
}
