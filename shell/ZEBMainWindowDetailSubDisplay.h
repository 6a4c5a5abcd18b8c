// ZEBMainWindowDetailSubDisplay: the operations a detail filter selects, listed in a
// page's lower pane by the account's detail module (module 1007: date, label,
// category, amount and, when the filter asks, the running total, with the totals strip
// and its status text in the window's bottom strip). The module owns the filter; it is
// the account's dependant, so an account that closes takes it along and the
// sub-display is left empty. Its extra menu is "Détail" (9000).
#pragma once

#include <memory>
#include <vector>

#include "shell/ZEBMainWindowDisplay.h"

class ZEBCompte;
class ZEBCompteDetail;
class ZEBCompteOperationFilter;

class ZEBMainWindowDetailSubDisplay : public ZEBMainWindowDisplay {
public:
    ZEBMainWindowDetailSubDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId, CPContainerView& holder,
                                  std::unique_ptr<ZEBCompteOperationFilter> filter, bool runningTotal);
    ~ZEBMainWindowDetailSubDisplay() override;

    SInt16 GetExtraMenuID() const override { return 9000; }
    // The module, none once its account closed.
    ZEBCompteDetail* GetDetail() const;
    // The operations listed, in order; the texts of a line (1-based): date, label,
    // amount, running total (empty without it).
    std::vector<UInt32> GetOperations() const;
    std::vector<PString> LineTexts(SInt32 line) const;

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

private:
    ZEBCompte& mAccount;
    ZEBCompteDetail* mDetail;
};
