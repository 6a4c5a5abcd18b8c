// The walk read straight off an account's store gives the records the operations' walk
// gives, in the same order: whole, byte for byte; as figures, every figure field; split
// operations, deleted records and an account in another currency included.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "group/ZEBGroupAccount.h"
#include "tests/reports/ReportsFixture.h"

namespace {

struct Walked {
    std::vector<Operation> ops;
    std::vector<std::vector<SousOperation>> subs;
};

Walked Collect(const std::function<void(const ZEBTotauxOperationVisitor&)>& walk)
{
    Walked out;
    walk([&](const Operation& op, const std::vector<SousOperation>& sops) {
        out.ops.push_back(op);
        out.subs.push_back(sops);
    });
    return out;
}

class StoredRecordsWalk : public G1Test {
protected:
    void SetUp() override
    {
        G1Test::SetUp();
        // A split operation with every figure set, a second one whose first part goes,
        // and a deleted operation.
        Operation op;
        Operation::Init(op);
        op.date = D(3, 2);
        op.datePointe = D(6, 2);
        op.montant = -240;
        op.tva = 2;
        op.montantTva = -40;
        op.mode = 3;
        op.categorie = 4;
        op.mois = 1;
        op.status = kOpEngage;
        op.tiers = 5;
        op.affaire = 6;
        op.affectation = 7;
        P("Travaux").CopyTo(op.libelle);
        P("0042").CopyTo(op.noCheque);
        P("12").CopyTo(op.releve);
        UInt32 id = 0;
        A->AddOperation(op, id);
        for (int k = 0; k < 3; ++k) {
            SousOperation sop;
            SousOperation::Init(sop);
            sop.montant = -60 - 10 * k;
            sop.tva = SInt16(k);
            sop.montantTva = -10;
            sop.categorie = SInt16(8 + k);
            sop.mois = CPMonth(2 + k);
            sop.tiers = 9;
            sop.affaire = 10;
            sop.affectation = SInt16(11 + k);
            P("Part").CopyTo(sop.libelle);
            UInt32 sid = 0;
            A->AddSousOperation(id, sop, sid);
            if (k == 0)
                firstPart = sid;
        }
        split = id;
        A->DeleteSousOperation(split, firstPart);
        const UInt32 gone = Add(A, 4, 2, -5, kOpPrevu, "Gone");
        A->DeleteOperation(gone);
    }
    ZEBGroupAccount& Group(ZEBCompte* account) { return *dynamic_cast<ZEBGroupAccount*>(account); }
    UInt32 split = 0, firstPart = 0;
};

TEST_F(StoredRecordsWalk, WholeRecordsAreTheOperationsWalksByteForByte)
{
    for (ZEBCompte* account : {A, B}) {
        ZEBGroupAccount& g = Group(account);
        const Walked expected = Collect([&](const ZEBTotauxOperationVisitor& v) { g.ForEachOperation(v); });
        const Walked stored = Collect(
            [&](const ZEBTotauxOperationVisitor& v) { g.ForEachStoredOperation(ZEBStoredFields::kWhole, v); });
        ASSERT_EQ(stored.ops.size(), expected.ops.size());
        ASSERT_FALSE(expected.ops.empty());
        for (size_t i = 0; i < expected.ops.size(); ++i) {
            EXPECT_EQ(std::memcmp(&stored.ops[i], &expected.ops[i], sizeof(Operation)), 0) << i;
            ASSERT_EQ(stored.subs[i].size(), expected.subs[i].size()) << i;
            for (size_t k = 0; k < expected.subs[i].size(); ++k)
                EXPECT_EQ(std::memcmp(&stored.subs[i][k], &expected.subs[i][k], sizeof(SousOperation)), 0) << i;
        }
    }
    // The split one keeps its two live parts, the deleted operation is not walked.
    const Walked a = Collect([&](const ZEBTotauxOperationVisitor& v) { Group(A).ForEachOperation(v); });
    EXPECT_EQ(a.ops.size(), 4u);
    EXPECT_EQ(a.subs.back().size(), 2u);
}

TEST_F(StoredRecordsWalk, FiguresAreTheWholeRecordsFigures)
{
    // A label of the longest a record keeps, in the last operation.
    const std::string longest(99, 'x');
    Add(A, 9, 2, -1, kOpEngage, longest.c_str());
    ZEBGroupAccount& g = Group(A);
    const Walked expected = Collect([&](const ZEBTotauxOperationVisitor& v) { g.ForEachOperation(v); });
    ASSERT_EQ(expected.ops.back().libelle[0], 99);
    // The figures alone, then with the labels.
    for (const ZEBStoredFields fields : {ZEBStoredFields::kFigures, ZEBStoredFields::kFiguresAndLabels}) {
        SCOPED_TRACE(int(fields));
        const bool labels = fields == ZEBStoredFields::kFiguresAndLabels;
        const Walked stored = Collect(
            [&](const ZEBTotauxOperationVisitor& v) { g.ForEachStoredOperation(fields, v); });
        ASSERT_EQ(stored.ops.size(), expected.ops.size());
        for (size_t i = 0; i < expected.ops.size(); ++i) {
            const Operation& s = stored.ops[i];
            const Operation& e = expected.ops[i];
            EXPECT_EQ(std::memcmp(&s.header, &e.header, sizeof s.header), 0) << i;
            EXPECT_EQ(+CPDate{s.date}, +CPDate{e.date});
            EXPECT_EQ(+CPDate{s.datePointe}, +CPDate{e.datePointe});
            EXPECT_EQ(double(s.montant), double(e.montant));
            EXPECT_EQ(double(s.montantTva), double(e.montantTva));
            EXPECT_EQ(double(s.montantSousOp), double(e.montantSousOp));
            EXPECT_EQ(double(s.montantTvaSousOp), double(e.montantTvaSousOp));
            EXPECT_EQ(s.sousOpsNbr, e.sousOpsNbr);
            EXPECT_EQ(s.tva, e.tva);
            EXPECT_EQ(s.mode, e.mode);
            EXPECT_EQ(s.categorie, e.categorie);
            EXPECT_EQ(s.mois, e.mois);
            EXPECT_EQ(s.status, e.status);
            EXPECT_EQ(s.tiers, e.tiers);
            EXPECT_EQ(s.affaire, e.affaire);
            EXPECT_EQ(s.affectation, e.affectation);
            if (labels)
                EXPECT_EQ(std::memcmp(s.libelle, e.libelle, sizeof s.libelle), 0) << i;
            else
                EXPECT_EQ(s.libelle[0], 0);   // no texts
            EXPECT_EQ(s.noCheque[0], 0);      // no other texts
            ASSERT_EQ(stored.subs[i].size(), expected.subs[i].size());
            for (size_t k = 0; k < expected.subs[i].size(); ++k) {
                const SousOperation& ss = stored.subs[i][k];
                const SousOperation& es = expected.subs[i][k];
                EXPECT_EQ(std::memcmp(&ss.header, &es.header, sizeof ss.header), 0);
                EXPECT_EQ(ss.operation, es.operation);
                EXPECT_EQ(double(ss.montant), double(es.montant));
                EXPECT_EQ(double(ss.montantTva), double(es.montantTva));
                EXPECT_EQ(ss.tva, es.tva);
                EXPECT_EQ(ss.categorie, es.categorie);
                EXPECT_EQ(ss.mois, es.mois);
                EXPECT_EQ(ss.tiers, es.tiers);
                EXPECT_EQ(ss.affaire, es.affaire);
                EXPECT_EQ(ss.affectation, es.affectation);
                if (labels)
                    EXPECT_EQ(std::memcmp(ss.libelle, es.libelle, sizeof ss.libelle), 0) << i;
                else
                    EXPECT_EQ(ss.libelle[0], 0);
            }
        }
    }
}

} // namespace
