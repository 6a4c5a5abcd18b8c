#include "core/CPFinance.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/text/CPNumberText.h"
#include "core/CPNumerics.h"
#include "core/CPServices.h"

namespace {

constexpr double kEpsilon = 0.0001;

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

std::string WithoutBlanks(ConstStr255Param text)
{
    std::string out;
    for (int k = 1; k <= CPLength(text); ++k) {
        if (!IsBlank(text[k]))
            out += char(text[k]);
    }
    return out;
}

// Completes a text on the left with zeros up to width; longer texts stay whole.
std::string PadWithZeros(std::string text, size_t width)
{
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

void Store(StringPtr out, const std::string& text) { CPSetPString(out, text); }

// The digit a letter of an account number stands for: A and J 1, B, K and S 2 ...
char LetterDigit(char c)
{
    static const char kDigits[] = "12345678912345678923456789";   // A..Z
    return kDigits[c - 'A'];
}

bool Fail(SInt16& listID, SInt16& item, SInt16 failure)
{
    listID = kCPBankChecksStringList;
    item = failure;
    return false;
}

bool Succeed(SInt16& listID, SInt16& item)
{
    listID = kCPBankChecksStringList;
    item = 0;
    return true;
}

// Rounded to whole units, half away from zero.
double RoundToUnits(double value) { return CPRoundToDecimals(0, value); }

// Payment factor of a loan with constant payments: r(1 + r)^N / ((1 + r)^N - 1).
double AnnuityFactor(double rate, UInt64 months) { return 1.0 / annuity(rate, double(months)); }

struct LoanRates {
    double monthly = 0;      // i
    double insurance = 0;    // a, monthly insurance rate
    double fixed = 0;        // K, monthly insurance amount
    bool zeroRate = false;
};

LoanRates RatesOf(UInt8 mode, double annualRate, double insurance)
{
    LoanRates r;
    r.zeroRate = annualRate < kEpsilon;
    r.monthly = annualRate < 0 ? 0 : annualRate / 12.0;
    if (mode == kCPLoanInsuranceOnInitial || mode == kCPLoanInsuranceOnRemaining)
        r.insurance = (annualRate < 0 || insurance < 0) ? 0 : insurance / 12.0;
    if (mode == kCPLoanInsuranceFixed)
        r.fixed = std::max(insurance, 0.0);
    return r;
}

// Insurance total of a loan at a positive rate (also used by the inverse).
double InsuranceTotal(UInt8 kind, UInt8 mode, const LoanRates& r, double p, UInt64 months)
{
    double n = double(months);
    switch (mode) {
    case kCPLoanInsuranceOnInitial:
        return r.insurance * p * n;
    case kCPLoanInsuranceOnRemaining:
        if (kind == kCPLoanInterestOnly)
            return r.insurance * p * n;
        return (AnnuityFactor(r.monthly + r.insurance, months) - AnnuityFactor(r.monthly, months)) *
               p * n;
    case kCPLoanInsuranceFixed:
        return n * r.fixed;
    default:
        return 0;
    }
}

bool KnownKind(UInt8 kind)
{
    return kind == kCPLoanConstantPayments || kind == kCPLoanInterestOnly;
}

double LoanTotal(UInt8 kind, UInt64 months, double principal, double annualRate)
{
    double payment = 0, total = 0, interest = 0, insurance = 0;
    CPLoanCompute(kind, months, kCPLoanNoInsurance, payment, total, interest, principal, annualRate,
                  0, insurance);
    return total;
}

struct LegacyRate {
    OSType code;
    double rate;
};

// The irrevocable conversion rates of the currencies the euro replaced.
const LegacyRate kEuroRates[] = {
    {'ATS ', 13.7603}, {'BEF ', 40.3399}, {'LUF ', 40.3399}, {'DEM ', 1.95583},
    {'ESP ', 166.386}, {'FIM ', 5.94573}, {'FRF ', 6.55957}, {'GRD ', 340.75},
    {'IEP ', 0.787564}, {'ITL ', 1936.27}, {'NLG ', 2.20371}, {'PTE ', 200.482},
};

} // namespace

// --- Checks -----------------------------------------------------------------------

bool CPCheckRIBKey(StringPtr bankCode, StringPtr branchCode, StringPtr accountNumber,
                   StringPtr key, SInt16& listID, SInt16& item)
{
    std::string bank = PadWithZeros(WithoutBlanks(bankCode), 5);
    std::string branch = PadWithZeros(WithoutBlanks(branchCode), 5);
    std::string account = PadWithZeros(WithoutBlanks(accountNumber), 11);
    std::string keyText = PadWithZeros(WithoutBlanks(key), 2);
    Store(bankCode, bank);
    Store(branchCode, branch);
    Store(accountNumber, account);
    Store(key, keyText);

    std::string rib = bank + branch + account;
    for (char& c : rib) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (!IsDigit(UInt8(c)) && !(c >= 'A' && c <= 'Z'))
            return Fail(listID, item, kCPRIBBadCharacters);
    }
    for (char c : keyText) {
        if (!IsDigit(UInt8(c)))
            return Fail(listID, item, kCPRIBBadCharacters);
    }
    if (keyText.size() != 2)
        return Fail(listID, item, kCPRIBKeyBadLength);

    size_t accountStart = bank.size() + branch.size();
    for (size_t k = accountStart; k < accountStart + account.size(); ++k) {
        if (rib[k] >= 'A' && rib[k] <= 'Z')
            rib[k] = LetterDigit(rib[k]);
    }
    rib += keyText;

    int remainder = 0;
    for (char c : rib)
        remainder = (remainder * 10 + (UInt8(c) - '0')) % 97;
    if (remainder != 0)
        return Fail(listID, item, kCPRIBBadKey);
    return Succeed(listID, item);
}

bool CPCheckRIB(ConstStr255Param rib, SInt16& listID, SInt16& item)
{
    std::string text = WithoutBlanks(rib);
    if (text.size() != 23)
        return Fail(listID, item, kCPRIBBadLength);
    Str255 bank, branch, account, key;
    CPSetPString(bank, text.substr(0, 5));
    CPSetPString(branch, text.substr(5, 5));
    CPSetPString(account, text.substr(10, 11));
    CPSetPString(key, text.substr(21, 2));
    return CPCheckRIBKey(bank, branch, account, key, listID, item);
}

bool CPCheckCardNumber(ConstStr255Param cardNumber, SInt16& listID, SInt16& item)
{
    std::string digits = WithoutBlanks(cardNumber);
    if (digits.size() < 2)
        return Fail(listID, item, kCPCardBadLength);
    for (char c : digits) {
        if (!IsDigit(UInt8(c)))
            return Fail(listID, item, kCPCardNotOnlyDigits);
    }
    if (digits.size() != 15 && digits.size() != 16)
        return Fail(listID, item, kCPCardBadLength);

    // Luhn: from the digit before the last one, every second digit doubled.
    int sum = 0;
    bool doubled = true;
    for (size_t k = digits.size() - 1; k-- > 0;) {
        int d = digits[k] - '0';
        if (doubled) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
        doubled = !doubled;
    }
    int check = (10 - sum % 10) % 10;
    if (digits.back() - '0' != check)
        return Fail(listID, item, kCPCardBadNumber);
    return Succeed(listID, item);
}

bool CPEuroRate(OSType currency, double& rate)
{
    for (const LegacyRate& r : kEuroRates) {
        if (r.code == currency) {
            rate = r.rate;
            return true;
        }
    }
    return false;
}

bool CPSameAccountNumber(ConstStr255Param a, ConstStr255Param b)
{
    auto significant = [](ConstStr255Param text) {
        int first = 1, last = CPLength(text);
        while (first <= last && IsBlank(text[first]))
            ++first;
        while (last >= first && IsBlank(text[last]))
            --last;
        while (first <= last && text[first] == '0')
            ++first;
        return PString(text, SInt16(first), SInt16(last - first + 1));
    };
    return CPEqualStrings(significant(a), significant(b), false);
}

bool CPLaunchCalculator()
{
    CPGetServices().LaunchApplication("com.apple.calculator");
    return true;
}

// --- Loans ------------------------------------------------------------------------

CPLoanRecord::CPLoanRecord(double principal_, UInt8 kind_, double annualRate_, UInt64 months_,
                           UInt8 insuranceMode_, double insurance_)
    : principal(principal_), kind(kind_), annualRate(annualRate_), months(months_),
      insuranceMode(insuranceMode_), insurance(insurance_)
{
    ClearResults();
}

void CPLoanRecord::ClearResults()
{
    paymentWithoutInsurance = 0;
    monthlyInsurance = 0;
    paymentWithInsurance = 0;
    totalWithoutInsurance = 0;
    totalInsurance = 0;
    totalWithInsurance = 0;
    totalInterest = 0;
}

bool CPLoanCompute(UInt8 kind, UInt64 months, UInt8 mode, double& payment, double& total,
                   double& interest, double principal, double annualRate, double insurance,
                   double& totalInsurance)
{
    if (!KnownKind(kind))
        return false;
    double p = std::max(principal, 0.0);
    payment = total = interest = totalInsurance = 0;
    if (p < kEpsilon)
        return true;
    if (months == 0) {
        payment = total = p;
        return true;
    }

    const LoanRates r = RatesOf(mode, annualRate, insurance);
    const double n = double(months);
    const bool constant = kind == kCPLoanConstantPayments;

    if (r.zeroRate) {
        if (constant) {
            switch (mode) {
            case kCPLoanInsuranceOnInitial:
                payment = p / n + r.insurance * p;
                break;
            case kCPLoanInsuranceOnRemaining:
                payment = AnnuityFactor(r.insurance, months) * p;
                break;
            case kCPLoanInsuranceFixed:
                payment = p / n + r.fixed;
                break;
            default:
                payment = p / n;
                total = p;
                return true;
            }
            total = payment * n;
            totalInsurance = total - p;
        } else {
            switch (mode) {
            case kCPLoanInsuranceOnInitial:
            case kCPLoanInsuranceOnRemaining:
                payment = r.insurance * p;
                total = payment * n + p;
                totalInsurance = r.insurance * p * n;
                break;
            case kCPLoanInsuranceFixed:
                payment = r.fixed;
                total = p + n * r.fixed;
                totalInsurance = n * r.fixed;
                break;
            default:
                total = p;
                break;
            }
        }
        return true;
    }

    const double factor = AnnuityFactor(r.monthly, months);
    if (constant) {
        switch (mode) {
        case kCPLoanInsuranceOnInitial:
            payment = (factor + r.insurance) * p;
            break;
        case kCPLoanInsuranceOnRemaining:
            payment = AnnuityFactor(r.monthly + r.insurance, months) * p;
            break;
        case kCPLoanInsuranceFixed:
            payment = factor * p + r.fixed;
            break;
        default:
            payment = factor * p;
            break;
        }
        total = payment * n;
    } else {
        switch (mode) {
        case kCPLoanInsuranceOnInitial:
        case kCPLoanInsuranceOnRemaining:
            payment = (r.monthly + r.insurance) * p;
            break;
        case kCPLoanInsuranceFixed:
            payment = r.monthly * p + r.fixed;
            break;
        default:
            payment = r.monthly * p;
            break;
        }
        total = payment * n + p;
    }
    totalInsurance = InsuranceTotal(kind, mode, r, p, months);
    interest = total - p - totalInsurance;
    return true;
}

bool CPLoanCapitalFromPayment(UInt8 kind, UInt64 months, UInt8 mode, double& principal,
                              double& total, double& interest, double payment, double annualRate,
                              double insurance, double& totalInsurance)
{
    if (!KnownKind(kind))
        return false;
    double m = std::max(payment, 0.0);
    principal = total = interest = totalInsurance = 0;
    if (m < kEpsilon)
        return true;
    if (months == 0) {
        principal = total = m;
        return true;
    }

    const LoanRates r = RatesOf(mode, annualRate, insurance);
    const double n = double(months);
    double p = 0;

    if (kind == kCPLoanConstantPayments) {
        if (r.zeroRate) {
            switch (mode) {
            case kCPLoanInsuranceFixed:
                p = (m - r.fixed) * n;
                break;
            case kCPLoanInsuranceOnRemaining:
                p = m / AnnuityFactor(r.insurance, months);
                break;
            case kCPLoanInsuranceOnInitial:
                p = m * n / (r.insurance * n + 1);
                break;
            default:
                p = m * n;
                break;
            }
            principal = p;
            total = m * n;
            totalInsurance = total - p;
            return true;
        }
        const double factor = AnnuityFactor(r.monthly, months);
        switch (mode) {
        case kCPLoanInsuranceFixed:
            p = (m - r.fixed) / factor;
            break;
        case kCPLoanInsuranceOnRemaining:
            p = m / AnnuityFactor(r.monthly + r.insurance, months);
            break;
        case kCPLoanInsuranceOnInitial:
            p = m / (factor + r.insurance);
            break;
        default:
            p = m / factor;
            break;
        }
        total = m * n;
    } else {
        if (r.zeroRate) {
            switch (mode) {
            case kCPLoanInsuranceOnInitial:
            case kCPLoanInsuranceOnRemaining:
                // Without interest nor insurance a payment repays no principal.
                if (r.insurance <= 0)
                    return false;
                p = m / r.insurance;
                principal = p;
                totalInsurance = r.insurance * p * n;
                total = m * n + p;
                return true;
            default:
                total = totalInsurance = r.fixed * n;
                return true;
            }
        }
        switch (mode) {
        case kCPLoanInsuranceOnInitial:
        case kCPLoanInsuranceOnRemaining:
            p = m / (r.monthly + r.insurance);
            break;
        case kCPLoanInsuranceFixed:
            p = (m - r.fixed) / r.monthly;
            break;
        default:
            p = m / r.monthly;
            break;
        }
        total = m * n + p;
    }
    principal = p;
    totalInsurance = InsuranceTotal(kind, mode, r, p, months);
    interest = total - p - totalInsurance;
    return true;
}

bool CPLoanSummary(UInt8 kind, UInt64 months, UInt8 mode, CPLoanRecord& loan, double principal,
                   double annualRate, double insurance)
{
    loan = CPLoanRecord(principal, kind, annualRate, months, mode, insurance);
    double payment = 0, total = 0, interest = 0, totalInsurance = 0;
    if (!CPLoanCompute(kind, months, kCPLoanNoInsurance, payment, total, interest, principal,
                       annualRate, 0, totalInsurance))
        return false;
    loan.paymentWithoutInsurance = payment;
    loan.totalWithoutInsurance = total;
    if (!CPLoanCompute(kind, months, mode, payment, total, interest, principal, annualRate,
                       insurance, totalInsurance))
        return false;
    loan.paymentWithInsurance = payment;
    loan.totalWithInsurance = total;
    loan.totalInsurance = totalInsurance;
    loan.totalInterest = interest;
    loan.monthlyInsurance = loan.paymentWithInsurance - loan.paymentWithoutInsurance;
    return true;
}

bool CPLoanFindDuration(UInt8 kind, UInt8 mode, UInt64& months, double& payment, double& total,
                        double& interest, double principal, double annualRate, double insurance,
                        double targetPayment, double& totalInsurance)
{
    const double target = RoundToUnits(targetPayment);
    for (UInt64 n = 1; n <= 480; ++n) {
        double p = 0, t = 0, i = 0, ins = 0;
        if (!CPLoanCompute(kind, n, mode, p, t, i, principal, annualRate, insurance, ins))
            return false;
        if (RoundToUnits(p) <= target) {
            months = n;
            return CPLoanCompute(kind, n, mode, payment, total, interest, principal, annualRate,
                                 insurance, totalInsurance);
        }
    }
    return false;
}

bool CPLoanFindRate(UInt8 kind, UInt64 months, double& annualRate, double principal,
                    double targetTotal)
{
    if (!KnownKind(kind))
        return false;
    double low = 0, high = 1.0;
    const double atZero = LoanTotal(kind, months, principal, low);
    const double atOne = LoanTotal(kind, months, principal, high);
    if (atOne < atZero - kEpsilon || targetTotal > atOne + kEpsilon ||
        targetTotal < atZero - kEpsilon)
        return false;
    while (high - low > kEpsilon) {
        double middle = (low + high) / 2;
        double total = LoanTotal(kind, months, principal, middle);
        if (targetTotal > total + kEpsilon) {
            low = middle;
        } else if (targetTotal < total - kEpsilon) {
            high = middle;
        } else {
            annualRate = middle;
            return true;
        }
    }
    annualRate = low;
    return true;
}

void CPLoanSchedule(SInt16 startMonth, SInt16 startYear, UInt64 months,
                    CPLoanScheduleReceiver& receiver, double principal, double annualRate)
{
    double payment = 0, total = 0, interest = 0, insurance = 0;
    if (!CPLoanCompute(kCPLoanConstantPayments, months, kCPLoanNoInsurance, payment, total,
                       interest, principal, annualRate, 0, insurance))
        return;
    const double monthly = annualRate < 0 ? 0 : annualRate / 12.0;
    receiver.BeginSchedule();
    CPLoanScheduleLine line{startMonth, startYear, 0, 0, 0, 0, 0};
    double remaining = principal;
    double repaid = 0;
    for (UInt64 k = 0; k < months; ++k) {
        line.interest = monthly * remaining;
        line.principalPaid = payment - line.interest;
        remaining -= line.principalPaid;
        repaid += line.principalPaid;
        line.remaining = remaining;
        line.repaidSoFar = repaid;
        receiver.AddScheduleLine(line);
        if (remaining < -kEpsilon)
            remaining = 0;
        if (++line.month > 12) {
            line.month = 1;
            ++line.year;
        }
    }
}

// --- Notary fees ------------------------------------------------------------------

void CPNotaryFees(SInt16 dutyKind, SInt16 propertyType, bool extra, double* total,
                  double* totalPercent, double* transferDuties, double price,
                  double* contribution, double* fees, double* otherCosts, double* extraCost)
{
    struct Bracket {
        double from, to, rate;
    };
    static const Bracket kBrackets[] = {
        {0, 6500, 0.04784},
        {6500, 17000, 0.019734},
        {17000, 30000, 0.013156},
        {30000, HUGE_VAL, 0.013156},
    };
    double fee = 0;
    for (const Bracket& b : kBrackets) {
        if (price > b.from + kEpsilon)
            fee += (std::min(price, b.to) - b.from) * b.rate;
    }
    switch (propertyType) {
    case 1:
        fee *= 1.196;
        break;
    case 2:
        fee *= 1.4 * 1.085;
        break;
    case 3:
        fee *= 1.25 * 1.085;
        break;
    case 4:
        fee *= 1.25;
        break;
    default:
        fee *= 1.085;
        break;
    }

    double duties = 0;
    if (dutyKind == 2)
        duties = price * 0.00715;
    else if (dutyKind == 1 || dutyKind == 3)
        duties = price * 0.0509;

    double other = propertyType == 2 ? 1460.3666
                 : propertyType == 3 ? 1303.89875
                 : propertyType == 4 ? 1201.75
                                     : 1150;
    double extraPart = extra ? price * 0.02 : 0;
    double contributionPart = std::max(price * 0.001, 15.0);
    double sum = contributionPart + duties + fee + other + extraPart;

    if (total)
        *total = sum;
    if (totalPercent)
        *totalPercent = std::fabs(price) < kEpsilon ? 0 : 100 * sum / price;
    if (transferDuties)
        *transferDuties = duties;
    if (contribution)
        *contribution = contributionPart;
    if (fees)
        *fees = fee;
    if (otherCosts)
        *otherCosts = other;
    if (extraCost)
        *extraCost = extraPart;
}
