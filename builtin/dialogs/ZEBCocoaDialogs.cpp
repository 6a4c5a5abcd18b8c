#include "builtin/dialogs/ZEBCocoaDialogs.h"

#include "builtin/dialogs/ZEBDialogFamilies.h"

namespace {

using FamilyLookup = const CPDialogDescription* (*)(int32_t);

const FamilyLookup kFamilies[] = {
    ZEBStockDialogDescription,
    ZEBExchangeDialogDescription,
    ZEBLoanCategoryDialogDescription,
    ZEBGroupRecordDialogDescription,
    ZEBOperationDialogDescription,
    ZEBOperationCompanionDialogDescription,
    ZEBSelectionDialogDescription,
    ZEBAutoOperationDialogDescription,
    ZEBSimulationDialogDescription,
    ZEBSecurityDialogDescription,
    ZEBBankDialogDescription,
    ZEBSettlementDialogDescription,
    ZEBBusinessDialogDescription,
    ZEBVATDialogDescription,
    ZEBArticleDialogDescription,
    ZEBThirdPartyDialogDescription,
    ZEBInvoiceDialogDescription,
    ZEBResourceSetPaneDialogDescription,
};

} // namespace

const CPDialogDescription* CPGetDialogDescription(int32_t theDialogID)
{
    for (FamilyLookup lookup : kFamilies) {
        if (const CPDialogDescription* description = lookup(theDialogID))
            return description;
    }
    return nullptr;
}
