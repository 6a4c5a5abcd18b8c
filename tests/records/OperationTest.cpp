#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "records/Operation.h"
#include "records/SousOperation.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestText.h"

namespace {

constexpr CPDate kPinnedNow = 3790407600u;   // 10/02/2024 12:00 Paris

Operation SampleOperation()
{
    Operation op;
    op.header.creation = kPinnedNow;
    op.header.modification = kPinnedNow + 60;
    op.header.dataID = 0x0102;
    op.date = kPinnedNow - 86400;
    SetText(op.libelle, "Courses Carrefour");
    op.fictive = 1;
    op.montant = -42.5;
    op.tva = 3;
    op.montantTva = -7.08;
    op.sousOpsNbr = 2;
    op.montantSousOp = -40;
    op.mode = 4;
    SetText(op.noCheque, "1234567");
    op.categorie = 5;
    op.mois = 2;
    op.status = kOpPointe;
    op.datePointe = kPinnedNow;
    SetText(op.releve, "12");
    op.isATitre = 1;
    op.titre = 6;
    op.quantity = 3.5;
    op.virementId = 7;
    op.virementKey = 0x0A0B0C0D;
    op.virementTargetKey = -2;
    op.note = 8;
    op.pj = 9;
    op.montantTvaSousOp = 1.25;
    op.tiers = 10;
    op.affaire = 11;
    op.deviseOrigine = 'EUR ';
    op.montantOrigine = 12.75;
    op.facture = 0x11121314;
    op.affectation = 12;
    op.automatique = 13;
    SetText(op.noPiece, "P-2024-0001");
    op.pourcentagePerso = 50;
    return op;
}

Bytes NativeDevise(DeviseCode code)
{
    Bytes b(4);
    std::memcpy(b.data(), &code, 4);
    return b;
}

class FakeAccount : public ZEBCompteDefaultsSource {
public:
    explicit FakeAccount(const ZEBCompteDefaultValues& v) : values(v) {}
    void GetDefaultValues(ZEBCompteDefaultValues& out) override
    {
        ++calls;
        out = values;
    }
    ZEBCompteDefaultValues values;
    int calls = 0;
};

} // namespace

TEST(Operation, DefaultsInMemory)
{
    Operation op;
    Image expected(252);
    expected.LE32(0, 0xA5B1C91D).U8(4, 2).LE32(6, kPinnedNow).LE32(10, kPinnedNow);
    expected.LE32(18, kPinnedNow).LE16(164, 1).U8(166, 1).LEDouble(182, 1.0);
    EXPECT_BYTES(BytesOf(op), expected.bytes);
}

TEST(Operation, BigEndianFileFormFieldByField)
{
    Operation op = SampleOperation();
    const Bytes memory = BytesOf(op);
    Operation::ToFormat(op, CPDataEncoding::BigEndian());

    Image e(252);
    e.Raw(0, {0xA5, 0xB1, 0xC9, 0x1D}).U8(4, 2).U8(5, 0).BE32(6, kPinnedNow).BE32(10, kPinnedNow + 60);
    e.BE32(14, 0x0102).BE32(18, kPinnedNow - 86400).Text(22, "Courses Carrefour").U8(122, 1);
    e.BEDouble(124, -42.5).BE16(132, 3).BEDouble(134, -7.08).BE16(142, 2).BEDouble(144, -40);
    e.BE16(152, 4).Text(154, "1234567").BE16(162, 5).BE16(164, 2).U8(166, 2);
    e.BE32(168, kPinnedNow).Text(172, "12").U8(178, 1).BE16(180, 6).BEDouble(182, 3.5);
    e.BE16(190, 7).BE32(192, 0x0A0B0C0D).BE32(196, 0xFFFFFFFE).BE16(200, 8).BE16(202, 9);
    e.BEDouble(204, 1.25).BE16(212, 10).BE16(214, 11).Raw(216, NativeDevise('EUR '));
    e.BEDouble(220, 12.75).BE32(228, 0x11121314).BE16(232, 12).BE16(234, 13);
    e.Text(236, "P-2024-0001").BE16(250, 50);
    EXPECT_BYTES(BytesOf(op), e.bytes);

    Operation::FromFormat(op, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(op), memory);
    EXPECT_EQ(op.deviseOrigine, DeviseCode('EUR '));
    EXPECT_EQ(op.affectation, 12);
    EXPECT_EQ(op.automatique, 13);
}

TEST(Operation, SwapTwiceIsTheIdentityAndNeverTouchesTheCurrency)
{
    Operation op = SampleOperation();
    const Bytes memory = BytesOf(op);
    Operation::Swap(op);
    EXPECT_EQ(op.deviseOrigine, DeviseCode('EUR '));
    EXPECT_EQ(op.fictive, 1);
    Operation::Swap(op);
    EXPECT_BYTES(BytesOf(op), memory);
}

TEST(Operation, NativeAndWindowsContexts)
{
    Operation op = SampleOperation();
    const Bytes memory = BytesOf(op);
    Operation::ToFormat(op, CPDataEncoding::Native());
    EXPECT_BYTES(BytesOf(op), memory);

    // Mac Roman e-acute (0x8E) becomes Windows 0xE9; dates move to 1970; no swap.
    op.libelle[0] = 3;
    op.libelle[1] = 'C';
    op.libelle[2] = 0x8E;
    op.libelle[3] = '\r';
    const Bytes before = BytesOf(op);
    Operation::ToFormat(op, CPDataEncoding::Windows());
    EXPECT_EQ(op.libelle[0], 4);
    EXPECT_EQ(op.libelle[2], 0xE9);
    EXPECT_EQ(op.libelle[3], '\r');
    EXPECT_EQ(op.libelle[4], '\n');
    EXPECT_EQ(+op.date, kPinnedNow - 86400 - 2082844800u);
    EXPECT_DOUBLE_EQ(op.montant, -42.5);
    Operation::FromFormat(op, CPDataEncoding::Windows());
    EXPECT_EQ(PString(op.libelle), PString("C\x8E\r"));
    // Bytes after a text's length are not significant; everything else is as before.
    std::memcpy(op.libelle, before.data() + 22, sizeof op.libelle);
    EXPECT_BYTES(BytesOf(op), before);
}

TEST(Operation, InitForCompteMonthCodes)
{
    struct Case {
        int month;
        DefaultMonth code;
        CPMonth expected;
    };
    const Case cases[] = {
        {3, 0xFFFF, 4}, {12, 0xFFFF, 1}, {1, 0xFFFD, 12}, {3, 0xFFFD, 2}, {3, 7, 7},
        {3, 0xFFFE, 3}, {3, 0, 3},       {3, 13, 3},      {1, 12, 12},
    };
    for (const Case& c : cases) {
        TestServices().SetNow(2024, c.month, 15);
        ZEBCompteDefaultValues defaults;
        defaults.mois = c.code;
        FakeAccount account(defaults);
        Operation op;
        Operation::InitForCompte(op, account, false);
        EXPECT_EQ(op.mois, c.expected) << "month " << c.month << " code " << c.code;
    }
}

TEST(Operation, InitForCompteTakesTheAccountsDefaults)
{
    ZEBCompteDefaultValues d;
    d.debCred = 1;
    d.status = kOpPrevu;
    d.mode = 2;
    d.categorie = 3;
    d.mois = 5;
    d.tvaDep = 5;
    d.tvaRec = 9;
    d.affectation = 4;
    FakeAccount account(d);

    Operation op = SampleOperation();
    Operation::InitForCompte(op, account, true);
    EXPECT_EQ(account.calls, 1);
    EXPECT_EQ(op.tva, 9);
    d.debCred = 0;
    account.values = d;

    // Everything but what the defaults give is the empty operation.
    Operation expected;
    expected.mois = 5;
    expected.status = kOpPrevu;
    expected.mode = 2;
    expected.categorie = 3;
    expected.affectation = 4;
    expected.tva = 9;
    expected.isATitre = 1;
    EXPECT_BYTES(BytesOf(op), BytesOf(expected));

    Operation::InitForCompte(op, account, false);
    EXPECT_EQ(op.tva, 5);
    EXPECT_EQ(op.isATitre, 0);
}

TEST(Operation, PaddedNumbers)
{
    struct Case {
        const char* text;
        const char* cheque;
        const char* releve;
    };
    const Case cases[] = {
        {"123", "    123", "  123"},
        {"1234567", "1234567", "1234567"},
        {"12345678", "12345678", "12345678"},
        {"", "       ", "     "},
    };
    for (const Case& c : cases) {
        PString out;
        Operation::PaddedNoCheque(PString(c.text), out);
        EXPECT_EQ(out, PString(c.cheque)) << c.text;
        Operation::PaddedReleve(PString(c.text), out);
        EXPECT_EQ(out, PString(c.releve)) << c.text;
    }
    Operation op;
    SetText(op.noCheque, "42");
    SetText(op.releve, "7");
    PString out;
    Operation::PaddedNoCheque(op, out);
    EXPECT_EQ(out, PString("     42"));
    Operation::PaddedReleve(op, out);
    EXPECT_EQ(out, PString("    7"));
}

TEST(Operation, EffectiveDateAndSide)
{
    Operation op;
    op.date = 1000;
    EXPECT_EQ(Operation::EffectiveDate(op), 1000u);
    op.datePointe = 2000;
    EXPECT_EQ(Operation::EffectiveDate(op), 2000u);
    op.montant = 0;
    EXPECT_TRUE(Operation::IsRecette(op));
    op.montant = -0.01;
    EXPECT_FALSE(Operation::IsRecette(op));
}

TEST(Operation, ClearEntryTextsEmptiesTheThreeTexts)
{
    Bytes entry(600, 0x41);
    ClearEntryTexts(entry.data());
    EXPECT_EQ(entry[0], 0);
    EXPECT_EQ(entry[1], 0);
    EXPECT_EQ(entry[2], 0x41);
    EXPECT_EQ(entry[262], 0);
    EXPECT_EQ(entry[263], 0x41);
    EXPECT_EQ(entry[524], 0);
}

TEST(Operation, StoredLengthBeyondAFieldIsCutOnReading)
{
    Operation op = SampleOperation();
    op.noCheque[0] = 200;   // a damaged record
    op.noPiece[0] = 255;
    Operation::FromFormat(op, CPDataEncoding::Native());
    EXPECT_EQ(op.noCheque[0], 7);
    EXPECT_EQ(op.noPiece[0], 12);
    EXPECT_EQ(op.categorie, 5);
    PString out;
    op.noPiece[0] = 255;
    Operation::PaddedNoCheque(op, out);
    EXPECT_EQ(out.GetLength(), 7);
}

TEST(SousOperation, DefaultsAndBigEndianForm)
{
    SousOperation s;
    Image d(168);
    d.LE32(0, 0xA5B1C91D).U8(4, 3).LE32(6, kPinnedNow).LE32(10, kPinnedNow).LE16(140, 1);
    EXPECT_BYTES(BytesOf(s), d.bytes);

    s.header.dataID = 2;
    s.operation = 0x2345;
    SetText(s.libelle, "Part loisirs");
    s.montant = -10.5;
    s.tva = 1;
    s.montantTva = -1.75;
    s.categorie = 2;
    s.mois = 11;
    s.pieceJointe = 1;
    s.tiers = 3;
    s.affaire = 4;
    s.deviseOrigine = 'FRF ';
    s.montantOrigine = -68.87;
    s.affectation = 5;
    s.note = 6;
    s.pj = 7;
    s.pourcentagePerso = 100;
    const Bytes memory = BytesOf(s);
    SousOperation::ToFormat(s, CPDataEncoding::BigEndian());

    Image e(168);
    e.Raw(0, {0xA5, 0xB1, 0xC9, 0x1D}).U8(4, 3).BE32(6, kPinnedNow).BE32(10, kPinnedNow).BE32(14, 2);
    e.BE16(18, 0x2345).Text(20, "Part loisirs").BEDouble(120, -10.5).BE16(128, 1);
    e.BEDouble(130, -1.75).BE16(138, 2).BE16(140, 11).U8(142, 1).BE16(144, 3).BE16(146, 4);
    e.Raw(148, NativeDevise('FRF ')).BEDouble(152, -68.87).BE16(160, 5).BE16(162, 6).BE16(164, 7);
    e.BE16(166, 100);
    EXPECT_BYTES(BytesOf(s), e.bytes);
    SousOperation::FromFormat(s, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(s), memory);
}

TEST(SousOperation, InitFromOperation)
{
    Operation op = SampleOperation();
    op.header.dataID = 0x00012345;
    op.sousOpsNbr = 2;
    SousOperation s;
    SousOperation::InitFromOperation(s, op);
    EXPECT_EQ(s.operation, 0x2345);
    EXPECT_EQ(+s.header.dataID, 3u);
    EXPECT_EQ(s.header.type, kCompteDataSousOperation);

    SousOperation expected;
    expected.header.dataID = 3;
    expected.operation = 0x2345;
    expected.categorie = 5;
    expected.mois = 2;
    expected.tva = 3;
    expected.tiers = 10;
    expected.affaire = 11;
    expected.affectation = 12;
    EXPECT_BYTES(BytesOf(s), BytesOf(expected));
}

TEST(SousOperation, IsSame)
{
    SousOperation a;
    a.operation = 1;
    a.categorie = 2;
    a.montant = -10;
    SetText(a.libelle, "Loisirs");

    SousOperation b = a;
    b.note = 9;
    b.pj = 3;
    b.pieceJointe = 1;
    EXPECT_TRUE(SousOperation::IsSame(a, b));

    b = a;
    b.montant = -10.00005;
    EXPECT_TRUE(SousOperation::IsSame(a, b));
    b.montant = -10.001;
    EXPECT_FALSE(SousOperation::IsSame(a, b));

    b = a;
    SetText(b.libelle, "loisirs");
    EXPECT_FALSE(SousOperation::IsSame(a, b));

    b = a;
    b.deviseOrigine = 'EUR ';
    EXPECT_FALSE(SousOperation::IsSame(a, b));
    b = a;
    b.pourcentagePerso = 50;
    EXPECT_FALSE(SousOperation::IsSame(a, b));
}
