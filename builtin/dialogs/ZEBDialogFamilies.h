// One lookup per family of built-in dialog descriptions (one source each); each answers
// nullptr for the ids it does not hold. CPGetDialogDescription asks them in turn.
#pragma once

#include "builtin/dialogs/ZEBCocoaDialogs.h"

// 900 to 910: alert, question, confirmation, information, message, password, progress,
// list choices, pictures.
const CPDialogDescription* ZEBStockDialogDescription(int32_t theDialogID);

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
