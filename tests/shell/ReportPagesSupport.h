// The accounts of the report pages' tests: categories "Alimentation" (expense),
// "Salaire" (revenue) and "Livret" (savings), allocations "Maison" and "Voiture", and
// on the 10th of January to March 2024 -100 a month more each month to Alimentation
// (Maison), 2000 to Salaire and -300 to Livret (Voiture), all reconciled. The fixture
// of the pages over a report frame (ReportPagesTest).
#pragma once

#include <string>
#include <tuple>

#include <QCoreApplication>
#include <QMenu>
#include <QStringList>
#include <QWidget>

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
#include "core/text/PString.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Operation.h"
#include "shell/ZEBMainWindowDisplay.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "storage/CPResourceSet.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/tables/CPGraphTableView.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/ZEBTableView.h"

// The id of the record of that name, added first if the set has none.
inline ResID AddNamedRecord(CPResourceSet* set, const char* name, const void* record, size_t size)
{
    ResID id = 0;
    const PString text = PString::FromUTF8(name);
    if (ZEBFindNamedRecord(set, text.Data(), id))
        return id;
    id = set->UniqueID();
    Str255 buffer = {};
    text.CopyTo(buffer);
    set->Add(id, buffer, record, SInt32(size), nullptr);
    return id;
}

inline void FillReportAccount(ZEBCompte& account)
{
    const std::tuple<const char*, UInt8> categories[] = {{"Alimentation", 1}, {"Salaire", 2}, {"Livret", 3}};
    ResID ids[3];
    for (int k = 0; k < 3; ++k) {
        Categorie cat;
        Categorie::Init(cat);
        cat.type = std::get<1>(categories[k]);
        ids[k] = AddNamedRecord(account.GetCategories(), std::get<0>(categories[k]), &cat, sizeof cat);
    }
    Affectation record;
    Affectation::Init(record);
    const ResID maison = AddNamedRecord(account.GetAffectations(), "Maison", &record, sizeof record);
    const ResID voiture = AddNamedRecord(account.GetAffectations(), "Voiture", &record, sizeof record);
    for (SInt16 month = 1; month <= 3; ++month)
        for (const auto& [amount, category, allocation] :
             {std::tuple{-100.0 * month, ids[0], maison}, std::tuple{2000.0, ids[1], ResID(0)},
              std::tuple{-300.0, ids[2], voiture}}) {
            Operation op;
            Operation::Init(op);
            op.date = CPMakeDate(10, month, 2024);
            op.mois = month;
            op.montant = amount;
            op.categorie = category;
            op.affectation = allocation;
            op.status = kOpPointe;
            UInt32 id = 0;
            account.AddOperation(op, id);
        }
}

// Report pages (Page) of one kind of document, pages first to last: shown from the
// tree's document, and what the tests read of the window and of a page. Teardown
// leaves no maker and none of the pages the tests registered (the group's accounts
// pages with them).
template <class Page>
class ReportPagesTest : public ShellTest {
protected:
    ReportPagesTest(OSType kind, SInt32 first, SInt32 last) : mKind(kind), mFirst(first), mLast(last) {}

    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBTableView::SetDetailMaker(nullptr);
        CPGraphTableView::SetChartMaker(nullptr);
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
        for (SInt32 page = mFirst; page <= mLast; ++page)
            ZEBPageFactory::Unregister(mKind, page);
    }

    // The page of the document shown, null when the window shows another kind.
    Page* Show(SInt32 page, SInt32 document)
    {
        EXPECT_TRUE(Window()->SelectDocument(document, true));
        Window()->ShowPage(page);
        QCoreApplication::processEvents();
        return dynamic_cast<Page*>(Window()->GetCurrentDisplay());
    }
    QWidget* Native() { return NativeOf(Window()); }
    QStringList MenuTitles() { return BarTitles(Window()); }
    QMenu* Menu(const QString& title) { return MenuOf(Window(), title); }
    static std::string MessageOf(Page& page) { return PaneMessageOf(page); }
    static CPTableSelection& Selection(Page& page) { return *page.GetFrame().GetTableView()->GetSelection(); }
    SInt32 Divider(Page& page) { return page.GetSplitView()->GetDividerPosition(1); }

private:
    OSType mKind;
    SInt32 mFirst, mLast;
};
