// Tab-separated text into the operations list: files, pasteboard and drops.
#include "core/streams/CPHandleStream.h"
#include "records/OperationOrdering.h"
#include "tests/modules/ListTestSupport.h"

class TextImportTest : public ListTest {
protected:
    ScriptedImportDialog dialog;
    CPFileSpec TextFile(const std::string& name, const std::string& utf8)
    {
        folder.Write(name, MacRoman(utf8));
        return Spec(name);
    }
};

TEST_F(TextImportTest, FirstLineOfTitlesIsSkippedAndColumnsMapByName)
{
    dialog.titles = true;
    dialog.mapByFirstLine = true;
    const CPFileSpec file = TextFile("releve.txt",
                                     "Libellé\tMontant\tNo pièce\tDate\r\n"
                                     "Loyer\t-650,00\t1234567\t05/02/2024\r\n"
                                     "Salaire\t2100,5\t\t01/02/2024\r\n");
    ASSERT_TRUE(list->ImportFile(file, false));
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_TRUE(dialog.importInProgress);
    EXPECT_FALSE(ZEBCompteList::IsImportInProgress());
    EXPECT_EQ(dialog.fileFields, (std::vector<std::string>{"Libellé", "Montant", "No pièce", "Date"}));
    const auto ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].Label(), "Loyer");
    EXPECT_DOUBLE_EQ(ops[0].op.montant, -650);
    EXPECT_EQ(PString(ops[0].op.noCheque).ToUTF8(), "1234567");
    EXPECT_EQ(CPGetDay(ops[0].op.date), 5);
    EXPECT_EQ(ops[1].Label(), "Salaire");
    EXPECT_DOUBLE_EQ(ops[1].op.montant, 2100.5);
    // The list shows both, sorted by date.
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Salaire", "Loyer"}));
    EXPECT_TRUE(list->GetUndoHandler().CanUndo());
}

TEST_F(TextImportTest, WithoutTitlesTheFirstLineIsData)
{
    dialog.titles = false;
    dialog.mapByFirstLine = false;   // every field in the descriptor's order
    const CPFileSpec file = TextFile("a.txt", "05/02/2024\t\tUn\r\n06/02/2024\t\tDeux\r\n");
    ASSERT_TRUE(list->ImportFile(file, false));
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Un", "Deux"}));
}

TEST_F(TextImportTest, CancelledDialogImportsNothing)
{
    dialog.ok = false;
    EXPECT_FALSE(list->ImportFile(TextFile("a.txt", "05/02/2024\t\tUn\r\n"), false));
    EXPECT_TRUE(Labels(*account).empty());
    EXPECT_FALSE(list->GetUndoHandler().CanUndo());
}

TEST_F(TextImportTest, UppercaseTxtExtensionIsText)
{
    EXPECT_TRUE(list->ImportFile(TextFile("RELEVE.TXT", "05/02/2024\t\tUn\r\n"), false));
    EXPECT_EQ(Labels(*account), std::vector<std::string>{"Un"});
}

// A file the import does not read is named and the user told what it reads; a CSV
// export, which it does not read back, says how to export what it reads.
TEST_F(TextImportTest, OtherFilesImportNothingAndSaySo)
{
    services.ExpectAlert("Le fichier « image.png » n'a pas été importé : l'importation lit les textes tabulés (.txt), "
                         "les fichiers QIF et XMD et les comptes.");
    EXPECT_FALSE(list->ImportFile(TextFile("image.png", "05/02/2024\t\tUn\r\n"), false));
    services.ExpectAlert("Le fichier « liste.csv » n'a pas été importé : l'importation lit les textes tabulés (.txt), "
                         "non les fichiers CSV. Exportez les opérations en « Texte / Tabulation (UTF-8) »");
    EXPECT_FALSE(list->ImportFile(TextFile("liste.csv", "\xEF\xBB\xBF\"Libellé\"\r\n\"Un\"\r\n"), false));
    EXPECT_EQ(dialog.runs, 0);
    EXPECT_TRUE(Labels(*account).empty());
}

// The list's text export is UTF-8: its titles name their fields and its texts read back,
// with or without a byte-order mark; a Mac Roman text stays as it is.
TEST_F(TextImportTest, UTF8TextReadsAsTheExportWroteIt)
{
    dialog.titles = true;
    dialog.mapByFirstLine = true;
    const std::string utf8 = "Libellé\tCatégorie\tStatut\tMontant\r\nCafé crème\tRestaurant\tPointé\t-2,5\r\n"
                             "Œuvre d'art…\tLoisirs\tPrévu\t-100\r\n";
    for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8, MacRoman(utf8)}) {
        folder.Write("texte.txt", bytes);
        ASSERT_TRUE(list->ImportFile(Spec("texte.txt"), false));
        EXPECT_EQ(dialog.fileFields, (std::vector<std::string>{"Libellé", "Catégorie", "Statut", "Montant"}));
        const auto ops = LiveOperations(*account);
        ASSERT_EQ(ops.size(), 2u);
        EXPECT_EQ(ops[0].Label(), "Café crème");
        EXPECT_EQ(ops[0].op.status, kOpPointe);
        EXPECT_EQ(ops[1].Label(), "Œuvre d'art…");
        EXPECT_EQ(ops[1].op.status, kOpPrevu);
        Str255 name = {};
        account->GetCategories()->GetName(ops[0].op.categorie, name);
        EXPECT_EQ(PString(name).ToUTF8(), "Restaurant");
        ASSERT_TRUE(list->GetUndoHandler().Undo());
    }
}

TEST_F(TextImportTest, SubOperationCountTakesTheNextLines)
{
    dialog.titles = true;
    dialog.mapByFirstLine = true;
    const CPFileSpec file = TextFile("s.txt",
                                     "Date\tLibellé\tMontant\tNbr de sous-opérations\r\n"
                                     "05/02/2024\tCourses\t-100\t2\r\n"
                                     "05/02/2024\tAlimentation\t-70\t\r\n"
                                     "05/02/2024\tHygiène\t-30\t\r\n"
                                     "06/02/2024\tPain\t-2\t0\r\n"
                                     "07/02/2024\tFin\t-50\t3\r\n"
                                     "07/02/2024\tSeule\t-20\t\r\n");
    ASSERT_TRUE(list->ImportFile(file, false));
    const auto ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].Label(), "Courses");
    ASSERT_EQ(ops[0].sops.size(), 2u);
    EXPECT_EQ(PString(ops[0].sops[0].libelle).ToUTF8(), "Alimentation");
    EXPECT_DOUBLE_EQ(ops[0].sops[1].montant, -30);
    EXPECT_EQ(ops[0].op.sousOpsNbr, 2);
    EXPECT_DOUBLE_EQ(ops[0].op.montantSousOp, -100);
    EXPECT_EQ(ops[1].Label(), "Pain");
    EXPECT_TRUE(ops[1].sops.empty());
    // The text ends before the third: the two read are kept.
    EXPECT_EQ(ops[2].Label(), "Fin");
    ASSERT_EQ(ops[2].sops.size(), 1u);
    EXPECT_EQ(ops[2].op.sousOpsNbr, 1);
    EXPECT_DOUBLE_EQ(ops[2].op.montantSousOp, -20);
}

TEST_F(TextImportTest, FieldThatDoesNotConvertIsReportedAndTheLineGoesOn)
{
    dialog.titles = true;
    dialog.mapByFirstLine = true;
    const CPFileSpec file = TextFile("e.txt",
                                     "Date\tMontant\tLibellé\tDate pointé\r\n"
                                     "05/02/2024\tdouze\tCinéma\t\r\n"
                                     "06/02/2024\t-8\tPain\t\r\n");
    services.ExpectAlert("Impossible d'importer douze dans Montant\u00A0!");
    ASSERT_TRUE(list->ImportFile(file, false));
    const auto ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].Label(), "Cinéma");
    EXPECT_DOUBLE_EQ(ops[0].op.montant, 0);
    EXPECT_EQ(ops[1].Label(), "Pain");
}

TEST_F(TextImportTest, PasteAlwaysStartsAtLineOne)
{
    PutScrap("Date\tDate pointé\tLibellé\r\n05/02/2024\t\tCollé\r\n");
    services.ExpectAsk("Ajouter les opérations à partir du presse-papiers ?", true);
    ASSERT_TRUE(list->Paste());
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Libellé", "Collé"}));
    EXPECT_TRUE(list->GetUndoHandler().CanUndo());
}

TEST_F(TextImportTest, PasteWithOptionMapsColumnsAndHonoursTheTitlesAnswer)
{
    dialog.titles = true;   // "first line holds titles": that line is skipped
    dialog.mapByFirstLine = true;
    services.modifiers = kCPOptionKey;
    PutScrap("Libellé\tMontant\r\nCafé\t-2,5\r\n");
    ASSERT_TRUE(list->Paste());
    EXPECT_EQ(dialog.title.ToUTF8(), "Format de collage");
    EXPECT_EQ(dialog.okText.ToUTF8(), "Coller");
    const auto ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].Label(), "Café");
    EXPECT_DOUBLE_EQ(ops[0].op.montant, -2.5);
}

TEST_F(TextImportTest, PasteWithOptionWithoutTitlesReadsLineOne)
{
    dialog.titles = false;
    dialog.mapByFirstLine = true;
    services.modifiers = kCPOptionKey;
    PutScrap("Libellé\tMontant\r\nCafé\t-2,5\r\n");
    services.ExpectAlert("Impossible d'importer Montant dans Montant");
    ASSERT_TRUE(list->Paste());
    const auto ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].Label(), "Libellé");
    EXPECT_EQ(ops[1].Label(), "Café");
}

TEST_F(TextImportTest, PasteRefusedOrEmptyKeepsNothing)
{
    EXPECT_FALSE(list->Paste());   // nothing on the pasteboard
    PutScrap("05/02/2024\t\tUn\r\n");
    services.ExpectAsk("presse-papiers", false);
    EXPECT_FALSE(list->Paste());
    EXPECT_TRUE(Labels(*account).empty());
    EXPECT_FALSE(list->GetUndoHandler().CanUndo());
}

TEST_F(TextImportTest, DropReadsEveryLineAsData)
{
    const std::string text = MacRoman("05/02/2024\t\tDéposé\r\n06/02/2024\t\tAussi\r\n");
    CPHandleStream stream;
    UInt32 count = UInt32(text.size());
    stream.Write(text.data(), count);
    ASSERT_TRUE(list->PostDropAction(stream));
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Déposé", "Aussi"}));
}

TEST_F(TextImportTest, UndoRemovesTheImportAndReselectsRedoAddsItAgain)
{
    AddOp("Avant", -10, CPMakeDate(1, 2, 2024));
    AddOp("Après", -20, CPMakeDate(20, 2, 2024));
    view.selected = {1};   // "Après"
    PutScrap("05/02/2024\t\tCollé\t\t\t\t\t\t\t-5\t\t\t\t\t\t\t\t1\r\n05/02/2024\t\tPart\r\n");
    services.ExpectAsk("presse-papiers", true);
    ASSERT_TRUE(list->Paste());
    // The new operation is selected; its sub-operation rows are shown.
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Avant", "Collé", "  Part", "  =", "Après"}));
    EXPECT_EQ(view.selected, std::set<long>{1});
    ASSERT_EQ(LiveOperations(*account)[2].sops.size(), 1u);

    ASSERT_TRUE(list->GetUndoHandler().Undo());
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Avant", "Après"}));
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Avant", "Après"}));
    EXPECT_EQ(view.selected, std::set<long>{1});   // "Après" again

    ASSERT_TRUE(list->GetUndoHandler().Redo());
    const auto ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[2].Label(), "Collé");
    ASSERT_EQ(ops[2].sops.size(), 1u);
    EXPECT_EQ(PString(ops[2].sops[0].libelle).ToUTF8(), "Part");
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Avant", "Collé", "  Part", "  =", "Après"}));
}

namespace {

// An account that refuses every operation dated after the lock day it is given.
class LockedCompte : public ZEB3Compte {
public:
    LockedCompte(ZEBContainer* container, const CPFileSpec& spec) : ZEB3Compte(container, nullptr, spec, false) {}
    CPDate lockAfter = 0;
    bool CanAddOperation(const Operation& op) override { return lockAfter == 0 || op.date <= lockAfter; }
};

} // namespace

TEST_F(AccountTest, PasteStoppedByAnErrorKeepsWhatItAddedUndoable)
{
    auto locked = std::make_unique<LockedCompte>(&container, Spec("L.zebcompte"));
    locked->Open(true, false, false);
    locked->lockAfter = CPMakeDate(10, 2, 2024);
    auto* list = new ZEBCompteList(*locked);
    const std::string text = MacRoman("05/02/2024\t\tAvant\r\n20/02/2024\t\tAprès\r\n06/02/2024\t\tJamais\r\n");
    CPPutScrap('TEXT', text.data(), UInt32(text.size()));
    services.ExpectAsk("presse-papiers", true);
    services.ExpectAlert("Impossible d'ajouter l'opération Après");
    EXPECT_TRUE(list->Paste());
    EXPECT_EQ(Labels(*locked), std::vector<std::string>{"Avant"});
    ASSERT_TRUE(list->GetUndoHandler().CanUndo());
    ASSERT_TRUE(list->GetUndoHandler().Undo());
    EXPECT_TRUE(Labels(*locked).empty());
}

TEST_F(TextImportTest, UndoSelectsTheRememberedRowsWhereverTheyNowStand)
{
    AddOp("A", -10, CPMakeDate(1, 2, 2024));
    AddOp("B", -20, CPMakeDate(5, 2, 2024));
    view.selected = {0};   // "A"
    PutScrap("03/02/2024\t\tC\r\n");
    services.ExpectAsk("presse-papiers", true);
    ASSERT_TRUE(list->Paste());
    list->SetSortKeys(kSortDate, false, kSortLibelle, true);   // newest first
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"B", "C", "A"}));
    ASSERT_TRUE(list->GetUndoHandler().Undo());
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(view.selected, std::set<long>{1});
}

// The same operations whatever ends the lines (CR, LF, CR LF), the last line ended or
// not; the mapping dialog counts the lines the import reads.
TEST_F(TextImportTest, LineEndsImportAlike)
{
    dialog.titles = true;
    dialog.mapByFirstLine = true;
    const std::vector<std::string> lines = {
        "Libellé\tMontant\tNbr de sous-opérations",
        "Courses\t-100\t2",
        "Alimentation\t-70\t",
        "Hygiène\t-30\t",
        "",   // an operation with nothing filled in
        "Pain\t-2\t0\tcolonne en trop",
        "Fin\t-5",
    };
    struct Expected {
        std::string label;
        double amount;
        std::vector<std::string> sops;
        bool operator==(const Expected&) const = default;
    };
    const std::vector<Expected> expected = {
        {"Courses", -100, {"Alimentation", "Hygiène"}}, {"", 0, {}}, {"Pain", -2, {}}, {"Fin", -5, {}}};
    for (const std::string end : {"\r", "\n", "\r\n"}) {
        for (bool lastEnd : {false, true}) {
            std::string text;
            for (size_t i = 0; i < lines.size(); ++i)
                text += lines[i] + (i + 1 < lines.size() || lastEnd ? end : "");
            SCOPED_TRACE(testing::Message() << "end of " << end.size() << " byte(s), last " << end[0] + 0
                                            << (lastEnd ? ", ended" : ""));
            ASSERT_TRUE(list->ImportFile(TextFile("fins.txt", text), false));
            EXPECT_EQ(dialog.lines, SInt32(lines.size()));
            EXPECT_EQ(dialog.fileFields, (std::vector<std::string>{"Libellé", "Montant", "Nbr de sous-opérations"}));
            std::vector<Expected> got;
            for (const OpView& v : LiveOperations(*account)) {
                Expected e{v.Label(), v.op.montant, {}};
                for (const SousOperation& sop : v.sops)
                    e.sops.push_back(PString(sop.libelle).ToUTF8());
                got.push_back(e);
            }
            EXPECT_EQ(got, expected);
            // Back to an empty account for the next form.
            ASSERT_TRUE(list->GetUndoHandler().Undo());
            ASSERT_TRUE(Labels(*account).empty());
        }
    }
}

// A text past 65,535 lines is read once to its end: 70,000 lines after the titles, each
// imported once (10,000 operations of six sub-operations each).
TEST_F(TextImportTest, LongTextImportsEveryLineOnce)
{
    dialog.titles = true;
    dialog.mapByFirstLine = true;
    constexpr int kOps = 10000;
    constexpr int kSubs = 6;
    std::string text = MacRoman("Libellé\tMontant\tNbr de sous-opérations\n");
    for (int i = 1; i <= kOps; ++i) {
        const std::string n = std::to_string(i);
        text += "op " + n + "\t-6\t" + std::to_string(kSubs) + "\n";
        for (int k = 1; k <= kSubs; ++k)
            text += "sous " + n + "." + std::to_string(k) + "\t-1\t\n";
    }
    folder.Write("long.txt", text);
    text.clear();
    ASSERT_TRUE(list->ImportFile(Spec("long.txt"), false));
    EXPECT_EQ(dialog.lines, 1 + kOps * (1 + kSubs));
    const auto ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), size_t(kOps));
    for (int i = 1; i <= kOps; ++i) {
        const OpView& v = ops[size_t(i - 1)];
        const std::string n = std::to_string(i);
        ASSERT_EQ(v.Label(), "op " + n);
        ASSERT_EQ(v.sops.size(), size_t(kSubs)) << v.Label();
        ASSERT_EQ(PString(v.sops[0].libelle).ToUTF8(), "sous " + n + ".1");
        ASSERT_EQ(PString(v.sops[kSubs - 1].libelle).ToUTF8(), "sous " + n + "." + std::to_string(kSubs));
        ASSERT_DOUBLE_EQ(v.op.montantSousOp, -6) << v.Label();
    }
}

// The account's own ceiling still stops a long text: its message, and the operations
// before it kept, each once and in order.
TEST_F(TextImportTest, LongTextStopsAtTheAccountCeilingKeepingWhatCameBefore)
{
    dialog.titles = true;
    dialog.mapByFirstLine = true;
    std::string text = MacRoman("Libellé\tMontant\n");
    for (int i = 1; i <= 70000; ++i)
        text += "op " + std::to_string(i) + "\t-1\r\n";
    folder.Write("plein.txt", text);
    text.clear();
    services.ExpectAlert("ce compte a atteint le nombre maximal d'opérations");
    ASSERT_TRUE(list->ImportFile(Spec("plein.txt"), false));
    const std::vector<std::string> labels = Labels(*account);
    ASSERT_GT(labels.size(), 30000u);
    ASSERT_LT(labels.size(), 70000u);
    for (size_t i = 0; i < labels.size(); ++i)
        ASSERT_EQ(labels[i], "op " + std::to_string(i + 1));
    EXPECT_TRUE(list->GetUndoHandler().CanUndo());
}
