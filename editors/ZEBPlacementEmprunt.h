// The loan and investment calculator (dialog 1000): what an amount placed once or each
// month becomes, what capital pays a monthly income, and what a loan costs month by
// month with its amortisation table. The formulas are plain functions; a rate of 0 takes
// their limits (a factor of n, a payment of A / n).
#pragma once

#include <string>
#include <vector>

#include "dialogs/CPDialogCustomItem.h"
#include "dialogs/CPDialogListItem.h"
#include "records/PlacementEmprunt.h"

constexpr SInt16 kZEBCalculatorDialog = 1000;
constexpr SInt16 kZEBCalculatorTexts = 370;
constexpr SInt16 kZEBLoanKindsMenu = 52;

// The calculation kinds as the record stores them (pop-up entry minus 1).
enum : UInt8 {
    kZEBKindPlacementSimple = 0,
    kZEBKindPlacementMensuel = 1,
    kZEBKindRevenusMensuels = 2,
    kZEBKindEmprunt = 3,
};

// The monthly rate equivalent to a yearly one (fractions): (1 + r)^(1/12) - 1.
double ZEBEquivalentMonthlyRate(double yearlyRate);
// The investment factor of a kind over n months at the monthly rate r: (1 + r)^n for a
// simple investment, (1 + r)((1 + r)^n - 1) / r for a monthly one, (1 - (1 + r)^-n) / r
// for monthly income; n at a rate of 0 for the last two. 0 for any other kind.
double ZEBInvestmentFactor(UInt8 kind, double r, double n);
// The monthly payment of A over n months at r: A r (1 + r)^n / ((1 + r)^n - 1), A / n at a
// rate of 0; 0 when A or n is not positive.
double ZEBLoanPayment(double amount, double r, double n);

// One month of the amortisation table.
struct ZEBAmortissementRow {
    SInt32 month = 0;
    SInt32 year = 0;
    double interest = 0;
    double principal = 0;
    double remainingInterest = 0;    // not clamped
    double remainingPrincipal = 0;   // clamped at 0
};
// The n rows of a loan of A at r paying P, whose total interest is I, in one pass.
std::vector<ZEBAmortissementRow> ZEBAmortissementRows(double amount, double r, double payment, double interest,
                                                      SInt32 n);

// The column titles over the table (string list 370 entries 20 to 25).
class ZEBAmortissementHeader : public CPDialogCustomItem {
public:
    ZEBAmortissementHeader(CPDialog& dialog, SInt16 index);
    void Draw(CPGraphicEnv& env, const Rect& rect) override;
};

// One row per month. The four values are read through the pointers when rows are drawn;
// the rows are computed again only when one of them or the row count changed.
class ZEBAmortissementTable : public CPDialogListItem {
public:
    ZEBAmortissementTable(CPDialog& dialog, SInt16 index, const double* amount, const double* rate,
                          const double* payment, const double* interest);

    // Holds exactly n rows.
    void SetRowCount(SInt32 n);
    void DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted) override;
    // The rows for the current values (computed when the inputs changed).
    const std::vector<ZEBAmortissementRow>& Rows();
    // How many times the rows were computed.
    int Computations() const { return mComputations; }
    // UTF-8: the title row and one line per month, TAB between values, "\n" after each
    // row.
    std::string ClipboardText();

private:
    const double* mAmount;
    const double* mRate;
    const double* mPayment;
    const double* mInterest;
    SInt32 mCount = 0;
    std::vector<ZEBAmortissementRow> mRows;
    double mKey[4] = {0, 0, 0, 0};
    SInt32 mKeyCount = -1;
    int mComputations = 0;
};

// The six column texts of a row (amounts with the given decimals, thousands grouped).
void ZEBAmortissementTexts(const ZEBAmortissementRow& row, SInt16 decimals, PString texts[6]);

// Runs dialog 1000 on the record, written only on OK. withCancel shows "Annuler".
bool ZEBEditPlacementEmprunt(PlacementEmprunt& record, bool withCancel);
// A default record of the kind (0 simple investment ... 3 loan) in the dialog without
// cancel; the result is dropped.
void ZEBNewPlacementEmprunt(UInt8 kind);
// The record the application keeps for the whole run (command 1026).
PlacementEmprunt& ZEBApplicationPlacementEmprunt();
