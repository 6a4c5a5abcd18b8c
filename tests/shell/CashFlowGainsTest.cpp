// The cash flows against the accounts list, in the real application over a group of
// "Courant" and a securities account "Titres" holding 14 shares bought for 550,63 and
// quoted 39,806 (557,28 at the quote): the curves count the operations alone, and each
// header says the latent gain they leave out, so that its balances and the gain add up
// to what the accounts list shows, the group's ("Solde global") and the account's own;
// a new quote moves the gain the header says.
#include <QCoreApplication>
#include <QTest>

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "modules/accounts/ZEBUserComptesListView.h"
#include "records/Titre.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/account/ZEBCompteTresor.h"
#include "reports/group/ZEBUserTresor.h"
#include "reports/group/ZEBUserTresorHeaderView.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowCompteTresoDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowUserTresoDisplay.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

// An amount written the French way ("-3 369,12") in cents.
long Cents(std::string text)
{
    std::string digits;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '-')
            digits += c;
    return digits.empty() ? 0 : std::stol(digits);
}

// The amount after the header text's colon.
std::string AmountOf(const PString& text)
{
    std::string s = text.ToUTF8();
    const size_t colon = s.rfind(": ");
    return colon == std::string::npos ? std::string() : s.substr(colon + 2);
}

class CashFlowGains : public ShellTest {
protected:
    ZEBCompte* courant = nullptr;
    ZEBCompte* titres = nullptr;
    ResID alpha = 0;

    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteListDisplay::Register();
        ZEBMainWindowUserTresoDisplay::Register();
        ZEBMainWindowCompteTresoDisplay::Register();
        services.SetNow(2026, 12, 10);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBMainWindowCompteTresoDisplay::Unregister();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2,
                            kZEBGroupTresorPage})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }
    static void Add(ZEBCompte& account, SInt16 day, double amount, OpStatus status, const char* label,
                    ResID security = 0, double quantity = 0)
    {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(day, 12, 2026);
        op.mois = 12;
        op.montant = amount;
        op.status = status;
        if (status == kOpPointe)
            op.datePointe = op.date;
        op.isATitre = security != 0;
        op.titre = security;
        op.quantity = quantity;
        P(label).CopyTo(op.libelle);
        UInt32 id = 0;
        account.AddOperation(op, id);
    }
    void Quote(float quote)
    {
        Titre t;
        titres->GetTitres()->ReadRecord(alpha, t);
        t.coursVente = t.coursAchat = quote;
        titres->GetTitres()->WriteRecord(alpha, t);
        QCoreApplication::processEvents();
    }
    void OpenBooks()
    {
        Start();
        ZEBInstallReports();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Titres.zebcompte"});
        for (SInt16 position : {1, 2})
            app->Group()->GetAccounts().SetModuleFlag(position, kZEBTresorModuleNumber, true);
        ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), courant));
        ASSERT_TRUE(app->OpenAccountFile(Spec("Titres.zebcompte"), titres));
        titres->SetAccountType(3);   // "Compte titres"
        Add(*courant, 1, 4204.25, kOpPointe, "Salaire");
        Add(*courant, 5, -8124, kOpPrevu, "Travaux");
        Titre t;
        Titre::Init(t);
        t.coursVente = t.coursAchat = 39.806f;
        t.dateMAJ = CPMakeDate(10, 12, 2026);
        alpha = titres->GetTitres()->UniqueID();
        titres->GetTitres()->AddRecord(alpha, P("Alpha"), t, nullptr);
        Add(*titres, 3, 390.30, kOpPointe, "Achat Alpha", alpha, 10);
        Add(*titres, 7, 160.33, kOpPointe, "Achat Alpha", alpha, 4);
        ASSERT_TRUE(ShowMainWindow());
        NativeOf(Window())->resize(1200, 760);
        QTest::qWait(20);
    }
    // The bank, real and final balances of the accounts list's line of that name.
    std::vector<std::string> ListBalances(const char* name)
    {
        EXPECT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
        Window()->ShowGroupPage(kZEBGroupAccountsPage);
        QCoreApplication::processEvents();
        auto* page = dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay());
        EXPECT_NE(page, nullptr);
        if (!page)
            return {};
        ZEBUserComptesListView* list = page->GetListView();
        for (SInt32 line = 1; line <= list->CountLines(); ++line) {
            list->PrepareLine(line);
            PString text;
            list->GetCellText(line, kComptesColName, text);
            if (text.ToUTF8() != name)
                continue;
            std::vector<std::string> cells;
            for (CPListHeaderColumnID id : {kComptesColBank, kComptesColReal, kComptesColFinal}) {
                list->GetCellText(line, id, text);
                cells.push_back(text.ToUTF8());
            }
            return cells;
        }
        ADD_FAILURE() << "no line " << name;
        return {};
    }
    // The header's texts after the date: the three balances, then the gain.
    static std::vector<std::string> Amounts(ZEBUserTresorHeaderView& header)
    {
        std::vector<std::string> amounts;
        const std::vector<PString> texts = header.Texts();
        for (size_t i = 1; i < texts.size(); ++i)
            amounts.push_back(AmountOf(texts[i]));
        return amounts;
    }
    // Each balance of the header and its gain add up to the list's.
    static void ExpectListedWithGain(const std::vector<std::string>& header, const std::vector<std::string>& list)
    {
        ASSERT_EQ(header.size(), 4u);
        ASSERT_EQ(list.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Cents(header[i]) + Cents(header[3]), Cents(list[i])) << header[i] << " + " << header[3];
    }
};

TEST_F(CashFlowGains, EachCashFlowSaysTheGainItsCurvesLeaveOutOfTheAccountsListsBalances)
{
    ASSERT_NO_FATAL_FAILURE(OpenBooks());
    const std::vector<std::string> group = ListBalances("Solde global");
    EXPECT_EQ(group, (std::vector<std::string>{"4 761,53", "4 761,53", "-3 362,47"}));
    const std::vector<std::string> own = ListBalances("Titres");
    EXPECT_EQ(own, (std::vector<std::string>{"557,28", "557,28", "557,28"}));

    // "Trésorerie globale", the cursor on today.
    Window()->ShowGroupPage(kZEBGroupTresorPage);
    QCoreApplication::processEvents();
    auto* groupPage = dynamic_cast<ZEBMainWindowUserTresoDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(groupPage, nullptr);
    ASSERT_NE(groupPage->GetTresor(), nullptr);
    ZEBUserTresorHeaderView* header = groupPage->GetTresor()->GetHeaderView();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Texts().back().ToUTF8(), " \u2022 Plus-values latentes non compt\u00E9es : 6,65");
    EXPECT_EQ(Amounts(*header), (std::vector<std::string>{"4 754,88", "4 754,88", "-3 369,12", "6,65"}));
    ExpectListedWithGain(Amounts(*header), group);
    QTest::qWait(30);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_cash_flow_gains_group.png"));
    NativeOf(Window())->resize(1000, 640);   // the line made smaller to fit
    QTest::qWait(30);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_cash_flow_gains_group_narrow.png"));
    NativeOf(Window())->resize(1200, 760);

    // The securities account's own "Courbe de trésorerie".
    SInt32 document = 0;
    ASSERT_TRUE(Window()->FindAccountTreeId(titres, document));
    ASSERT_TRUE(Window()->SelectDocument(document, true));
    Window()->ShowPage(kZEBAccountTresorPage);
    QCoreApplication::processEvents();
    auto* accountPage = dynamic_cast<ZEBMainWindowCompteTresoDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(accountPage, nullptr);
    ASSERT_NE(accountPage->GetHeaderView(), nullptr);
    EXPECT_EQ(Amounts(*accountPage->GetHeaderView()),
              (std::vector<std::string>{"550,63", "550,63", "550,63", "6,65"}));
    ExpectListedWithGain(Amounts(*accountPage->GetHeaderView()), own);
    QTest::qWait(30);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_cash_flow_gains_account.png"));

    // A new quote: 14 x 40,50 = 567,00, a gain of 16,37, said at once.
    Quote(40.5f);
    const std::vector<std::string> shown = Amounts(*accountPage->GetHeaderView());
    EXPECT_EQ(shown, (std::vector<std::string>{"550,63", "550,63", "550,63", "16,37"}));
    ExpectListedWithGain(shown, ListBalances("Titres"));
    const std::vector<std::string> listed = ListBalances("Solde global");
    Window()->ShowGroupPage(kZEBGroupTresorPage);
    QCoreApplication::processEvents();
    groupPage = dynamic_cast<ZEBMainWindowUserTresoDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(groupPage, nullptr);
    header = groupPage->GetTresor()->GetHeaderView();
    ASSERT_NE(header, nullptr);
    ExpectListedWithGain(Amounts(*header), listed);
    EXPECT_EQ(Amounts(*header).back(), "16,37");

    // Without a quote the portfolio has no gain, and the header says none.
    Quote(0);
    EXPECT_EQ(Amounts(*header).size(), 3u);
}

} // namespace
