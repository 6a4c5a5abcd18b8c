// The account totals: the three cash-flow curves, the securities gain, the kept list
// rows, and their stream in the file's trailer.

#include "tests/account/AccountTestSupport.h"

#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"

namespace {

void Add(ZEB3Compte& account, double amount, OpStatus status, CPDate date, CPDate pointe = 0)
{
    Operation op = MakeOperation("Op", amount, status, date);
    op.datePointe = pointe;
    UInt32 id = 0;
    account.AddOperation(op, id);
}

} // namespace

TEST_F(AccountTest, CurvesCumulateByDayOverTheirBases)
{
    auto account = Create();
    account->SetReport(MontantSet(5, 10, 100));   // planned, committed, reconciled
    Add(*account, -20, kOpPointe, CPMakeDate(3, 2, 2024));
    Add(*account, 50, kOpEngage, CPMakeDate(1, 2, 2024), CPMakeDate(5, 2, 2024));   // counts on the 5th
    Add(*account, -7, kOpPrevu, CPMakeDate(3, 2, 2024));
    Add(*account, -3, kOpPointe, CPMakeDate(3, 2, 2024));

    ZEBCompteTotaux& totals = *account->GetTotaux();
    const TresorCumul& bank = totals.GetBankCurve();
    ASSERT_EQ(bank.Count(), 1u);
    double balance = 0;
    ASSERT_TRUE(bank.GetBalanceAt(0, balance));
    EXPECT_DOUBLE_EQ(balance, 100);
    ASSERT_TRUE(bank.GetBalanceAt(1, balance));
    EXPECT_DOUBLE_EQ(balance, 77);
    EXPECT_FALSE(bank.GetBalanceAt(2, balance));

    const TresorCumul& final = totals.GetFinalCurve();
    ASSERT_EQ(final.Count(), 2u);
    EXPECT_EQ(final.FindDate(CPMakeDate(2, 2, 2024)), 0u);
    EXPECT_EQ(final.FindDate(CPMakeDate(3, 2, 2024) + 3600 * 10), 1u);
    EXPECT_EQ(final.FindDate(CPMakeDate(9, 2, 2024)), 2u);
    CPDate date = 0;
    ASSERT_TRUE(final.GetDateAt(2, date));
    EXPECT_TRUE(CPSameDate(date, CPMakeDate(5, 2, 2024), false));
    EXPECT_FALSE(final.GetDateAt(0, date));

    double f = 0, r = 0, b = 0;
    totals.GetBalancesAtDate(CPMakeDate(5, 2, 2024), f, r, b);
    EXPECT_DOUBLE_EQ(b, 77);
    EXPECT_DOUBLE_EQ(r, 110 + 50 - 23);
    EXPECT_DOUBLE_EQ(f, 115 + 50 - 30);

    // A change is counted on the next use.
    Add(*account, 1000, kOpPointe, CPMakeDate(4, 2, 2024));
    EXPECT_DOUBLE_EQ(totals.GetBankCurve().GetBalanceAtDate(CPMakeDate(4, 2, 2024)), 1077);
}

TEST_F(AccountTest, TotalsComeBackFromTheTrailer)
{
    {
        auto account = Create();
        Add(*account, 12, kOpPointe, CPMakeDate(1, 2, 2024));
        CPArray_T<ListDataItem> rows;
        ListDataItem row;
        row.type = kListDataOperation;
        row.data.op.op = 512;
        rows.AddItem(row);
        account->GetTotaux()->SetListRows(rows);
    }
    auto account = Reopen();
    ZEBCompteTotaux& totals = *account->GetTotaux();
    EXPECT_TRUE(totals.AreCurvesComputed());   // read from the trailer, not recomputed
    EXPECT_DOUBLE_EQ(totals.GetBankCurve().GetBalanceAtDate(CPMakeDate(2, 2, 2024)), 12);
    CPArray_T<ListDataItem> rows;
    ASSERT_TRUE(totals.TakeListRows(rows));
    ASSERT_EQ(rows.GetCount(), 1u);
    EXPECT_EQ(+rows.GetItem(1).data.op.op, 512u);
    EXPECT_FALSE(totals.TakeListRows(rows));
    totals.ResetAll();
    EXPECT_FALSE(totals.AreCurvesComputed());
}

TEST_F(AccountTest, TotalsStreamRefusesWhatItDoesNotRecognise)
{
    auto account = Create();
    Add(*account, 12, kOpPointe, CPMakeDate(1, 2, 2024));
    ZEBCompteTotaux& totals = *account->GetTotaux();
    CPHandleStream good;
    totals.Write(good, CPDataEncoding::Native());
    const std::string bytes(*good.GetHandle(), good.GetLength());

    auto readBack = [&](std::string b) {
        Handle h = CPNewHandleFromBytes(b.data(), UInt32(b.size()));
        CPHandleStream in(h, true);
        totals.Read(in, CPDataEncoding::Native());
    };
    EXPECT_NO_THROW(readBack(bytes));
    std::string version = bytes;
    version[4] = 2;
    EXPECT_ANY_THROW(readBack(version));
    EXPECT_ANY_THROW(readBack(bytes.substr(0, bytes.size() - 3)));
    std::string count = bytes;
    count[8] = 9;   // made for another number of operations
    EXPECT_ANY_THROW(readBack(count));
    std::string huge = bytes;
    huge[34] = char(0xFF);   // a curve length past the end
    huge[35] = char(0xFF);
    EXPECT_ANY_THROW(readBack(huge));

    // Big-endian contexts are served too.
    CPHandleStream big;
    totals.Write(big, CPDataEncoding::BigEndian());
    const std::string b(*big.GetHandle(), big.GetLength());
    EXPECT_EQ(b.substr(0, 4), "ZTOT");
    Handle h = CPNewHandleFromBytes(b.data(), UInt32(b.size()));
    CPHandleStream in(h, true);
    EXPECT_NO_THROW(totals.Read(in, CPDataEncoding::BigEndian()));
}

TEST_F(AccountTest, SecuritiesGainByStatus)
{
    auto account = Create();
    Titre titre;
    Titre::Init(titre);
    titre.coursVente = 12.0;
    PString name("Action");
    account->GetTitres()->AddRecord(4, name, titre, nullptr);
    auto buy = [&](double amount, double quantity, OpStatus status) {
        Operation op = MakeOperation("Achat", amount, status);
        op.isATitre = 1;
        op.titre = 4;
        op.quantity = quantity;
        UInt32 id = 0;
        account->AddOperation(op, id);
    };
    buy(100, 10, kOpPointe);   // worth 120: +20
    buy(50, 5, kOpEngage);     // worth 60: +10
    buy(110, 10, kOpPrevu);    // worth 120: +10
    MontantSet gain = account->GetPlusValue();
    EXPECT_DOUBLE_EQ(gain.pointe, 20);
    EXPECT_DOUBLE_EQ(gain.engage, 10);
    EXPECT_DOUBLE_EQ(gain.prevu, 10);
    EXPECT_DOUBLE_EQ(account->GetBalances().pointe, 120);
    EXPECT_DOUBLE_EQ(account->GetBalances().prevu, 300);

    titre.coursVente = 0;
    titre.coursAchat = 0;
    account->GetTitres()->WriteRecord(4, titre);
    EXPECT_TRUE(account->GetPlusValue().IsZero());
    CodeLog log(kZEBCompteMessage);
    account->AttachListener(&log);
    account->PublishPlusValue();
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kComptePlusValuePublished}));
}

// The gain read as the opening found the operations, and read off the slots once the
// account is written: the same, counting only the live operations that move a security.
TEST_F(AccountTest, SecuritiesGainIsTheSameAtTheOpeningAndAfterAWrite)
{
    {
        auto account = Create();
        Titre titre;
        Titre::Init(titre);
        titre.coursVente = 12.0;
        PString name("Action");
        account->GetTitres()->AddRecord(4, name, titre, nullptr);
        titre.coursVente = 3.0;
        PString other("Obligation");
        account->GetTitres()->AddRecord(5, other, titre, nullptr);
        auto add = [&](double amount, double quantity, OpStatus status, ResID security) {
            Operation op = MakeOperation("Mouvement", amount, status);
            op.isATitre = security != 0;
            op.titre = security;
            op.quantity = quantity;
            UInt32 id = 0;
            account->AddOperation(op, id);
            return id;
        };
        add(100, 10, kOpPointe, 4);      // +20 from the reconciled on
        add(50, 5, kOpEngage, 4);        // +10 from the committed on
        add(-36, -3, kOpPrevu, 4);       // sold for 36, worth 36: 0
        add(20, 10, kOpEngage, 5);       // worth 30: +10 from the committed on
        add(999, 0, kOpPointe, 0);       // no security
        account->DeleteOperation(add(1, 100, kOpPointe, 4));   // gone
        const MontantSet gain = account->GetPlusValue();
        EXPECT_DOUBLE_EQ(gain.pointe, 20);
        EXPECT_DOUBLE_EQ(gain.engage, 20);
        EXPECT_DOUBLE_EQ(gain.prevu, 0);
    }
    auto account = Reopen();
    const auto expect = [&](const char* step) {
        const MontantSet gain = account->GetPlusValue();
        EXPECT_DOUBLE_EQ(gain.pointe, 20) << step;
        EXPECT_DOUBLE_EQ(gain.engage, 20) << step;
        EXPECT_DOUBLE_EQ(gain.prevu, 0) << step;
    };
    expect("opened");
    Operation op;
    UInt32 id = 0;
    ASSERT_TRUE(account->FirstOperation(op, id));
    account->ModifyOperation(id, op);   // written as it was
    Titre titre;
    ASSERT_TRUE(account->GetTitres()->SafeReadRecord(4, titre));
    account->GetTitres()->WriteRecord(4, titre);   // the gain computed again
    expect("written");
}
