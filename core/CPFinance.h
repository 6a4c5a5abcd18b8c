// French banking conventions and money arithmetic: bank identifier (RIB) and card
// number checks, the fixed euro rates of the legacy currencies, account number
// comparison, the calculator, loans and the notary's fee scale.
#pragma once

#include "core/text/PString.h"

// --- Checks -----------------------------------------------------------------------
// The checks answer the string list and item of their failure message.
constexpr SInt16 kCPBankChecksStringList = 275;
enum : SInt16 {
    kCPCardNotOnlyDigits = 1,
    kCPCardBadLength = 2,
    kCPCardBadNumber = 3,
    kCPRIBBadCharacters = 4,
    kCPRIBBadLength = 5,
    kCPRIBKeyBadLength = 6,
    kCPRIBBadKey = 7,
};

// Checks a RIB given in its four parts (bank code 5, branch code 5, account number 11,
// key 2). The parts come back as they are checked: without blanks and completed on
// the left with zeros ("5" becomes "05"). Letters of the account number count as
// digits (A and J 1 ... I, R and Z 9). On failure listID and item name the message.
bool CPCheckRIBKey(StringPtr bankCode, StringPtr branchCode, StringPtr accountNumber,
                   StringPtr key, SInt16& listID, SInt16& item);
// The same on a whole RIB of 23 characters; blanks anywhere are ignored.
bool CPCheckRIB(ConstStr255Param rib, SInt16& listID, SInt16& item);
// A card number of 15 or 16 digits (blanks ignored) with a correct Luhn digit.
bool CPCheckCardNumber(ConstStr255Param cardNumber, SInt16& listID, SInt16& item);

// Units of a legacy currency for one euro ('FRF ' 6.55957); false for another code.
bool CPEuroRate(OSType currency, double& rate);

// Two account numbers as banks print them name the same account: blanks around and
// leading zeros do not count, nor do case and accents.
bool CPSameAccountNumber(ConstStr255Param a, ConstStr255Param b);

// Opens the system calculator without waiting.
bool CPLaunchCalculator();

// --- Loans ------------------------------------------------------------------------
enum : UInt8 {
    kCPLoanConstantPayments = 1,   // constant monthly payments
    kCPLoanInterestOnly = 2,       // interest every month, principal at the end
};
enum : UInt8 {
    kCPLoanNoInsurance = 0,
    kCPLoanInsuranceOnInitial = 1,   // yearly rate on the initial principal
    kCPLoanInsuranceOnRemaining = 2, // yearly rate on the remaining principal
    kCPLoanInsuranceFixed = 3,       // fixed amount per month
};

// A loan and its summary.
struct CPLoanRecord {
    double principal;
    UInt8 kind;
    double annualRate;               // 0.05 for 5 %
    UInt64 months;
    UInt8 insuranceMode;
    double insurance;                // yearly rate (modes 1, 2) or monthly amount (mode 3)
    double paymentWithoutInsurance;
    double monthlyInsurance;
    double paymentWithInsurance;
    double totalWithoutInsurance;
    double totalInsurance;
    double totalWithInsurance;
    double totalInterest;

    CPLoanRecord(double principal = 0, UInt8 kind = kCPLoanConstantPayments,
                 double annualRate = 0, UInt64 months = 0,
                 UInt8 insuranceMode = kCPLoanNoInsurance, double insurance = 0);
    void ClearResults();
};

// One month of a repayment schedule.
struct CPLoanScheduleLine {
    SInt16 month;          // 1 to 12
    SInt16 year;
    double interest;
    double principalPaid;
    double unused;         // always 0
    double remaining;      // principal remaining after the month
    double repaidSoFar;
};

class CPLoanScheduleReceiver {
public:
    virtual ~CPLoanScheduleReceiver() = default;
    virtual void BeginSchedule() = 0;
    virtual void AddScheduleLine(const CPLoanScheduleLine& line) = 0;
};

// Monthly payment, total repaid, interest and insurance of a loan. False for an
// unknown kind.
bool CPLoanCompute(UInt8 kind, UInt64 months, UInt8 insuranceMode, double& payment,
                   double& total, double& interest, double principal, double annualRate,
                   double insurance, double& totalInsurance);
// The principal that a monthly payment repays, with the same totals.
bool CPLoanCapitalFromPayment(UInt8 kind, UInt64 months, UInt8 insuranceMode,
                              double& principal, double& total, double& interest,
                              double payment, double annualRate, double insurance,
                              double& totalInsurance);
// Fills the record: inputs, then the figures without and with insurance.
bool CPLoanSummary(UInt8 kind, UInt64 months, UInt8 insuranceMode, CPLoanRecord& loan,
                   double principal, double annualRate, double insurance);
// The shortest duration, up to 480 months, whose payment (in whole units) fits the
// target payment.
bool CPLoanFindDuration(UInt8 kind, UInt8 insuranceMode, UInt64& months, double& payment,
                        double& total, double& interest, double principal, double annualRate,
                        double insurance, double targetPayment, double& totalInsurance);
// The annual rate, between 0 and 1, at which the loan repays the target total
// (no insurance).
bool CPLoanFindRate(UInt8 kind, UInt64 months, double& annualRate, double principal,
                    double targetTotal);
// One line per month of a loan with constant payments, from the start month.
void CPLoanSchedule(SInt16 startMonth, SInt16 startYear, UInt64 months,
                    CPLoanScheduleReceiver& receiver, double principal, double annualRate);

// --- Notary fees ------------------------------------------------------------------
// Estimate of the costs of a property purchase at a price; each output may be null.
void CPNotaryFees(SInt16 dutyKind, SInt16 propertyType, bool extra, double* total,
                  double* totalPercent, double* transferDuties, double price,
                  double* contribution, double* fees, double* otherCosts, double* extraCost);
