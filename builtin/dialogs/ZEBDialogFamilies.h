// One lookup per family of built-in dialog descriptions (one source each); each answers
// nullptr for the ids it does not hold. CPGetDialogDescription asks them in turn.
#pragma once

#include <map>
#include <utility>

#include "builtin/dialogs/ZEBCocoaDialogs.h"

// A description of the table: scale factors 1.1 and 1.2.
inline CPDialogDescription ZEBMakeDialogDescription(const char* title, int32_t count, int32_t left, int32_t top,
                                                    int32_t width, int32_t height, bool convert,
                                                    std::vector<CPDialogItemEntry> items)
{
    CPDialogDescription d;
    d.title = title;
    d.count = count;
    d.left = left;
    d.top = top;
    d.width = width;
    d.height = height;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    d.convert = convert;
    d.items = std::move(items);
    return d;
}

// The description of an id in one family's table, or nullptr.
inline const CPDialogDescription* ZEBFindDialogDescription(const std::map<int32_t, CPDialogDescription>& table,
                                                           int32_t theDialogID)
{
    auto it = table.find(theDialogID);
    return it == table.end() ? nullptr : &it->second;
}

// 900 to 910: alert, question, confirmation, information, message, password, progress,
// list choices, pictures.
const CPDialogDescription* ZEBStockDialogDescription(int32_t theDialogID);

// 960 to 962 and 1041: the export, import and print column choosers, invoice print options.
const CPDialogDescription* ZEBExchangeDialogDescription(int32_t theDialogID);
// 1000, 1002 and 1003: the loan and investment calculator, a category, an allocation.
const CPDialogDescription* ZEBLoanCategoryDialogDescription(int32_t theDialogID);
// 1100 to 1105: the group's accounts, currencies, budget items, families, budget formula, colours.
const CPDialogDescription* ZEBGroupRecordDialogDescription(int32_t theDialogID);
// 1201: the operation.
const CPDialogDescription* ZEBOperationDialogDescription(int32_t theDialogID);
// 1200, 1202, 1203 and 1213: pending events, sub-operation, reconciliation, transfer.
const CPDialogDescription* ZEBOperationCompanionDialogDescription(int32_t theDialogID);
// 1001: the selection.
const CPDialogDescription* ZEBSelectionDialogDescription(int32_t theDialogID);
// 1204: the automatic operation.
const CPDialogDescription* ZEBAutoOperationDialogDescription(int32_t theDialogID);
// 1205, 1206: the simulation and the predefined operation.
const CPDialogDescription* ZEBSimulationDialogDescription(int32_t theDialogID);
// 1207, 1209: the predefined sub-operation and the security.
const CPDialogDescription* ZEBSecurityDialogDescription(int32_t theDialogID);
// 1208, 1210, 1211: the bank contact, the cheque book and the payment mode.
const CPDialogDescription* ZEBBankDialogDescription(int32_t theDialogID);
// 1212, 1300, 1301, 1304, 1305, 1307: the bank label, the settlement, the instalments,
// applying to, grouping and the remittance.
const CPDialogDescription* ZEBSettlementDialogDescription(int32_t theDialogID);
// 1503, 1508, 1509: the business, the directory and the contact choice.
const CPDialogDescription* ZEBBusinessDialogDescription(int32_t theDialogID);
// 1500, 1501, 1510: the VAT allocation, declaration and multiple rates.
const CPDialogDescription* ZEBVATDialogDescription(int32_t theDialogID);
// 1505, 1507: the article and the fixed asset.
const CPDialogDescription* ZEBArticleDialogDescription(int32_t theDialogID);
// 1502: the third party.
const CPDialogDescription* ZEBThirdPartyDialogDescription(int32_t theDialogID);
// 1504: the invoice.
const CPDialogDescription* ZEBInvoiceDialogDescription(int32_t theDialogID);
// 951: the items of a resource-set preference pane.
const CPDialogDescription* ZEBResourceSetPaneDialogDescription(int32_t theDialogID);
