#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "records/GenerateAuto.h"
#include "records/OpPredefinie.h"
#include "records/OperationAuto.h"
#include "records/Simulation.h"
#include "records/SousOpPredefinie.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/TestText.h"

namespace {

CPDate D(int d, int m, int y) { return CPMakeDate(SInt16(d), SInt16(m), SInt16(y)); }

OperationAuto SampleAuto()
{
    OperationAuto op;
    OperationAuto::Init(op, 12);
    op.next = D(5, 3, 2024);
    op.nextDay = 5;
    op.periode = 2;
    op.periodeUnit = kTimeWeeks;
    op.monthFilter = 0x00000FF0;
    op.hasDateLimit = 1;
    op.dateLimit = D(31, 12, 2024);
    op.hasNbrLimit = 1;
    op.numberLimit = 24;
    op.number = 3;
    op.createBefore = 1;
    op.before = 10;
    op.beforeUnit = kTimeDays;
    SetText(op.libelle, "Loyer");
    op.debCred = 1;
    SetText(op.montant, "[Loyer]*2");
    op.tva = 1;
    op.mode = 2;
    op.categorie = 3;
    op.mois = kDefaultMonthNext;
    op.placementEmpruntID = 4;
    op.fictive = 1;
    op.tiers = 5;
    op.affaire = 6;
    op.virement = 7;
    op.affectation = 8;
    op.doNotConvert = 1;
    op.virementDestID = 9;
    return op;
}

} // namespace

TEST(OperationAuto, Defaults)
{
    OperationAuto op;
    OperationAuto::Init(op, 12);
    Image e(572);
    e.LE16(6, 1).U8(8, 5).LE32(10, 0xFFFFFFFF).LE16(28, 2).U8(30, 4).LE16(552, 0xFFFE).LE16(554, 12);
    EXPECT_BYTES(BytesOf(op), e.bytes);
}

TEST(OperationAuto, BigEndianForm)
{
    Image e(572);
    e.BE32(0, D(5, 3, 2024)).BE16(4, 5).BE16(6, 2).U8(8, 4).BE32(10, 0x00000FF0).U8(14, 1);
    e.BE32(16, D(31, 12, 2024)).U8(20, 1).BE16(22, 24).BE16(24, 3).U8(26, 1).BE16(28, 10).U8(30, 3);
    e.Text(32, "Loyer").U8(288, 1).Text(290, "[Loyer]*2");
    e.BE16(546, 1).BE16(548, 2).BE16(550, 3).BE16(552, 0xFFFF).BE16(554, 12).BE16(556, 4).U8(558, 1);
    e.BE16(560, 5).BE16(562, 6).BE16(564, 7).BE16(566, 8).U8(568, 1).BE16(570, 9);
    ExpectBigEndianForm(SampleAuto(), e.bytes);
}

TEST(OperationAuto, WindowsFormConvertsTextsAndDates)
{
    OperationAuto op = SampleAuto();
    op.libelle[0] = 6;
    op.libelle[6] = 0x8E;   // Mac Roman e-acute
    OperationAuto::ToFormat(op, CPDataEncoding::Windows());
    EXPECT_EQ(op.libelle[6], 0xE9);
    EXPECT_EQ(op.next, D(5, 3, 2024) - kCPSeconds1904To1970);
    EXPECT_EQ(op.dateLimit, D(31, 12, 2024) - kCPSeconds1904To1970);
    EXPECT_EQ(op.numberLimit, 24);
    OperationAuto::FromFormat(op, CPDataEncoding::Windows());
    EXPECT_EQ(op.libelle[6], 0x8E);
    EXPECT_EQ(op.next, D(5, 3, 2024));
}

TEST(OperationAuto, MonthFilter)
{
    OperationAuto op;
    SetMonthInFilter(op, 8, false);
    EXPECT_EQ(+op.monthFilter, 0xFFFFFF7Fu);
    EXPECT_FALSE(IsMonthInFilter(op, 8));
    EXPECT_TRUE(IsMonthInFilter(op, 9));
    SetMonthInFilter(op, 8, true);
    EXPECT_EQ(+op.monthFilter, 0xFFFFFFFFu);

    // Months outside 1 to 12 select bit (month - 1) modulo 32.
    op.monthFilter = 0;
    SetMonthInFilter(op, 0, true);
    EXPECT_EQ(+op.monthFilter, 0x80000000u);
    SetMonthInFilter(op, 33, true);
    EXPECT_EQ(+op.monthFilter, 0x80000001u);
    EXPECT_TRUE(IsMonthInFilter(op, 1));
    EXPECT_FALSE(IsMonthInFilter(op, 13));

    Simulation s;
    SetMonthInFilter(s, 8, false);
    EXPECT_EQ(+s.monthFilter, 0xFFFFFF7Fu);
    EXPECT_FALSE(IsMonthInFilter(s, 8));
    EXPECT_TRUE(IsMonthInFilter(s, 12));
}

TEST(OperationAuto, Limits)
{
    struct Case { const char* what; bool hasDate; SInt32 afterLimit; bool hasNbr; SInt16 limit, number; bool within; };
    const Case cases[] = {
        {"no limits", false, 100, false, 0, 50, true},
        {"number reached", false, 0, true, 3, 3, false},
        {"number left", false, 0, true, 3, 2, true},
        {"one second late", true, 1, true, 3, 0, false},
        {"on the limit", true, 0, true, 3, 2, true},
        {"date only, before", true, -86400, false, 0, 99, true},
        {"number limit off", true, -1, false, 1, 5, true},
    };
    for (const Case& c : cases) {
        OperationAuto op;
        op.dateLimit = D(1, 6, 2024);
        op.next = CPDate(SInt64(op.dateLimit) + c.afterLimit);
        op.hasDateLimit = c.hasDate;
        op.hasNbrLimit = c.hasNbr;
        op.numberLimit = c.limit;
        op.number = c.number;
        EXPECT_EQ(IsWithinLimits(op), c.within) << c.what;

        Simulation s;
        s.next = op.next;
        s.dateLimit = op.dateLimit;
        s.hasDateLimit = c.hasDate;
        s.hasNbrLimit = c.hasNbr;
        s.numberLimit = c.limit;
        s.number = c.number;
        EXPECT_EQ(IsWithinLimits(s), c.within) << "simulation: " << c.what;
    }
}

TEST(OperationAuto, HasFormulaAmount)
{
    struct Case { const char* text; bool formula; };
    for (const Case& c : {Case{"1 234,50", false}, Case{"-12.5", false}, Case{"+3", false}, Case{"", false},
                          Case{"LOYER*2", true}, Case{"12*2", true}, Case{"[Salaire]", true}, Case{"12\xCA", true}}) {
        OperationAuto op;
        SetText(op.montant, c.text);
        EXPECT_EQ(HasFormulaAmount(op), c.formula) << c.text;
    }
}

TEST(GenerateAuto, DefaultsAndBigEndianForm)
{
    GenerateAuto g;
    EXPECT_BYTES(BytesOf(g), Image(266).bytes);
    g.toBeDeleted = 1;
    g.dateEngage = D(12, 4, 2024);
    g.confirmation = 1;
    g.dataID = 0x0203;
    SetText(g.libelle, "Loyer avril");
    ExpectBigEndianForm(g, Image(266).U8(0, 1).BE32(2, D(12, 4, 2024)).U8(6, 1).BE16(8, 0x0203).Text(10, "Loyer avril").bytes);
}

TEST(OpPredefinie, DefaultsAndBigEndianForm)
{
    OpPredefinie op;
    OpPredefinie::Init(op, 9);
    EXPECT_BYTES(BytesOf(op), Image(542).U8(257, 1).U8(518, 1).U8(524, 1).LE16(530, 0xFFFE).LE16(532, 9).bytes);

    SetText(op.libelle, "Courses");
    op.debCred = 1;
    op.askForMontant = 0;
    SetText(op.montant, "45,00");
    op.fictive = 1;
    op.tva = 2;
    op.date = D(1, 2, 2024);
    op.status = 2;
    op.mode = 3;
    op.categorie = 4;
    op.mois = 5;
    op.tiers = 6;
    op.affaire = 7;
    op.virement = 8;
    op.affectation = 10;
    Image e(542);
    e.Text(0, "Courses").U8(256, 1).U8(257, 0).Text(258, "45,00").U8(514, 1).BE16(516, 2).U8(518, 1);
    e.BE32(520, D(1, 2, 2024)).U8(524, 2).BE16(526, 3).BE16(528, 4).BE16(530, 5).BE16(532, 9);
    e.BE16(534, 6).BE16(536, 7).BE16(538, 8).BE16(540, 10);
    ExpectBigEndianForm(op, e.bytes);
}

TEST(SousOpPredefinie, DefaultsAndBigEndianForm)
{
    SousOpPredefinie s;
    Image d(534);
    d.U8(256, 2).U8(257, 1).U8(516, 1).LE16(520, 0xFFFE).U8(522, 1).U8(526, 1).U8(530, 1).U8(531, 1);
    EXPECT_BYTES(BytesOf(s), d.bytes);

    SetText(s.libelle, "Part loisirs");
    SetText(s.montant, "10");
    s.tva = 1;
    s.opCategorie = 0;
    s.categorie = 2;
    s.mois = 3;
    s.tiers = 4;
    s.affaire = 5;
    s.affectation = 6;
    Image e(534);
    e.Text(0, "Part loisirs").U8(256, 2).U8(257, 1).Text(258, "10").BE16(514, 1).BE16(518, 2).BE16(520, 3);
    e.U8(522, 1).BE16(524, 4).U8(526, 1).BE16(528, 5).U8(530, 1).U8(531, 1).BE16(532, 6);
    ExpectBigEndianForm(s, e.bytes);
}

TEST(Simulation, DefaultsAndBigEndianForm)
{
    Simulation s;
    EXPECT_BYTES(BytesOf(s), Image(546).U8(1, 1).LE16(10, 1).U8(12, 5).LE32(14, 0xFFFFFFFF).bytes);

    s.type = 2;
    s.enabled = 0;
    s.resID = 3;
    s.next = D(1, 4, 2024);
    s.nextDay = 1;
    s.periode = 3;
    s.periodeUnit = kTimeMonths;
    s.monthFilter = 0x0F0;
    s.hasDateLimit = 1;
    s.dateLimit = D(1, 4, 2026);
    s.hasNbrLimit = 1;
    s.numberLimit = 8;
    s.number = 2;
    SetText(s.libelle, "Prime");
    s.debCred = 1;
    SetText(s.montant, "1500");
    s.placementEmpruntID = 4;
    Image e(546);
    e.U8(0, 2).U8(1, 0).BE16(2, 3).BE32(4, D(1, 4, 2024)).BE16(8, 1).BE16(10, 3).U8(12, 5).BE32(14, 0x0F0);
    e.U8(18, 1).BE32(20, D(1, 4, 2026)).U8(24, 1).BE16(26, 8).BE16(28, 2).Text(30, "Prime").U8(286, 1);
    e.Text(288, "1500").BE16(544, 4);
    ExpectBigEndianForm(s, e.bytes);
}
