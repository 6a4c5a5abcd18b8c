// The account's XMD text: what the export writes, what the import reads back, and that
// the two meet.
#include <algorithm>
#include <cstring>

#include "account/exchange/ZEBNoteChunks.h"
#include "core/files/CPFileStream.h"
#include "tests/account/ExchangeTestSupport.h"

namespace {

// The lines of a block but the account's name.
std::vector<std::string> WithoutName(const std::string& block)
{
    std::vector<std::string> lines = Lines(block);
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("<NOM>"); }),
                lines.end());
    return lines;
}

template <class T>
bool SameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A block with the given key lines and nothing else.
std::string KeysBlock(const std::string& keys)
{
    return "<COMPTE>\r" + keys + "</COMPTE>\r";
}

std::string Mac(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        // Split at ASCII line breaks so that each piece converts alone.
        size_t end = utf8.find_first_of("\r\n\t", i);
        if (end == std::string::npos)
            end = utf8.size();
        out += P(utf8.substr(i, end - i)).ToStdString();
        if (end < utf8.size())
            out += utf8[end];
        i = end + 1;
    }
    return out;
}

} // namespace

class AccountXMDTest : public ExchangeTest {};

TEST_F(AccountXMDTest, ExportThenImportIntoAnEmptyAccountGivesTheSameAccount)
{
    auto a = Create("A.zebcompte");
    FillEveryKind(*a);
    const std::string block = AccountBlock(*a);

    auto b = Create("B.zebcompte");
    services.ExpectAskText("Mot de passe pour A", "secret");
    ASSERT_TRUE(ReadBlock(*b, block));

    // Everything the text carries reads back: B writes the same text.
    EXPECT_EQ(WithoutName(AccountBlock(*b)), WithoutName(block));

    EXPECT_EQ(Operations(*b), Operations(*a));
    ASSERT_EQ(Operations(*b).size(), 3u);
    EXPECT_EQ(Operations(*b)[0].subs.size(), 2u);
    EXPECT_EQ(Operations(*b)[0].note, P("Payé en\ravance <CR>").ToStdString());
    EXPECT_EQ(Operations(*b)[0].subs[0].note, "Note\tde la part");

    ZEBCompteXMDSets setsA(*a), setsB(*b);
    for (int i = 0; i < ZEBCompteXMDSets::kCount; ++i) {
        EXPECT_GT(setsA.DescriptorAt(i).GetSet()->Count(), 0) << U(PString::FromCode(setsA.TypeAt(i)));
        EXPECT_EQ(setsB.DescriptorAt(i).GetSet()->Count(), setsA.DescriptorAt(i).GetSet()->Count())
            << U(PString::FromCode(setsA.TypeAt(i)));
    }
    EXPECT_EQ(b->GetAutosSsOps()->Count(), 1);
    EXPECT_EQ(b->GetPredSsOps()->Count(), 1);
    EXPECT_EQ(NoteText(b->GetNotesText(), 7), LongNote());
    EXPECT_EQ(NoteText(b->GetNotesText(), 9), "x");
    Str255 title = {};
    EXPECT_EQ(U(b->GetNotesText()->GetName(7, title)), "Mémo");

    EXPECT_EQ(b->GetAccountType(), 3);
    EXPECT_EQ(b->GetCurrency(), DeviseCode('USD '));
    EXPECT_EQ(b->GetInfos().compteTVA, 0);   // the account never answers a VAT account
    EXPECT_TRUE(b->IsSecuritiesAccount());
    EXPECT_FALSE(b->GetAutoGenerate());
    // The security's initial balance went into A's report as it was stored; B takes
    // the report as written.
    EXPECT_DOUBLE_EQ(a->GetReport().pointe, 180.25);
    EXPECT_DOUBLE_EQ(b->GetReport().prevu, 100.5);
    EXPECT_DOUBLE_EQ(b->GetReport().engage, -20);
    EXPECT_DOUBLE_EQ(b->GetReport().pointe, 180.25);
    Str255 password = {};
    b->GetPassword(password);
    EXPECT_EQ(U(password), "secret");

    ZEBUserAddress addressA, addressB;
    a->GetUserAddress(addressA);
    b->GetUserAddress(addressB);
    EXPECT_TRUE(SameBytes(addressA, addressB));
    ZEBCompteBanqueInfos bankA, bankB;
    a->GetBankRecord(bankA);
    b->GetBankRecord(bankB);
    EXPECT_TRUE(SameBytes(bankA, bankB));
    RemiseInfos remiseA, remiseB;
    a->GetRemiseInfos(remiseA);
    b->GetRemiseInfos(remiseB);
    EXPECT_TRUE(SameBytes(remiseA, remiseB));
    ZEBCompteDefaultValues defaultsA, defaultsB;
    a->GetDefaultValues(defaultsA);
    b->GetDefaultValues(defaultsB);
    EXPECT_TRUE(SameBytes(defaultsA, defaultsB));
    ZEBCompteEcheancierPrefs scheduleA, scheduleB;
    a->GetScheduleSettings(scheduleA);
    b->GetScheduleSettings(scheduleB);
    EXPECT_TRUE(SameBytes(scheduleA, scheduleB));
    ZEBCompteListPrefs listB;
    b->GetListPrefs(listB);
    EXPECT_EQ(listB.saisieRapide, 1);
    EXPECT_EQ(listB.controleDatePointage, 0);
    EXPECT_EQ(listB.dateParDefautPassee, 1);
    ZEBComptePointagePrefs internetB;
    b->GetInternetSettings(internetB);
    EXPECT_EQ(internetB.type, 2);
    EXPECT_EQ(U(internetB.url), "https://banque.example/releves");
    EXPECT_EQ(U(internetB.login), "hdupont");
}

TEST_F(AccountXMDTest, KeyElementsCurrencyPasswordAndNoteChunks)
{
    auto a = Create();
    a->SetCurrency('EUR ');
    a->SetPassword(true, P("TrèsSecret"));
    const std::string plain(450, 'z');
    PString title = P("Long");
    a->GetNotesText()->Add(3, title, plain.data(), SInt32(plain.size()), nullptr);
    ZEBCompteEcheancierPrefs schedule;
    schedule.hasSeuilOpPositif = schedule.hasSeuilOpNegatif = 0;
    schedule.hasSeuilSoldePositif = schedule.hasSeuilSoldeNegatif = 0;
    a->SetScheduleSettings(schedule);

    const std::string block = AccountBlock(*a);
    EXPECT_EQ(Values(block, "DEVISE"), std::vector<std::string>{" RUE"});
    EXPECT_EQ(Values(block, "MOTDEPASSE"), std::vector<std::string>{"YES"});
    EXPECT_EQ(block.find(P("TrèsSecret").ToStdString()), std::string::npos);
    EXPECT_EQ(block.find("Secret"), std::string::npos);
    std::vector<size_t> sizes;
    for (const std::string& chunk : Values(block, "TEXT"))
        sizes.push_back(chunk.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{200, 200, 50}));
    // No threshold set, no schedule element; no operation, an empty section.
    for (const std::string& line : Lines(block))
        EXPECT_FALSE(line.starts_with("<ECHEANCIER_")) << line;
    const std::vector<std::string> lines = Lines(block);
    auto at = std::find(lines.begin(), lines.end(), "<OPERATIONS>");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), "<COUNT>0</COUNT>");
    EXPECT_EQ(*(at + 2), "</OPERATIONS>");
}

TEST_F(AccountXMDTest, ChunksCloseAtTwoHundredAndKeepEscapesWhole)
{
    struct Case {
        std::string text;
        std::vector<size_t> sizes;
    };
    const std::vector<Case> cases = {
        {std::string(199, 'a') + "\t" + "b", {204, 1}},   // an escape that ends a chunk stays whole
        {std::string(200, 'a'), {200}},
        {std::string(201, 'a'), {200, 1}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<size_t> sizes;
        std::string back;
        for (const PString& chunk : ZEBCutNoteIntoChunks(c.text)) {
            sizes.push_back(chunk.GetLength());
            // What the XMD reader gives back, then the note's own escape.
            std::string value(chunk.Bytes());
            for (auto [escape, ch] : {std::pair<std::string, char>{"<TAB>", '\t'}}) {
                for (size_t p; (p = value.find(escape)) != std::string::npos;)
                    value.replace(p, escape.size(), 1, ch);
            }
            ZEBAppendNoteChunk(back, P(value));
        }
        EXPECT_EQ(sizes, c.sizes) << c.text.size();
        EXPECT_EQ(back, c.text);
    }
}

// Texts that look like escapes stay as they are, in account notes and small notes alike.
TEST_F(AccountXMDTest, EscapeTextsInNotesSurviveARoundTrip)
{
    const std::string tricky = "a<CR>b<LT>c<lf>d<TAB\r\n\te<LF>";
    auto a = Create("A.zebcompte");
    PString title = P("Notes");
    a->GetNotesText()->Add(4, title, tricky.data(), SInt32(tricky.size()), nullptr);
    Operation op = MakeOperation("Op", -1, kOpEngage);
    UInt32 id = 0;
    a->AddOperation(op, id);
    ZEBAddSmallNote(*a, id, 0, tricky);
    SousOperation sop = MakeSousOperation(-1);
    UInt32 sid = 0;
    a->AddSousOperation(id, sop, sid);
    ZEBAddSmallNote(*a, id, sid, tricky);

    const std::string block = AccountBlock(*a);
    const std::string written = "a<LT>CR>b<LT>LT>c<lf>d<TAB<CR><LF><TAB>e<LT>LF>";
    EXPECT_EQ(Values(block, "TEXT"), (std::vector<std::string>{written, written, written}));

    auto b = Create("B.zebcompte");
    ASSERT_TRUE(ReadBlock(*b, block));
    EXPECT_EQ(NoteText(b->GetNotesText(), 4), tricky);
    const std::vector<OpView> ops = Operations(*b);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].note, tricky);
    ASSERT_EQ(ops[0].subs.size(), 1u);
    EXPECT_EQ(ops[0].subs[0].note, tricky);
}

// A file of an older writer: its escapes are undone once, in both kinds of note.
TEST_F(AccountXMDTest, EscapesOfAnOlderFileAreUndoneOnceInBothKindsOfNote)
{
    auto b = Create();
    const std::string block = "<COMPTE>\r<NOTES>\r<COUNT>1</COUNT>\r<RESOURCE>\r<ID>5</ID>\r<NAME>N</NAME>\r"
                              "<NOTE>\r<COUNT>1</COUNT>\r<TEXT>x<CR>y<lf>z</TEXT>\r</NOTE>\r</RESOURCE>\r</NOTES>\r"
                              "<OPERATIONS>\r<COUNT>1</COUNT>\r<OPERATION>\r<DATA>\r<Libellé>Op</Libellé>\r"
                              "</DATA>\r<NOTE>\r<COUNT>1</COUNT>\r<TEXT>x<CR>y<lf>z</TEXT>\r</NOTE>\r"
                              "<SOUSOPS>\r<COUNT>0</COUNT>\r</SOUSOPS>\r</OPERATION>\r</OPERATIONS>\r</COMPTE>\r";
    ASSERT_TRUE(ReadBlock(*b, Mac(block)));
    EXPECT_EQ(NoteText(b->GetNotesText(), 5), "x\ry<lf>z");
    ASSERT_EQ(Operations(*b).size(), 1u);
    EXPECT_EQ(Operations(*b)[0].note, "x\ry<lf>z");
}

TEST_F(AccountXMDTest, ImportingTwiceDoublesTheOperationsButNotTheSets)
{
    auto a = Create("A.zebcompte");
    FillEveryKind(*a);
    a->SetPassword(false, P(""));
    const std::string block = AccountBlock(*a);

    auto b = Create("B.zebcompte");
    ASSERT_TRUE(ReadBlock(*b, block));
    ASSERT_TRUE(ReadBlock(*b, block));
    EXPECT_EQ(Operations(*b).size(), 6u);
    EXPECT_EQ(b->CountOperations(), 6);
    ZEBCompteXMDSets setsA(*a), setsB(*b);
    for (int i = 0; i < ZEBCompteXMDSets::kCount; ++i)
        EXPECT_EQ(setsB.DescriptorAt(i).GetSet()->Count(), setsA.DescriptorAt(i).GetSet()->Count())
            << U(PString::FromCode(setsA.TypeAt(i)));
    EXPECT_EQ(b->GetNotesText()->Count(), 2);
    EXPECT_EQ(b->GetSmallNotesText()->Count(), 4);
}

TEST_F(AccountXMDTest, KeyValuesAsTheImportReadsThem)
{
    struct Case {
        std::string keys;
        UInt8 type;
        DeviseCode currency;
        bool vat;
    };
    xgroup.reference = 'CHF ';
    const std::vector<Case> cases = {
        {"", 1, 'CHF ', false},                                        // nothing: type 1, reference currency
        {"<TYPE>0</TYPE>\r<DEVISE> RUE</DEVISE>\r", 1, 'EUR ', false},
        {"<TYPE>261</TYPE>\r<DEVISE>EUR </DEVISE>\r", 5, ' RUE', false},   // low byte; characters reversed
        {"<DEVISE>DS</DEVISE>\r<TVA>yes</TVA>\r", 1, '  SD', false},      // padded; only exactly YES is true
        {"<TVA>YES</TVA>\r", 1, 'CHF ', true},
    };
    for (const Case& c : cases) {
        CPDeleteFile(Spec("K.zebcompte"));
        auto b = Create("K.zebcompte");
        b->SetReport(MontantSet(1, 2, 3));
        ASSERT_TRUE(ReadBlock(*b, KeysBlock(c.keys))) << c.keys;
        EXPECT_EQ(b->GetAccountType(), c.type) << c.keys;
        EXPECT_EQ(b->GetCurrency(), c.currency) << c.keys;
        EXPECT_EQ(b->GetInfos().compteTVA != 0, c.vat) << c.keys;
        EXPECT_TRUE(b->GetReport().IsZero()) << c.keys;
    }
}

TEST_F(AccountXMDTest, ImportReplacesTheKeyRecordsWholeAndTheMissingThresholdsAreOff)
{
    auto b = Create();
    ZEBUserAddress address;
    CPSetPString(address.company, "Ancienne");
    CPSetPString(address.siren, "123456789");
    b->SetUserAddress(address);
    ASSERT_TRUE(ReadBlock(*b, KeysBlock("<ADRESSE_NOM>Durand</ADRESSE_NOM>\r"
                                        "<ECHEANCIER_SEUILOPPOS>12,5</ECHEANCIER_SEUILOPPOS>\r"
                                        "<ADRESSE_EMAIL>" + std::string(80, 'e') + "</ADRESSE_EMAIL>\r")));
    b->GetUserAddress(address);
    EXPECT_EQ(U(address.lastName), "Durand");
    EXPECT_EQ(address.company[0], 0);
    EXPECT_EQ(address.siren[0], 0);
    EXPECT_EQ(address.email[0], 63);   // cut to the field
    ZEBCompteEcheancierPrefs schedule;
    b->GetScheduleSettings(schedule);
    EXPECT_TRUE(schedule.hasSeuilOpPositif);
    EXPECT_DOUBLE_EQ(schedule.seuilOpPositif, 12.5);
    EXPECT_FALSE(schedule.hasSeuilOpNegatif);
    EXPECT_FALSE(schedule.hasSeuilSoldePositif);
    EXPECT_FALSE(schedule.hasSeuilSoldeNegatif);
}

// The stored count of an operation's sub-operations disagrees with what is there: the
// export says so and writes the count of what it writes, which reads back.
TEST_F(AccountXMDTest, AWrongStoredSubOperationCountStillReadsBack)
{
    auto a = Create("A.zebcompte");
    Operation op = MakeOperation("Fausse ventilation", -10, kOpEngage);
    UInt32 id = 0;
    a->AddOperation(op, id);
    SousOperation sop = MakeSousOperation(-10);
    UInt32 sid = 0;
    a->AddSousOperation(id, sop, sid);
    a->GetOperation(id, op);
    op.sousOpsNbr = 3;
    a->ModifyOperation(id, op);

    services.ExpectAlert("Nombre de sous-opérations incorrect pour Fausse ventilation !");
    const std::string block = AccountBlock(*a);
    const std::vector<std::string> lines = Lines(block);
    auto at = std::find(lines.begin(), lines.end(), "<SOUSOPS>");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), "<COUNT>1</COUNT>");

    auto b = Create("B.zebcompte");
    ASSERT_TRUE(ReadBlock(*b, block));
    ASSERT_EQ(Operations(*b).size(), 1u);
    EXPECT_EQ(Operations(*b)[0].subs.size(), 1u);
    b->FirstOperation(op, id);
    EXPECT_EQ(op.sousOpsNbr, 1);
}

TEST_F(AccountXMDTest, TheOlderLayoutDiffersOnlyInTheChequeFieldAndReadsAlike)
{
    auto a = Create("A.zebcompte");
    FillEveryKind(*a);
    a->SetPassword(false, P(""));
    const std::vector<std::string> current = Lines(AccountBlock(*a));
    const std::vector<std::string> older = Lines(AccountBlock(*a, true));
    ASSERT_EQ(current.size(), older.size());
    int differences = 0;
    for (size_t i = 0; i < current.size(); ++i) {
        if (current[i] == older[i])
            continue;
        ++differences;
        EXPECT_TRUE(current[i].starts_with(P("<No chèque>").ToStdString())) << current[i];
        EXPECT_TRUE(older[i].starts_with(P("<No pièce>").ToStdString())) << older[i];
    }
    EXPECT_EQ(differences, 3);

    auto b = Create("B.zebcompte");
    std::string olderBlock;
    for (const std::string& line : older)
        olderBlock += line + "\r";
    ASSERT_TRUE(ReadBlock(*b, olderBlock));
    ASSERT_EQ(Operations(*b).size(), 3u);
    EXPECT_EQ(Operations(*b)[0].cheque, "1000");
}

TEST_F(AccountXMDTest, ExportWritesAFileThatImportReads)
{
    auto a = Create("A.zebcompte");
    FillEveryKind(*a);
    a->SetPassword(false, P(""));
    services.ExpectSaveFile(folder.Path("export.xmd"));
    a->ExportXMD(false);
    const std::string text = folder.Read("export.xmd");
    EXPECT_TRUE(text.starts_with("<XMD>\r"));
    EXPECT_NE(text.find("<CONTENT_TYPE>COMPTE</CONTENT_TYPE>"), std::string::npos);
    EXPECT_NE(text.find("<CONTENT_VERS>3</CONTENT_VERS>"), std::string::npos);
    EXPECT_NE(text.find("<NOM>A</NOM>"), std::string::npos);
    EXPECT_TRUE(text.ends_with("</XMD>\r"));
    EXPECT_EQ(U(services.lastPanel.defaultName), "A.xmd");

    auto b = Create("B.zebcompte");
    ASSERT_TRUE(b->ImportXMD(folder.Spec("export.xmd")));
    EXPECT_EQ(Operations(*b), Operations(*a));

    // Another content or version is refused with its message.
    std::string other = text;
    other.replace(other.find("<CONTENT_VERS>3"), 15, "<CONTENT_VERS>4");
    folder.Write("other.xmd", other);
    services.ExpectAlert("Le contenu ou la version de ce fichier ne correspondent pas");
    EXPECT_FALSE(b->ImportXMD(folder.Spec("other.xmd")));
    folder.Write("bad.xmd", "pas du XMD");
    EXPECT_FALSE(b->ImportXMD(folder.Spec("bad.xmd")));
    EXPECT_EQ(Operations(*b).size(), 3u);
}

TEST_F(AccountXMDTest, AStructureThatBreaksItsCountsFailsAfterWhatWasRead)
{
    auto b = Create();
    CodeLog log(kZEBCompteMessage);
    b->AttachListener(&log);
    const std::string block = "<COMPTE>\r<OPERATIONS>\r<COUNT>1</COUNT>\r<OPERATION>\r<DATA>\r"
                              "<Montant>-5,00</Montant>\r</DATA>\r<NOTE>\r<COUNT>0</COUNT>\r</NOTE>\r"
                              "<SOUSOPS>\r<COUNT>2</COUNT>\r<SOUSOP>\r<DATA>\r<Montant>-5,00</Montant>\r</DATA>\r"
                              "<NOTE>\r<COUNT>0</COUNT>\r</NOTE>\r</SOUSOP>\r</SOUSOPS>\r</OPERATION>\r"
                              "</OPERATIONS>\r<TYPE>4</TYPE>\r</COMPTE>\r";
    EXPECT_FALSE(ReadBlock(*b, block));
    // The operation whose block breaks is left out whole, not kept with one of its two
    // sub-operations.
    EXPECT_TRUE(Operations(*b).empty());
    EXPECT_EQ(b->GetAccountType(), 1);   // the working copies are dropped
    ASSERT_FALSE(log.codes.empty());
    EXPECT_EQ(log.codes.front(), kCompteBeginChanges);
    EXPECT_EQ(log.codes.back(), kCompteEndChanges);

    for (const std::string& bad : {std::string(), std::string("<OPERATIONS>\r"), std::string("<COMPTE>\r"),
                                   std::string("<COMPTE>\r<CATE>\r<COUNT>0</COUNT>\r</AFFE>\r</COMPTE>\r")})
        EXPECT_FALSE(ReadBlock(*b, bad)) << bad;

    // Sections the reader does not know are read through: their keys count.
    ASSERT_TRUE(ReadBlock(*b, "<COMPTE>\r<AUTRE>\r<TYPE>6</TYPE>\r</AUTRE>\r</COMPTE>\r"));
    EXPECT_EQ(b->GetAccountType(), 6);
}

// A value that does not convert (a fuzzed "2100[,5") leaves its field alone: the import
// goes on, and nothing is thrown past it.
TEST_F(AccountXMDTest, AValueThatDoesNotConvertIsSkipped)
{
    auto a = Create("A.zebcompte");
    FillEveryKind(*a);
    a->SetPassword(false, P(""));
    services.ExpectSaveFile(folder.Path("export.xmd"));
    a->ExportXMD(false);
    std::string text = folder.Read("export.xmd");
    const size_t amount = text.find("<Montant>");
    ASSERT_NE(amount, std::string::npos);
    text.insert(amount + 10, "[");
    folder.Write("damaged.xmd", text);

    auto b = Create("B.zebcompte");
    bool read = false;
    EXPECT_NO_THROW(read = b->ImportXMD(folder.Spec("damaged.xmd")));
    EXPECT_TRUE(read);
    EXPECT_EQ(Operations(*b).size(), Operations(*a).size());
    // A file that is not there is refused the same way.
    EXPECT_NO_THROW(EXPECT_FALSE(b->ImportXMD(folder.Spec("absent.xmd"))));
}
