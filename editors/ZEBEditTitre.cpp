#include "editors/ZEBEditTitre.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogDateTextItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "editors/ZEBEditorsSupport.h"
#include "group/ZEBUserPreferences.h"

namespace {

constexpr SInt32 kTitreDialog = 1209;
enum : SInt16 {
    kOK = 1, kCancel = 2, kName = 4, kISIN = 6, kSICOVAM = 8, kQuantity = 11, kPAMP = 13, kSolde = 15,
    kAchat = 18, kVente = 20, kLastItem = 69,
};
constexpr int kRows = kTitreMaxSplits;

// Row r (1 to 8) starts at item 16 + 6r.
SInt16 RowFirst(int row) { return SInt16(16 + 6 * row); }
SInt16 RowDate(int row) { return SInt16(RowFirst(row) + 1); }
SInt16 RowFrom(int row) { return SInt16(RowFirst(row) + 2); }
SInt16 RowTo(int row) { return SInt16(RowFirst(row) + 4); }

struct SplitRow {
    std::unique_ptr<CPDialogDateTextItem> date;
    std::unique_ptr<CPDialogMinMaxLongTextItem> from;
    std::unique_ptr<CPDialogMinMaxLongTextItem> to;

    bool HasDate()
    {
        PString text;
        date->GetText(text);
        return text.GetLength() != 0;
    }
    void Reset()
    {
        date->SetText(PString());
        from->SetValue(1);
        to->SetValue(1);
    }
};

} // namespace

namespace ZEBEditors {

bool ZEBEditTitre(ZEBCompte* account, StringPtr name, Titre& record, bool focusOnSale)
{
    SInt16 amountDecimals = account ? account->GetDecimals() : 2;
    SInt16 quantityDecimals = amountDecimals;
    bool thousands = false;
    if (ZEBUserPreferences* group = ZEBEditorsGroup()) {
        amountDecimals = group->GetDecimals();
        quantityDecimals = group->GetQuantityDecimals();
        thousands = group->GetThousandsSeparator();
    }

    CPDialog dialog(kTitreDialog, nullptr, kOK, kCancel);
    CPDialogTextItem nameItem(dialog, kName, name, !focusOnSale, true, 255);
    CPDialogTextItem isin(dialog, kISIN, record.codeISIN, false, 12);
    CPDialogTextItem sicovam(dialog, kSICOVAM, record.codeSICOVAM, false, 10);
    CPDialogNumTextItem quantity(dialog, kQuantity, quantityDecimals, thousands, false, record.initialQuantity);
    CPDialogNumTextItem pamp(dialog, kPAMP, amountDecimals, thousands, false, record.initialPAMP);
    CPDialogNumTextItem solde(dialog, kSolde, amountDecimals, thousands, false, record.initialSolde);
    CPDialogPosOrNullNumTextItem achat(dialog, kAchat, amountDecimals, thousands, false, record.coursAchat);
    CPDialogPosOrNullNumTextItem vente(dialog, kVente, amountDecimals, thousands, focusOnSale, record.coursVente);

    std::array<SplitRow, kRows + 1> rows;   // 1-based
    for (int r = 1; r <= kRows; ++r) {
        rows[r].date = std::make_unique<CPDialogDateTextItem>(dialog, RowDate(r), 0, false);
        rows[r].date->SetText(PString());
        rows[r].from = std::make_unique<CPDialogMinMaxLongTextItem>(dialog, RowFrom(r), 1, 1, 1000, false);
        rows[r].to = std::make_unique<CPDialogMinMaxLongTextItem>(dialog, RowTo(r), 1, 1, 1000, false);
    }

    if (record.dateMAJ != 0) {
        PString title;
        dialog.GetTitle(title);
        title += ZEBListText(443, 15, " (au ");
        title += CPDateToString(record.dateMAJ);
        title += ZEBListText(443, 16, ")");
        dialog.SetTitle(title);
    }

    const int n = std::clamp<int>(record.nbOfSplits, 0, kRows);
    const SInt16 p = dialog.GetItemVDistance(RowDate(1), RowDate(2));
    const SInt16 all = dialog.GetItemVDistance(RowDate(1), RowDate(kRows));
    const int shown = std::min(n, kRows - 1);   // rows 1 to shown + 1 visible
    const SInt16 dv = SInt16(shown * p - all);
    dialog.MoveItemBy(kOK, 0, dv);
    dialog.MoveItemBy(kCancel, 0, dv);
    dialog.ResizeBy(0, dv);
    if (6 * shown + 28 <= kLastItem)
        dialog.SetItemRangeVisible(SInt16(6 * shown + 28), kLastItem, false);
    for (int r = 1; r <= n; ++r) {
        rows[r].date->SetDate(record.splits[r - 1].date);
        rows[r].from->SetValue(record.splits[r - 1].from);
        rows[r].to->SetValue(record.splits[r - 1].to);
    }

    dialog.MoveTo(-1);
    dialog.Show();

    int k = n;
    SInt16 previous = 0;
    for (;;) {
        if (k < kRows && rows[k + 1].HasDate()) {
            if (k + 2 <= kRows) {
                dialog.MoveItemBy(kOK, 0, p);
                dialog.MoveItemBy(kCancel, 0, p);
                dialog.ResizeBy(0, p);
                dialog.SetItemRangeVisible(RowFirst(k + 2), SInt16(RowFirst(k + 2) + 5), true);
            }
            ++k;
        } else if (k > 0 && (k == kRows || !rows[k + 1].HasDate()) && !rows[k].HasDate()) {
            if (k + 1 <= kRows) {
                dialog.MoveItemBy(kOK, 0, SInt16(-p));
                dialog.MoveItemBy(kCancel, 0, SInt16(-p));
                dialog.ResizeBy(0, SInt16(-p));
                dialog.SetItemRangeVisible(RowFirst(k + 1), SInt16(RowFirst(k + 1) + 5), false);
            }
            --k;
        }

        const SInt16 hit = dialog.WaitForAction();
        if (hit == kSolde && previous != kSolde && std::fabs(solde.GetValue()) < 0.0001) {
            solde.SetValue(quantity.GetValue() * pamp.GetValue());
            solde.SelectText();
        }
        previous = hit;

        if (hit == kOK) {
            for (int r = k + 1; r <= kRows; ++r)
                rows[r].Reset();
            if (!dialog.ValidateItems())
                continue;
            PString text;
            nameItem.GetText(text);
            ZEBCopyCut(text, name, 255);
            isin.GetText(text);
            ZEBCopyCut(text, record.codeISIN, 12);
            sicovam.GetText(text);
            ZEBCopyCut(text, record.codeSICOVAM, 10);
            record.initialQuantity = quantity.GetValue();
            record.initialSolde = solde.GetValue();
            record.initialPAMP = pamp.GetValue();
            record.coursAchat = achat.GetValue();
            record.coursVente = vente.GetValue();
            record.dateMAJ = CPGetCurrentDate();
            std::vector<TitreSplit> splits;
            for (int r = 1; r <= std::min(k, kRows); ++r)
                if (rows[r].HasDate())
                    splits.push_back({rows[r].date->GetDate(), SInt16(rows[r].from->GetValue()),
                                      SInt16(rows[r].to->GetValue())});
            std::stable_sort(splits.begin(), splits.end(), [](const TitreSplit& a, const TitreSplit& b) {
                return CPCompareDates(a.date, b.date, false) < 0;
            });
            record.nbOfSplits = SInt16(splits.size());
            for (int i = 0; i < kRows; ++i) {
                if (size_t(i) < splits.size())
                    record.splits[i] = splits[size_t(i)];
                else
                    TitreSplit::Init(record.splits[i]);
            }
            return true;
        }
        if (dialog.HandleItemHit(hit))
            return false;
    }
}

} // namespace ZEBEditors
