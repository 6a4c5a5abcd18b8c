// The read-only reader of account files that no document holds.
#include "account/exchange/ZEB3CompteReader.h"
#include "account/sets/ZEBCompteReaderSets.h"
#include "tests/account/ExchangeTestSupport.h"

namespace {

struct Walked {
    std::string libelle, category, affectation, mode, titre;
    std::vector<std::string> subs;   // label / category / allocation
    bool operator==(const Walked&) const = default;
};

std::vector<Walked> Walk(ZEBCompteReader& reader)
{
    std::vector<Walked> out;
    Operation op;
    Str255 c, a, m, t;
    UInt32 pos = 0;
    for (bool more = reader.FirstOperationWithNames(op, c, a, m, t, pos); more;
         more = reader.NextOperationWithNames(op, c, a, m, t, pos)) {
        Walked w{U(op.libelle), U(c), U(a), U(m), U(t), {}};
        SousOperation sop;
        Str255 sc, sa;
        UInt32 spos = 0;
        for (bool sub = reader.FirstSousOperationOf(op, sop, sc, sa, spos); sub;
             sub = reader.NextSousOperationOf(op, sop, sc, sa, spos))
            w.subs.push_back(U(sop.libelle) + "/" + U(sc) + "/" + U(sa));
        out.push_back(w);
    }
    return out;
}

} // namespace

class AccountReaderTest : public ExchangeTest {};

TEST_F(AccountReaderTest, AFileWithoutOperationsAnswersFalseAndNoNames)
{
    {
        auto a = Create();
        a->SetReport(MontantSet(1, 2, 3));
    }
    ZEB3CompteReader reader(Spec());
    EXPECT_EQ(reader.ReadHeader(), DeviseCode('EUR '));
    MontantSet report, totals;
    reader.GetReport(report);
    reader.GetTotals(totals);
    EXPECT_DOUBLE_EQ(report.engage, 2);
    EXPECT_TRUE(totals.IsZero());
    Operation op;
    Str255 c = {1, 'x'}, a = {1, 'x'}, m = {1, 'x'}, t = {1, 'x'};
    UInt32 pos = 0;
    EXPECT_FALSE(reader.FirstOperationWithNames(op, c, a, m, t, pos));
    EXPECT_EQ(c[0] + a[0] + m[0] + t[0], 0);
    SousOperation sop;
    EXPECT_FALSE(reader.FirstSousOperation(1, sop, pos));
}

TEST_F(AccountReaderTest, LiveRecordsWithTheirNamesAndNothingElse)
{
    {
        auto a = Create();
        FillEveryKind(*a);
        Operation op;
        UInt32 id = 0;
        a->FirstOperation(op, id);
        SousOperation sop;
        UInt32 sid = 0;
        a->FirstSousOperationOf(op, sop, sid);
        a->DeleteSousOperation(id, sid);   // Part A goes
        Operation gone = MakeOperation("Supprimée", -1, kOpEngage);
        UInt32 goneId = 0;
        a->AddOperation(gone, goneId);
        a->DeleteOperation(goneId);
        Operation unknown = MakeOperation("Catégorie perdue", -2, kOpEngage);
        unknown.categorie = 999;
        unknown.mode = cheque;
        a->AddOperation(unknown, id);
    }
    ZEB3CompteReader reader(Spec());
    EXPECT_EQ(reader.ReadHeader(), DeviseCode('USD '));
    const std::vector<Walked> expected = {
        {"Loyer janvier", "Loyer", "Maison", "Chèque", "", {"Part B//Maison"}},
        {"Achat Action X", "", "", "", "Action X", {}},
        {"Hôtel Genève", "Courses", "", "", "", {}},
        {"Catégorie perdue", "", "", "Chèque", "", {}},
    };
    EXPECT_EQ(Walk(reader), expected);

    // The file's categories, read with their own conversion.
    Categorie loyerRecord;
    reader.GetCategories()->ReadRecord(loyer, loyerRecord);
    Categorie coursesRecord;
    reader.GetCategories()->ReadRecord(courses, coursesRecord);
    EXPECT_DOUBLE_EQ(coursesRecord.objectif, -300);
    EXPECT_EQ(reader.GetTitres()->Count(), 1);
}

TEST_F(AccountReaderTest, TheTrailerAndACutLastSlotAreNeverRead)
{
    {
        auto a = Create();
        Operation op = MakeOperation("Seule", -3, kOpEngage);
        UInt32 id = 0;
        a->AddOperation(op, id);
    }
    // A closed file: the end record and the totals follow the slots. A whole
    // operation slot after them is not a record of the account.
    std::string bytes = FileBytes();
    const std::string slot = bytes.substr(512, 256);
    bytes += std::string((256 - bytes.size() % 256) % 256, '\0') + slot;
    folder.Write("Compte.zebcompte", bytes);
    {
        ZEB3CompteReader reader(Spec());
        EXPECT_EQ(Walk(reader).size(), 1u);
    }

    // An account closed without a trailer whose last slot was cut short.
    {
        CPDeleteFile(Spec("Cut.zebcompte"));
        std::unique_ptr<ZEB3Compte> a(ZEB3Compte::New(&container, nullptr, Spec("Cut.zebcompte"), true));
        a->Open(true, false, false);
        Operation op = MakeOperation("Entière", -3, kOpEngage);
        UInt32 id = 0;
        a->AddOperation(op, id);
    }
    std::string cut = FileBytes("Cut.zebcompte");
    ASSERT_EQ(cut.size(), 512u + 256u);
    cut += cut.substr(512, 200);
    folder.Write("Cut.zebcompte", cut);
    ZEB3CompteReader reader(Spec("Cut.zebcompte"));
    const std::vector<Walked> walked = Walk(reader);
    ASSERT_EQ(walked.size(), 1u);
    EXPECT_EQ(walked[0].libelle, "Entière");
}

// The reader starts where the account itself does: after the history slots.
TEST_F(AccountReaderTest, HistorySlotsAreSkippedAsTheAccountSkipsThem)
{
    {
        auto a = Create("Source.zebcompte");
        for (int day : {3, 10, 20}) {
            Operation op = MakeOperation(("Le " + std::to_string(day)).c_str(), -day, kOpPointe,
                                         CPMakeDate(SInt16(day), 1, 2024));
            UInt32 id = 0;
            a->AddOperation(op, id);
        }
        a->CopyInto(Spec(), nullptr, 0, CPMakeDate(8, 1, 2024));
    }
    ZEB3CompteReader reader(Spec());
    std::vector<std::string> labels;
    for (const Walked& w : Walk(reader))
        labels.push_back(w.libelle);
    EXPECT_EQ(labels, (std::vector<std::string>{"Le 10", "Le 20"}));
    MontantSet totals;
    reader.GetTotals(totals);
    EXPECT_DOUBLE_EQ(totals.pointe, -30);

    auto account = Reopen();
    std::vector<std::string> opened;
    for (const OpView& v : Operations(*account))
        opened.push_back(v.libelle);
    EXPECT_EQ(opened, labels);
}

TEST_F(AccountReaderTest, ReaderSetsTakeMissingFieldsAtTheirDefaults)
{
    {
        auto a = Create();
        // A category stored shorter than its structure: its type only.
        CPResourceSet raw(a->GetResourceStorage(), 'CATE', -1);
        const unsigned char type[1] = {3};
        PString name = P("Courte");
        raw.Add(200, name, type, 1, nullptr);
    }
    ZEB3CompteReader reader(Spec());
    Categorie c;
    c.objectif = 77;
    reader.GetCategories()->ReadRecord(200, c);
    EXPECT_EQ(c.type, 3);
    EXPECT_DOUBLE_EQ(c.objectif, 0);
    EXPECT_EQ(reader.GetTitres()->Count(), 0);
    Str255 name = {};
    EXPECT_EQ(U(reader.GetCategories()->GetName(200, name)), "Courte");
}

TEST_F(AccountReaderTest, AMissingFileIsAnError)
{
    EXPECT_THROW(ZEB3CompteReader reader(Spec("Absent.zebcompte")), CPException);
}
