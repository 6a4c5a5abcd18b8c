// The group filters report over the fixture group with the filter "[7]Alimentation"
// (category Alimentation) on the base sheet: its grid, its details, its sheets and the
// moves of its filters.
#include "core/collections/CPArray_T.h"
#include "group/ZEBUserFiltersSet.h"
#include "group/ZEBUserFiltersSetsSet.h"
#include "group/ZEBUserSelectionMaskEditor.h"
#include "records/ZEBSelectionMask.h"
#include "reports/group/ZEBUserFiltres.h"
#include "tests/reports/ReportsTestSupport.h"
#include "tests/support/SelectionMaskSupport.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/ZEBTableView.h"
#include "modules/base/ZEBPrintStrips.h"
#include "ui/controls/CPPopUpButton.h"

namespace {

class UserFiltresTest : public ReportsGroupTest {
protected:
    std::unique_ptr<ZEBUserFiltres> report;

    void SetUp() override
    {
        ReportsGroupTest::SetUp();
        AddFilter(7, "[7]Alimentation", alimentation);
        report = std::make_unique<ZEBUserFiltres>(&G(), true);
        report->GetPeriod() = CPMonthPeriod(1, 2024, 3, 2024);
        report->PeriodChangeSteps(false);
    }
    void TearDown() override
    {
        report.reset();
        ReportsGroupTest::TearDown();
    }
    void AddFilter(ResID id, const std::string& name, ResID category)
    {
        ZEBSelectionMask mask;
        SelectCategory(mask, category);
        PString text(name.c_str());
        G().GetFilters()->AddMask(id, text, mask, nullptr);
    }
    std::vector<std::string> Row(SInt16 row)
    {
        return GridRow(*report, row);
    }
    std::string RowTitle(SInt16 row)
    {
        Str255 text = {};
        UInt8 style = 0;
        CPRGBColor colour{0, 0, 0};
        report->GetRows().GetTitle(row, text, style, colour);
        return U(text);
    }
    // A table view over the report, so that lines can be selected.
    std::unique_ptr<ZEBTableView> View()
    {
        auto view = std::make_unique<ZEBTableView>(report.get(), &report->GetTable(), nullptr, 0, nullptr, nullptr,
                                                   report->GetReportTopLeft(), &report->GetColumns(),
                                                   &report->GetRows(), nullptr, nullptr, 1, 0, 0, 800, 400, 0);
        view->CreateSubViews();
        report->SetTableView(view.get());
        view->SetSelection(view->NewSelection());
        return view;
    }
    void SelectLine(ZEBTableView& view, SInt16 line)
    {
        view.GetSelection()->Clear();
        view.GetSelection()->SelectRow(line, 0);
    }
    using Texts = std::vector<std::string>;
};

TEST_F(UserFiltresTest, FilterLinesMonthsAndTheirDetails)
{
    ASSERT_EQ(report->GetRows().Count(), 3);
    EXPECT_EQ(RowTitle(1), "Alimentation");
    EXPECT_EQ(RowTitle(2), "Total");
    EXPECT_EQ(Row(1), (Texts{"-140", "-30", "", "-170"}));
    EXPECT_EQ(Row(3), (Texts{"-140", "-170", "-170", ""}));
    ASSERT_TRUE(report->RunCommand(9107));
    EXPECT_EQ(Row(1), (Texts{"-140", "-30", "", "-170", "-57"}));

    auto filter = report->GetTable().NewCellFilter(1, 1, 1, 0);
    ASSERT_TRUE(filter);
    EXPECT_EQ(Labels(dynamic_cast<ZEBUserDetailFilter&>(*filter)), (Texts{"A1", "B1"}));
    EXPECT_DOUBLE_EQ(Sum(dynamic_cast<ZEBUserDetailFilter&>(*filter)), -140);
    auto whole = report->GetTable().NewCellFilter(1, 5, 1, 0);   // "Moyenne": the period
    ASSERT_TRUE(whole);
    EXPECT_EQ(Labels(dynamic_cast<ZEBUserDetailFilter&>(*whole)), (Texts{"A1", "B1", "A2"}));

    services.ExpectAlert("Impossible d'obtenir le détail de sommes de filtres, désolé !");
    EXPECT_FALSE(report->GetTable().NewCellFilter(2, 1, 1, 0));
    services.ExpectAlert("Impossible d'obtenir le détail de sommes de filtres");
    EXPECT_FALSE(report->GetTable().NewCellFilter(3, 2, 1, 0));
    services.VerifyAllConsumed();
}

TEST_F(UserFiltresTest, DefaultRecordShowsTheBaseSheetOverTheYear)
{
    report.reset();
    G().SetFiltresPrefs(ZEBCompteFiltresPrefs());
    report = std::make_unique<ZEBUserFiltres>(&G(), false);
    EXPECT_EQ(report->GetColumns().Count(), 13);
    EXPECT_EQ(report->GetSheetId(), 0);
    PString subtitle;
    ASSERT_TRUE(report->GetPrintSubtitle(subtitle));
    EXPECT_EQ(U(subtitle), "Feuille de base");
    PString title;
    report->GetPrintTitle(title);
    EXPECT_EQ(U(title), "Famille (Filtres globaux) - Janvier/Décembre 2024");

    // A stored sheet that is gone shows the base sheet.
    ZEBCompteFiltresPrefs prefs;
    prefs.setID = 321;
    G().SetFiltresPrefs(prefs);
    report = std::make_unique<ZEBUserFiltres>(&G(), false);
    EXPECT_EQ(report->GetSheetId(), 0);
}

TEST_F(UserFiltresTest, SheetNamesAreCheckedAndAskedAgain)
{
    services.ExpectAskText("Nom de la nouvelle feuille de filtres", "");
    services.ExpectAlert("Nom de feuille de filtres incorrect !");
    services.ExpectAskText("Nom de la nouvelle feuille de filtres", "Vacances");
    ASSERT_TRUE(report->RunCommand(3608));
    const ResID vacances = report->GetCurrentSheet();
    EXPECT_NE(vacances, 0);
    EXPECT_EQ(U(report->GetSheetName()), "Vacances");
    EXPECT_EQ(report->GetRows().Count(), 2);   // no filter yet: Total and Cumul

    services.ExpectAskText("Renommer la feuille de filtres", "Vacances");
    services.ExpectAlert("Nom de feuille de filtres déjà existant !");
    services.ExpectAskText("Renommer la feuille de filtres", "Voyages", false);
    EXPECT_TRUE(report->RunCommand(3609));
    EXPECT_EQ(U(report->GetSheetName()), "Vacances");

    // The base sheet cannot go.
    report->SelectSheet(0);
    services.ExpectAlert("Vous ne pouvez supprimer la feuille de filtres de base !");
    report->DeleteSheet();
    services.VerifyAllConsumed();
}

TEST_F(UserFiltresTest, DeletingASheetDeletesItsFilters)
{
    auto view = View();
    AddFilter(8, "Salaires", salaire);
    services.ExpectAskText("Nom de la nouvelle feuille", "Vacances");
    ASSERT_TRUE(report->NewSheet());
    const ResID sheet = report->GetCurrentSheet();
    report->PlaceFirst(8, sheet);
    report->SelectSheet(sheet);
    ASSERT_EQ(report->CountSheetFilters(), 1);
    services.ExpectAsk("Confirmez-vous la suppression de la feuille de filtres et de ses filtres ?", true);
    ASSERT_TRUE(report->DeleteSheet());
    EXPECT_FALSE(G().GetFilters()->Exists(8));
    EXPECT_EQ(report->GetCurrentSheet(), 0);
    EXPECT_EQ(RowTitle(1), "Alimentation");
    services.VerifyAllConsumed();
}

TEST_F(UserFiltresTest, FiltersMoveUpAndDownWithinTheirSheet)
{
    AddFilter(8, "B", salaire);
    AddFilter(9, "C", salaire);
    auto view = View();
    report->SelectSheet(0);
    ASSERT_EQ(report->CountSheetFilters(), 3);
    const ResID first = report->FilterAt(0, 1), last = report->FilterAt(0, 3);
    SelectLine(*view, 1);
    report->RunCommand(3613);
    EXPECT_EQ(services.beeps, 1);
    SelectLine(*view, 3);
    report->RunCommand(3614);
    EXPECT_EQ(services.beeps, 2);
    SelectLine(*view, 1);
    ASSERT_TRUE(report->MoveFilter(1));
    EXPECT_EQ(report->FilterAt(0, 2), first);
    EXPECT_TRUE(view->GetSelection()->IsRowSelected(2));
    EXPECT_FALSE(view->GetSelection()->IsRowSelected(1));
    EXPECT_EQ(report->FilterAt(0, 3), last);
}

TEST_F(UserFiltresTest, DuplicatingAFilterPutsItsCopyRightAfterItUnderAUniqueName)
{
    AddFilter(8, "B", salaire);
    auto view = View();
    report->SelectSheet(0);
    ASSERT_EQ(report->CountSheetFilters(), 2);
    const ResID original = report->FilterAt(0, 1), other = report->FilterAt(0, 2);
    std::vector<SInt16> kinds;
    const ZEBUserSelectionMaskEditor previous = ZEBGetUserSelectionMaskEditor();
    ZEBGetUserSelectionMaskEditor() = [&](ZEBUserPreferences*, StringPtr, ZEBSelectionMask&, SInt16 kind) {
        kinds.push_back(kind);
        return true;
    };
    SelectLine(*view, 1);
    report->RunCommand(3603);
    ZEBGetUserSelectionMaskEditor() = previous;
    EXPECT_EQ(kinds, std::vector<SInt16>{kZEBMaskKindFilter});
    ASSERT_EQ(report->CountSheetFilters(), 3);
    EXPECT_EQ(report->FilterAt(0, 1), original);
    const ResID copy = report->FilterAt(0, 2);
    EXPECT_NE(copy, original);
    EXPECT_EQ(report->FilterAt(0, 3), other);
    Str255 a = {}, b = {};
    G().GetFilters()->GetName(original, a);
    G().GetFilters()->GetName(copy, b);
    EXPECT_NE(U(b), U(a));
    EXPECT_FALSE(U(b).empty());
    ZEBSelectionMask first, second;
    G().GetFilters()->ReadMask(original, first);
    G().GetFilters()->ReadMask(copy, second);
    CPArray_T<ResID> was, is;
    ZEBSelectionMask::GetIdList(first.categories, was);
    ZEBSelectionMask::GetIdList(second.categories, is);
    ASSERT_EQ(is.GetCount(), 1u);
    EXPECT_EQ(is.GetItem(1), was.GetItem(1));
}

TEST_F(UserFiltresTest, MovingToALaterSheetMakesItItsFirstFilter)
{
    auto view = View();
    services.ExpectAskText("Nom de la nouvelle feuille", "Vide");
    ASSERT_TRUE(report->NewSheet());
    const ResID empty = report->GetCurrentSheet();
    report->SelectSheet(0);
    SelectLine(*view, 1);
    services.ExpectChoose("Sélectionnez une feuille", 1);
    ASSERT_TRUE(report->CopyFilterTo(true));
    EXPECT_EQ(report->CountFiltersOf(empty), 1);
    EXPECT_EQ(report->FilterAt(empty, 1), 7);
    EXPECT_EQ(report->CountFiltersOf(0), 0);
    services.VerifyAllConsumed();
}

TEST_F(UserFiltresTest, AllocationFollowUpMakesOneFilterPerCategoryMet)
{
    services.ExpectChoose("Pour quelle affectation", 1);
    services.ExpectAskText("Nom de la nouvelle feuille de filtres", "Maison");
    ASSERT_TRUE(report->FollowUpSheet(true));
    const ResID sheet = report->GetCurrentSheet();
    EXPECT_EQ(U(report->GetSheetName()), "Maison");
    ASSERT_EQ(report->CountFiltersOf(sheet), 2);
    const ResID f1 = report->FilterAt(sheet, 1), f2 = report->FilterAt(sheet, 2);
    Str255 name = {};
    G().GetFilters()->GetName(f1, name);
    EXPECT_EQ(U(name), "[" + std::to_string(f1) + "]Alimentation");
    G().GetFilters()->GetName(f2, name);
    EXPECT_EQ(U(name), "[" + std::to_string(f2) + "]Salaire");
    ZEBSelectionMask mask;
    G().GetFilters()->ReadMask(f1, mask);
    CPArray_T<ResID> ids;
    ZEBSelectionMask::GetIdList(mask.categories, ids);
    ASSERT_EQ(ids.GetCount(), 1u);
    EXPECT_EQ(ids.GetItem(1), alimentation);
    ZEBSelectionMask::GetIdList(mask.affectations, ids);
    ASSERT_EQ(ids.GetCount(), 1u);
    EXPECT_EQ(ids.GetItem(1), maison);
    // Its figures follow: the Maison part of Alimentation in January.
    EXPECT_EQ(Row(1)[0], "-140");
    services.VerifyAllConsumed();
}

}  // namespace

namespace {

TEST_F(UserFiltresTest, SheetPopUpNumbersItsSheetsAndThePrintedHeaderNamesTheSheet)
{
    report->SetUpWindow(nullptr);
    CPPopUpButton* popUp = report->GetSheetPopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->GetValue(), 5);   // the base sheet
    KindLog log('FILT', 2);
    report->AttachListener(&log);
    services.ExpectAskText("Nom de la nouvelle feuille", "Vacances");
    ASSERT_TRUE(report->NewSheet());
    const ResID sheet = report->GetCurrentSheet();
    EXPECT_EQ(popUp->GetValue(), 5 + G().GetFiltersSets()->PositionOf(sheet));
    ASSERT_FALSE(log.codes.empty());
    EXPECT_EQ(log.codes.back(), 1);
    // Choosing item 5 shows the base sheet again.
    popUp->SetValue(5);
    ASSERT_TRUE(report->RunCommand(3600));
    EXPECT_EQ(report->GetCurrentSheet(), 0);
    log.StopListeningToAll();

    PString title, subtitle;
    report->GetPrintTitle(title);
    ASSERT_TRUE(report->GetPrintSubtitle(subtitle));
    EXPECT_EQ(U(ZEBPrintHeaderText(title, subtitle)), "Famille (Filtres globaux) - Janvier/Mars 2024 - 10/02/2024 [Feuille de base]");
    EXPECT_EQ(U(ZEBPrintFooterText(1, 1)), "Page 1/1");
    services.VerifyAllConsumed();
}

TEST_F(UserFiltresTest, FollowUpSheetsSkipTheAccountsThatStayClosedAndSaySo)
{
    Close(b);
    b = nullptr;
    MoveToFolder("B.zebcompte", "ailleurs");
    services.ExpectChoose("Pour quelle catégorie", 1);   // Alimentation
    services.ExpectAskText("Nom de la nouvelle feuille de filtres", "Alimentation");
    services.ExpectAlert("Certains comptes n'ont pu être ouverts : la feuille ne tient compte que des comptes ouverts.");
    ASSERT_TRUE(report->FollowUpSheet(false));
    const ResID sheet = report->GetCurrentSheet();
    ASSERT_EQ(report->CountFiltersOf(sheet), 1);   // Maison, met in A
    Str255 name = {};
    G().GetFilters()->GetName(report->FilterAt(sheet, 1), name);
    EXPECT_NE(U(name).find("]Maison"), std::string::npos);
    services.VerifyAllConsumed();
}

}  // namespace
