// The statement line store: reading records into sorted lines, the flags carried by
// markers, the rewrite that keeps the file's texts, the purge of chosen card lines and
// damaged stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "core/CPDate.h"
#include "core/streams/CPHandleStream.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementLineStore.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

namespace {

std::string Text(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

class LineStoreTest : public ServicesTest {
protected:
    ZEBInternetLines lines;
    ZEBStatementPurgeList purge;
    std::vector<std::pair<CPDate, double>> balances;
    CPDate now = CPMakeDate(15, 5, 2024);

    void SetUp() override { services.SetNow(2024, 5, 15); }

    bool Read(const std::string& bytes)
    {
        return ZEBStatementLineStore::Read(bytes, lines, purge, now,
                                           [this](CPDate d, double a) { balances.emplace_back(d, a); });
    }
    std::string Rewrite(const std::string& bytes)
    {
        std::string out;
        EXPECT_TRUE(ZEBStatementLineStore::Rewrite(bytes, lines, 2, out));
        return out;
    }
    ZEBInternetDataItem Line(UInt32 i) { return lines.GetItem(i); }
    void Set(UInt32 i, void (*change)(ZEBInternetDataItem&))
    {
        ZEBInternetDataItem line = lines.GetItem(i);
        change(line);
        lines.SetItem(i, line);
    }
    static std::string DateText(CPDate date) { return CPDateToString(date).ToStdString(); }
    std::string CardLine(CPDate date, const std::string& number)
    {
        return "ECCB\t" + DateText(date) + "\tCB MAGASIN\t-20,00\t" + number + "\t\r";
    }
};

TEST_F(LineStoreTest, RecordsReadAsLinesWithTheirMarkers)
{
    struct Case {
        std::string record;
        OSType kind;
        std::string label, number;
        double amount;
        bool notToReconcile, markedAdded, takenInCard;
    };
    const std::vector<Case> cases = {
        {"OPER\t15/03/24\t(CB SHOP)\t-12,50\t\t\r", 'OPER', "CB SHOP", "", -12.5, true, false, false},
        {"REPO\t15/03/24\tVIR SALAIRE\t1 234,56\t\t\r", 'OPER', "VIR SALAIRE", "", 1234.56, false, false, false},
        {"ECCB\t15/03/24\t{CARTE}\t-5\t4970\t\r", 'ECCB', "CARTE", "4970", -5, false, true, false},
        {"BCCE\t15/03/24\t({X})\t-5\t\t\r", 'ECCB', "{X}", "", -5, true, false, false},
        {"ECCB\t15/03/24\t{(X)}\t-5\t\t\r", 'ECCB', "(X)", "", -5, false, true, false},
        {"OPER\t15/03/24\t{X}\t-5\t[12]\t\r", 'OPER', "{X}", "[12]", -5, false, false, false},
        {"OPER\t15/03/24\t(\t-5\t\t\r", 'OPER', "(", "", -5, false, false, false},
        {"OPER\t15/03/24\t()\t+7\tN1\tnote\r", 'OPER', "", "N1", 7, true, false, false},
        {"OPER\t15/03/24\tX\tabc\t\t", 'OPER', "X", "", 0, false, false, false},   // last record without CR
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ASSERT_TRUE(Read(c.record));
        ASSERT_EQ(lines.GetCount(), 1u);
        const ZEBInternetDataItem line = Line(1);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.date, CPMakeDate(15, 3, 2024));
        EXPECT_EQ(Text(line.label), c.label);
        EXPECT_EQ(Text(line.number), c.number);
        EXPECT_DOUBLE_EQ(line.amount, c.amount);
        EXPECT_EQ(line.notToReconcile, c.notToReconcile);
        EXPECT_EQ(line.markedAdded, c.markedAdded);
        EXPECT_EQ(line.takenInCard, c.takenInCard);
        EXPECT_FALSE(line.taken);
        EXPECT_EQ(line.position, 0u);
    }
}

TEST_F(LineStoreTest, RewriteKeepsTheBytesOfUntouchedLinesAndNormalTags)
{
    const std::string store = "OPER\t15/03/24\t(CB SHOP)\t-12,50\t\t\r"
                              "REPO\t16/03/24\tVIR\t10,00\t\tnote\r"
                              "BCCE\t17/03/24\t{CB}\t-3,00\t[4970]\t\r"
                              "XXXX\ta\tb\r";
    ASSERT_TRUE(Read(store));
    ASSERT_EQ(lines.GetCount(), 3u);
    const std::string expected = "OPER\t15/03/24\t(CB SHOP)\t-12,50\t\t\r"
                                 "OPER\t16/03/24\tVIR\t10,00\t\tnote\r"
                                 "ECCB\t17/03/24\t{CB}\t-3,00\t[4970]\t\r"
                                 "XXXX\ta\tb\r";
    std::string text = Rewrite(store);
    EXPECT_EQ(text, expected);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Read(text));
        text = Rewrite(text);
        EXPECT_EQ(text, expected);
    }
}

TEST_F(LineStoreTest, BalanceRecordSetsTheBalanceAndLeavesAtTheRewrite)
{
    const std::string store = "SOLD\t01/03/24\t1234,56\rOPER\t02/03/24\tA\t-1,00\t\t\rDLOS\t03/03/24\t5\r";
    ASSERT_TRUE(Read("SOLD\t01/03/24\t1234,56\rOPER\t02/03/24\tA\t-1,00\t\t\r"));
    ASSERT_EQ(balances.size(), 1u);
    EXPECT_EQ(balances[0].first, CPMakeDate(1, 3, 2024));
    EXPECT_DOUBLE_EQ(balances[0].second, 1234.56);
    ASSERT_EQ(lines.GetCount(), 1u);
    EXPECT_EQ(Line(1).position, 22u);
    EXPECT_EQ(Rewrite(store), "OPER\t02/03/24\tA\t-1,00\t\t\r");
}

// The filter date an import wrote with its lines is given to the reader and leaves at
// the rewrite; a record of that tag with more fields is any other record. The rewrite
// tells where each line it kept now starts.
TEST_F(LineStoreTest, FilterDateRecordReadThenLeavesAndTheMovesOfTheRewrite)
{
    const std::string a = "OPER\t01/03/24\tA\t-1,00\t\t\r", b = "OPER\t02/03/24\tB\t-2,00\t\t\r";
    const std::string other = "FILT\t01/01/24\tautre\r";
    const std::string bytes = a + ZEBStatementLineStore::FilterDateRecord(CPMakeDate(2, 3, 2024)) + other + b;
    EXPECT_EQ(ZEBStatementLineStore::FilterDateRecord(CPMakeDate(2, 3, 2024)), "FILT\t02/03/24\r");
    std::vector<CPDate> dates;
    ASSERT_TRUE(ZEBStatementLineStore::Read(bytes, lines, purge, now, nullptr,
                                            [&](CPDate date) { dates.push_back(date); }));
    EXPECT_EQ(dates, std::vector<CPDate>{CPMakeDate(2, 3, 2024)});
    ASSERT_EQ(lines.GetCount(), 2u);
    ZEBInternetDataItem first = lines.GetItem(1);
    first.taken = true;
    lines.SetItem(1, first);
    std::string out;
    ZEBStatementLineStore::Moves moved;
    ASSERT_TRUE(ZEBStatementLineStore::Rewrite(bytes, lines, 2, out, &moved));
    EXPECT_EQ(out, other + b);
    EXPECT_EQ(moved, (ZEBStatementLineStore::Moves{{lines.GetItem(2).position, UInt32(other.size())}}));
}

// A step left halfway: each intent record's judge names the side read, and the rewrite
// makes that side the store's lines; without a judge the side before is read and the
// records are copied as they are.
TEST_F(LineStoreTest, AStepsSideNamedByItsJudgeIsReadThenWrittenAsTheLines)
{
    const std::string a = "OPER\t01/03/24\tA\t-1,00\t\t\r";
    const std::string b = "ECCB\t10/05/24\tB\t-2,00\t4970\t\r";
    const std::string markedB = "ECCB\t10/05/24\t{B}\t-2,00\t[4970]\t\r";
    const std::string c = "OPER\t03/03/24\tC\t-3,00\t\t\n";
    const std::string first = ZEBStatementLineStore::IntentRecord({"x"});
    const std::string second = ZEBStatementLineStore::IntentRecord({"y", "1"});
    EXPECT_EQ(second, "ENCO\ty\t1\r");
    const std::string bytes = a + first + ZEBStatementLineStore::SideRecord(kZEBLineBefore, b) +
                              ZEBStatementLineStore::SideRecord(kZEBLineAfter, markedB) + second +
                              ZEBStatementLineStore::SideRecord(kZEBLineBefore, c);
    const UInt32 afterB = UInt32(a.size() + first.size() + 5 + b.size());
    EXPECT_EQ(ZEBStatementLineStore::RecordAt(bytes, afterB), "APRE\t" + markedB);
    EXPECT_EQ(ZEBStatementLineStore::RecordAt(bytes, UInt32(bytes.size() - c.size())), c);
    EXPECT_EQ(ZEBStatementLineStore::RecordAt("OPER\tz", 0), "OPER\tz\r");

    using Side = ZEBIntentSide;
    struct Case {
        bool judged;
        Side x, y;
        std::vector<std::string> labels;
        std::string rewritten;
    };
    const Case cases[] = {
        {false, Side::Before, Side::Before, {"A", "C", "B"}, bytes.substr(0, bytes.size() - 1) + "\r"},
        {true, Side::Before, Side::Before, {"A", "C", "B"}, a + b + "OPER\t03/03/24\tC\t-3,00\t\t\r"},
        {true, Side::After, Side::After, {"A", "B"}, a + markedB},
        {true, Side::After, Side::Before, {"A", "C", "B"}, a + markedB + "OPER\t03/03/24\tC\t-3,00\t\t\r"},
        {true, Side::Neither, Side::Neither, {"A"}, a},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rewritten);
        std::vector<std::vector<std::string>> asked;
        const ZEBStatementLineStore::IntentJudge judge = [&](const std::vector<std::string>& witness) {
            asked.push_back(witness);
            return witness.front() == "x" ? k.x : k.y;
        };
        ASSERT_TRUE(ZEBStatementLineStore::Read(bytes, lines, purge, now, nullptr, {},
                                                k.judged ? judge : ZEBStatementLineStore::IntentJudge()));
        std::vector<std::string> labels;
        for (UInt32 i = 1; i <= lines.GetCount(); ++i)
            labels.push_back(Text(Line(i).label));
        EXPECT_EQ(labels, k.labels);
        if (k.judged) {
            EXPECT_EQ(asked, (std::vector<std::vector<std::string>>{{"x"}, {"y", "1"}}));
        }
        if (k.x == Side::After && k.judged) {
            const ZEBInternetDataItem marked = Line(UInt32(labels.size()));
            EXPECT_TRUE(marked.markedAdded);
            EXPECT_TRUE(marked.takenInCard);
            EXPECT_EQ(marked.position, afterB);
        }
        std::string out;
        ZEBStatementLineStore::Moves moved;
        ASSERT_TRUE(ZEBStatementLineStore::Rewrite(bytes, lines, 2, out, &moved,
                                                   k.judged ? judge : ZEBStatementLineStore::IntentJudge()));
        EXPECT_EQ(out, k.rewritten);
        if (k.x == Side::After && k.judged) {
            EXPECT_EQ(moved[afterB], UInt32(a.size()));
        }
    }
}

// A main line a step deals with leaves the lines on the step's side after it as its
// "PRIS" record: the judged rewrite and the settle keep that record, the other side's
// gives nothing of it, and a reading makes no line of it. Without it, a statement read
// after a kill would not know the line came already.
TEST_F(LineStoreTest, AMainLineAStepDealsWithKeepsItsTakenRecordOnTheSideAfter)
{
    const std::string loyer = "OPER\t03/02/24\tLOYER\t-3,00\t\t\r";
    const std::string taken = "PRIS\t03/02/24\tLOYER\t-3,00\t\t\r";
    const std::string other = "OPER\t04/02/24\tEDF\t-9,00\t\t\r";
    const std::string bytes = other + ZEBStatementLineStore::IntentRecord({"w"}) +
                              ZEBStatementLineStore::SideRecord(kZEBLineBefore, loyer) +
                              ZEBStatementLineStore::SideRecord(kZEBLineAfter, taken);
    using Side = ZEBIntentSide;
    struct Case {
        Side side;
        std::vector<std::string> labels;
        std::string text;   // rewritten and settled
    };
    const Case cases[] = {
        {Side::After, {"EDF"}, other + taken},
        {Side::Before, {"LOYER", "EDF"}, other + loyer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ZEBStatementLineStore::IntentJudge judge = [&](const std::vector<std::string>&) { return c.side; };
        ASSERT_TRUE(ZEBStatementLineStore::Read(bytes, lines, purge, now, nullptr, {}, judge));
        std::vector<std::string> labels;
        for (UInt32 i = 1; i <= lines.GetCount(); ++i)
            labels.push_back(Text(Line(i).label));
        EXPECT_EQ(labels, c.labels);
        std::string out;
        ASSERT_TRUE(ZEBStatementLineStore::Rewrite(bytes, lines, 2, out, nullptr, judge));
        EXPECT_EQ(out, c.text);
        std::string settled;
        ASSERT_TRUE(ZEBStatementLineStore::Settle(bytes, judge, settled));
        EXPECT_EQ(settled, c.text);
        EXPECT_EQ(ZEBStatementLineStore::ReadTakenLines(settled).size(), c.side == Side::After ? 1u : 0u);
    }
}

TEST_F(LineStoreTest, FlagsBecomeMarkersAndTakenLinesLeave)
{
    const std::string store = "OPER\t01/03/24\tLOYER\t-700,00\t\t\r"
                              "OPER\t02/03/24\tX\t-1,00\t\t\r"
                              "ECCB\t03/03/24\tCB SHOP\t-20,00\t\t\r"
                              "ECCB\t04/03/24\t(CB GARE)\t-30,00\t4970\t\r"
                              "OPER\t05/03/24\tGONE\t-2,00\t\t\r";
    ASSERT_TRUE(Read(store));
    ASSERT_EQ(lines.GetCount(), 5u);
    Set(1, [](ZEBInternetDataItem& l) { l.notToReconcile = true; });
    Set(2, [](ZEBInternetDataItem& l) { l.notToReconcile = true; });   // one character: no marker
    Set(3, [](ZEBInternetDataItem& l) {
        l.markedAdded = true;
        l.takenInCard = true;
        l.amount = -19.999;
    });
    Set(4, [](ZEBInternetDataItem& l) {
        l.notToReconcile = false;
        l.takenInCard = true;
    });
    Set(5, [](ZEBInternetDataItem& l) { l.taken = true; });
    EXPECT_EQ(Rewrite(store), "OPER\t01/03/24\t(LOYER)\t-700,00\t\t\r"
                              "OPER\t02/03/24\tX\t-1,00\t\t\r"
                              "ECCB\t03/03/24\t{CB SHOP}\t-20,00\t[]\t\r"
                              "ECCB\t04/03/24\tCB GARE\t-30,00\t[4970]\t\r");
}

TEST_F(LineStoreTest, BracketedCardLinesAgeAtSixtyDays)
{
    const std::string store = CardLine(now - 61 * 86400, "[4970]") + CardLine(now - 59 * 86400, "[4970]") +
                              CardLine(now + 3 * 86400, "[4970]");
    ASSERT_TRUE(Read(store));
    ASSERT_EQ(lines.GetCount(), 3u);
    EXPECT_TRUE(Line(1).taken);
    EXPECT_TRUE(Line(1).takenInCard);
    EXPECT_FALSE(Line(2).taken);
    EXPECT_TRUE(Line(2).takenInCard);
    EXPECT_EQ(Text(Line(2).number), "4970");
    // A line dated in the future is kept, not taken at once.
    EXPECT_FALSE(Line(3).taken);
    EXPECT_TRUE(Line(3).takenInCard);
    EXPECT_EQ(Rewrite(store), CardLine(now - 59 * 86400, "[4970]") + CardLine(now + 3 * 86400, "[4970]"));
}

TEST_F(LineStoreTest, ChequeNumberFoundInTexts)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"CHEQUE 1234567", "1234567"}, {"12345678", "2345678"},  {"CB 123456 X 1234567", ""},
        {"123456", ""},                {"CHQ 7654321 REF", "7654321"}, {"1234567", "1234567"},
        {"PAIEMENT", ""},              {"AB 123456789", "3456789"},
    };
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE(text);
        Str255 out = {9, 'x'};
        EXPECT_EQ(ZEBStatementLineStore::FindChequeNumber(PString(text.c_str()), out), !number.empty());
        EXPECT_EQ(Text(out), number);
    }

    // An empty number of a main line is looked for in the label, then in the note;
    // card lines are not searched.
    ASSERT_TRUE(Read("OPER\t01/03/24\tCHEQUE 1234567\t-5\t\t\r"
                     "OPER\t02/03/24\tCHEQUE\t-5\t\tNo 7654321\r"
                     "OPER\t03/03/24\tCHEQUE 1234567\t-5\t99\t\r"
                     "ECCB\t04/03/24\tCHEQUE 1234567\t-5\t\t\r"));
    EXPECT_EQ(Text(Line(1).number), "1234567");
    EXPECT_EQ(Text(Line(2).number), "7654321");
    EXPECT_EQ(Text(Line(3).number), "99");
    EXPECT_EQ(Text(Line(4).number), "");
}

TEST_F(LineStoreTest, LongTextsHeldCutAndWrittenWhole)
{
    const std::string label(200, 'L');
    const std::string number(30, '9');
    const std::string store = "OPER\t01/03/24\t" + label + "\t-5,00\t" + number + "\t\r";
    ASSERT_TRUE(Read(store));
    EXPECT_EQ(Text(Line(1).label), std::string(128, 'L'));
    EXPECT_EQ(Text(Line(1).number), std::string(20, '9'));
    EXPECT_EQ(Rewrite(store), store);
}

TEST_F(LineStoreTest, LinesSortedByDateThenPosition)
{
    ASSERT_TRUE(Read("OPER\t03/03/24\tC\t1\t\t\rOPER\t01/03/24\tA\t1\t\t\rOPER\t03/03/24\tD\t1\t\t\r"
                     "OPER\t02/03/24\tB\t1\t\t\r"));
    std::string order;
    for (UInt32 i = 1; i <= lines.GetCount(); ++i)
        order += Text(Line(i).label);
    EXPECT_EQ(order, "ABCD");
}

// Many days out of order, some lines already in place: each line where a stable sort
// by date of the records puts it, with its own record's texts and position.
TEST_F(LineStoreTest, ManyLinesOutOfOrderSortedWholeWithTheirRecords)
{
    struct Expected {
        CPDate date;
        UInt32 position;
        std::string label;
    };
    std::string store;
    std::vector<Expected> expected;
    for (int i = 0; i < 60; ++i) {
        const int day = 1 + (i % 3 == 0 ? i / 3 : (i * 7) % 19);
        const CPDate date = CPMakeDate(SInt16(day), 3, 2024);
        const std::string label = "L" + std::to_string(i);
        expected.push_back({date, UInt32(store.size()), label});
        store += "OPER\t" + DateText(date) + "\t" + label + "\t-" + std::to_string(i) + ",00\t\t\r";
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Expected& a, const Expected& b) { return a.date < b.date; });
    ASSERT_TRUE(Read(store));
    ASSERT_EQ(lines.GetCount(), expected.size());
    for (UInt32 i = 1; i <= lines.GetCount(); ++i) {
        const ZEBInternetDataItem line = Line(i);
        EXPECT_EQ(line.date, expected[i - 1].date) << i;
        EXPECT_EQ(line.position, expected[i - 1].position) << i;
        EXPECT_EQ(Text(line.label), expected[i - 1].label) << i;
        EXPECT_EQ(ZEBStatementLineStore::RecordAt(store, line.position).find("\t" + expected[i - 1].label + "\t"),
                  5 + DateText(expected[i - 1].date).size())
            << i;
    }
}

TEST_F(LineStoreTest, LineFeedAndCRLFEndRecordsTooAndTheRewriteUsesCR)
{
    for (const std::string end : {"\n", "\r\n"}) {
        const std::string store = "OPER\t01/03/24\tA\t-1,00\t\t" + end + "XXXX\tz" + end + "ECCB\t02/03/24\tB\t-2,00\t\t" + end;
        ASSERT_TRUE(Read(store));
        ASSERT_EQ(lines.GetCount(), 2u);
        EXPECT_EQ(Text(Line(2).label), "B");
        EXPECT_EQ(Rewrite(store), "OPER\t01/03/24\tA\t-1,00\t\t\rXXXX\tz\rECCB\t02/03/24\tB\t-2,00\t\t\r");
    }
}

TEST_F(LineStoreTest, MalformedKnownRecordsAbandonTheRewriteAndLeaveTheFile)
{
    const std::vector<std::string> records = {
        "SOLD\t01/03/24\r",                       // amount missing
        "SOLD\t01/03/24\t5\t6\r",                  // a field too many
        "OPER\t01/03/24\tA\t-1\t\r",               // note missing
        "ECCB\t01/03/24\tA\t-1\t\t\tmore\r",       // a field too many
        "OPER\r",                                  // tag alone
    };
    TempFolder folder;
    for (const std::string& bad : records) {
        SCOPED_TRACE(bad);
        const std::string store = "OPER\t01/02/24\tTAKEN\t-1,00\t\t\r" + bad + "XXXX\r";
        folder.Write("Courant (Tel)", store);
        const CPFileSpec file = folder.Spec("Courant (Tel)");
        ZEBStatementLineStore::ReadFile(file, lines, purge, now, nullptr);
        ASSERT_GE(lines.GetCount(), 1u);
        Set(1, [](ZEBInternetDataItem& l) { l.taken = true; });
        std::string out;
        EXPECT_FALSE(ZEBStatementLineStore::Rewrite(store, lines, 2, out));
        EXPECT_FALSE(ZEBStatementLineStore::RewriteFile(file, lines, 2));
        EXPECT_EQ(folder.Read("Courant (Tel)"), store);
    }
}

TEST_F(LineStoreTest, DamagedStoresStopTheReadingAndKeepWhatCameBefore)
{
    ZEBInternetDataItem chosen;
    chosen.kind = 'ECCB';
    purge.AddItem(ZEBStatementLineStore::PurgeEntryOf(chosen));
    const std::vector<std::string> damaged = {
        std::string("OPER\t01/03/24\tA\t-1\t\t\rBAD\r") + "OPER\t02/03/24\tB\t-1\t\t\r",
        std::string("OPER\t01/03/24\tA\t-1\t\t\rOPER\t02/03/24\tB\t-1\r"),
        std::string("OPER\t01/03/24\tA\t-1\t\t\rSOLD\t\t\t\r"),
        std::string("OPER\t01/03/24\tA\xC3\x80\0\t-1\t\t\rOPER\t", 29),
    };
    for (const std::string& store : damaged) {
        EXPECT_FALSE(Read(store));
        ASSERT_EQ(lines.GetCount(), 1u);
        EXPECT_EQ(Line(1).label[1], 'A');
        EXPECT_EQ(purge.GetCount(), 1u);   // neither applied nor emptied
    }

    // 50 MB in one field: no line, the file untouched by the rewrite.
    const std::string huge = "OPER\t" + std::string(50u << 20, 'x');
    EXPECT_FALSE(Read(huge));
    EXPECT_EQ(lines.GetCount(), 0u);
    std::string out;
    EXPECT_FALSE(ZEBStatementLineStore::Rewrite(huge, lines, 2, out));
}

TEST_F(LineStoreTest, RecordsAfterAStopKeepTheirMarkersThroughTheRewrite)
{
    // Reading stops at the empty record; the lines after it were never read, so the
    // rewrite keeps them as they are.
    const std::string store = "OPER\t01/03/24\tA\t-1,00\t\t\r\rOPER\t02/03/24\t(B)\t-1,00\t[9]\t\rECCB\t03/03/24\t{C}\t-1\t\t\r";
    EXPECT_FALSE(Read(store));
    ASSERT_EQ(lines.GetCount(), 1u);
    EXPECT_EQ(Rewrite(store), store);
}

TEST_F(LineStoreTest, PurgedCardLinesFoundByContentAfterTheRewriteMovedThem)
{
    const std::string store = "OPER\t01/03/24\tLONG LABEL OF A TAKEN LINE\t-1,00\t\t\r"
                              "ECCB\t02/03/24\tCB A\t-10,00\t4970\t\r"
                              "ECCB\t02/03/24\tCB B\t-10,00\t4970\t\r"
                              "ECCB\t03/03/24\tCB A\t-10,00\t4970\t\r"
                              "ECCB\t02/03/24\tCB A\t-10,00\t4970\t\r";
    ASSERT_TRUE(Read(store));
    ASSERT_EQ(lines.GetCount(), 5u);
    // Lines 2 (CB A on the 2nd) and 3 (CB B) are chosen; the first line is taken.
    purge.AddItem(ZEBStatementLineStore::PurgeEntryOf(Line(2)));
    purge.AddItem(ZEBStatementLineStore::PurgeEntryOf(Line(3)));
    Set(1, [](ZEBInternetDataItem& l) { l.taken = true; });
    const std::string text = Rewrite(store);
    ASSERT_TRUE(Read(text));
    ASSERT_EQ(lines.GetCount(), 4u);
    std::string taken;
    for (UInt32 i = 1; i <= lines.GetCount(); ++i)
        taken += Line(i).taken ? "T" : "-";
    EXPECT_EQ(taken, "TT--");   // the first CB A of the 2nd, CB B; the other CB A lines stay
    EXPECT_EQ(purge.GetCount(), 0u);
    EXPECT_EQ(Rewrite(text), "ECCB\t03/03/24\tCB A\t-10,00\t4970\t\rECCB\t02/03/24\tCB A\t-10,00\t4970\t\r");
}

TEST_F(LineStoreTest, FilesCreatedWhenMissingAndAppendedRecordsReadBack)
{
    TempFolder folder;
    const CPFileSpec file = folder.Spec("Courant (Tel)");
    EXPECT_TRUE(ZEBStatementLineStore::ReadFile(file, lines, purge, now, nullptr));
    EXPECT_TRUE(folder.Has("Courant (Tel)"));
    EXPECT_EQ(folder.Read("Courant (Tel)"), "");
    ZEBStatementLineStore::AppendLine(file, 'OPER', CPMakeDate(1, 3, 2024), PString("A\tB"), -1234.5, PString(""),
                                      PString("n"), 2);
    ZEBStatementLineStore::AppendBalance(file, CPMakeDate(2, 3, 2024), 99, 2);
    EXPECT_EQ(folder.Read("Courant (Tel)"), "OPER\t01/03/24\tA B\t-1234,50\t\tn\rSOLD\t02/03/24\t99,00\r");
    EXPECT_TRUE(ZEBStatementLineStore::ReadFile(file, lines, purge, now,
                                                [this](CPDate d, double a) { balances.emplace_back(d, a); }));
    ASSERT_EQ(lines.GetCount(), 1u);
    EXPECT_DOUBLE_EQ(Line(1).amount, -1234.5);
    ASSERT_EQ(balances.size(), 1u);
    EXPECT_TRUE(ZEBStatementLineStore::RewriteFile(file, lines, 2));
    EXPECT_EQ(folder.Read("Courant (Tel)"), "OPER\t01/03/24\tA B\t-1234,50\t\tn\r");
}

TEST_F(LineStoreTest, RewriteInAStream)
{
    CPHandleStream stream;
    const std::string store = "SOLD\t01/03/24\t5\rOPER\t02/03/24\tA\t-1,00\t\t\r";
    CPStreamWriteBytes(stream, store.data(), UInt32(store.size()));
    ASSERT_TRUE(ZEBStatementLineStore::Read(stream, lines, purge, now, nullptr));
    ASSERT_TRUE(ZEBStatementLineStore::Rewrite(stream, lines, 2));
    EXPECT_EQ(stream.GetLength(), 24u);
}

// Every field of a line, for the lines of two readings to be compared whole.
std::string Whole(const ZEBInternetDataItem& l)
{
    char figures[96];
    std::snprintf(figures, sizeof figures, "%d%d%d%d@%u %08X %u %.17g ", l.taken, l.takenInCard, l.notToReconcile,
                  l.markedAdded, unsigned(l.position), unsigned(l.kind), unsigned(l.date), l.amount);
    return figures + Text(l.number) + "|" + Text(l.label) + "|" + Text(l.note);
}

// The records an import appends, given as the writer answered them, read with the text
// before and after them: the lines and the calls of a reading of the whole text.
TEST_F(LineStoreTest, RecordsGivenAsWrittenReadAsTheWholeText)
{
    auto line = [](OSType kind, CPDate date, double amount, const char* label, const char* number = "",
                   const char* note = "") {
        ZEBInternetDataItem l;
        l.kind = kind;
        l.date = date;
        l.amount = amount;
        auto set = [](unsigned char* to, size_t capacity, const char* text) {
            to[0] = UInt8(std::min(std::strlen(text), capacity));
            std::memcpy(to + 1, text, to[0]);
        };
        set(l.label, kZEBLineTextSize, label);
        set(l.number, kZEBLineNumberSize, number);
        set(l.note, kZEBLineTextSize, note);
        return l;
    };
    const CPDate march = CPMakeDate(10, 3, 2024), old = CPMakeDate(2, 1, 2024), evening = march + 20 * 3600;
    const std::string longLabel(140, 'L');
    const std::vector<ZEBInternetDataItem> appended = {
        line('OPER', march, -12.5, "(CB SHOP)"),
        line('OPER', old, 1234.567, "CHQ 12345678 REMISE", "", "note\tavec tab"),
        line('ECCB', march, -5, "{CARTE}", "[4970]"),
        line('ECCB', old, -7.25, "CB ANCIENNE", "[4970 1111]"),
        line('ECCB', evening, -3, "({X})"),
        line('OPER', evening, 0.1 + 0.2, longLabel.c_str(), "", "chèque 7654321"),
        line('OPER', march, -1e9, "A\rB\nC", "N12"),
        line('OPER', old - 86400, -1, "()"),
    };
    struct Case {
        const char* what;
        std::string before, after;
        bool purged;
    };
    const std::string lines3 = "OPER\t11/03/24\tDEJA\t-2,00\t\t\rECCB\t10/03/24\tCB MAGASIN\t-20,00\t4970\t\r";
    const std::vector<Case> cases = {
        {"an empty store", "", "", false},
        {"lines before", lines3, "", false},
        {"taken lines, a balance and others", "PRIS\t01/03/24\tX\t-1,00\t\t\rSOLD\t01/03/24\t5,00\rXXXX\ty\r" + lines3,
         "", false},
        {"the filter date after", lines3, "FILT\t12/03/24\r", false},
        {"a step under way", "ENCO\tw\rAVAN\tOPER\t09/03/24\tAV\t-1,00\t\t\rAPRE\tOPER\t09/03/24\tAP\t-1,00\t\t\r", "",
         false},
        {"a purge to apply", lines3, "", true},
        {"a record stopping the reading", "OPER\t11/03/24\tCOUPE\r", "FILT\t12/03/24\r", false},
        {"a record not ended", "OPER\t11/03/24\tSANS FIN\t-2,00\t\tx", "", false},
        {"line feeds", "OPER\t11/03/24\tLF\t-2,00\t\t\n", "SOLD\t12/03/24\t7,00\r\n", false},
        {"a CR LF around them", "OPER\t11/03/24\tCR\t-2,00\t\t\r", "\nSOLD\t12/03/24\t7,00\r", false},
    };
    for (const auto& [decimals, count] : {std::pair{2, 8}, {0, 8}, {3, 8}, {2, 0}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", decimals " + std::to_string(decimals) + ", " +
                         std::to_string(count) + " lines");
            ZEBLineRecordWriter writer{SInt16(decimals)};
            std::string records;
            std::vector<ZEBInternetDataItem> written;
            for (const ZEBInternetDataItem& l :
                 std::vector<ZEBInternetDataItem>(appended.begin(), appended.begin() + count)) {
                const UInt32 at = UInt32(records.size());
                writer.Append(l, records, &written.emplace_back());
                written.back().position = at;
            }
            const std::string text = c.before + records + c.after;
            std::vector<std::string> calls[2];
            auto read = [&](int k, ZEBInternetLines& into, bool whole) {
                ZEBStatementPurgeList chosen;
                if (c.purged)
                    chosen.AddItem(ZEBStatementLineStore::PurgeEntryOf(appended[2]));
                const auto balance = [&calls, k](CPDate d, double a) {
                    calls[k].push_back("solde " + std::to_string(d) + " " + std::to_string(a));
                };
                const auto filter = [&calls, k](CPDate d) { calls[k].push_back("filtre " + std::to_string(d)); };
                const auto judge = [&calls, k](const std::vector<std::string>& witness) {
                    calls[k].push_back("étape " + witness.front());
                    return ZEBIntentSide::After;
                };
                const bool complete =
                    whole ? ZEBStatementLineStore::Read(text, into, chosen, now, balance, filter, judge)
                          : ZEBStatementLineStore::ReadWritten(text, c.before.size(), records.size(), written, into,
                                                               chosen, now, balance, filter, judge);
                calls[k].push_back(complete ? "entier" : "arrêté");
                calls[k].push_back("purge " + std::to_string(chosen.GetCount()));
            };
            ZEBInternetLines whole, given;
            read(0, whole, true);
            read(1, given, false);
            EXPECT_EQ(calls[1], calls[0]);
            ASSERT_EQ(given.GetCount(), whole.GetCount());
            for (UInt32 i = 1; i <= whole.GetCount(); ++i)
                EXPECT_EQ(Whole(given.GetItem(i)), Whole(whole.GetItem(i))) << "line " << i;
        }
    }
}

TEST(CardNumbers, MaskedNumbersMatchByTheirDigits)
{
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"4970 1234 5678 9012", "4970123456789012", true},
        {"XXXX XXXX XXXX 9012", "4970 1234 5678 9012", true},
        {"XXXX XXXX XXXX 9013", "4970 1234 5678 9012", false},
        {"4970", "49701", false},
        {"", "", true},
        {"12*4", "1294", true},
    };
    for (const auto& [a, b, match] : cases) {
        SCOPED_TRACE(a + " / " + b);
        EXPECT_EQ(ZEBCardNumbersMatch(PString(a.c_str()), PString(b.c_str())), match);
    }
}

} // namespace
