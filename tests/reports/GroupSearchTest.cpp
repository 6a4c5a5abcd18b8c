// The group's search (the detail page's "personnalisé"): the criteria read once for the
// whole search find, in every open account, what the test of each operation against
// the criteria list finds; a split operation passes whole (the labels of its
// sub-operations looked into), its category the operation's; the rows in the order of
// the sort column, ties in the accounts' order.

#include <algorithm>
#include <string>
#include <vector>

#include "account/ZEBCompte.h"
#include "group/ZEBUserCategoriesSet.h"
#include "records/Categorie.h"
#include "records/ZEBSelectionMask.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/details/ZEBUserSelectionDetailFilter.h"
#include "tests/reports/ReportsFixture.h"

namespace {

class GroupSearchTest : public G1Test {
protected:
    struct Found {
        std::string account, label, category;
        CPDate date;
        double amount;
        bool operator==(const Found&) const = default;
    };
    static std::vector<Found> Of(const std::vector<ZEBUserDetailRow>& rows)
    {
        std::vector<Found> out;
        for (const ZEBUserDetailRow& row : rows)
            out.push_back({row.account.ToUTF8(), row.libelle.ToUTF8(), row.categorie.ToUTF8(), row.date, row.amount});
        return out;
    }
    // What each operation's own test against the criteria finds, account by account.
    std::vector<Found> Wanted(const ZEBSelectionMask& mask, ZEBCompte* const (&accounts)[2])
    {
        Handle criteria = nullptr;
        EXPECT_TRUE(mask.EncodeForGroup(criteria, CPDataEncoding::Native(), G()));
        std::vector<Found> out;
        for (ZEBCompte* account : accounts) {
            Str255 name = {};
            account->GetName(name);
            auto* source = dynamic_cast<ZEBSelectionSource*>(account);
            Operation op;
            UInt32 id = 0;
            for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id)) {
                if (op.header.deleted || op.status > kOpPointe ||
                    !ZEBSelectionMask::MatchOperation(*source, op, criteria, CPDataEncoding::Native()))
                    continue;
                Str255 category = {};
                if (op.categorie != 0)
                    account->GetRecordName(account->GetCategories(), op.categorie, category);
                const double amount = account == B ? G().ConvertToReferenceCurrency('USD ', op.montant) : op.montant;
                out.push_back({PString(name).ToUTF8(), PString(op.libelle).ToUTF8(), PString(category).ToUTF8(),
                               op.date, amount});
            }
        }
        DisposeHandle(criteria);
        return out;
    }
};

} // namespace

TEST_F(GroupSearchTest, TheSearchFindsWhatEachOperationsTestFinds)
{
    Categorie cat;
    Categorie::Init(cat);
    PString courses = PString::FromUTF8("Courses"), loisirs = PString::FromUTF8("Loisirs");
    A->GetCategories()->AddRecord(ResID(300), courses, cat, nullptr);
    A->GetCategories()->AddRecord(ResID(301), loisirs, cat, nullptr);
    B->GetCategories()->AddRecord(ResID(300), loisirs, cat, nullptr);
    // Short labels and labels longer than a row keeps within itself.
    const char* labels[] = {"Fête d'été", "FETE", "Prêt été pour la voiture, remboursé en douze mensualités",
                            "ÉTÉ indien", "Café", "Été", "Sans rapport avec la recherche, un libellé plus long",
                            "été"};
    for (int i = 0; i < 24; ++i) {
        ZEBCompte* account = i % 3 ? A : B;
        const UInt32 id = Add(account, SInt16(1 + (i * 7) % 28), SInt16(1 + i % 4), -10.0 * (1 + i % 5),
                              UInt8(i % 4 == 3 ? kOpPointe : i % 3), labels[i % 8]);
        Operation op;
        account->GetOperation(id, op);
        op.categorie = ResID(i % 3 == 0 ? 0 : 300 + i % 2);
        account->ModifyOperation(id, op);
        if (i % 5 == 0) {
            // Split: its sub-operation's label is looked into, the operation passes whole.
            SousOperation sop;
            SousOperation::Init(sop);
            sop.montant = op.montant / 2;
            sop.categorie = ResID(301);
            PString::FromUTF8(i % 2 ? "Pain" : "Glace d'été").CopyTo(sop.libelle);
            UInt32 sub = 0;
            account->AddSousOperation(id, sop, sub);
        }
    }
    A->DeleteOperation(Add(A, 3, 3, -99, kOpPrevu, "Été supprimé"));
    ZEBCompte* const accounts[2] = {A, B};
    for (const char* text : {"ete", "ÉTÉ", " été ", "Fête", "zzz"}) {
        ZEBSelectionMask mask;
        PString::FromUTF8(text).CopyTo(mask.libelle);
        mask.libelleMode = 4;   // contains
        std::vector<Found> wanted = Wanted(mask, accounts);
        for (SInt16 column : {SInt16(2), SInt16(3), SInt16(5)}) {
            ZEBDetailFilterValues values = kZEBDetailPageValues;
            values.sortColumn = column;
            auto filter = std::make_unique<ZEBUserSelectionDetailFilter>(&G(), values, &mask);
            std::vector<ZEBUserDetailRow> rows;
            filter->Collect(rows);
            std::vector<Found> sorted = wanted;
            std::stable_sort(sorted.begin(), sorted.end(), [&](const Found& a, const Found& b) {
                switch (column) {
                case 3: return CPCompareStrings(PString::FromUTF8(a.label.c_str()).Data(),
                                                PString::FromUTF8(b.label.c_str()).Data()) < 0;
                case 5: return a.amount < b.amount;
                default: return a.date < b.date;
                }
            });
            EXPECT_EQ(Of(rows), sorted) << text << ", column " << column;
            if (std::string(text) == "ete") {
                EXPECT_GT(rows.size(), 10u);
            }
            // The same filter searched again.
            filter->Collect(rows);
            EXPECT_EQ(Of(rows), sorted) << text << ", column " << column << ", again";
        }
    }
}

TEST_F(GroupSearchTest, CriteriaOnOtherTextsAndDeletedPartsFindWhatEachOperationsTestFinds)
{
    // Cheque numbers and statements (texts the search reads beside the labels), a split
    // operation whose deleted part alone holds the text searched, one whose live part
    // does.
    struct Line {
        ZEBCompte* account;
        const char* label;
        const char* cheque;
        const char* statement;
        const char* livePart;
        const char* deletedPart;
    };
    const Line lines[] = {
        {A, "Chèque boulangerie", "0042", "", nullptr, nullptr},
        {A, "Chèque garage", "0043", "12", nullptr, nullptr},
        {B, "Chèque libraire", "0042", "12", nullptr, nullptr},
        {A, "Courses", "", "", "Pain", "Glace d'été"},
        {B, "Courses", "0042", "", "Sorbet d'été", "Pain"},
        {A, "Vacances d'été", "", "12", nullptr, nullptr},
    };
    for (const Line& line : lines) {
        const UInt32 id = Add(line.account, 12, 2, -40, kOpEngage, line.label);
        Operation op;
        line.account->GetOperation(id, op);
        PString::FromUTF8(line.cheque).CopyTo(op.noCheque);
        PString::FromUTF8(line.statement).CopyTo(op.releve);
        line.account->ModifyOperation(id, op);
        for (const char* part : {line.livePart, line.deletedPart}) {
            if (!part)
                continue;
            SousOperation sop;
            SousOperation::Init(sop);
            sop.montant = -10;
            PString::FromUTF8(part).CopyTo(sop.libelle);
            UInt32 sub = 0;
            line.account->AddSousOperation(id, sop, sub);
            if (part == line.deletedPart)
                line.account->DeleteSousOperation(id, sub);
        }
    }
    struct Case {
        const char* what;
        const char* label;
        const char* cheque;
        const char* statement;
        size_t found;
    };
    const Case cases[] = {
        {"label", "été", "", "", 2},
        {"cheque", "", "0042", "", 3},
        {"statement", "", "", "12", 3},
        {"label and cheque", "chèque", "0042", "", 2},
        {"label and statement", "été", "", "12", 1},
    };
    ZEBCompte* const accounts[2] = {A, B};
    for (const Case& c : cases) {
        ZEBSelectionMask mask;
        PString::FromUTF8(c.label).CopyTo(mask.libelle);
        mask.libelleMode = 4;   // contains
        if (*c.cheque) {
            mask.chequeMode = kZEBBoundEqual;
            PString::FromUTF8(c.cheque).CopyTo(mask.chequeMin);
        }
        if (*c.statement) {
            mask.releveMode = kZEBBoundEqual;
            PString::FromUTF8(c.statement).CopyTo(mask.releveMin);
        }
        const std::vector<Found> wanted = Wanted(mask, accounts);
        EXPECT_EQ(wanted.size(), c.found) << c.what;
        ZEBUserSelectionDetailFilter filter(&G(), kZEBDetailPageValues, &mask);
        std::vector<ZEBUserDetailRow> rows;
        filter.Collect(rows);
        EXPECT_EQ(Of(rows), wanted) << c.what;
    }
}
