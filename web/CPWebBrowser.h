// CPWebBrowser: where a script's BROWSER command shows an address; the browser pane
// implements it.
#pragma once

#include "core/text/PString.h"

class CPWebBrowser {
public:
    virtual ~CPWebBrowser() = default;
    virtual void LoadURL(ConstStr255Param address) = 0;
};
