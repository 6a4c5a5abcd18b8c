// The list of the group's allocations: its columns and the colour's name, its rename
// carried into the accounts (merging onto an existing name), and the detail of one
// allocation over every account.
#include "group/ZEBUserColorsSet.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/group/ZEBUserAffectationDetailFilter.h"
#include "reports/group/ZEBUserAffectationsListe.h"
#include "tests/reports/ReportsTestSupport.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/dataviewer/CPDataViewerDataProvider.h"
#include "ui/views/CPView.h"

namespace {

using AllocationsListTest = ReportsGroupTest;

UInt32 RowOf(ZEBUserAffectationsListe& list, ResID id) { return list.GetDataProvider()->RowOfId(UInt64(UInt16(id))); }

TEST_F(AllocationsListTest, TheNameAndTheColourAreShownAndTheOtherFieldsHidden)
{
    Affectation record;
    G().GetAffectations()->SafeRead(maison, &record, sizeof record);
    record.colorID = 2;   // "Recette"
    G().GetAffectations()->Write(maison, &record, sizeof record);
    ZEBUserAffectationsListe list(&G());
    CPDataViewerDataProvider& rows = *list.GetDataProvider();
    Str255 text = {};
    rows.GetCellText(RowOf(list, maison), 1, text);
    EXPECT_EQ(U(text), "Maison");
    rows.GetCellText(RowOf(list, maison), kZEBAffectationsListColorField, text);
    EXPECT_EQ(U(text), "Recette");
    struct Case {
        SInt16 column;
        bool shown;
        SInt16 width;
    } cases[] = {{1, true, 250}, {2, false, 0}, {3, true, 100}};
    for (const Case& c : cases) {
        CPDataViewerColumnInfo info;
        ASSERT_TRUE(rows.GetColumnInfo(c.column, info)) << c.column;
        EXPECT_EQ(info.visibleByDefault, c.shown) << c.column;
        if (c.shown) {
            EXPECT_EQ(info.width, c.width) << c.column;
        }
        if (c.column == 3) {
            EXPECT_EQ(info.alignment, 0);
        }
    }
    PString title;
    list.GetListTitle(title);
    EXPECT_EQ(U(title), "Famille (Liste des affectations)");

    // The pane draws the swatch, then the colour's name 27 further right.
    CPContainerView host(nullptr, nullptr, 1, 0, 0, 600, 400, 0);
    ZEBUserAffectationsListView view(&list, nullptr, &host, 2, 0, 0, 600, 400, 0);
    list.Install(&host);
    RecordingGraphicEnv env;
    const Rect cell{20, 250, 38, 350};
    view.DrawCell(env, 1, kZEBAffectationsListColorField, cell, CPListHeaderStyle(0), false);
    CPRGBColor recette{};
    ASSERT_TRUE(G().GetColor(2, recette));
    const auto at = std::find(env.calls.begin(), env.calls.end(), "PaintRect 21 252 35 277");
    ASSERT_NE(at, env.calls.end());
    EXPECT_EQ(*(at - 1), "RGBForeColor " + std::to_string(recette.red) + " " + std::to_string(recette.green) + " " +
                             std::to_string(recette.blue));
    const bool named = std::any_of(env.calls.begin(), env.calls.end(), [](const std::string& c) {
        return c.rfind("DrawStringAt", 0) == 0 && c.find(" Recette") != std::string::npos &&
               std::stoi(c.substr(13)) >= 277;
    });
    EXPECT_TRUE(named);
}

TEST_F(AllocationsListTest, ARenameOntoAnotherAllocationMergesTheirOperations)
{
    Affectation record;
    PString jardin("Jardin");
    const ResID other = G().GetAffectations()->UniqueID();
    G().GetAffectations()->AddRecord(other, jardin, record, nullptr);
    ZEBUserAffectationsListe list(&G());
    // Its own name asks nothing more.
    services.ExpectAskText("Nouveau nom pour l'affectation", "Maison");
    EXPECT_FALSE(list.RenameRecord(UInt64(UInt16(maison))));
    // Onto Jardin: the merge question, Cancel changes nothing.
    services.ExpectAskText("Nouveau nom pour l'affectation", "Jardin");
    services.ExpectAsk("cette affectation existe déjà, regrouper les deux affectations ensemble", false);
    EXPECT_FALSE(list.RenameRecord(UInt64(UInt16(maison))));
    EXPECT_TRUE(G().GetAffectations()->Exists(maison));
    // Confirmed and carried into the accounts: Maison's operations are Jardin's now.
    services.ExpectAskText("Nouveau nom pour l'affectation", "Jardin");
    services.ExpectAsk("cette affectation existe déjà", true);
    services.ExpectAsk("Voulez-vous mettre à jour tous les comptes du groupe", true);
    ASSERT_TRUE(list.RenameRecord(UInt64(UInt16(maison))));
    EXPECT_FALSE(G().GetAffectations()->Exists(maison));
    EXPECT_FALSE(a->GetAffectations()->ExistsNamed(PString("Maison")));
    ZEBUserAffectationDetailFilter detail(&G(), other);
    EXPECT_EQ(Labels(detail), (std::vector<std::string>{"A1", "B1", "A3"}));
    services.VerifyAllConsumed();
}

TEST_F(AllocationsListTest, TheDetailOfALineListsItsOperationsByDateWithTheirCumul)
{
    Close(b);
    b = nullptr;
    ZEBUserAffectationsListe list(&G());
    services.ExpectAsk("Souhaitez-vous ouvrir tous les comptes du groupe", true);
    ZEBUserDetail* detail = list.OpenAllocationDetail(RowOf(list, maison));
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->GetRows().size(), 3u);
    const double cumuls[] = {-50, -140, 1860};
    const char* labels[] = {"A1", "B1", "A3"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(U(detail->GetRows()[i].libelle), labels[i]);
        EXPECT_DOUBLE_EQ(detail->GetRows()[i].cumul, cumuls[i]);
    }
    EXPECT_TRUE(detail->ShowsCumul());
    EXPECT_EQ(detail->GetFilter().GetKind(), kUserDetailKindAffectation);
    PString title;
    detail->GetTitle(title);
    EXPECT_EQ(U(title), "Affectation, Maison");
    // "Non défini": the operations without allocation, and those whose allocation has no
    // namesake in the group.
    Affectation record;
    PString garage("Garage");
    const ResID garageId = a->GetAffectations()->UniqueID();
    ASSERT_NO_THROW(a->GetAffectations()->AddRecord(garageId, garage, record, nullptr));
    // The group keeps no namesake of it.
    if (G().GetAffectations()->ExistsNamed(garage)) {
        G().LockMasterLists(true);
        G().GetAffectations()->Remove(G().GetAffectations()->IdByName(garage));
        G().LockMasterLists(false);
    }
    ASSERT_FALSE(G().GetAffectations()->ExistsNamed(garage));
    UInt32 op = 0;
    ASSERT_NO_THROW(op = Add(a, 2, 2, "A4", "", false, -5, kOpPrevu));
    Operation record4;
    a->GetOperation(op, record4);
    record4.affectation = garageId;
    ASSERT_NO_THROW(a->ModifyOperation(op, record4));
    ZEBUserAffectationDetailFilter undefined(&G(), 0);
    EXPECT_EQ(Labels(undefined), (std::vector<std::string>{"A4", "A2", "B2"}));
    services.VerifyAllConsumed();
}

}  // namespace
