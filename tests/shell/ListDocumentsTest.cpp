// "Édition › Générer un document…" of the operations list, in the running program
// offscreen: the selected operation's «OP …» variables, the account's and a question
// filled into an OpenDocument text (its content.xml read back) and into a plain UTF-8
// text, each document chosen and saved through the panels and opened when written.
#include <QTest>

#include <filesystem>

#include "account/sets/ZEBCompteCategoriesSet.h"
#include "core/files/CPFileOperations.h"
#include "exchange/ZEBExchangeInstall.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Mode.h"
#include "records/ZEBCompteBanqueInfos.h"
#include "modules/list/ZEBCompteListView.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "tests/shell/ShellTestSupport.h"

namespace fs = std::filesystem;

namespace {

class ListDocuments : public ShellTest {
protected:
    ZEBPageFactory::Registrations pages = ZEBPageFactory::Registered();
    ZEBCompte* account = nullptr;

    void SetUp() override
    {
        services.SetNow(2026, 12, 20);
        ZEBInstallExchange();
        ZEBMainWindowCompteListDisplay::Register();
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        ASSERT_TRUE(ShowMainWindow());
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBPageFactory::Restore(std::move(pages));
    }
    // The rent of December, paid by cheque, in "Logement"; the bank named.
    UInt32 AddRent()
    {
        ZEBCompteBanqueInfos bank;
        account->GetBankRecord(bank);
        PString::FromUTF8("Crédit Mutuel").CopyTo(bank.banque);
        account->SetBankRecord(bank);
        Categorie category;
        Categorie::Init(category);
        category.type = 1;
        const ResID logement = account->GetCategories()->UniqueID();
        account->GetCategories()->AddRecord(logement, PString::FromUTF8("Logement"), category, nullptr);
        Affectation allocation;
        Affectation::Init(allocation);
        const ResID maison = account->GetAffectations()->UniqueID();
        account->GetAffectations()->AddRecord(maison, PString::FromUTF8("Maison"), allocation, nullptr);
        Mode mode;
        Mode::Init(mode);
        mode.type = 1;
        Str255 modeName = {};
        PString::FromUTF8("Chèque postal").CopyTo(modeName);
        const ResID cheque = account->GetModes()->UniqueID();
        account->GetModes()->AddRecord(cheque, modeName, mode, nullptr);
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(15, 12, 2026);
        op.datePointe = CPMakeDate(18, 12, 2026);
        op.mois = 12;
        op.montant = -1250.5;
        op.categorie = logement;
        op.affectation = maison;
        op.mode = cheque;
        PString::FromUTF8("R12").CopyTo(op.releve);
        PString::FromUTF8("Loyer de décembre").CopyTo(op.libelle);
        PString::FromUTF8("0001234").CopyTo(op.noCheque);
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    // The command from the menu on the operation selected alone: the template chosen, the
    // document saved at output, the question answered; false when the item is missing or
    // disabled.
    bool Generate(UInt32 operation, const std::string& templ, const std::string& output)
    {
        Window()->ShowPage(kZEBAccountListPage);
        Settle();
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        UInt32 row = 0;
        if (!page || !page->GetList()->FindRow(operation, row))
            return false;
        page->GetListView()->SelectOneLine(SInt32(row - 1));
        Settle();
        QAction* item = MenuItemOf(Window(), "Édition", "Générer un document");
        if (!item || !item->isEnabled())
            return false;
        services.ExpectOpenFile(folder.Path(templ));
        services.ExpectSaveFile(folder.Path(output));
        services.ExpectAskText("Votre référence ?", "R&D 42");
        const size_t opened = services.desktopRequests.size();
        item->trigger();
        Settle();
        services.VerifyAllConsumed();
        return services.desktopRequests.size() == opened + 1;
    }
};

const char kLine1[] = "Opération du «OP DATE» : «OP LIB» de «OP MONTANT» € (chèque «OP CHQ», catégorie «OP CAT»)";
const char kLine2[] = "«BANQUE», le «DATE», réf. «¿Votre référence ?»";
const char kFilled1[] = "Opération du 15/12/26 : Loyer de décembre de -1 250,50 € (chèque 0001234, catégorie Logement)";
const char kFilled2[] = "Crédit Mutuel, le 20/12/26, réf. R&D 42";

} // namespace

// An OpenDocument text, one variable split across two spans as a word processor writes it.
TEST_F(ListDocuments, TheSelectedOperationFillsAnOpenDocumentText)
{
    const UInt32 rent = AddRent();
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
                             "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                             "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>";
    std::string line1 = kLine1;
    line1.replace(line1.find("«OP CAT»"), std::string("«OP CAT»").size(),
                  "«OP <text:span text:style-name=\"T1\">CAT</text:span>»");
    fs::create_directories(folder.Path("odt"));
    folder.Write("odt/mimetype", "application/vnd.oasis.opendocument.text");
    folder.Write("odt/content.xml", head + "<text:p>" + line1 + "</text:p><text:p>" + kLine2 +
                                        "</text:p></office:text></office:body></office:document-content>");
    ASSERT_TRUE(CPZipFolder(Spec("odt"), Spec(""), PString("Avis.odt")));

    ASSERT_TRUE(Generate(rent, "Avis.odt", "Loyer"));
    EXPECT_EQ(services.desktopRequests.back().second, folder.Path("Loyer.odt"));
    std::string content;
    ASSERT_TRUE(CPReadZipEntry(Spec("Loyer.odt"), "content.xml", content));
    EXPECT_EQ(content, head + "<text:p>" +
                           std::string(kFilled1).replace(std::string(kFilled1).find("Logement") + 8, 0,
                                                         "<text:span text:style-name=\"T1\"></text:span>") +
                           "</text:p><text:p>Crédit Mutuel, le 20/12/26, réf. R&amp;D 42</text:p>"
                           "</office:text></office:body></office:document-content>");
    std::string mimetype;
    ASSERT_TRUE(CPReadZipEntry(Spec("Loyer.odt"), "mimetype", mimetype));
    EXPECT_EQ(mimetype, "application/vnd.oasis.opendocument.text");
    QTest::qWait(50);
    NativeOf(Window())->grab().save("/tmp/zeb_list_documents.png");
}

// A plain text in UTF-8: the same variables, a quotation between guillemets left as it is.
TEST_F(ListDocuments, TheSelectedOperationFillsAPlainText)
{
    const UInt32 rent = AddRent();
    const std::string others = "«OP MOD», «OP AFF», «OP MOIS», pointée le «OP DATEP», relevé «OP REL»";
    folder.Write("Avis.txt", std::string(kLine1) + "\n" + kLine2 + "\n" + others +
                                 "\n« Une citation » et «INCONNU» : fin.\n");
    ASSERT_TRUE(Generate(rent, "Avis.txt", "Loyer.txt"));
    EXPECT_EQ(folder.Read("Loyer.txt"), std::string(kFilled1) + "\n" + kFilled2 +
                                            "\nChèque postal, Maison, Décembre, pointée le 18/12/26, relevé R12"
                                            "\n« Une citation » et  : fin.\n");
}

// An RTF text as LibreOffice writes it: guillemets in Unicode with their fallback,
// accents as code-page escapes; the values written in RTF's escapes.
TEST_F(ListDocuments, TheSelectedOperationFillsAnRTFText)
{
    const UInt32 rent = AddRent();
    const std::string head = "{\\rtf1\\ansi\\deff3\\adeflang1025{\\fonttbl{\\f0\\froman Times New Roman;}}\\pard\\plain ";
    folder.Write("Avis.rtf", head + "Op\\'e9ration du \\u171\\'abOP DATE\\u187\\'bb : \\u171\\'abOP LIB\\u187\\'bb de "
                                    "\\u171\\'abOP MONTANT\\u187\\'bb \\u8364\\'80\\par \\u171\\'abBANQUE\\u187\\'bb, le "
                                    "\\u171\\'abDATE\\u187\\'bb, r\\'e9f. \\u171\\'ab\\'bfVotre r\\'e9f\\'e9rence ?\\u187\\'bb\\par}");
    ASSERT_TRUE(Generate(rent, "Avis.rtf", "Loyer.rtf"));
    EXPECT_EQ(folder.Read("Loyer.rtf"), head + "Op\\'e9ration du 15/12/26 : Loyer de d\\u233?cembre de -1 250,50 "
                                               "\\u8364\\'80\\par Cr\\u233?dit Mutuel, le 20/12/26, r\\'e9f. R&D 42\\par}");
}
