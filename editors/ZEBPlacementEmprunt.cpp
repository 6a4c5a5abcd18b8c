#include "editors/ZEBPlacementEmprunt.h"

#include <cmath>
#include <string>

#include "core/text/CPMacRoman.h"
#include "core/text/CPNumberText.h"
#include "core/CPPlatformBridges.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "ui/CPGraphicEnv.h"

double ZEBEquivalentMonthlyRate(double yearlyRate) { return std::pow(1.0 + yearlyRate, 1.0 / 12.0) - 1.0; }

double ZEBInvestmentFactor(UInt8 kind, double r, double n)
{
    switch (kind) {
    case kZEBKindPlacementSimple:
        return std::pow(1.0 + r, n);
    case kZEBKindPlacementMensuel:
        return r == 0 ? n : (1.0 + r) * (std::pow(1.0 + r, n) - 1.0) / r;
    case kZEBKindRevenusMensuels:
        return r == 0 ? n : (1.0 - std::pow(1.0 + r, -n)) / r;
    default:
        return 0;
    }
}

double ZEBLoanPayment(double amount, double r, double n)
{
    if (!(amount > 0) || !(n > 0))
        return 0;
    if (r == 0)
        return amount / n;
    const double growth = std::pow(1.0 + r, n);
    return amount * r * growth / (growth - 1.0);
}

std::vector<ZEBAmortissementRow> ZEBAmortissementRows(double amount, double r, double payment, double interest,
                                                      SInt32 n)
{
    std::vector<ZEBAmortissementRow> rows;
    if (n <= 0)
        return rows;
    rows.reserve(size_t(n));
    double capital = amount;
    double remainingInterest = interest;
    for (SInt32 k = 1; k <= n; ++k) {
        ZEBAmortissementRow row;
        row.month = k;
        row.year = (k - 1) / 12 + 1;
        row.interest = capital * r;
        row.principal = payment - row.interest;
        capital -= row.principal;
        remainingInterest -= row.interest;
        row.remainingInterest = remainingInterest;
        row.remainingPrincipal = capital < 0 ? 0 : capital;
        rows.push_back(row);
    }
    return rows;
}

namespace {

constexpr SInt16 kDecimals = 2;

enum : SInt16 {
    kOK = 1,
    kCancel = 2,
    kKind = 3,
    kFrame = 4,
    kInvestPanel = 5,
    kQuestion1 = 6,
    kQuestion2 = 7,
    kQuestionText1 = 8,
    kQuestionText2 = 9,
    kAmountLabel = 10,
    kAmount = 11,
    kRate = 13,
    kRateYearly = 14,
    kRateMonthly = 15,
    kDuration = 17,
    kDurationYears = 18,
    kDurationMonths = 19,
    kResult = 20,
    kLoanPanel = 21,
    kLoanAmount = 23,
    kLoanRate = 25,
    kLoanRateYearly = 26,
    kLoanRateMonthly = 27,
    kLoanDuration = 29,
    kLoanYears = 30,
    kLoanMonths = 31,
    kFees = 33,
    kInsurance = 35,
    kInsurancePercent = 36,
    kInsuranceMonthly = 37,
    kPaymentText = 38,
    kInterestText = 39,
    kCostText = 40,
    kCompute = 41,
    kTableButton = 42,
    kCopy = 43,
    kTablePanel = 44,
    kTableTitle = 45,
    kHeader = 46,
    kTable = 47,
};

PString Text(SInt16 index) { return CPGetIndString(kZEBCalculatorTexts, index); }

PString Amount(double value) { return CPNumberToString(kDecimals, true, value); }

// A stored number that is no finite value counts as 0.
double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

// The column boxes from a row's left edge: month 3-30, year 30-45 (left), then amounts
// ending at 136, 231, 326 and 4 before the right edge.
void DrawColumns(CPGraphicEnv& env, const Rect& rect, const PString texts[6])
{
    const SInt16 baseline = SInt16(rect.top + 10);
    env.DrawStringAt(SInt16(rect.left + 3), baseline, texts[0]);
    env.DrawStringAt(SInt16(rect.left + 30), baseline, texts[1]);
    const SInt16 ends[4] = {SInt16(rect.left + 136), SInt16(rect.left + 231), SInt16(rect.left + 326),
                            SInt16(rect.right - 4)};
    for (int i = 0; i < 4; ++i)
        env.DrawStringAt(SInt16(ends[i] - env.StringWidth(texts[i + 2])), baseline, texts[i + 2]);
}

} // namespace

void ZEBAmortissementTexts(const ZEBAmortissementRow& row, SInt16 decimals, PString texts[6])
{
    texts[0] = CPNumberToString(0, false, row.month);
    texts[1] = CPNumberToString(0, false, row.year);
    texts[2] = CPNumberToString(decimals, true, row.interest);
    texts[3] = CPNumberToString(decimals, true, row.principal);
    texts[4] = CPNumberToString(decimals, true, row.remainingInterest < 0 ? 0 : row.remainingInterest);
    texts[5] = CPNumberToString(decimals, true, row.remainingPrincipal);
}

ZEBAmortissementHeader::ZEBAmortissementHeader(CPDialog& dialog, SInt16 index) : CPDialogCustomItem(dialog, index) {}

void ZEBAmortissementHeader::Draw(CPGraphicEnv& env, const Rect& rect)
{
    env.SetFont(3, 9, 0, 0);
    PString texts[6];
    for (int i = 0; i < 6; ++i)
        texts[i] = Text(SInt16(20 + i));
    DrawColumns(env, rect, texts);
}

ZEBAmortissementTable::ZEBAmortissementTable(CPDialog& dialog, SInt16 index, const double* amount,
                                             const double* rate, const double* payment, const double* interest)
    : CPDialogListItem(dialog, index), mAmount(amount), mRate(rate), mPayment(payment), mInterest(interest)
{
}

void ZEBAmortissementTable::SetRowCount(SInt32 n)
{
    if (n < 0)
        n = 0;
    mCount = n;
    if (CountRows() != n) {
        DeleteAllRows();
        AddEmptyRows(n);
    }
    ReloadList();
}

const std::vector<ZEBAmortissementRow>& ZEBAmortissementTable::Rows()
{
    const double key[4] = {*mAmount, *mRate, *mPayment, *mInterest};
    bool same = mKeyCount == mCount;
    for (int i = 0; i < 4 && same; ++i)
        same = key[i] == mKey[i];
    if (!same) {
        mRows = ZEBAmortissementRows(key[0], key[1], key[2], key[3], mCount);
        for (int i = 0; i < 4; ++i)
            mKey[i] = key[i];
        mKeyCount = mCount;
        ++mComputations;
    }
    return mRows;
}

void ZEBAmortissementTable::DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted)
{
    const auto& rows = Rows();
    if (row < 0 || size_t(row) >= rows.size())
        return;
    if (highlighted)
        HighlightRow(env, rect);
    env.SetFont(3, 9, 0, 0);
    PString texts[6];
    ZEBAmortissementTexts(rows[size_t(row)], kDecimals, texts);
    DrawColumns(env, rect, texts);
}

std::string ZEBAmortissementTable::ClipboardText()
{
    std::string out;
    auto line = [&out](const PString texts[6]) {
        std::string l = Text(26).ToUTF8();
        for (int i = 0; i < 6; ++i) {
            const std::string mark = "^" + std::to_string(i + 1);
            const size_t at = l.find(mark);
            if (at != std::string::npos)
                l.replace(at, mark.size(), texts[i].ToUTF8());
        }
        out += l;
        out += '\n';
    };
    PString titles[6];
    for (int i = 0; i < 6; ++i)
        titles[i] = Text(SInt16(20 + i));
    line(titles);
    for (const ZEBAmortissementRow& row : Rows()) {
        PString texts[6];
        ZEBAmortissementTexts(row, kDecimals, texts);
        line(texts);
    }
    return out;
}

PlacementEmprunt& ZEBApplicationPlacementEmprunt()
{
    static PlacementEmprunt record;
    return record;
}

bool ZEBEditPlacementEmprunt(PlacementEmprunt& record, bool withCancel)
{
    CPDialog d(kZEBCalculatorDialog, nullptr, kOK, kCancel);

    // The three panels lie outside the window: each moves over the frame, shown in turn.
    Rect frame{};
    d.GetItemRect(kFrame, frame);
    const SInt16 panels[3][2] = {{kInvestPanel, kResult}, {kLoanPanel, kCostText}, {kTablePanel, kTable}};
    for (const auto& p : panels) {
        Rect r{};
        d.GetItemRect(p[0], r);
        d.MoveItemRangeBy(p[0], p[1], SInt16(frame.left - r.left), SInt16(frame.top - r.top));
        d.SetItemRangeVisible(p[0], p[1], false);
    }

    const UInt8 type = record.type <= kZEBKindEmprunt ? record.type : UInt8(kZEBKindEmprunt);
    const double montant = Finite(record.montant);
    const double taux = Finite(record.taux);
    const SInt32 duree = record.duree;
    const bool yearlyRate = record.tauxUnit == kTimeYears;
    const bool years = record.dureeUnit == kTimeYears;

    CPDialogPopUpItem kind(d, kKind, kZEBLoanKindsMenu, type + 1);
    bool secondQuestion = type == kZEBKindPlacementSimple ? record.montantType != 0 : record.montantType != 2;
    CPDialogRadioButton question1(d, kQuestion1, kQuestion1, kQuestion2, !secondQuestion);
    CPDialogRadioButton question2(d, kQuestion2, kQuestion1, kQuestion2, secondQuestion);
    CPDialogStaticTextItem questionText1(d, kQuestionText1, true);
    CPDialogStaticTextItem questionText2(d, kQuestionText2, true);
    CPDialogStaticTextItem amountLabel(d, kAmountLabel, Text(secondQuestion ? 8 : 7), true);
    CPDialogNumTextItem amount(d, kAmount, kDecimals, true, false, montant);
    CPDialogNumTextItem rate(d, kRate, 2, false, false, taux);
    CPDialogRadioButton rateYearly(d, kRateYearly, kRateYearly, kRateMonthly, yearlyRate);
    CPDialogRadioButton rateMonthly(d, kRateMonthly, kRateYearly, kRateMonthly, !yearlyRate);
    CPDialogMinMaxLongTextItem duration(d, kDuration, duree, 1, 999, false);
    CPDialogRadioButton durationYears(d, kDurationYears, kDurationYears, kDurationMonths, years);
    CPDialogRadioButton durationMonths(d, kDurationMonths, kDurationYears, kDurationMonths, !years);
    CPDialogStaticTextItem result(d, kResult, true);

    CPDialogNumTextItem loanAmount(d, kLoanAmount, kDecimals, true, false, montant);
    CPDialogNumTextItem loanRate(d, kLoanRate, 2, false, false, taux);
    CPDialogRadioButton loanRateYearly(d, kLoanRateYearly, kLoanRateYearly, kLoanRateMonthly, yearlyRate);
    CPDialogRadioButton loanRateMonthly(d, kLoanRateMonthly, kLoanRateYearly, kLoanRateMonthly, !yearlyRate);
    CPDialogMinMaxLongTextItem loanDuration(d, kLoanDuration, duree, 1, 999, false);
    CPDialogRadioButton loanYears(d, kLoanYears, kLoanYears, kLoanMonths, years);
    CPDialogRadioButton loanMonths(d, kLoanMonths, kLoanYears, kLoanMonths, !years);
    CPDialogNumTextItem fees(d, kFees, kDecimals, true, false, Finite(record.frais));
    CPDialogNumTextItem insurance(d, kInsurance, 2, false, false, Finite(record.assurance));
    CPDialogRadioButton insurancePercent(d, kInsurancePercent, kInsurancePercent, kInsuranceMonthly,
                                         record.assuranceType == 0);
    CPDialogRadioButton insuranceMonthly(d, kInsuranceMonthly, kInsurancePercent, kInsuranceMonthly,
                                         record.assuranceType != 0);
    CPDialogStaticTextItem paymentText(d, kPaymentText, true);
    CPDialogStaticTextItem interestText(d, kInterestText, true);
    CPDialogStaticTextItem costText(d, kCostText, true);
    CPDialogButton compute(d, kCompute);
    CPDialogButton tableButton(d, kTableButton);
    CPDialogButton copy(d, kCopy);
    CPDialogStaticTextItem tableTitle(d, kTableTitle, true);

    // Working values of the run.
    double r = 0, n = 0, A = 0, P = 0, T = 0, I = 0, R = 0;
    double insuranceValue = 0, feesValue = 0;
    bool perMonthInsurance = false;
    bool investComputed = false, loanComputed = false, tableShown = false;
    SInt32 shownKind = 0;

    ZEBAmortissementHeader header(d, kHeader);
    ZEBAmortissementTable table(d, kTable, &A, &r, &P, &I);

    questionText1.SetFont(3, 10, 0);
    questionText2.SetFont(3, 10, 0);
    tableTitle.SetFont(3, 10, 0);
    d.SetItemVisible(kCancel, withCancel);
    d.HideItem(kCopy);
    d.Show();

    for (;;) {
        const SInt32 k = kind.GetValue();
        // 1. The inputs of the kind.
        if (k >= 1 && k <= 3) {
            A = amount.GetValue();
            r = rate.GetValue() / 100.0;
            if (rateYearly.GetValue())
                r = ZEBEquivalentMonthlyRate(r);
            n = duration.GetValue();
            if (durationYears.GetValue())
                n *= 12;
        } else {
            feesValue = fees.GetValue();
            insuranceValue = insurance.GetValue();
            perMonthInsurance = insuranceMonthly.GetValue();
            A = loanAmount.GetValue();
            r = loanRate.GetValue() / 100.0;
            if (!perMonthInsurance)
                r += insuranceValue / 100.0;
            if (loanRateYearly.GetValue())
                r /= 12.0;
            n = loanDuration.GetValue();
            if (loanYears.GetValue())
                n *= 12;
        }
        if (!std::isfinite(A))
            A = 0;
        if (!std::isfinite(r))
            r = 0;

        // 2. The panel of the kind.
        if (k != shownKind) {
            shownKind = k;
            d.SetItemRangeVisible(kInvestPanel, kResult, k >= 1 && k <= 3);
            d.SetItemRangeVisible(kLoanPanel, kCostText, k == 4 && !tableShown);
            d.SetItemRangeVisible(kTablePanel, kTable, k == 4 && tableShown);
            if (k >= 1 && k <= 3) {
                questionText1.SetText(Text(SInt16(2 * k - 1)));
                questionText2.SetText(Text(SInt16(2 * k)));
                amount.SelectText();
            } else if (tableShown) {
                PString title = Text(19);
                CPReplacePlaceholders(title, Amount(A), CPNumberToString(kDecimals, false, r * 100.0),
                                      CPNumberToString(0, false, n));
                tableTitle.SetText(title);
                table.SetRowCount(SInt32(n));
                table.Refresh();
                tableButton.SetTitle(Text(17));
            } else {
                loanAmount.SelectText();
                tableButton.SetTitle(Text(18));
            }
        }

        // 3. The results.
        const bool computable = A > 0 && n > 0;
        if (k >= 1 && k <= 3) {
            if (!computable) {
                result.SetText(PString());
                investComputed = false;
            } else if (investComputed) {
                const double F = ZEBInvestmentFactor(UInt8(k - 1), r, n);
                R = question1.GetValue() ? A * F : (F != 0 ? A / F : 0);
                if (!std::isfinite(R))
                    R = 0;
                PString text;
                if (R != 0) {
                    text = Text(9);
                    CPReplacePlaceholders(text, Amount(R));
                }
                result.SetText(text);
            }
        } else {
            if (!computable) {
                paymentText.SetText(PString());
                interestText.SetText(PString());
                costText.SetText(PString());
                loanComputed = false;
            } else if (loanComputed) {
                P = ZEBLoanPayment(A, r, n);
                const double paid = P + (perMonthInsurance ? insuranceValue : 0);
                T = paid * n;
                I = T - A;
                PString text;
                if (perMonthInsurance && insuranceValue != 0) {
                    text = Text(12);
                    CPReplacePlaceholders(text, Amount(P), Amount(insuranceValue), Amount(P + insuranceValue));
                } else {
                    text = Text(11);
                    CPReplacePlaceholders(text, Amount(P));
                }
                paymentText.SetText(text);
                text = Text(13);
                CPReplacePlaceholders(text, Amount(I), CPNumberToString(0, false, I * 100.0 / A));
                interestText.SetText(text);
                if (feesValue != 0) {
                    text = Text(15);
                    CPReplacePlaceholders(text, Amount(T), Amount(feesValue), Amount(T + feesValue));
                } else {
                    text = Text(14);
                    CPReplacePlaceholders(text, Amount(T));
                }
                costText.SetText(text);
            }
        }

        // 4. The buttons.
        d.SetItemVisible(kTableButton, k == 4);
        d.EnableControl(kTableButton, loanComputed);
        d.SetItemVisible(kCompute, !(k == 4 && tableShown));
        d.SetItemVisible(kCopy, k == 4 && tableShown);
        // Return computes while "Calculer" is shown; OK takes it back with the table.
        d.SetDefaultItem(k == 4 && tableShown ? kOK : kCompute);
        if (k == 4 && tableShown)
            table.Refresh();

        // 5. The user.
        const SInt16 item = d.WaitForAction();
        switch (item) {
        case kOK: {
            if (!d.ValidateItems())
                break;
            PlacementEmprunt out = record;
            out.type = UInt8(k - 1);
            out.frais = fees.GetValue();
            out.assurance = insurance.GetValue();
            out.assuranceType = insuranceMonthly.GetValue() ? 1 : 0;
            if (k >= 1 && k <= 3) {
                out.montant = amount.GetValue();
                out.taux = rate.GetValue();
                out.tauxUnit = rateYearly.GetValue() ? kTimeYears : kTimeMonths;
                out.duree = duration.GetValue();
                out.dureeUnit = durationYears.GetValue() ? kTimeYears : kTimeMonths;
                out.resultat = investComputed ? R : 0;
                const bool first = question1.GetValue();
                if (k == 1)
                    out.montantType = first ? 0 : 1;
                else if (k == 2)
                    out.montantType = first ? 2 : 1;
                else
                    out.montantType = first ? 2 : 0;
            } else {
                out.montant = loanAmount.GetValue();
                out.montantType = 0;
                out.taux = loanRate.GetValue();
                out.tauxUnit = loanRateYearly.GetValue() ? kTimeYears : kTimeMonths;
                out.duree = loanDuration.GetValue();
                out.dureeUnit = loanYears.GetValue() ? kTimeYears : kTimeMonths;
                out.resultat = loanComputed ? P + (perMonthInsurance && insuranceValue != 0 ? insuranceValue : 0) : 0;
            }
            record = out;
            return true;
        }
        case kCancel:
            return false;
        case kQuestion1:
        case kQuestion2:
        case kQuestionText1:
        case kQuestionText2:
            if (item == kQuestionText1)
                question1.SetValue(true);
            else if (item == kQuestionText2)
                question2.SetValue(true);
            else
                d.HandleItemHit(item);
            amountLabel.SetText(Text(question1.GetValue() ? 7 : 8));
            break;
        case kCompute:
            // A duration out of its bounds is said, as OK says it, before any result.
            if (k == 4 ? !d.ValidateItemRange(kLoanPanel, kCostText) : !d.ValidateItemRange(kInvestPanel, kResult))
                break;
            if (k == 4)
                loanComputed = true;
            else
                investComputed = true;
            break;
        case kTableButton:
            if (k == 4 && loanComputed) {
                tableShown = !tableShown;
                shownKind = 0;
            }
            break;
        case kCopy: {
            std::string text;
            CPUTF8ToMacRoman(table.ClipboardText(), text);
            CPPutScrap('TEXT', text.data(), UInt32(text.size()));
            break;
        }
        default:
            d.HandleItemHit(item);
            break;
        }
    }
}

void ZEBNewPlacementEmprunt(UInt8 kind)
{
    PlacementEmprunt record;
    record.type = kind;
    ZEBEditPlacementEmprunt(record, false);
}
