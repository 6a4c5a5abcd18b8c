#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Chequier.h"
#include "records/CompteTarget.h"
#include "records/LibelleTelematique.h"
#include "records/Mode.h"
#include "records/PlacementEmprunt.h"
#include "records/TauxTVA.h"
#include "records/Titre.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/TestText.h"

namespace {

CPDate D(int d, int m, int y) { return CPMakeDate(SInt16(d), SInt16(m), SInt16(y)); }

std::string Text(CPDate d) { return CPDateToShortString(d).ToStdString(); }

} // namespace

TEST(Categorie, DefaultsLeaveTheReservedBytes)
{
    Categorie c;
    EXPECT_BYTES(BytesOf(c), Image(40).U8(0, 1).bytes);

    std::memset(c.reserved, 0xAA, sizeof c.reserved);
    c.pictogram = 5;
    Categorie::Init(c);
    EXPECT_BYTES(BytesOf(c), Image(40).U8(0, 1).Raw(1, Bytes(9, 0xAA)).bytes);
}

TEST(Categorie, BigEndianFormKeepsThePictogramAndReservedBytes)
{
    Categorie c;
    c.type = kCategorieRecette;
    for (int i = 0; i < 9; ++i)
        c.reserved[i] = UInt8(i + 1);
    c.objectif = 1234.5;
    c.colorID = 7;
    SetText(c.noCompte, "606100");
    c.dontExportTiers = 1;
    c.pictogram = 56;
    Image e(40);
    e.U8(0, 2).Raw(1, {1, 2, 3, 4, 5, 6, 7, 8, 9}).BEDouble(10, 1234.5).BE16(18, 7).Text(20, "606100");
    e.U8(35, 1).LE16(38, 56);
    ExpectBigEndianForm(c, e.bytes);
}

TEST(Categorie, ValidCategorieType)
{
    for (int v : {0, 4, 255, -1})
        EXPECT_EQ(ValidCategorieType(v), 0) << v;
    for (int v : {1, 2, 3})
        EXPECT_EQ(ValidCategorieType(v), v);
}

TEST(Affectation, DefaultsAndBigEndianForm)
{
    Affectation a;
    EXPECT_BYTES(BytesOf(a), Image(10).bytes);
    a.objectif = -50;
    a.colorID = 3;
    ExpectBigEndianForm(a, Image(10).BEDouble(0, -50).BE16(8, 3).bytes);
}

TEST(Mode, DefaultsAreZero)
{
    Mode m;
    EXPECT_BYTES(BytesOf(m), Image(98).bytes);
}

TEST(Mode, BigEndianFormSwapsOnlyTheValuesTheKindUses)
{
    Mode m;
    m.askForChequier = 1;
    m.chequierID = 4;
    m.askForVirement = 1;
    m.virementID = 5;
    m.colorID = 6;
    m.debitModeType.Enabled = 1;
    m.debitModeType.ModeType = kDebitCreditDelta;
    m.debitModeType.Types.Delta.DeltaDay = 3;
    m.debitModeType.Types.Differed.StopDay = 0x0102;   // unused by kind 1
    m.creditModeType.Enabled = 1;
    m.creditModeType.ModeType = kDebitCreditDiffered;
    m.creditModeType.Types.Differed.MonthDay = 10;
    m.creditModeType.Types.Differed.StopDay = 25;
    m.type = kModeCarteCredit;
    m.releveSepare = 1;
    SetText(m.noCarte, "4970 1234 5678 9012");
    m.expirationCarte = D(30, 6, 2026);
    SetText(m.titulaireCarte, "M. DUPONT");
    SetText(m.noAppelCarte, "0800123456");

    Image e(98);
    e.U8(0, 1).BE16(2, 4).U8(4, 1).BE16(6, 5).BE16(8, 6);
    e.U8(10, 1).U8(11, 1).BE16(12, 3).LE16(14, 0x0102);
    e.U8(16, 1).U8(17, 2).BE16(18, 10).BE16(20, 25);
    e.U8(22, 2).U8(23, 1).Text(24, "4970 1234 5678 9012").BE32(46, D(30, 6, 2026));
    e.Text(50, "M. DUPONT").Text(82, "0800123456");
    ExpectBigEndianForm(m, e.bytes);

    // A kind of 0 leaves both values alone.
    Mode other;
    other.creditModeType.Types.Differed.MonthDay = 0x0304;
    other.creditModeType.Types.Differed.StopDay = 0x0506;
    ExpectBigEndianForm(other, Image(98).LE16(18, 0x0304).LE16(20, 0x0506).bytes);
}

TEST(Mode, DeriveType)
{
    struct Case { const char* what; void (*set)(Mode&); bool derived; TypeOfMode type; };
    const Case cases[] = {
        {"already set", [](Mode& m) { m.type = 3; m.chequierID = 2; }, false, 3},
        {"cheque book", [](Mode& m) { m.chequierID = 2; m.virementID = 7; }, true, kModeCheque},
        {"transfer only", [](Mode& m) { m.virementID = 7; }, true, kModeVirement},
        {"deferred debit", [](Mode& m) { m.debitModeType.Enabled = 1; m.debitModeType.ModeType = 2; }, true, kModeCarteCredit},
        {"delta debit and credit", [](Mode& m) {
             m.debitModeType.Enabled = 1; m.debitModeType.ModeType = 1; m.creditModeType.Enabled = 1; }, true, kModeRemise},
        {"deferred debit not enabled", [](Mode& m) { m.debitModeType.ModeType = 2; }, false, 0},
        {"nothing", [](Mode&) {}, false, 0},
    };
    for (const Case& c : cases) {
        Mode m;
        c.set(m);
        EXPECT_EQ(Mode::DeriveType(m), c.derived) << c.what;
        EXPECT_EQ(m.type, c.type) << c.what;
    }
}

TEST(Chequier, DefaultsAndBigEndianForm)
{
    Chequier c;
    EXPECT_BYTES(BytesOf(c), Image(16).LE32(8, 1000000).LE16(12, 50).LE16(14, 1).bytes);
    SetText(c.prefix, "AB");
    c.first = 2000000;
    c.number = 25;
    c.next = 7;
    ExpectBigEndianForm(c, Image(16).Text(0, "AB").BE32(8, 2000000).BE16(12, 25).BE16(14, 7).bytes);
}

TEST(CompteTarget, DefaultsAndBigEndianForm)
{
    CompteTarget t;
    EXPECT_BYTES(BytesOf(t), Image(2).bytes);
    t.aliasID = 0x1234;
    ExpectBigEndianForm(t, Image(2).BE16(0, 0x1234).bytes);
}

TEST(TauxTVA, DefaultsAndBigEndianForm)
{
    TauxTVA t;
    EXPECT_BYTES(BytesOf(t), Image(30).LEDouble(0, 20.0).U8(10, 1).U8(11, 1).U8(12, 1).bytes);
    t.taux = 5.5;
    t.oldCategorie = 0x0102;
    t.affectation = 4;
    t.immobilisation = 1;
    SetText(t.noCompte, "445660");
    Image e(30);
    e.BEDouble(0, 5.5).LE16(8, 0x0102).U8(10, 4).U8(11, 1).U8(12, 1).U8(13, 1).Text(14, "445660");
    ExpectBigEndianForm(t, e.bytes);
}

TEST(TauxTVA, EffectiveRate)
{
    struct Case { AffectationTVA affectation; bool uses; };
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}, Case{4, true},
                          Case{5, false}, Case{9, false}, Case{10, true}}) {
        TauxTVA t;
        t.taux = 19.6;
        t.affectation = c.affectation;
        EXPECT_EQ(TauxTVA::UsesRate(t), c.uses) << int(c.affectation);
        EXPECT_DOUBLE_EQ(TauxTVA::EffectiveRate(t), c.uses ? 19.6 : 0.0) << int(c.affectation);
    }
}

TEST(TauxTVA, Lines)
{
    // Each line sets its four bytes and reads back as itself.
    for (SInt16 line = 1; line <= 23; ++line) {
        TauxTVA t;
        TauxTVA::SetFromLine(t, line);
        EXPECT_EQ(TauxTVA::GetLine(t), line);
    }
    struct Case { UInt8 affectation, tva, taux, immo; SInt16 line; };
    for (const Case& c : {Case{1, 2, 3, 0, 7}, Case{5, 1, 2, 1, 19}, Case{1, 3, 1, 0, 1}, Case{2, 0, 7, 1, 9},
                          Case{4, 2, 9, 1, 15}, Case{8, 0, 2, 0, 21}, Case{8, 1, 3, 0, 1}, Case{0, 1, 1, 0, 1},
                          Case{7, 5, 5, 1, 23}}) {
        TauxTVA t;
        t.affectation = c.affectation;
        t.typeOfTVA = c.tva;
        t.typeOfTaux = c.taux;
        t.immobilisation = c.immo;
        EXPECT_EQ(TauxTVA::GetLine(t), c.line) << int(c.affectation) << int(c.tva) << int(c.taux) << int(c.immo);
    }
    TauxTVA t;
    TauxTVA::SetFromLine(t, 19);
    EXPECT_EQ(t.affectation, 5);
    EXPECT_EQ(t.typeOfTVA, 1);
    EXPECT_EQ(t.typeOfTaux, 2);
    EXPECT_EQ(t.immobilisation, 1);
    const Bytes before = BytesOf(t);
    TauxTVA::SetFromLine(t, 24);
    TauxTVA::SetFromLine(t, 0);
    EXPECT_BYTES(BytesOf(t), before);
}

TEST(LibelleTelematique, DefaultsAndBigEndianForm)
{
    LibelleTelematique l;
    EXPECT_BYTES(BytesOf(l), Image(272).LE16(258, 0xFFFF).U8(262, 1).bytes);
    SetText(l.libelle, "PRLV EDF");
    l.mode = 2;
    l.mois = 3;
    l.categorie = 4;
    l.pointe = 0;
    l.tva = 5;
    l.tiers = 6;
    l.affaire = 7;
    l.affectation = 8;
    Image e(272);
    e.Text(0, "PRLV EDF").BE16(256, 2).BE16(258, 3).BE16(260, 4).BE16(264, 5).BE16(266, 6).BE16(268, 7).BE16(270, 8);
    ExpectBigEndianForm(l, e.bytes);
}

namespace {

Titre SampleTitre()
{
    Titre t;
    SetText(t.codeSICOVAM, "12027");
    t.initialQuantity = 10;
    t.initialSolde = 1000;
    t.initialPAMP = 100;
    t.coursAchat = 101.5;
    t.coursVente = 99.25;
    t.dateMAJ = D(1, 2, 2024);
    SetText(t.codeISIN, "FR0000120271");
    t.nbOfSplits = 2;
    t.splits[0] = {D(1, 3, 2024), 1, 2};
    t.splits[1] = {D(1, 6, 2024), 1, 3};
    t.splits[7] = {D(1, 1, 2030), 4, 5};   // beyond the count, converted all the same
    return t;
}

} // namespace

TEST(Titre, DefaultsAndBigEndianForm)
{
    Titre t;
    EXPECT_BYTES(BytesOf(t), Image(136).bytes);
    Image e(136);
    e.Text(0, "12027").BEDouble(12, 10).BEDouble(20, 1000).BEDouble(28, 100).BEDouble(36, 101.5);
    e.BEDouble(44, 99.25).BE32(52, D(1, 2, 2024)).Text(56, "FR0000120271").BE16(70, 2);
    e.BE32(72, D(1, 3, 2024)).BE16(76, 1).BE16(78, 2);
    e.BE32(80, D(1, 6, 2024)).BE16(84, 1).BE16(86, 3);
    e.BE32(128, D(1, 1, 2030)).BE16(132, 4).BE16(134, 5);
    ExpectBigEndianForm(SampleTitre(), e.bytes);
}

TEST(Titre, SplitDatesMoveWithTheEpoch)
{
    Titre t = SampleTitre();
    Titre::ToFormat(t, CPDataEncoding::Windows());
    EXPECT_EQ(t.dateMAJ, D(1, 2, 2024) - kCPSeconds1904To1970);
    EXPECT_EQ(t.splits[0].date, D(1, 3, 2024) - kCPSeconds1904To1970);
    EXPECT_EQ(t.splits[7].date, D(1, 1, 2030) - kCPSeconds1904To1970);
    EXPECT_EQ(t.splits[3].date, 0u);
    Titre::FromFormat(t, CPDataEncoding::Windows());
    EXPECT_BYTES(BytesOf(t), BytesOf(SampleTitre()));
}

TEST(Titre, SplitFactors)
{
    const Titre t = SampleTitre();
    struct Case { CPDate until; bool any; SInt32 from, to; };
    for (const Case& c : {Case{D(15, 4, 2024), true, 1, 2}, Case{D(15, 7, 2024), true, 2, 5},
                          Case{D(15, 1, 2024), false, 0, 0}, Case{D(1, 3, 2024) + 3600, true, 1, 2},
                          Case{D(1, 1, 2035), true, 2, 5}}) {
        SInt32 from = -1, to = -1;
        EXPECT_EQ(Titre::SplitFactorsUntil(t, c.until, from, to), c.any) << Text(c.until);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
    SInt32 from = 0, to = 0;
    EXPECT_TRUE(Titre::SplitFactorsBetween(t, D(1, 3, 2024), D(1, 6, 2024), from, to));
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 3);
    EXPECT_FALSE(Titre::SplitFactorsBetween(t, D(1, 6, 2024), D(1, 1, 2035), from, to));
    EXPECT_EQ(from, 0);

    // A stored count beyond the array reads the eight splits only.
    Titre bad = SampleTitre();
    bad.nbOfSplits = 300;
    EXPECT_TRUE(Titre::SplitFactorsUntil(bad, D(1, 1, 2035), from, to));
    EXPECT_EQ(from, 6);
    EXPECT_EQ(to, 10);

    EXPECT_LT(CompareTitreSplits(t.splits[0], t.splits[1]), 0);
    EXPECT_EQ(CompareTitreSplits(t.splits[0], TitreSplit{D(1, 3, 2024) + 60, 9, 9}), 0);
}

TEST(PlacementEmprunt, DefaultsAndBigEndianForm)
{
    PlacementEmprunt p;
    Image d(54);
    d.U8(0, 3).LEDouble(2, 100000.0).LEDouble(12, 5.0).U8(20, 7).LE32(22, 12).U8(26, 7);
    EXPECT_BYTES(BytesOf(p), d.bytes);

    p.type = kEmprunt;
    p.montantType = 1;
    p.frais = 450;
    p.assurance = 0.36;
    p.assuranceType = 2;
    p.resultat = 1234.56;
    p.duree = 240;
    p.dureeUnit = kTimeMonths;
    Image e(54);
    e.U8(0, 4).BEDouble(2, 100000.0).U8(10, 1).BEDouble(12, 5.0).U8(20, 7).BE32(22, 240).U8(26, 5);
    e.BEDouble(28, 450).BEDouble(36, 0.36).U8(44, 2).BEDouble(46, 1234.56);
    ExpectBigEndianForm(p, e.bytes);
}
