// Opening events: listing the due automatic operations and the generated operations
// to commit, and applying what the user confirmed.

#include "tests/account/AutoTestSupport.h"

namespace {

// The services' clock: 10/02/2024 12:00.
const CPDate kToday = CPMakeDate(10, 2, 2024);

CPDate Day(int d, int m, int y) { return CPMakeDate(SInt16(d), SInt16(m), SInt16(y)); }

std::vector<CPDate> Dates(const ZEBOpenEvents& events)
{
    std::vector<CPDate> dates;
    for (UInt32 i = 1; i <= events.GetCount(); ++i)
        dates.push_back(events.GetItem(i).date);
    return dates;
}

SousOpPredefinie Template(const std::string& formula, MontantType debCred, const std::string& label = "Part")
{
    SousOpPredefinie record;
    SousOpPredefinie::Init(record);
    SetUTF8Text(record.montant, formula);
    SetUTF8Text(record.libelle, label);
    record.debCred = debCred;
    record.askForMontant = 0;
    return record;
}

} // namespace

TEST_F(AutoTest, MonthlyOperationDueThreeTimesListsThreeEvents)
{
    const ResID id = AddAuto(Monthly(Day(10, 12, 2023)));
    const ZEBOpenEvents events = List(kToday);
    ASSERT_EQ(events.GetCount(), 3u);
    EXPECT_EQ(Dates(events), (std::vector<CPDate>{Day(10, 12, 2023), Day(10, 1, 2024), Day(10, 2, 2024)}));
    for (UInt32 i = 1; i <= 3; ++i) {
        const ZEBOpenEvent e = events.GetItem(i);
        EXPECT_EQ(e.kind, kOpenEventAuto);
        EXPECT_EQ(e.subkind, kOpenEventCreateCommitted);
        EXPECT_EQ(e.status, kOpEngage);
        EXPECT_EQ(e.later, i == 1 ? 0 : 1);
        EXPECT_EQ(e.id, id);
        EXPECT_EQ(Text(e.label), "Loyer");
    }
    Str255 line = {}, state = {};
    events.GetItem(1).GetLineText(line);
    events.GetItem(1).GetStateText(state);
    EXPECT_EQ(Text(line), "Créer l'opération automatique “Loyer” en engagé");
    EXPECT_EQ(Text(state), "Activé");
    // Listing changes nothing stored.
    EXPECT_EQ(Read(account->GetOpAutos(), id).next, Day(10, 12, 2023));
    EXPECT_EQ(Read(account->GetOpAutos(), id).number, 0);
}

TEST_F(AutoTest, LimitsAndPeriodsDecideWhatIsListed)
{
    struct Case {
        const char* what;
        void (*change)(OperationAuto&);
        size_t events;
    };
    const Case cases[] = {
        {"periode 0", [](OperationAuto& r) { r.periode = 0; }, 0},
        {"negative periode", [](OperationAuto& r) { r.periode = -1; }, 0},
        {"number limit reached",
         [](OperationAuto& r) {
             r.hasNbrLimit = 1;
             r.number = 4;
             r.numberLimit = 4;
         },
         0},
        {"one more allowed",
         [](OperationAuto& r) {
             r.hasNbrLimit = 1;
             r.number = 3;
             r.numberLimit = 4;
         },
         1},
        {"date limit on the next date",
         [](OperationAuto& r) {
             r.hasDateLimit = 1;
             r.dateLimit = r.next;
         },
         1},
        {"doNotConvert", [](OperationAuto& r) { r.doNotConvert = 1; }, 3},
        {"quarterly", [](OperationAuto& r) { r.periodeUnit = kTimeQuarters; }, 1},
    };
    for (const Case& c : cases) {
        OperationAuto record = Monthly(Day(10, 12, 2023));
        c.change(record);
        const ResID id = AddAuto(record, c.what);
        ZEBOpenEvents events = List(kToday);
        EXPECT_EQ(events.GetCount(), c.events) << c.what;
        if (events.GetCount() && record.doNotConvert) {
            EXPECT_EQ(events.GetItem(1).subkind, kOpenEventCreatePlanned);
        }
        account->GetOpAutos()->Remove(id);
    }
}

TEST_F(AutoTest, OccurrencesCreatedAheadAreListedAsPlanned)
{
    OperationAuto ahead = Monthly(Day(15, 2, 2024));
    ahead.createBefore = 1;
    ahead.before = 5;
    ahead.beforeUnit = kTimeDays;
    AddAuto(ahead, "Cinq jours");
    ahead.next = Day(16, 2, 2024);
    AddAuto(ahead, "Six jours");
    const ZEBOpenEvents events = List(kToday);
    ASSERT_EQ(events.GetCount(), 1u);
    EXPECT_EQ(events.GetItem(1).date, Day(15, 2, 2024));
    EXPECT_EQ(events.GetItem(1).subkind, kOpenEventCreatePlanned);
    EXPECT_EQ(events.GetItem(1).status, kOpPrevu);
}

TEST_F(AutoTest, EventsAreOrderedByDayKindAndLabel)
{
    AddAuto(Monthly(Day(10, 1, 2024), "1", "Zoé"), "Z");
    AddAuto(Monthly(Day(10, 1, 2024), "1", "Arthur"), "A");
    AddAuto(Monthly(Day(5, 1, 2024), "1", "Mi"), "M");
    const ZEBOpenEvents events = List(Day(20, 1, 2024));
    ASSERT_EQ(events.GetCount(), 3u);
    EXPECT_EQ(Text(events.GetItem(1).label), "Mi");
    EXPECT_EQ(Text(events.GetItem(2).label), "Arthur");
    EXPECT_EQ(Text(events.GetItem(3).label), "Zoé");
}

TEST_F(AutoTest, ExcludedMonthsAreNotListedAndArePassedOverWhenApplied)
{
    OperationAuto record = Monthly(Day(10, 1, 2024));
    SetMonthInFilter(record, 1, false);
    const ResID id = AddAuto(record);
    const ZEBOpenEvents events = List(kToday);
    ASSERT_EQ(events.GetCount(), 1u);
    EXPECT_EQ(events.GetItem(1).date, Day(10, 2, 2024));
    EXPECT_EQ(events.GetItem(1).later, 1);

    account->GenerateAutoOperations(events);
    const std::vector<Operation> ops = Operations();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(+ops[0].date, Day(10, 2, 2024));
    const OperationAuto after = Read(account->GetOpAutos(), id);
    EXPECT_EQ(after.next, Day(10, 3, 2024));
    EXPECT_EQ(after.number, 1);
}

TEST_F(AutoTest, ApplyingAnOccurrenceAddsTheOperationItsSplitAndAdvances)
{
    const ResID rate = AddRate(20);
    OperationAuto record = Monthly(Day(31, 1, 2024), "120", "Loyer «MoisAuto» «annéeAuto»");
    record.tva = rate;
    record.mois = kDefaultMonthNext;
    const ResID id = AddAuto(record);
    CPIdArray split;
    split.AddItem(Add(account->GetSsOpPreds(), "Charges", Template("20", 0, "Charges «MoisSousOp»")));
    split.AddItem(Add(account->GetSsOpPreds(), "Reste", Template("Complément()", 0)));
    account->SetAutoSousOps(id, P("Auto"), split);

    CodeLog log(kZEBCompteMessage);
    account->AttachListener(&log);
    const ZEBOpenEvents events = List(kToday);
    ASSERT_EQ(events.GetCount(), 1u);
    EXPECT_EQ(Text(events.GetItem(1).label), "Loyer Janvier 24");
    account->GenerateAutoOperations(events);
    EXPECT_EQ(log.codes.front(), kCompteBeginChanges);
    EXPECT_EQ(log.codes.back(), kCompteEndChanges);

    Operation op;
    UInt32 opId = 0;
    ASSERT_TRUE(account->FirstOperation(op, opId));
    EXPECT_EQ(Text(op.libelle), "Loyer Janvier 24");
    EXPECT_DOUBLE_EQ(op.montant, -120);
    EXPECT_DOUBLE_EQ(op.montantTva, -20);
    EXPECT_EQ(op.status, kOpEngage);
    EXPECT_EQ(op.automatique, id);
    EXPECT_EQ(op.mois, 2);
    EXPECT_EQ(op.sousOpsNbr, 2);
    EXPECT_DOUBLE_EQ(op.montantSousOp, -120);
    SousOperation sop;
    UInt32 sopId = 0;
    ASSERT_TRUE(account->FirstSousOperationOf(op, sop, sopId));
    EXPECT_EQ(Text(sop.libelle), "Charges Février");
    EXPECT_DOUBLE_EQ(sop.montant, -20);
    ASSERT_TRUE(account->NextSousOperationOf(op, sop, sopId));
    EXPECT_DOUBLE_EQ(sop.montant, -100);

    // The schedule keeps the 31st after a short month.
    const OperationAuto after = Read(account->GetOpAutos(), id);
    EXPECT_EQ(after.next, Day(29, 2, 2024));
    EXPECT_EQ(after.number, 1);
    EXPECT_EQ(account->GetOpGenerates()->Count(), 0);   // committed: nothing to convert later
}

TEST_F(AutoTest, PlannedOccurrencesAreCommittedAtALaterOpening)
{
    OperationAuto record = Monthly(Day(12, 2, 2024), "50", "Assurance");
    record.createBefore = 1;
    record.before = 3;
    record.beforeUnit = kTimeDays;
    const ResID id = AddAuto(record);
    account->GenerateAutoOperations(List(kToday));
    ASSERT_EQ(account->GetOpGenerates()->Count(), 1);
    const ResID generatedId = account->GetOpGenerates()->IdAt(1);
    const GenerateAuto pending = Read(account->GetOpGenerates(), generatedId);
    EXPECT_EQ(+pending.dateEngage, Day(12, 2, 2024));
    EXPECT_EQ(pending.confirmation, 1);
    EXPECT_EQ(Text(pending.libelle), "Assurance");
    std::vector<Operation> ops = Operations();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].status, kOpPrevu);
    EXPECT_EQ(pending.dataID, SInt16(ops[0].header.dataID));
    EXPECT_EQ(Read(account->GetOpAutos(), id).number, 1);

    // Not before its date; then offered for conversion.
    EXPECT_EQ(List(kToday).GetCount(), 0u);
    const ZEBOpenEvents later = List(Day(13, 2, 2024));
    ASSERT_EQ(later.GetCount(), 1u);
    EXPECT_EQ(later.GetItem(1).subkind, kOpenEventCommitGenerated);
    EXPECT_EQ(later.GetItem(1).id, generatedId);
    account->GenerateAutoOperations(later);
    ops = Operations();
    EXPECT_EQ(ops[0].status, kOpEngage);
    EXPECT_EQ(account->GetOpGenerates()->Count(), 0);
}

TEST_F(AutoTest, GeneratedRecordsOfOperationsNoLongerPlannedAreDropped)
{
    OperationAuto record = Monthly(Day(12, 2, 2024));
    record.createBefore = 1;
    record.before = 3;
    record.beforeUnit = kTimeDays;
    AddAuto(record);
    account->GenerateAutoOperations(List(kToday));
    Operation op;
    UInt32 opId = 0;
    ASSERT_TRUE(account->FirstOperation(op, opId));
    op.status = kOpPointe;
    account->ModifyOperation(opId, op);
    EXPECT_EQ(List(Day(20, 2, 2024)).GetCount(), 0u);
    const ResID generatedId = account->GetOpGenerates()->IdAt(1);
    EXPECT_EQ(Read(account->GetOpGenerates(), generatedId).toBeDeleted, 1);
}

TEST_F(AutoTest, DeletedAndPostponedOccurrences)
{
    const ResID id = AddAuto(Monthly(Day(10, 1, 2024)));
    ZEBOpenEvents events = List(kToday);
    ASSERT_EQ(events.GetCount(), 2u);

    // Everything postponed: only the batch messages, nothing changes.
    for (UInt32 i = 1; i <= events.GetCount(); ++i) {
        ZEBOpenEvent e = events.GetItem(i);
        e.postponed = 1;
        events.SetItem(i, e);
    }
    CodeLog log(kZEBCompteMessage);
    account->AttachListener(&log);
    account->GenerateAutoOperations(events);
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kCompteBeginChanges, kCompteEndChanges}));
    EXPECT_EQ(Read(account->GetOpAutos(), id).next, Day(10, 1, 2024));

    // The first deleted: skipped for good without an operation; the second made.
    ZEBOpenEvent first = events.GetItem(1);
    first.postponed = 0;
    first.deleted = 1;
    events.SetItem(1, first);
    ZEBOpenEvent second = events.GetItem(2);
    second.postponed = 0;
    events.SetItem(2, second);
    account->GenerateAutoOperations(events);
    const std::vector<Operation> ops = Operations();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(+ops[0].date, Day(10, 2, 2024));
    const OperationAuto after = Read(account->GetOpAutos(), id);
    EXPECT_EQ(after.next, Day(10, 3, 2024));
    EXPECT_EQ(after.number, 1);   // the skipped occurrence is not counted
}

TEST_F(AutoTest, BudgetMonthCodesAreRelativeToTheOccurrence)
{
    struct Case {
        CPDate next;
        UInt16 code;
        CPMonth month;
    };
    for (const Case& c : {Case{Day(5, 12, 2023), kDefaultMonthNext, 1}, Case{Day(5, 1, 2024), kDefaultMonthPrevious, 12},
                          Case{Day(5, 6, 2024), kDefaultMonthCurrent, 6}, Case{Day(5, 6, 2024), 9, 9}}) {
        OperationAuto record = Monthly(c.next);
        record.mois = c.code;
        Operation op;
        Operation::InitForCompte(op, *account, false);
        ASSERT_TRUE(account->MakeOperationFromAuto(record, 3, op, kOpEngage, false));
        EXPECT_EQ(op.mois, c.month) << c.code;
        EXPECT_EQ(+op.date, +c.next);
        EXPECT_EQ(op.datePointe, c.next);
    }
}

TEST_F(AutoTest, OccurrencesTakeTheBankDateOfTheirPaymentMode)
{
    Mode mode;
    Mode::Init(mode);
    mode.debitModeType.Enabled = 1;
    mode.debitModeType.ModeType = kDebitCreditDelta;
    mode.debitModeType.Types.Delta.DeltaDay = 2;
    OperationAuto record = Monthly(Day(5, 3, 2024));
    record.mode = Add(account->GetModes(), "Carte", mode);
    Operation op;
    Operation::InitForCompte(op, *account, false);
    ASSERT_TRUE(account->MakeOperationFromAuto(record, 3, op, kOpEngage, false));
    EXPECT_EQ(op.mode, record.mode);
    EXPECT_EQ(op.datePointe, Day(7, 3, 2024));
    // An income follows the credit rule, off here.
    record.debCred = 1;
    ASSERT_TRUE(account->MakeOperationFromAuto(record, 3, op, kOpEngage, false));
    EXPECT_EQ(op.datePointe, Day(5, 3, 2024));
}

TEST_F(AutoTest, FictiveAndTransferOccurrences)
{
    OperationAuto record = Monthly(kToday, "not a formula");
    record.fictive = 1;
    record.virement = 4;
    Operation op;
    Operation::InitForCompte(op, *account, false);
    ASSERT_TRUE(account->MakeOperationFromAuto(record, 3, op, kOpEngage, false));
    EXPECT_EQ(+op.montant, 0);
    EXPECT_EQ(op.fictive, 1);
    EXPECT_EQ(op.virementId, 4);
    record.virementDestID = 8;   // the twin keeps the other side
    ASSERT_TRUE(account->MakeOperationFromAuto(record, 3, op, kOpEngage, false));
    EXPECT_EQ(op.virementId, 0);
}

TEST_F(AutoTest, PredefinedSousOperationsTakeTheirSide)
{
    struct Case {
        MontantType debCred;
        double parent;
        const char* formula;
        double amount;
    };
    Operation parent = MakeOperation("Courses", -50, kOpEngage);
    parent.mois = 1;
    for (const Case& c : {Case{2, -50, "10", -10}, Case{2, 50, "10", 10}, Case{0, -50, "-10", -10},
                          Case{0, -50, "10", -10}, Case{1, -50, "10", 10}, Case{1, -50, "-10", 10}}) {
        SousOpPredefinie record = Template(c.formula, c.debCred);
        record.mois = kDefaultMonthPrevious;
        const ResID id = Add(account->GetSsOpPreds(), "T", record);
        parent.montant = c.parent;
        SousOperation sop;
        SousOperation::InitFromOperation(sop, parent);
        ASSERT_TRUE(account->ApplyPredefinedSousOps(id, parent, sop));
        EXPECT_DOUBLE_EQ(sop.montant, c.amount) << int(c.debCred) << " " << c.formula;
        EXPECT_EQ(sop.mois, 12);
        account->GetSsOpPreds()->Remove(id);
    }
    SousOperation sop;
    EXPECT_FALSE(account->ApplyPredefinedSousOps(999, parent, sop));
}

TEST_F(AutoTest, PredefinedSousOperationsMayAskForTheirAmount)
{
    SousOpPredefinie record = Template("", 1, "Pourboire");
    record.askForMontant = 1;
    const ResID id = Add(account->GetSsOpPreds(), "T", record);
    Operation parent = MakeOperation("Restaurant", -50, kOpEngage);
    SousOperation sop;
    services.ExpectAskText("Montant de : Pourboire ?", "");
    services.ExpectAskText("Montant de : Pourboire ?", "2*3");
    ASSERT_TRUE(account->ApplyPredefinedSousOps(id, parent, sop));
    EXPECT_DOUBLE_EQ(sop.montant, 6);
    services.ExpectAskText("Montant de : Pourboire ?", "1", false);
    EXPECT_FALSE(account->ApplyPredefinedSousOps(id, parent, sop));
    SetUTF8Text(record.montant, "(2");
    record.askForMontant = 0;
    account->GetSsOpPreds()->WriteRecord(id, record);
    services.ExpectAlert("Impossible d'évaluer la formule : (2");
    EXPECT_FALSE(account->ApplyPredefinedSousOps(id, parent, sop));
}

TEST_F(AutoTest, CheckAtOpeningFollowsTheAccountOption)
{
    const ResID id = AddAuto(Monthly(Day(10, 2, 2024)));
    int shown = 0;
    ZEBGetCompteDialogs().openEvents = [&](ZEBCompte* who, ZEBOpenEvents& events) {
        EXPECT_EQ(who, account.get());
        ++shown;
        return events.GetCount() == 1;
    };
    account->SetAutoGenerate(false);
    account->CheckOpenEvents(true, kToday);
    EXPECT_EQ(shown, 0);
    account->CheckOpenEvents(false, Day(9, 2, 2024));   // nothing due: no dialog
    EXPECT_EQ(shown, 0);
    account->SetAutoGenerate(true);
    account->CheckOpenEvents(true, kToday);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Operations().size(), 1u);
    EXPECT_EQ(Read(account->GetOpAutos(), id).number, 1);
    // Cancelled: nothing applied.
    ZEBGetCompteDialogs().openEvents = [&](ZEBCompte*, ZEBOpenEvents&) { return false; };
    account->CheckOpenEvents(false, Day(10, 3, 2024));
    EXPECT_EQ(Operations().size(), 1u);
}

TEST_F(AutoTest, QuotesRefreshIsOfferedWhenTheAccountAsksForIt)
{
    ZEBCompteTitresPrefs titres;
    account->GetTitresPrefs(titres);
    titres.autoUpdate = 1;
    account->SetTitresPrefs(titres);
    const ZEBOpenEvents events = List(kToday);
    ASSERT_EQ(events.GetCount(), 1u);
    EXPECT_EQ(events.GetItem(1).kind, kOpenEventQuotes);
    Str255 line = {};
    events.GetItem(1).GetLineText(line);
    EXPECT_EQ(Text(line), "Mise à jour du cours des titres");
}

TEST_F(AutoTest, TransferEventsAreListedFromTheirRecordNames)
{
    CPResourceSet* pending = account->GetEvents();
    const char data[] = "x";
    pending->Add(pending->UniqueID(), P("A1234"), data, 1, nullptr);
    pending->Add(pending->UniqueID(), P("D77"), data, 1, nullptr);
    pending->Add(pending->UniqueID(), P("?9"), data, 1, nullptr);
    ZEBOpenEvents events = List(kToday);
    ASSERT_EQ(events.GetCount(), 2u);
    EXPECT_EQ(events.GetItem(1).kind, kOpenEventTransfer);
    EXPECT_EQ(events.GetItem(1).subkind, kOpenEventTransferCreate);
    EXPECT_EQ(events.GetItem(1).key, 1234);
    EXPECT_EQ(events.GetItem(2).subkind, kOpenEventTransferDelete);
    EXPECT_EQ(events.GetItem(2).key, 77);
    // A deleted event drops its record; an applied one too, once applied; a record of
    // no known letter stays.
    ZEBOpenEvent e = events.GetItem(2);
    e.deleted = 1;
    events.SetItem(2, e);
    account->GenerateAutoOperations(events);
    ASSERT_EQ(pending->Count(), 1);
    Str255 left = {};
    pending->GetName(pending->IdAt(1), left);
    EXPECT_EQ(PString(left).ToUTF8(), "?9");
}

// --- Faults mended ---------------------------------------------------------------------

TEST_F(AutoTest, AFormulaThatCannotBeEvaluatedGivesNoEventAndNoOperation)
{
    const ResID id = AddAuto(Monthly(Day(10, 1, 2024), "100/(", "Cassé"));
    services.ExpectAlert("Impossible d'évaluer la formule : 100/(");
    EXPECT_EQ(List(kToday).GetCount(), 0u);

    // The formula breaks between listing and application: the occurrence is skipped,
    // told once, adds no operation of 0 and stays due.
    OperationAuto record = Read(account->GetOpAutos(), id);
    SetUTF8Text(record.montant, "50");
    account->GetOpAutos()->WriteRecord(id, record);
    const ZEBOpenEvents events = List(kToday);
    ASSERT_EQ(events.GetCount(), 2u);
    SetUTF8Text(record.montant, "50/0");
    account->GetOpAutos()->WriteRecord(id, record);
    services.ExpectAlert("Impossible d'évaluer la formule : 50/0");
    account->GenerateAutoOperations(events);
    EXPECT_TRUE(Operations().empty());
    const OperationAuto after = Read(account->GetOpAutos(), id);
    EXPECT_EQ(after.next, Day(10, 1, 2024));
    EXPECT_EQ(after.number, 0);
}

// A formula stored with a second decimal separator is never generated as another amount
// ("12,3,4" as 123,40): it is told and nothing is generated.
TEST_F(AutoTest, AFormulaWithTwoDecimalSeparatorsGeneratesNothing)
{
    AddAuto(Monthly(Day(10, 1, 2024), "12,3,4", "Loyer"));
    services.ExpectAlert("Impossible d'évaluer la formule : 12,3,4");
    EXPECT_EQ(List(kToday).GetCount(), 0u);
    EXPECT_TRUE(Operations().empty());
}

TEST_F(AutoTest, SchedulesThatWouldLoopOrFloodAreInactive)
{
    struct Case {
        const char* what;
        void (*change)(OperationAuto&);
    };
    const Case cases[] = {
        {"no month allowed", [](OperationAuto& r) { r.monthFilter = 0; }},
        {"only bits above December", [](OperationAuto& r) { r.monthFilter = 0xFFFFF000; }},
        {"unit 8", [](OperationAuto& r) { r.periodeUnit = 8; }},
        {"unit 200", [](OperationAuto& r) { r.periodeUnit = 200; }},
        {"hours", [](OperationAuto& r) { r.periodeUnit = kTimeHours; }},
        {"seconds", [](OperationAuto& r) { r.periodeUnit = kTimeSeconds; }},
    };
    for (const Case& c : cases) {
        OperationAuto record = Monthly(Day(10, 1, 2024));
        c.change(record);
        EXPECT_FALSE(ZEBIsScheduleActive(record)) << c.what;
        const ResID id = AddAuto(record, c.what);
        EXPECT_EQ(List(kToday).GetCount(), 0u) << c.what;
        // An event for it applies nothing and returns.
        ZEBOpenEvents events;
        ZEBOpenEvent event;
        event.subkind = kOpenEventCreateCommitted;
        event.id = id;
        events.AddItem(event);
        account->GenerateAutoOperations(events);
        EXPECT_TRUE(Operations().empty()) << c.what;
        EXPECT_EQ(Read(account->GetOpAutos(), id).next, Day(10, 1, 2024)) << c.what;
        account->GetOpAutos()->Remove(id);
    }
}

TEST_F(AutoTest, OneRecordGivesAtMostTheCapOfEvents)
{
    OperationAuto daily = Monthly(Day(1, 1, 2015));
    daily.periodeUnit = kTimeDays;
    AddAuto(daily);
    EXPECT_EQ(List(kToday).GetCount(), kZEBMaxEventsPerRecord);
}

TEST_F(AutoTest, AYearlyScheduleThatNeverMeetsItsMonthDoesNotLoop)
{
    OperationAuto yearly = Monthly(Day(10, 1, 2024));
    yearly.periodeUnit = kTimeYears;
    yearly.monthFilter = MonthFilterBit(6);
    const ResID id = AddAuto(yearly);
    EXPECT_EQ(List(Day(1, 1, 2039)).GetCount(), 0u);
    ZEBOpenEvents events;
    ZEBOpenEvent event;
    event.id = id;
    events.AddItem(event);
    account->GenerateAutoOperations(events);
    EXPECT_TRUE(Operations().empty());
    EXPECT_EQ(Read(account->GetOpAutos(), id).next, Day(10, 1, 2024));
}
