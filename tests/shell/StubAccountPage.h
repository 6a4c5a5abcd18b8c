// A page of an account that shows nothing: it stands for a page another test does not
// look into (the bank labels, the payment modes, the reconciliation).
#pragma once

#include "shell/ZEBMainWindowCompteDisplay.h"

class StubAccountPage : public ZEBMainWindowCompteDisplay {
public:
    explicit StubAccountPage(const ZEBPageRequest& request)
        : ZEBMainWindowCompteDisplay(request.window, request.documentId, request.pageId, request.holder,
                                     *static_cast<ZEBCompte*>(request.document))
    {
    }
    // The page factory's maker of the stub.
    static std::unique_ptr<ZEBMainWindowDisplay> Make(const ZEBPageRequest& request)
    {
        return std::make_unique<StubAccountPage>(request);
    }
};
