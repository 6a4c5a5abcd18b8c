// ZEBMainWindowDetailSubDisplay: the operations a detail filter selects, listed in a
// page's lower pane by a detail module: the account's (module 1007: date, label,
// category, amount and, when the filter asks, the running total) or the group's over
// its open accounts (amounts in the reference currency), each with the totals strip and
// its status text in the window's bottom strip. The module owns the filter; it is its
// account's or group's dependant, so a document that closes takes it along and the
// sub-display is left empty. Its extra menu is "Détail" (9000).
#pragma once

#include <memory>
#include <vector>

#include "reports/details/ZEBUserDetailFilter.h"
#include "shell/ZEBMainWindowDisplay.h"

class ZEBCompte;
class ZEBCompteDetail;
class ZEBCompteOperationFilter;
class ZEBUserDetail;
class ZEBUserPreferences;

class ZEBMainWindowDetailSubDisplay : public ZEBMainWindowDisplay {
public:
    ZEBMainWindowDetailSubDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId, CPContainerView& holder,
                                  std::unique_ptr<ZEBCompteOperationFilter> filter, bool runningTotal);
    ZEBMainWindowDetailSubDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId, CPContainerView& holder,
                                  std::unique_ptr<ZEBUserDetailFilter> filter);
    ~ZEBMainWindowDetailSubDisplay() override;

    SInt16 GetExtraMenuID() const override { return 9000; }
    // The modules, none once their document closed (and the other kind's always none).
    ZEBCompteDetail* GetDetail() const;
    ZEBUserDetail* GetGroupDetail() const;
    // The group's filter and rows, in order (an account's sub-display has none).
    ZEBUserDetailFilter* GetGroupFilter() const;
    const std::vector<ZEBUserDetailRow>& GetGroupRows() const;
    // The account's operations listed, in order; the texts of a line (1-based): date,
    // label, amount, running total (empty without it).
    std::vector<UInt32> GetOperations() const;
    std::vector<PString> LineTexts(SInt32 line) const;

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

private:
    ZEBCompte* mAccount = nullptr;
    ZEBCompteDetail* mDetail = nullptr;
    ZEBUserPreferences* mGroup = nullptr;
    ZEBUserDetail* mGroupDetail = nullptr;
};
