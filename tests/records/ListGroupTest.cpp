#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CPDate.h"
#include "records/ApplyToRecord.h"
#include "records/ListDataItem.h"
#include "records/prefs/ZEBCompteListGroupPref.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestText.h"

namespace {

ZEBCompteListGroupPref KeyOf(Classement key, const Operation& op)
{
    ZEBCompteListGroupPref p;
    ZEBCompteListGroupPref::Set(p, key, true, op);
    return p;
}

} // namespace

class ListGroup : public ServicesTest {};

TEST_F(ListGroup, DateBucketsAroundTheFifteenthOfMay)
{
    services.SetNow(2025, 5, 15);
    const struct {
        int d, m, y;
        UInt8 bucket;
    } cases[] = {
        {15, 5, 2025, 8},  {14, 5, 2025, 7},  {13, 5, 2025, 6}, {3, 5, 2025, 6},   {16, 5, 2025, 9},
        {17, 5, 2025, 10}, {28, 5, 2025, 10}, {10, 4, 2025, 5}, {30, 4, 2025, 5},  {10, 1, 2025, 4},
        {2, 6, 2025, 11},  {30, 6, 2025, 11}, {1, 7, 2025, 12}, {2, 12, 2025, 12}, {1, 6, 2024, 2},
        {31, 12, 2024, 2}, {1, 6, 2021, 1},   {1, 6, 2026, 13}, {1, 1, 2026, 13},  {1, 6, 2030, 14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatePeriodKind(CPMakeDate(SInt16(c.d), SInt16(c.m), SInt16(c.y))), c.bucket)
            << c.d << "/" << c.m << "/" << c.y;
    EXPECT_EQ(DatePeriodKind(0), 0);
    // Any time of the day counts as that day.
    EXPECT_EQ(DatePeriodKind(CPMakeDate(15, 5, 2025) - 11 * 3600), 8);
}

TEST_F(ListGroup, DateBucketsOnTheFirstOfTheMonth)
{
    services.SetNow(2025, 3, 1);
    EXPECT_EQ(DatePeriodKind(CPMakeDate(1, 3, 2025)), 8);
    EXPECT_EQ(DatePeriodKind(CPMakeDate(28, 2, 2025)), 5);
    EXPECT_EQ(DatePeriodKind(CPMakeDate(2, 3, 2025)), 9);
}

TEST_F(ListGroup, SameDatePeriod)
{
    services.SetNow(2025, 5, 15);
    EXPECT_TRUE(SameDatePeriod(CPMakeDate(1, 6, 2021), CPMakeDate(1, 3, 2021)));
    EXPECT_FALSE(SameDatePeriod(CPMakeDate(1, 6, 2021), CPMakeDate(1, 6, 2020)));
    EXPECT_TRUE(SameDatePeriod(CPMakeDate(3, 5, 2025), CPMakeDate(4, 5, 2025)));
    EXPECT_FALSE(SameDatePeriod(CPMakeDate(1, 6, 2030), CPMakeDate(1, 6, 2031)));
    EXPECT_TRUE(SameDatePeriod(CPMakeDate(1, 1, 2031), CPMakeDate(1, 6, 2031)));
    EXPECT_FALSE(SameDatePeriod(CPMakeDate(14, 5, 2025), CPMakeDate(13, 5, 2025)));
    EXPECT_TRUE(SameDatePeriod(0, 0));
}

TEST_F(ListGroup, KeysFromAnOperation)
{
    Operation op;
    op.mois = 1;
    op.date = CPMakeDate(20, 12, 2024);
    ZEBCompteListGroupPref p = KeyOf(6, op);
    EXPECT_EQ(p.classement, 6);
    EXPECT_EQ(p.extended, 1);
    EXPECT_EQ(p.data.month.month, 1);
    EXPECT_EQ(p.data.month.year, 2025);

    op.mois = 7;
    op.date = CPMakeDate(10, 1, 2024);
    EXPECT_EQ(KeyOf(6, op).data.month.year, 2024);
    op.mois = 8;
    EXPECT_EQ(KeyOf(6, op).data.month.year, 2023);

    op.categorie = 12;
    op.affectation = -3;
    op.status = kOpPointe;
    op.deviseOrigine = 'USD ';
    EXPECT_EQ(KeyOf(4, op).data.resID.resID, 12);
    EXPECT_EQ(KeyOf(22, op).data.resID.resID, -3);
    EXPECT_EQ(KeyOf(8, op).data.status, kOpPointe);
    EXPECT_EQ(+KeyOf(14, op).data.devise.devise, DeviseCode('USD '));

    // Reconciliation date, or the date when there is none.
    services.SetNow(2025, 5, 15);
    op.date = CPMakeDate(14, 5, 2025);
    op.datePointe = 0;
    EXPECT_EQ(KeyOf(1, op).data.bucket, 7);
    op.datePointe = CPMakeDate(2, 6, 2025);
    EXPECT_EQ(KeyOf(1, op).data.bucket, 11);
    EXPECT_EQ(KeyOf(0, op).data.bucket, 7);

    // Keys beyond 24, and those without data, leave data as it was.
    ZEBCompteListGroupPref q;
    q.data.resID.resID = 77;
    ZEBCompteListGroupPref::Set(q, 30, false, op);
    EXPECT_EQ(q.classement, 30);
    EXPECT_EQ(q.extended, 0);
    EXPECT_EQ(q.data.resID.resID, 77);
    ZEBCompteListGroupPref::Set(q, 3, false, op);
    EXPECT_EQ(q.data.resID.resID, 77);
}

TEST_F(ListGroup, KeyEquality)
{
    Operation a, b;
    SetText(a.noCheque, "1234567");
    SetText(b.noCheque, "1234567");
    EXPECT_TRUE(ZEBCompteListGroupPref::Matches(KeyOf(2, a), KeyOf(2, b)));
    SetText(a.noCheque, "abc");
    SetText(b.noCheque, "ABC");
    EXPECT_FALSE(ZEBCompteListGroupPref::Matches(KeyOf(2, a), KeyOf(2, b)));
    SetText(a.releve, "R\x8E");   // é against e: diacritics count
    SetText(b.releve, "Re");
    EXPECT_FALSE(ZEBCompteListGroupPref::Matches(KeyOf(9, a), KeyOf(9, b)));
    EXPECT_FALSE(ZEBCompteListGroupPref::Matches(KeyOf(3, a), KeyOf(3, a)));
    EXPECT_FALSE(ZEBCompteListGroupPref::Matches(KeyOf(4, a), KeyOf(5, a)));
    a.mois = b.mois = 3;
    a.date = CPMakeDate(1, 3, 2025);
    b.date = CPMakeDate(1, 3, 2024);
    EXPECT_FALSE(ZEBCompteListGroupPref::Matches(KeyOf(6, a), KeyOf(6, b)));
    b.date = CPMakeDate(30, 3, 2025);
    EXPECT_TRUE(ZEBCompteListGroupPref::Matches(KeyOf(6, a), KeyOf(6, b)));

    // A damaged text length never reads past the record.
    ZEBCompteListGroupPref x = KeyOf(2, a), y = KeyOf(2, a);
    x.data.noCheque[0] = 200;
    y.data.noCheque[0] = 200;
    EXPECT_TRUE(ZEBCompteListGroupPref::Matches(x, y));
}

TEST_F(ListGroup, KeyConversion)
{
    ZEBCompteListGroupPref p;
    Operation op;
    op.categorie = 0x0102;
    p = KeyOf(4, op);
    ZEBCompteListGroupPref::ToFormat(p, CPDataEncoding::BigEndian());
    EXPECT_EQ(BytesOf(p)[2], 0x01);
    EXPECT_EQ(BytesOf(p)[3], 0x02);

    op.mois = 2;
    op.date = CPMakeDate(1, 2, 2025);
    p = KeyOf(6, op);
    ZEBCompteListGroupPref::ToFormat(p, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(p), (Bytes{6, 1, 0x00, 0x02, 0x07, 0xE9, 0, 0, 0, 0}));
    ZEBCompteListGroupPref::FromFormat(p, CPDataEncoding::BigEndian());
    EXPECT_EQ(p.data.month.year, 2025);

    // Currency codes and buckets are never reversed; texts follow the character set.
    op.deviseOrigine = 'USD ';
    p = KeyOf(14, op);
    const Bytes before = BytesOf(p);
    ZEBCompteListGroupPref::ToFormat(p, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(p), before);
    SetText(op.noCheque, "\x8E");
    p = KeyOf(2, op);
    ZEBCompteListGroupPref::ToFormat(p, CPDataEncoding::Windows());
    EXPECT_EQ(p.data.noCheque[1], 0xE9);
    ZEBCompteListGroupPref::FromFormat(p, CPDataEncoding::Windows());
    EXPECT_EQ(p.data.noCheque[1], 0x8E);
}

TEST_F(ListGroup, ListRows)
{
    ListDataItem a, b;
    a.type = b.type = kListDataOperation;
    a.data.op.op = b.data.op.op = 512;
    a.data.op.extended = 1;
    EXPECT_TRUE(ListDataItem::IsSame(a, b));
    b.type = kListDataGroup;
    EXPECT_FALSE(ListDataItem::IsSame(a, b));

    a.type = b.type = kListDataOperationRow;
    a.data.sousOp.sousOp = 1;
    b.data.sousOp.sousOp = 2;
    a.data.sousOp.op = b.data.sousOp.op = 768;
    EXPECT_TRUE(ListDataItem::IsSame(a, b));
    a.type = b.type = kListDataSousOperation;
    EXPECT_FALSE(ListDataItem::IsSame(a, b));

    a.type = b.type = 5;
    a.data.sousOp = {1, 2};
    b = a;
    EXPECT_FALSE(ListDataItem::IsSame(a, b));
    const Bytes five = BytesOf(a);
    ListDataItem::ToFormat(a, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(a), five);

    ListDataItem s;
    s.type = kListDataSousOperation;
    s.data.sousOp = {0x01020304, 0x05060708};
    ListDataItem::ToFormat(s, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(s), (Bytes{2, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    ListDataItem g;
    g.type = kListDataGroup;
    g.data.group.op = 0x01020304;
    g.data.group.extended = 1;
    ListDataItem::ToFormat(g, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(g), (Bytes{4, 0, 1, 2, 3, 4, 1, 0, 0, 0}));
}

TEST_F(ListGroup, ApplyToDefaults)
{
    ApplyToRecord r;
    EXPECT_BYTES(BytesOf(r), Image(310).U8(260, 1).LE16(296, 1).bytes);
}
