// ZEBInternetAddDataAction: new operations made from the selected bank lines ("Ajouter…"
// through the operation dialog, "Ajouter directement" without it); the lines are taken
// out of the lines to check, or in card consultation marked as added. "Ajouter
// directement" is one change: a kill or a full disk leaves all of it or none.
#pragma once

#include "modules/statements/ZEBCompteTelAction.h"

class ZEBInternetAddDataAction : public ZEBCompteTelAction {
public:
    ZEBInternetAddDataAction(ZEBCompteTel& module, bool direct);
    // True when at least one operation was added; a cancelled dialog keeps those added
    // before it.
    bool Do() override;

private:
    bool Steps();
    // "Ajouter directement": every line's operation made first, the lines' fates written
    // into the store as one step, then the operations added as one change of the account.
    bool DirectSteps();
    // The operation of one line, as the mode of the page wants it.
    void Prepare(const ZEBInternetDataItem& line, Operation& op);
    void DealWithLine(const ZEBInternetDataItem& line, const Operation& op);
    // The line as DealWithLine leaves it once op is made of it; false when it stays.
    bool LineDealtWith(const ZEBInternetDataItem& line, const Operation& op, ZEBInternetDataItem& after);

    Boolean mDirect;
};
