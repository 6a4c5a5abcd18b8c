// ZEBModuleInterface: what the interface framework asks of the module that shows a
// report table (the module base implements it): its currencies and its window's title.
#pragma once

#include "core/text/PString.h"
#include "records/RecordTypes.h"

class ZEBModuleInterface {
public:
    virtual ~ZEBModuleInterface();
    // The group's reference currency, and the module's (the reference when none is set).
    virtual DeviseCode GetReferenceCurrency() = 0;
    virtual DeviseCode GetCurrency() = 0;
    // The title of the window that shows the module.
    virtual void GetWindowTitle(PString& title) = 0;
};
