#include "modules/list/actions/ZEBCompteListFindOriginalMontantAction.h"

#include <cmath>
#include <vector>

#include "core/text/CPNumberText.h"
#include "core/CPServices.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"

namespace {

// Trailing zero digits of the amount as the group writes it.
int Roundness(double value, SInt16 decimals, bool thousands)
{
    const PString text = CPNumberToString(decimals, thousands, value);
    int zeros = 0;
    for (int i = text.GetLength(); i >= 1; --i) {
        const unsigned char c = text[i];
        if (c < '0' || c > '9')
            continue;
        if (c != '0')
            break;
        ++zeros;
    }
    return zeros;
}

}  // namespace

bool ZEBFindOriginalAmount(ZEBCompteGroup& group, double amount, DeviseCode original, DeviseCode currency,
                           double& out)
{
    const SInt16 decimals = group.GetDecimals();
    const bool thousands = group.GetThousandsSeparator();
    const double wanted = CPRoundToDecimals(decimals, amount);
    auto back = [&](double x) {
        return CPRoundToDecimals(decimals, group.ConvertFromReferenceCurrency(
                                               currency, group.ConvertToReferenceCurrency(original, x)));
    };
    const double x0 = CPRoundToDecimals(
        decimals, group.ConvertFromReferenceCurrency(original, group.ConvertToReferenceCurrency(currency, amount)));
    bool found = false;
    double best = 0;
    int bestRoundness = 0;
    if (Roundness(x0, decimals, thousands) >= 1) {
        found = true;
        best = x0;
        bestRoundness = Roundness(x0, decimals, thousands);
    }
    constexpr int kMaxSteps = 100000;
    for (int direction : {-1, 1}) {
        for (int step = 1; step <= kMaxSteps; ++step) {
            const double x = std::round((x0 + direction * 0.01 * step) * 100) / 100;
            if (std::fabs(back(x) - wanted) > 1e-9)
                break;
            const int roundness = Roundness(x, decimals, thousands);
            if (roundness > bestRoundness) {
                found = true;
                best = x;
                bestRoundness = roundness;
            }
        }
    }
    if (found)
        out = best;
    return found;
}

ZEBCompteListFindOriginalMontantAction::ZEBCompteListFindOriginalMontantAction(ZEBCompteList& list)
    : ZEBCompteListAction(409, 45, 409, 44, list)
{
}

ZEBCompteListFindOriginalMontantAction::~ZEBCompteListFindOriginalMontantAction() = default;

bool ZEBCompteListFindOriginalMontantAction::Do()
{
    ZEBCompteGroup* group = mAccount.GetGroup();
    if (!group || group->CountCurrencies() <= 0)
        return false;
    std::vector<DeviseCode> codes;
    std::vector<PString> names;
    for (SInt16 i = 1; i <= group->CountCurrencies(); ++i) {
        DeviseCode code = 0;
        Str255 symbol = {}, function = {};
        if (!group->GetCurrencyAt(i, code, symbol, function))
            continue;
        codes.push_back(code);
        names.emplace_back(symbol);
    }
    int choice = 0;
    if (codes.empty() || !CPGetServices().ChooseItem(PString(353, 88), names, choice) || choice < 1 ||
        size_t(choice) > codes.size())
        return false;
    const DeviseCode original = codes[size_t(choice) - 1];
    const DeviseCode currency = mAccount.GetCurrency();
    const SInt16 decimals = group->GetDecimals();
    // The original amount and currency of an operation or a sub-operation; false when
    // none is found.
    const auto setOriginal = [&](auto& record) {
        double found = 0;
        if (!ZEBFindOriginalAmount(*group, record.montant, original, currency, found))
            return false;
        record.montantOrigine = CPRoundToDecimals(decimals, found);
        record.deviseOrigine = original;
        return true;
    };
    return ZEBDoJournalled(*this, [&] {
        bool modified = false;
        for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
            const ListDataItem row = mRows.GetItem(i);
            if (row.type == kListDataOperation) {
                Operation op;
                mAccount.GetOperation(row.data.op.op, op);
                if (!setOriginal(op))
                    continue;
                ModifyOperation(row.data.op.op, op, true);
                modified = true;
            } else if (row.type == kListDataSousOperation) {
                SousOperation sop;
                mAccount.GetSousOperation(row.data.sousOp.sousOp, sop);
                if (!setOriginal(sop))
                    continue;
                ModifySousOperation(row.data.sousOp.op, sop, row.data.sousOp.sousOp, false);
                modified = true;
            }
        }
        return modified;
    });
}
