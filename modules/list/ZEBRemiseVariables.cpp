#include "modules/list/ZEBRemiseVariables.h"

#include "account/ZEBCompte.h"
#include "core/text/CPNumberText.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"

bool ZEBRemiseVariables(ConstStr255Param name, PString& out, ZEBRemiseContext& context)
{
    out = PString();
    ZEBCompte& account = *context.account;
    SInt16 entry = 0;
    for (SInt16 i = 1; i <= 8 && entry == 0; ++i)
        if (CPEqualStrings(name, PString(401, i), false))
            entry = i;
    const SInt16 count = SInt16(context.operations.size());
    Operation op;
    const bool onLine = context.line >= 1 && context.line <= count;
    if (onLine && entry >= 4 && entry <= 6)
        account.GetOperation(context.operations[size_t(context.line - 1)], op);
    const SInt16 decimals = ZEBGroupDecimals(account);
    const bool thousands = ZEBGroupThousands(account);
    switch (entry) {
        case 1: CPDateToShortString(context.date, out); break;
        case 2: out = context.infos.no; break;
        case 3:
            if (context.line < count) {
                ++context.line;
                out = CPIntToString(context.line);
            } else {
                context.line = SInt16(count + 1);
            }
            break;
        case 4:
            if (onLine)
                out = op.noCheque;
            break;
        case 5:
            if (onLine)
                out = op.libelle;
            break;
        case 6:
            if (onLine)
                out = CPNumberToString(decimals, thousands, op.montant);
            break;
        case 7: out = CPIntToString(count); break;
        case 8: out = CPNumberToString(decimals, thousands, context.total); break;
        default: account.GetTemplateVariable(name, out); break;
    }
    return true;
}
