// Another account's file and XMD files imported into the operations list.
#include "records/Affectation.h"
#include "records/Mode.h"
#include "tests/modules/ListTestSupport.h"

class AccountFileImportTest : public ListTest {
protected:
    static ResID AddNamed(CPResourceSet* set, ResID id, const char* name, const void* bytes)
    {
        PString text = PString::FromUTF8(name);
        set->Add(id, text, bytes, set->GetRecordSize(), nullptr);
        return id;
    }
};

TEST_F(AccountFileImportTest, OperationsOfAnotherAccountMapByNameAndConvert)
{
    Categorie categorie;
    AddNamed(Categories(), 200, "Loisirs", &categorie);
    {
        auto other = Create("Autre.zebcompte");
        other->SetCurrency('USD ');
        AddNamed(other->GetCategories(), 300, "Loisirs", &categorie);
        AddNamed(other->GetCategories(), 301, "Alimentation", &categorie);
        Mode mode;
        AddNamed(other->GetModes(), 400, "Carte", &mode);
        Operation op = MakeOperation("Concert", -100, kOpEngage, CPMakeDate(3, 2, 2024));
        op.categorie = 300;
        op.mode = 400;
        UInt32 id = 0;
        other->AddOperation(op, id);
        SousOperation sop = MakeSousOperation(-60);
        sop.categorie = 301;
        UInt32 sid = 0;
        other->AddSousOperation(id, sop, sid);
    }
    group.factors['USD '] = 0.8;
    ASSERT_TRUE(list->ImportFile(Spec("Autre.zebcompte"), false));
    const auto ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].Label(), "Concert");
    EXPECT_DOUBLE_EQ(ops[0].op.montant, -80);
    EXPECT_EQ(ops[0].op.categorie, 200);
    EXPECT_EQ(NameOf(account->GetModes(), ops[0].op.mode), "Carte");
    ASSERT_EQ(ops[0].sops.size(), 1u);
    EXPECT_DOUBLE_EQ(ops[0].sops[0].montant, -48);
    EXPECT_EQ(NameOf(Categories(), ops[0].sops[0].categorie), "Alimentation");
    EXPECT_DOUBLE_EQ(ops[0].op.montantSousOp, -48);

    ASSERT_TRUE(list->GetUndoHandler().Undo());
    EXPECT_TRUE(Labels(*account).empty());
    EXPECT_TRUE(RowLabels().empty());
}

TEST_F(AccountFileImportTest, SameCurrencyIsNotConvertedAndTheOwnFileImportsNothing)
{
    {
        auto other = Create("Autre.zebcompte");
        Operation op = MakeOperation("Virement", 12.5, kOpPointe, CPMakeDate(3, 2, 2024));
        UInt32 id = 0;
        other->AddOperation(op, id);
    }
    group.factors['USD '] = 0.8;
    ASSERT_TRUE(list->ImportFile(Spec("Autre.zebcompte"), false));
    const auto ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_DOUBLE_EQ(ops[0].op.montant, 12.5);
    EXPECT_EQ(ops[0].op.categorie, 0);

    services.ExpectAlert("n'a pas été importé : c'est le fichier du compte lui-même.");
    EXPECT_FALSE(list->ImportFile(Spec(), false));
    EXPECT_EQ(LiveOperations(*account).size(), 1u);
}

TEST_F(AccountFileImportTest, XMDFileIsMergedWithANoteAndNoUndo)
{
    {
        auto other = Create("Autre.zebcompte");
        AddOp("ignored", 0);
        Operation op = MakeOperation("Exportée", -7, kOpEngage, CPMakeDate(3, 2, 2024));
        UInt32 id = 0;
        other->AddOperation(op, id);
        services.ExpectSaveFile(folder.Path("export.XMD"));
        other->ExportXMD(false);
    }
    services.ExpectAlert("Import du compte terminé.");
    EXPECT_FALSE(list->ImportFile(Spec("export.XMD"), false));
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"ignored", "Exportée"}));
    EXPECT_FALSE(list->GetUndoHandler().CanUndo());

    // The same text saying it holds a group: refused by the account, naming the file.
    std::string text = folder.Read("export.XMD");
    const std::string type = "<CONTENT_TYPE>COMPTE</CONTENT_TYPE>";
    text.replace(text.find(type), type.size(), "<CONTENT_TYPE>GROUPE</CONTENT_TYPE>");
    folder.Write("autre.xmd", text);
    services.ExpectAlert("Le fichier « autre.xmd » n'a pas été importé : le contenu ou la version de ce fichier ne "
                         "correspondent pas à ce qui est attendu.");
    EXPECT_FALSE(list->ImportFile(Spec("autre.xmd"), false));
    EXPECT_EQ(Labels(*account).size(), 2u);
}
