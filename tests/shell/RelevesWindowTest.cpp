// The statements module over the Qt bridge: its own window "<account> (Relevés)" and its
// table grid, grabbed as the user sees it.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>

#include "cocoa/CocoaNativeView.h"
#include "modules/ZEBCompteReleves.h"
#include "modules/ZEBCompteRelevesTable.h"
#include "records/Mode.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "ui/CPTableView.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

UInt32 Reconciled(ZEBCompte& account, double amount, const char* number, CPDate date, ResID mode = 0)
{
    Operation op;
    Operation::Init(op);
    PString::FromUTF8("Op").CopyTo(op.libelle);
    op.montant = amount;
    op.status = kOpPointe;
    op.date = op.datePointe = date;
    PString::FromUTF8(number).CopyTo(op.releve);
    op.mode = mode;
    UInt32 id = 0;
    account.AddOperation(op, id);
    return id;
}

} // namespace

TEST_F(ShellTest, StatementsWindowAndItsTable)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
    Mode mode;
    Mode::Init(mode);
    mode.releveSepare = true;
    const ResID carte = account->GetModes()->UniqueID();
    PString name = PString::FromUTF8("Carte bleue");
    account->GetModes()->AddRecord(carte, name, mode, nullptr);
    account->SetReport(MontantSet(500, 500, 500));
    Reconciled(*account, 100, "12", CPMakeDate(1, 3, 2024));
    Reconciled(*account, -30, "12", CPMakeDate(2, 3, 2024), carte);
    Reconciled(*account, -20, "12", CPMakeDate(3, 3, 2024));
    Reconciled(*account, 45.5, "13", CPMakeDate(2, 4, 2024), carte);

    auto* module = new ZEBCompteReleves(*account, true);
    module->ShowStatements(nullptr);
    QWidget* native = static_cast<CocoaWindowController_*>(module->GetWindow()->GetController())->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    EXPECT_EQ(native->windowTitle(), "Courant (Relevés)");

    ZEBCompteRelevesTable& table = module->GetTable();
    CPTableTopLeft corner{nullptr};
    auto view = std::make_unique<CPTableView>(&table, &corner, table.GetColumnHeader(), table.GetRowHeader(), nullptr,
                                              nullptr, 1, 0, 0, 900, 140, 0);
    view->CreateSubViews();
    auto* area = qobject_cast<QAbstractScrollArea*>(static_cast<CocoaNativeView*>(view->GetView())->widget());
    ASSERT_NE(area, nullptr);
    area->resize(900, 140);
    area->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(area));
    QApplication::processEvents();
    const QImage image = area->grab().toImage();
    EXPECT_TRUE(image.save("/tmp/zeb_releves_table.png"));
    native->grab().toImage().save("/tmp/zeb_releves_window.png");
    EXPECT_EQ(table.GetColumnHeader()->GetEntryCount(), 9);
    EXPECT_EQ(table.GetRowHeader()->GetEntryCount(), 2);
    view.reset();
    delete module;
}
