// ZEBCompteForecast: the occurrences an account's forecast adds to its final balance:
// those of its automatic operations still to come (not fictive, within their limits and
// month filters) and, when asked, of its enabled simulations, each amount by its
// formula, signed by its debit or credit. The account's cash flow draws them and the
// detail of a day or a range of its curve lists them; the group's cash flow adds those
// of the accounts it counts, and the account's schedule items list them (over the
// schedule's horizon), so that every forecast counts the same occurrences.
#pragma once

#include <functional>
#include <vector>

#include "core/CPDate.h"
#include "core/text/PString.h"
#include "records/RecordTypes.h"
#include "records/ZEBTotaux.h"

class ZEBCompte;
struct OperationAuto;
struct Simulation;

// One occurrence: a simulation's or an automatic operation's.
struct ZEBTresorForecastItem {
    CPDate date = 0;
    double amount = 0;
    ResID id = 0;
    bool simulation = false;
};

class ZEBCompteForecast {
public:
    // A record whose formula fails: its id, its kind and the evaluator's error.
    using FailureHandler = std::function<void(ResID id, bool simulation, SInt16 error)>;

    // The occurrences up to end (inclusive), in date order, the automatic operations'
    // before the simulations' on one day; the failures reported once per occurrence.
    static std::vector<ZEBTresorForecastItem> Collect(ZEBCompte& account, CPDate end, bool simulations,
                                                      const FailureHandler& failed = {});
    // A record's amount by its formula, signed; false when the formula fails (error set).
    static bool Evaluate(ZEBCompte& account, const OperationAuto& record, double& amount, SInt16* error = nullptr);
    static bool Evaluate(ZEBCompte& account, const Simulation& record, double& amount, SInt16* error = nullptr);
    // The label an occurrence shows: its record's label, else the record's name.
    static PString Label(ZEBCompte& account, const ZEBTresorForecastItem& item);
    // The category of an automatic operation's occurrence; 0 for a simulation's.
    static ResID Category(ZEBCompte& account, const ZEBTresorForecastItem& item);
    // The final balance's curve with the occurrences added on their days (the
    // simulations' only when asked); its base kept.
    static TresorCumul WithOccurrences(const TresorCumul& final, const std::vector<ZEBTresorForecastItem>& items,
                                       bool simulations);
    // The last day the schedule lists occurrences to come on: the end of the month a
    // year after today's.
    static CPDate ScheduleHorizon(CPDate today);
};
