// Experiment, not a feature: could the category of small everyday expenses be guessed
// from the date? The guesser scores last year's card, cheque and cash categories by
// matches on day of month, weekday, day type and month; the analysis tries every mix
// of five weights over an account and records how often the true category ranks first.
// No code path in the program uses it.
#pragma once

#include "core/collections/CPArray_T.h"
#include "core/CPDate.h"
#include "records/Operation.h"

class ZEBCompte;
class CPFormattedStream;

#pragma pack(push, 2)
struct TestCategoriesItem {
    UInt32 id;
    Operation operation;
    UInt8 count;                 // lines merged into this one, 1 when made
};
struct TestCategoriesStat {
    CPResID categorie;
    UInt32 sameDayOfMonth;
    UInt32 sameDayOfWeek;
    UInt32 sameKindOfDay;
    UInt32 sameMonth;
    double score;
};
struct TestCategoriesTotal {
    double weights[5];           // day of month, weekday, kind of day, month, special month
    double standardDeviation;
    double meanPosition;
    UInt32 maximumPosition;
    UInt32 goodAnswers;
    UInt32 goodAnswersWithinThree;
    UInt32 answers;
};
#pragma pack(pop)
static_assert(sizeof(TestCategoriesTotal) == 72);

using TestCategoriesItems = CPArray_T<TestCategoriesItem>;
using TestCategoriesStats = CPArray_T<TestCategoriesStat>;

// Asks for the file ("Analyse des catégories") and writes the analysis; nothing on
// cancel.
void AnalyseCategories(ZEBCompte& account);
// The candidates for the date, best score first; the reasoning goes to report when
// one is given.
void GuessCategories(ZEBCompte& account, bool expense, CPDate date, TestCategoriesStats& candidates,
                     CPFormattedStream* report, const double weights[5]);
// Sorts the bucket by category and label, writes the month names of the labels as
// MOIS, MOIS+ and MOIS-, merges equal lines and prints it.
void PrintBucket(ZEBCompte& account, TestCategoriesItems& bucket, CPFormattedStream* report);
