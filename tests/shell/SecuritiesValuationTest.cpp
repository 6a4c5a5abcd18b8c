// A securities account of a real group: 10 "Acme Industrie" bought for 1 250, then 4
// sold for 560, the quote updated each time. The balances strip shows what the account
// is worth at the new quote as soon as the quote changes (what the window shows is
// what the strip draws now), the account announces its new gain to every view of its
// balances, and the group's portfolio values the holding at the same quote.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QScreen>
#include <QTest>

#include "account/sets/ZEBCompteTitresSet.h"
#include "editors/ZEBEditorsInstall.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListSoldesView.h"
#include "records/Titre.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/group/ZEBUserTitres.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowComptePortefeuilleDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "tests/account/ActionTestSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

// The scripted answers, given once the window has painted what it shows behind the
// question, as it does while a real question is up.
class ModalServices : public ScriptedServices {
public:
    bool Ask(CPAlertKind kind, const PString& message, const PString& ok, const PString& cancel) override
    {
        QCoreApplication::processEvents();
        return ScriptedServices::Ask(kind, message, ok, cancel);
    }
};

// The gains the account announces.
class GainLog : public CPListener {
public:
    std::vector<double> real;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        if (kind == kZEBCompteMessage && code == kComptePlusValuePublished && param) {
            const MontantSet gain = *static_cast<const MontantSet*>(param);
            real.push_back(double(gain.pointe) + double(gain.engage));
        }
    }
};

class SecuritiesValuation : public ShellTest {
protected:
    ModalServices modal;
    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteListDisplay::Register();
        ZEBMainWindowComptePortefeuilleDisplay::Register();
        ZEBMainWindowGroupePortefeuilleDisplay::Register();
        modal.SetNow(2024, 6, 1);
    }
    void TearDown() override
    {
        modal.VerifyAllConsumed();
        ShellTest::TearDown();
        ZEBMainWindowComptePortefeuilleDisplay::Unregister();
        ZEBMainWindowGroupePortefeuilleDisplay::Unregister();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }
    // The strip as the window shows it, and as it draws now.
    static bool ShowsWhatItDraws(QWidget* strip)
    {
        QCoreApplication::processEvents();
        const QPoint at = strip->mapTo(strip->window(), QPoint(0, 0));
        const QImage shown = strip->screen()
                                 ->grabWindow(strip->window()->winId(), at.x(), at.y(), strip->width(), strip->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage drawn = strip->grab().toImage().convertToFormat(QImage::Format_RGB32);
        shown.save("/tmp/zeb_securities_strip_shown.png");
        drawn.save("/tmp/zeb_securities_strip_drawn.png");
        return shown == drawn;
    }
    // A new group's account with its cash of 2 May 2024 and one security, shown on its
    // operations page with the securities balances, at 1100 by 600; null when it is not.
    ZEBMainWindowCompteListDisplay* ShowSecuritiesAccount(double cash, const char* security, ResID& securityId)
    {
        ZEBCompte* account = StartOnNewAccount();
        if (!account)
            return nullptr;
        ZEBInstallReports();
        app->Group()->GetAccounts().SetModuleFlag(1, kZEBTitresModuleNumber, true);
        Operation apport = MakeOperation("Apport", cash, kOpEngage, CPMakeDate(2, 5, 2024));
        UInt32 apportId = 0;
        account->AddOperation(apport, apportId);
        Titre titre;
        Titre::Init(titre);
        securityId = account->GetTitres()->UniqueID();
        account->GetTitres()->AddRecord(securityId, PString::FromUTF8(security), titre, nullptr);
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        if (!page)
            return nullptr;
        page->GetList()->SetSoldesMode(5);
        QWidget* native = NativeOf(Window());
        native->resize(1100, 600);
        Window()->GetWindow()->Show();
        return QTest::qWaitForWindowExposed(native) ? page : nullptr;
    }
    static std::string Cell(ZEBUserTitres& report, SInt16 row, SInt16 column)
    {
        Str255 text = {};
        CPRGBColor colour{};
        UInt8 style = 0, alignment = 0;
        report.GetTable().Changed();
        report.GetTable().PrepareRow(row);
        report.GetTable().GetCellText(row, column, 1, text, colour, style, alignment);
        report.GetTable().FinishRow(row);
        return PString(text).ToUTF8();
    }
};

TEST_F(SecuritiesValuation, ASaleAtANewQuoteValuesTheHoldingAtThatQuoteEverywhereAtOnce)
{
    ResID acmeId = 0;
    ZEBMainWindowCompteListDisplay* page = ShowSecuritiesAccount(5000, "Acme Industrie", acmeId);
    ASSERT_NE(page, nullptr);
    ZEBCompte* account = Window()->GetAccountOf(Window()->GetSelectedDocument());
    ZEBCompteList* list = page->GetList();
    QWidget* native = NativeOf(Window());
    QWidget* strip = nullptr;
    for (QWidget* w : native->findChildren<QWidget*>())
        if (w->isVisible() && w->height() == ZEBMainWindowCompteListDisplay::kSoldesHeight)
            strip = w;
    ASSERT_NE(strip, nullptr);

    GainLog gains;
    account->AttachListener(&gains);
    DialogScript script;
    auto trade = [&](double amount, double quantity) {
        return Change([=](Operation& op) {
            SetLabelOf(op, "Acme Industrie");
            op.isATitre = 1;
            op.titre = acmeId;
            op.quantity = quantity;
            op.montant = amount;
            op.status = kOpEngage;
        });
    };
    ZEBStripFigure real;
    // The purchase at 125.
    script.operations = {trade(1250, 10), CancelOperation()};
    modal.ExpectAsk("liquidités", false);
    modal.ExpectAsk("Mettre à jour le cours de Acme Industrie", true);
    ASSERT_TRUE(list->RunCommand(3102));
    ASSERT_TRUE(page->GetSoldesView()->GetPanelValue(5, 2, real));
    EXPECT_DOUBLE_EQ(real.amount, 6250);
    EXPECT_TRUE(ShowsWhatItDraws(strip));

    // The sale at 140: the six left are worth 840.
    gains.real.clear();
    script.operations = {trade(-560, -4), CancelOperation()};
    modal.ExpectAsk("liquidités", false);
    modal.ExpectAsk("Mettre à jour le cours de Acme Industrie", true);
    ASSERT_TRUE(list->RunCommand(3102));
    Titre now;
    account->GetTitres()->ReadRecord(acmeId, now);
    EXPECT_DOUBLE_EQ(now.coursVente, 140);
    ASSERT_TRUE(page->GetSoldesView()->GetPanelValue(5, 2, real));
    EXPECT_DOUBLE_EQ(real.amount, 5840);
    EXPECT_TRUE(ShowsWhatItDraws(strip)) << "the strip still shows the value at the former quote";
    // Announced to the accounts list and the other views of the account's balances.
    ASSERT_FALSE(gains.real.empty());
    EXPECT_DOUBLE_EQ(gains.real.back(), 150);
    gains.DetachFromBroadcaster(account);

    // The group's portfolio: the quote 140,00, the value 840,00.
    Window()->ShowGroupPage(kZEBGroupPortefeuillePage);
    auto* portfolio = dynamic_cast<ZEBMainWindowGroupePortefeuilleDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(portfolio, nullptr);
    ASSERT_NE(portfolio->GetTitres(), nullptr);
    EXPECT_EQ(Cell(*portfolio->GetTitres(), 1, kTitresColumnQuote), "140,00");
    EXPECT_EQ(Cell(*portfolio->GetTitres(), 1, kTitresColumnValue), "840,00");
    EXPECT_EQ(Cell(*portfolio->GetTitres(), 1, kTitresColumnQuantity), "6");
}

// 20 "Bêta Solaire" bought for 1 000,50, the quote updated to 50,025: the security's
// sheet, opened and confirmed without a change, shows that quote and leaves it, and the
// account is still worth 6 840,50.
TEST_F(SecuritiesValuation, TheSecuritysSheetConfirmedUntouchedLeavesItsQuote)
{
    ZEBInstallEditors();
    ResID betaId = 0;
    ZEBMainWindowCompteListDisplay* page = ShowSecuritiesAccount(5840, "Bêta Solaire", betaId);
    ASSERT_NE(page, nullptr);
    ZEBCompte* account = Window()->GetAccountOf(Window()->GetSelectedDocument());
    ZEBCompteList* list = page->GetList();

    DialogScript script;
    script.operations = {Change([=](Operation& op) {
                             SetLabelOf(op, "Bêta Solaire");
                             op.isATitre = 1;
                             op.titre = betaId;
                             op.quantity = 20;
                             op.montant = 1000.50;
                             op.status = kOpEngage;
                         }),
                         CancelOperation()};
    modal.ExpectAsk("liquidités", false);
    modal.ExpectAsk("Mettre à jour le cours de Bêta Solaire", true);
    ASSERT_TRUE(list->RunCommand(3102));
    Titre quoted;
    account->GetTitres()->ReadRecord(betaId, quoted);
    EXPECT_DOUBLE_EQ(+quoted.coursVente, 50.025);
    ZEBStripFigure real;
    ASSERT_TRUE(page->GetSoldesView()->GetPanelValue(5, 2, real));
    EXPECT_DOUBLE_EQ(real.amount, 6840.50);

    // The sheet as the securities list opens it, OK pressed at once.
    QString sale, title;
    QTimer::singleShot(0, [&] {
        QWidget* sheet = QApplication::activeModalWidget();
        if (!sheet)
            return;
        title = sheet->windowTitle();
        for (QLineEdit* field : sheet->findChildren<QLineEdit*>())
            if (field->text().startsWith("50,"))
                sale = field->text();
        QDir().mkpath("/tmp/securities");
        sheet->grab().save("/tmp/securities/sheet.png");
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text().remove('&') == "OK")
                QTest::mouseClick(button, Qt::LeftButton);
    });
    Str255 name = {};
    SInt16 position = 0;
    ASSERT_TRUE(account->GetTitres()->EditRecord(betaId, name, &position));
    EXPECT_EQ(title.toStdString(), "Titre");
    EXPECT_EQ(sale.toStdString(), "50,025");
    Titre after;
    account->GetTitres()->ReadRecord(betaId, after);
    EXPECT_EQ(+after.coursVente, +quoted.coursVente);
    EXPECT_EQ(+after.coursAchat, +quoted.coursAchat);
    ASSERT_TRUE(page->GetSoldesView()->GetPanelValue(5, 2, real));
    EXPECT_DOUBLE_EQ(real.amount, 6840.50);
}

}  // namespace
