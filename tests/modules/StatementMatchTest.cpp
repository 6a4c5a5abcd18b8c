// The statement module's searches: which operation or group of operations a bank line
// stands for, the lines offered in turn, dates read in labels, the operation made from
// a line, and the card outstanding commands.
#include <algorithm>
#include <chrono>

#include "account/sets/ZEBCompteChequiersSet.h"
#include "account/sets/ZEBCompteLibellesSet.h"
#include "records/Chequier.h"
#include "records/LibelleTelematique.h"
#include "tests/modules/StatementModuleSupport.h"

namespace {

struct KeptAction : CPAction {
    bool Do() override { return true; }
};

ZEBInternetDataItem Line(double amount, const char* number = "", CPDate date = CPMakeDate(5, 2, 2024),
                         const char* label = "LIGNE", const char* note = "")
{
    ZEBInternetDataItem line;
    line.kind = kZEBLineMainStatement;
    line.amount = amount;
    line.date = date;
    PString::FromUTF8(number).CopyTo(line.number);
    PString::FromUTF8(label).CopyTo(line.label);
    PString::FromUTF8(note).CopyTo(line.note);
    return line;
}

class StatementMatchTest : public StatementModuleTest {
protected:
    void SetUp() override
    {
        StatementModuleTest::SetUp();
        // Rows by date, then in the order they were made.
        SetPrefs([](ZEBCompteInternetPrefs& p) {
            p.classement1 = 0;
            p.classement2 = 0;
        });
    }
    void TearDown() override
    {
        ZEBCompteTel::SetSearchBudget(std::chrono::milliseconds(3000));
        StatementModuleTest::TearDown();
    }
    UInt32 Op(double amount, OpStatus status = kOpEngage, const char* number = "",
              CPDate date = CPMakeDate(5, 2, 2024), const char* label = "OP")
    {
        Operation op = MakeOperation(label, amount, status, date);
        PString::FromUTF8(number).CopyTo(op.noCheque);
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    // The operation ids of rows.
    std::vector<UInt32> Ids(const std::vector<UInt32>& rows)
    {
        std::vector<UInt32> out;
        for (UInt32 r : rows)
            out.push_back(UInt32(module->GetOperationRows().GetItem(r).operationId));
        return out;
    }
    UInt32 Matched(const ZEBInternetDataItem& line, bool strict, UInt32 from = 1)
    {
        UInt32 row = from;
        if (!module->MatchLine(line, strict, row))
            return 0;
        return Ids({row}).front();
    }
};

TEST_F(StatementMatchTest, OneOperationChosenByAmountStatusNumberAndDate)
{
    const UInt32 planned = Op(-50, kOpPrevu);
    const UInt32 committed = Op(-50);
    const UInt32 plain = Op(-20);
    const UInt32 numbered = Op(-20, kOpEngage, "1234567");
    const UInt32 early = Op(-7, kOpEngage, "1", CPMakeDate(1, 2, 2024));
    const UInt32 late = Op(-7, kOpEngage, "2", CPMakeDate(9, 2, 2024));
    const UInt32 firstEmpty = Op(-3);
    Op(-3);
    const UInt32 off = Op(-49.95 - 200);
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.showPrevu = 1; });
    Open();

    EXPECT_EQ(Matched(Line(-50), true), committed);
    EXPECT_EQ(Matched(Line(-20, "1234567"), true), numbered);
    EXPECT_EQ(Matched(Line(-20, "1234567"), true, 4), numbered);
    EXPECT_EQ(Matched(Line(-20), true), plain);
    EXPECT_EQ(Matched(Line(-3), true), firstEmpty);
    // Nearest date; at equal distance the later row.
    EXPECT_EQ(Matched(Line(-7, "9", CPMakeDate(2, 2, 2024)), true), early);
    EXPECT_EQ(Matched(Line(-7, "9", CPMakeDate(8, 2, 2024)), true), late);
    EXPECT_EQ(Matched(Line(-7, "9", CPMakeDate(5, 2, 2024)), true), late);
    // From a later row only the later candidates count.
    EXPECT_EQ(Matched(Line(-50), true, 4), 0u);
    EXPECT_EQ(Matched(Line(-249.95), true), off);
    (void)planned;
}

TEST_F(StatementMatchTest, LooseSearchWidensItsToleranceStepByStep)
{
    const UInt32 fifty = Op(-50);
    const UInt32 ten = Op(-10.4);
    Op(-10.95);
    Open();
    struct Case {
        double amount;
        bool strict;
        UInt32 expected;
    };
    for (const Case& c : {Case{-49.95, true, 0}, Case{-49.95, false, fifty}, Case{-49.5, true, 0},
                          Case{-49.5, false, fifty}, Case{-48.5, false, 0},
                          // 0.1 finds one before 1.0 would find two.
                          Case{-10.45, false, ten}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(Matched(Line(c.amount), c.strict), c.expected);
    }
    // A changed operation is matched by its new amount.
    Operation op;
    account->GetOperation(fifty, op);
    op.montant = -49.95;
    account->ModifyOperation(fifty, op);
    EXPECT_EQ(Matched(Line(-49.95), true), fifty);
}

TEST_F(StatementMatchTest, GroupsOfOneChequeNumberThenPairsAndTriplesWhenLoose)
{
    const UInt32 a = Op(100, kOpEngage, "RC12");
    Op(-17);
    const UInt32 b = Op(100, kOpEngage, "rc12");
    const UInt32 c = Op(100, kOpEngage, "RC12");
    const UInt32 ten = Op(-10);
    const UInt32 twenty = Op(-20);
    const UInt32 five = Op(-5);
    Open();
    ZEBCompteTel::RowList rows;
    UInt32 row = 1;
    ASSERT_TRUE(module->MatchLineWithRun(Line(300), true, row, rows));
    EXPECT_EQ(Ids(rows), (std::vector<UInt32>{a, b, c}));
    EXPECT_EQ(row, 1u);
    // Strict with a number: only groups of that number.
    row = 1;
    EXPECT_FALSE(module->MatchLineWithRun(Line(300, "RC13"), true, row, rows));

    row = 1;
    EXPECT_FALSE(module->MatchLineWithRun(Line(-30), true, row, rows));
    row = 1;
    ASSERT_TRUE(module->MatchLineWithRun(Line(-30), false, row, rows));
    EXPECT_EQ(Ids(rows), (std::vector<UInt32>{ten, twenty}));
    row = 1;
    ASSERT_TRUE(module->MatchLineWithRun(Line(-35), false, row, rows));
    EXPECT_EQ(Ids(rows), (std::vector<UInt32>{ten, twenty, five}));

    // CheckLine on a displayed line: one operation first, then a group.
    module->CloseModule();
    delete module;
    module = nullptr;
    folder.Write(store, Main("01/02/24", "REMISE", "300,00") + Main("02/02/24", "CB", "-17,00"));
    Open();
    row = 7;
    ASSERT_TRUE(module->CheckLine(1, true, row, rows));
    EXPECT_EQ(Ids(rows), (std::vector<UInt32>{a, b, c}));
    ASSERT_TRUE(module->CheckLine(2, true, row, rows));
    EXPECT_EQ(rows, (ZEBCompteTel::RowList{2}));
    EXPECT_FALSE(module->CheckLine(3, false, row, rows));
}

TEST_F(StatementMatchTest, OneSearchCallStopsItsGroupSearchesAtItsBudget)
{
    for (int i = 0; i < 300; ++i)
        Op(-1000 - i);
    Op(-10);
    Op(-20);
    folder.Write(store, Main("01/02/24", "A", "-30,00") + Main("02/02/24", "B", "-7,77"));
    ZEBCompteTel::SetSearchBudget(std::chrono::milliseconds(0));
    Open();
    EXPECT_EQ(module->GetSelectedLine(), 0u);
    EXPECT_FALSE(module->SelectNextLineToCheck(true));
    EXPECT_EQ(services.beeps, 1);
    ZEBCompteTel::SetSearchBudget(std::chrono::milliseconds(3000));
    ASSERT_TRUE(module->SelectNextLineToCheck(true));
    EXPECT_EQ(module->GetSelectedLine(), 1u);
    EXPECT_EQ(module->GetSelectedRows(), (ZEBCompteTel::RowList{301, 302}));
}

TEST_F(StatementMatchTest, LinesOfferedInTurnPassingThoseSetAside)
{
    const UInt32 edf = Op(-80);
    const UInt32 cheque = Op(-50);
    const UInt32 second = Op(-50);
    const UInt32 twelve = Op(-12);
    folder.Write(store, Main("01/02/24", "(PRLV EDF)", "-80,00") + Main("02/02/24", "CHEQUE", "-50,00") +
                            Main("03/02/24", "CB", "-11,99") + Main("04/02/24", "VIR", "-50,00") +
                            Main("05/02/24", "RIEN", "-999,00"));
    Open();
    // Opening selects the first line to check, strictly first.
    EXPECT_EQ(module->GetSelectedLines(), std::vector<UInt32>{2});
    EXPECT_EQ(Ids(module->GetSelectedRows()), std::vector<UInt32>{cheque});

    // Again: the next operation of the same line.
    module->CheckSelectedLineAgain();
    EXPECT_EQ(Ids(module->GetSelectedRows()), std::vector<UInt32>{second});
    // After dating: the line again past its row finds nothing, the next lines do.
    ASSERT_TRUE(module->SelectNextLineAfterDating(true));
    EXPECT_EQ(module->GetSelectedLines(), std::vector<UInt32>{4});
    ASSERT_TRUE(module->SelectNextLineAfterDating(true));
    EXPECT_EQ(module->GetSelectedLines(), std::vector<UInt32>{4});

    module->SelectLines({3});
    module->SelectRows({});
    ASSERT_TRUE(module->SelectNextLineAfterDating(true));
    EXPECT_EQ(module->GetSelectedLines(), std::vector<UInt32>{4});

    // The set-aside line is found only when asked for directly.
    EXPECT_TRUE(module->CheckLineAt(1));
    EXPECT_EQ(Ids(module->GetSelectedRows()), std::vector<UInt32>{edf});
    module->SelectRows({});
    const int beeps = services.beeps;
    module->CheckSelectedLineAgain();
    EXPECT_EQ(services.beeps, beeps + 1);

    // A double click looks for the line's operation, loosely too, else adds the line.
    module->SelectLines({3});
    module->RunLineDoubleClick();
    EXPECT_EQ(Ids(module->GetSelectedRows()), std::vector<UInt32>{twelve});
    EXPECT_EQ(module->adds, 0);
    module->SelectLines({5});
    module->RunLineDoubleClick();
    EXPECT_EQ(module->adds, 1);
}

TEST_F(StatementMatchTest, DatesReadInLabels)
{
    struct Case {
        const char* text;
        CPDate expected;
    };
    // Today is 10 February 2024.
    for (const Case& c : {Case{"PAIEMENT 14/03/2024 PARIS", CPMakeDate(14, 3, 2024)},
                          Case{"VIR 05/03", CPMakeDate(5, 3, 2024)},
                          Case{"CB 03.02.24 CARREFOUR", CPMakeDate(3, 2, 2024)},
                          Case{"FACTURE 07-01-2024", CPMakeDate(7, 1, 2024)},
                          Case{"CARTE X1234 REF05/03", 0},
                          Case{"CHEQUE 1234567", 0},
                          Case{"1234567", 0},
                          Case{"RETRAIT DU 0302", CPMakeDate(3, 2, 2024)},
                          Case{"ACHAT 0403", 0},      // after today
                          Case{"ACHAT 05/02/2020", CPMakeDate(5, 2, 2020)},
                          Case{"PRLV 05022020", 0},   // before last year
                          Case{"ABC", 0},
                          Case{"", 0}}) {
        SCOPED_TRACE(c.text);
        CPDate date = 0;
        const bool found = ZEBCompteTel::ParseDateInText(PString::FromUTF8(c.text), date);
        EXPECT_EQ(found, c.expected != 0);
        if (found) {
            EXPECT_TRUE(CPSameDate(date, c.expected, false));
        }
    }
}

TEST_F(StatementMatchTest, DateScansStayWithinTheirText)
{
    Str255 text = {};
    text[0] = 255;
    for (int i = 1; i <= 255; ++i)
        text[i] = UInt8(i % 3 == 0 ? '/' : '0' + i % 10);
    CPDate date = 0;
    ZEBCompteTel::ParseDateInText(text, date);
    for (int i = 1; i <= 255; ++i)
        text[i] = '9';
    EXPECT_FALSE(ZEBCompteTel::ParseCompactDate(text, date));
    text[0] = 3;
    EXPECT_FALSE(ZEBCompteTel::ParseCompactDate(text, date));
}

class MakeOperationTest : public StatementMatchTest {
protected:
    ResID book = 0, chequeMode = 0, askMode = 0, edfCategory = 0;
    void SetUp() override
    {
        StatementMatchTest::SetUp();
        AddModes();
        Chequier chequier;
        chequier.first = 3000100;
        chequier.number = 25;
        chequier.next = 6;
        book = account->GetChequiers()->UniqueID();
        account->GetChequiers()->AddRecord(book, PString("Carnet 1"), chequier, nullptr);
        Mode mode;
        account->GetModes()->ReadRecord(cheque, mode);
        mode.chequierID = book;
        account->GetModes()->WriteRecord(cheque, mode);
        edfCategory = AddTestCategory(*account, "Énergie");
        AddRule("PRLV\\EDF", "Électricité", SInt16(ZEBCompteLibellesSet::kMonthBefore));
        AddRule("VIR SALAIRE", "", 0);
        AddRule("LOYER", "Loyer", 4);
    }
    void AddRule(const char* pattern, const char* label, SInt16 month)
    {
        LibelleTelematique rule;
        PString::FromUTF8(label).CopyTo(rule.libelle);
        rule.mode = visa;
        rule.mois = LibMinitelMonth(month);
        rule.categorie = edfCategory;
        const ResID id = account->GetLibelles()->UniqueID();
        account->GetLibelles()->AddRecord(id, PString::FromUTF8(pattern), rule, nullptr);
    }
    Operation Make(const ZEBInternetDataItem& line)
    {
        Operation op;
        Operation::Init(op);
        module->MakeOperationFromLine(line, op);
        return op;
    }
    SInt16 Next()
    {
        Chequier chequier;
        account->GetChequiers()->ReadRecord(book, chequier);
        return chequier.next;
    }
};

TEST_F(MakeOperationTest, LineTextsAmountAndReconciliation)
{
    Open();
    const CPDate lineDate = CPMakeDate(3, 2, 2024);
    Operation op = Make(Line(-12.5, "", lineDate, "CB MARCHE", "fromage"));
    EXPECT_EQ(PString(op.libelle).ToUTF8(), "CB MARCHE • fromage");
    EXPECT_DOUBLE_EQ(op.montant, -12.5);
    EXPECT_EQ(op.status, kOpPointe);
    EXPECT_EQ(PString(op.releve).ToUTF8(), "@");
    EXPECT_EQ(op.datePointe, lineDate);
    EXPECT_EQ(op.date, lineDate);
    EXPECT_EQ(op.mois, 2);
    EXPECT_EQ(op.mode, 0);

    const std::string longLabel(95, 'A');
    op = Make(Line(-1, "", lineDate, longLabel.c_str(), "NOTE LONGUE"));
    EXPECT_EQ(PString(op.libelle).ToUTF8(), longLabel + " • N");

    SetPrefs([](ZEBCompteInternetPrefs& p) { p.defaultActionPointer = 0; });
    op = Make(Line(-1, "", lineDate, "PAIEMENT 01/02/2024 GARE"));
    EXPECT_EQ(op.status, kOpEngage);
    EXPECT_EQ(PString(op.releve).ToUTF8(), "");
    EXPECT_TRUE(CPSameDate(op.date, CPMakeDate(1, 2, 2024), false));
    EXPECT_EQ(op.datePointe, lineDate);
}

TEST_F(MakeOperationTest, ChequesTakeTheirBooksMode)
{
    Open();
    Operation op = Make(Line(-40, "3000105"));   // first + 5, next 6
    EXPECT_EQ(op.mode, cheque);
    EXPECT_EQ(Next(), 7);
    op = Make(Line(-40, "3000102"));
    EXPECT_EQ(op.mode, cheque);
    EXPECT_EQ(Next(), 7);
    op = Make(Line(-40, "3000125"));   // past the book
    EXPECT_EQ(op.mode, 0);
    EXPECT_EQ(PString(op.noCheque).ToUTF8(), "3000125");
    op = Make(Line(-40, "12345678901"));   // the first 7 outside card mode
    EXPECT_EQ(PString(op.noCheque).ToUTF8(), "1234567");

    // A mode that asks for its book is tried against the first book.
    Mode mode;
    account->GetModes()->ReadRecord(cheque, mode);
    mode.chequierID = 0;
    account->GetModes()->WriteRecord(cheque, mode);
    account->GetModes()->ReadRecord(auchan, mode);
    mode.askForChequier = 1;
    account->GetModes()->WriteRecord(auchan, mode);
    op = Make(Line(-40, "3000106"));
    EXPECT_EQ(op.mode, auchan);
    EXPECT_EQ(Next(), 8);
}

TEST_F(MakeOperationTest, BankLabelRules)
{
    Open();
    struct Case {
        const char* label;
        const char* note;
        CPDate date;
        const char* libelle;
        bool matched;
        CPMonth month;
    };
    for (const Case& c :
         {Case{"PRLV SEPA EDF", "", CPMakeDate(15, 1, 2024), "Électricité", true, 12},
          Case{"prlv sepa GDF", "", CPMakeDate(15, 1, 2024), "prlv sepa GDF", false, 1},
          Case{"PRLV SEPA", "CLIENT EDF", CPMakeDate(15, 3, 2023), "Électricité", true, 2},
          Case{"VIR SALAIRE FEVRIER", "", CPMakeDate(28, 12, 2023), "VIR SALAIRE FEVRIER", true, 1},
          Case{"LOYER 05/01/2024", "", CPMakeDate(8, 1, 2024), "Loyer", true, 4}}) {
        SCOPED_TRACE(c.label);
        const Operation op = Make(Line(-60, "", c.date, c.label, c.note));
        EXPECT_EQ(PString(op.libelle).ToUTF8().substr(0, std::string(c.libelle).size()), c.libelle);
        EXPECT_EQ(op.mode, c.matched ? visa : 0);
        EXPECT_EQ(op.categorie, c.matched ? edfCategory : 0);
        EXPECT_EQ(op.mois, c.month);
    }
    // A date read in the label when it is before the line's, within a year.
    Operation op = Make(Line(-60, "", CPMakeDate(8, 1, 2024), "LOYER 05/01/2024"));
    EXPECT_TRUE(CPSameDate(op.date, CPMakeDate(5, 1, 2024), false));
    op = Make(Line(-60, "", CPMakeDate(8, 1, 2024), "LOYER 09/01/2024"));
    EXPECT_EQ(op.date, CPMakeDate(8, 1, 2024));
}

// A date written in the label is the operation's only where the posting date allows
// it: not after it, nor more than two months before; read month first where the account
// reads its statements so (or where only that order reads it); a label that writes two
// dates names a period, and the operation takes the posting date.
TEST_F(MakeOperationTest, ALabelDateThePostingDateContradictsIsNotProposed)
{
    Open();
    const CPDate posted = CPMakeDate(31, 3, 2011);
    struct Case {
        const char* label;
        bool monthFirst;
        CPDate date;
    };
    const char* dividend = "DIVIDEND EARNED FOR PERIOD OF 03/01/2011 THROUGH 03/31/2011 ANNUAL PERCENTAGE YIELD";
    for (const Case& c : {Case{dividend, false, posted}, Case{dividend, true, posted},
                          Case{"DIVIDEND FOR PERIOD OF 03/01/2011", false, posted},   // 3 January: too early
                          Case{"DIVIDEND FOR PERIOD OF 03/01/2011", true, CPMakeDate(1, 3, 2011)},
                          Case{"PAIEMENT CB 28/03/2011 PARIS", false, CPMakeDate(28, 3, 2011)},
                          Case{"PAIEMENT CB 28/03/2011 PARIS", true, CPMakeDate(28, 3, 2011)},
                          Case{"CARD PAYMENT 03/28/2011", false, CPMakeDate(28, 3, 2011)},
                          Case{"PRLV 14/03/2011 REF 14/03/2011", false, CPMakeDate(14, 3, 2011)},
                          Case{"CB 02/04/2011 PARIS", false, posted},                // after the posting
                          Case{"RETRAIT 15/01/2011", false, posted},                 // ten weeks before
                          Case{"FACTURE CARTE DU 01/03/11 AU 30/03/11", false, posted}}) {
        SCOPED_TRACE(std::string(c.label) + (c.monthFirst ? ", month first" : ""));
        SetPrefs(c.monthFirst ? [](ZEBCompteInternetPrefs& p) { p.americanDates = 1; }
                              : [](ZEBCompteInternetPrefs& p) { p.americanDates = 0; });
        const Operation op = Make(Line(-60, "", posted, c.label));
        EXPECT_TRUE(CPSameDate(op.date, c.date, false)) << CPDateToString(op.date).ToUTF8();
        EXPECT_EQ(op.mois, CPGetMonth(c.date));
        EXPECT_EQ(op.datePointe, posted);
    }
    // A bank label rule's operation takes the same date.
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.americanDates = 0; });
    const Operation op = Make(Line(-60, "", CPMakeDate(8, 1, 2024), "LOYER TRIMESTRE DU 01/10/2023"));
    EXPECT_EQ(op.categorie, edfCategory);
    EXPECT_EQ(op.date, CPMakeDate(8, 1, 2024));
}

TEST_F(MakeOperationTest, CardLinesTakeTheCardModeAndItsDebitDate)
{
    Mode mode;
    account->GetModes()->ReadRecord(visa, mode);
    mode.debitModeType.Enabled = 1;
    mode.debitModeType.ModeType = kDebitCreditDelta;
    mode.debitModeType.Types.Delta.DeltaDay = 16;
    account->GetModes()->WriteRecord(visa, mode);
    folder.Write(store, Main("01/02/24", "FACTURE CB", "-120,00") + Card("02/02/24", "CB VISA", "-5,00", "4970 1111"));
    Open();
    ASSERT_TRUE(module->BeginCardOutstanding());
    Operation op = Make(Line(-5, "4970111122223333", CPMakeDate(20, 1, 2024), "CB VISA"));
    EXPECT_EQ(op.mode, visa);
    EXPECT_EQ(op.status, kOpEngage);
    EXPECT_EQ(PString(op.noCheque).ToUTF8(), "2223333");
    EXPECT_TRUE(CPSameDate(op.datePointe, CPMakeDate(5, 2, 2024), false));
    module->EndCardMode();

    ASSERT_TRUE(module->SelectCardLine(1));
    op = Make(Line(-5, "", CPMakeDate(20, 1, 2024), "CB VISA"));
    EXPECT_EQ(op.status, kOpPointe);
    EXPECT_EQ(op.datePointe, module->GetCardLineDate());
}

TEST_F(StatementMatchTest, CardModeEnteredAndLeftWithNothingToUndo)
{
    AddModes();
    Op(-80);
    Op(-5, kOpEngage, "", CPMakeDate(5, 2, 2024));
    Operation op = MakeOperation("CB VISA", -5, kOpEngage, CPMakeDate(2, 2, 2024));
    op.mode = visa;
    UInt32 id = 0;
    account->AddOperation(op, id);
    folder.Write(store, Main("01/02/24", "PRLV", "-80,00") + Main("02/02/24", "AUTRE", "-3,00") +
                            Card("02/02/24", "CB VISA", "-5,00", "4970 1111"));
    Open();
    KindLog inte(kZEBInternetMessage);
    module->ModuleBroadcaster().AttachListener(&inte);
    module->SelectLines({2});
    module->PostAction(new KeptAction());
    EXPECT_TRUE(module->GetUndoHandler().GetAction() != nullptr);

    module->EnterCardMode();
    EXPECT_TRUE(module->IsCardConsultation());
    EXPECT_EQ(module->GetUndoHandler().GetAction(), nullptr);
    ASSERT_FALSE(inte.codes.empty());
    EXPECT_EQ(inte.codes.front(), kInternetCardModeChanged);
    EXPECT_EQ(Displayed(), std::vector<std::string>{"CB VISA"});
    EXPECT_EQ(module->GetSelectedLines(), std::vector<UInt32>{1});
    EXPECT_EQ(Ids(module->GetSelectedRows()), std::vector<UInt32>{id});
    EXPECT_DOUBLE_EQ(module->GetCardTotal(), 5);

    module->PostAction(new KeptAction());
    module->LeaveCardMode();
    EXPECT_FALSE(module->IsCardMode());
    EXPECT_EQ(module->GetUndoHandler().GetAction(), nullptr);
    EXPECT_EQ(std::count(inte.codes.begin(), inte.codes.end(), kInternetCardModeChanged), 2);
    // The line of before, then the next line to check after it.
    EXPECT_EQ(module->GetSelectedLines(), std::vector<UInt32>{2});

    // A card debit line of the main statement.
    module->EnterCardLineMode(1);
    EXPECT_TRUE(module->IsCardReconciliation());
    EXPECT_DOUBLE_EQ(module->GetCardTotal(), 80);
    module->SetCardDone(80);
    module->LeaveCardMode();
    EXPECT_EQ(Displayed(), std::vector<std::string>{"AUTRE"});
}

} // namespace
