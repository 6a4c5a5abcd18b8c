#include "shell/ZEBMainWindowGroupeFiltresDisplay.h"

void ZEBMainWindowGroupeFiltresDisplay::Register()
{
    for (SInt32 page = kZEBGroupFiltresPage; page <= kZEBGroupLastFiltresPage; ++page)
        ZEBPageFactory::Register(kZEBGroupKind, page, [](const ZEBPageRequest& request) {
            return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowGroupeFiltresDisplay>(request));
        });
}
