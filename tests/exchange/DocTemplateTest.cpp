// Template filling: binary documents filled in place (8- and 16-bit), Word XML, Pages
// folders with a compressed index, OpenDocument files rewritten as zips, questions, the
// kinds refused and the service the account's commands call.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <zip.h>
#include <zlib.h>

#include "core/text/CPMacRoman.h"
#include "exchange/CPDocTemplate.h"
#include "exchange/ZEBDocTemplateService.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

namespace fs = std::filesystem;

namespace {

std::string Mac(const std::string& utf8)
{
    std::string mac;
    EXPECT_TRUE(CPUTF8ToMacRoman(utf8, mac)) << utf8;
    return mac;
}

// Mac Roman values by name.
struct Values {
    std::map<std::string, std::string> values;
    std::vector<std::pair<std::string, SInt16>> asked;
    static bool Callback(ConstStr255Param name, PString& value, void* context, SInt16 kind)
    {
        auto* self = static_cast<Values*>(context);
        const std::string n(reinterpret_cast<const char*>(name + 1), name[0]);
        self->asked.emplace_back(n, kind);
        auto it = self->values.find(n);
        if (it == self->values.end())
            return false;
        CPSetPString(value.Data(), it->second);
        return true;
    }
};

std::string Utf16(const std::string& ascii)
{
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

std::string Gzip(const std::string& bytes)
{
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(compressBound(uLong(bytes.size())) + 64, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool stored = false;
};

void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    int error = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(za, nullptr);
    for (const ZipEntry& e : entries) {
        zip_source_t* src = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        zip_set_file_compression(za, zip_uint64_t(index), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

std::vector<ZipEntry> ReadZip(const std::string& path)
{
    std::vector<ZipEntry> entries;
    int error = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!za)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        ZipEntry e{st.name, std::string(size_t(st.size), '\0'), st.comp_method == ZIP_CM_STORE};
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        zip_fread(f, e.bytes.data(), st.size);
        zip_fclose(f);
        entries.push_back(e);
    }
    zip_discard(za);
    return entries;
}

class DocTemplate : public ServicesTest {
protected:
    // Fills bytes written into a template of that name; the output's bytes ("" when none).
    std::string Fill(const std::string& templateName, const std::string& bytes, bool expectMade = true)
    {
        folder.Write(templateName, bytes);
        CPFileSpec output = folder.Spec("sortie");
        EXPECT_EQ(CPDocFillTemplate(folder.Spec(templateName), output, &Values::Callback, &values), expectMade);
        outputPath = StringWithFileSpec(output);
        return fs::exists(outputPath) ? folder.Read(fs::path(outputPath).filename()) : std::string();
    }

    TempFolder folder;
    Values values;
    std::string outputPath;
};

const std::string kOpen = "\xC7";    // Mac Roman guillemets
const std::string kClose = "\xC8";

}  // namespace

TEST_F(DocTemplate, BinaryVariablesFillTheirSpanExactly)
{
    values.values = {{"NOM", "Dupont-Durand"}, {"DEUX", "Li"}, {"PRENOM", "Jean"}, {"COURT", "Al"},
                     {"ESPACES", "  ab  "}, {"EURO", Mac("12 €")}};
    struct Case {
        std::string variable;   // between the guillemets (Mac Roman)
        std::string written;    // what takes the span's place
    };
    const std::vector<Case> cases = {
        {"NOM", "Dupon"},                                     // 13 characters cut to the 5 bytes
        {"DEUX", "Li    "},                                   // 6 bytes: the value and spaces
        {"#COURT", "      Al"},                               // right-aligned over 8 bytes
        {"PRENOM#NOM", "Jean Dupont-"},                       // joined with one space, cut
        {"INCONNU", "         "},                             // unknown: spaces over its span
        {"ESPACES", "ab       "},                             // trimmed, then padded
        {"EURO", Mac("12 €  ")},
        {"", kOpen + kClose},                                 // «» stays
        {"OP DATE", kOpen + "OP DATE" + kClose},              // a space ends the variable
        {"NOM\xAA", kOpen + "NOM\xAA" + kClose},              // so does any other character
    };
    for (const Case& c : cases) {
        const std::string span = kOpen + c.variable + kClose;
        const std::string out = Fill("lettre.txt", "Cher " + span + ",\r", true);
        EXPECT_EQ(out, "Cher " + c.written + ",\r") << c.variable;
        EXPECT_EQ(out.size(), span.size() + 7) << c.variable;
    }
    EXPECT_EQ(values.asked.front(), (std::pair<std::string, SInt16>("NOM", 0)));
}

TEST_F(DocTemplate, QuestionsAreAskedAndCancelledQuestionsWriteNothing)
{
    const std::string question = kOpen + Mac("¿Votre référence ?") + kClose;   // 20 bytes
    services.ExpectAskText("Votre référence ?", "AB-12");
    EXPECT_EQ(Fill("q.txt", question), "AB-12" + std::string(15, ' '));
    services.ExpectAskText("Votre référence ?", "ignoré", false);
    EXPECT_EQ(Fill("q.txt", question), std::string(20, ' '));
    // Mostly characters outside the set: not a question, left as it is.
    const std::string symbols = kOpen + "\xC0\xAA\xAA\xAA\xA5\xA5x" + kClose;
    EXPECT_EQ(Fill("q.txt", symbols), symbols);
    // In an XML document, a question too.
    services.ExpectAskText("Date du courrier", "10/02/2024");
    const std::string xml = "<?xml version=\"1.0\"?><?mso-application progid=\"Word.Document\"?>"
                            "<w:t>\xC2\xAB\xC2\xBF" "Date du courrier\xC2\xBB</w:t>";
    EXPECT_EQ(Fill("q.xml", xml), "<?xml version=\"1.0\"?><?mso-application progid=\"Word.Document\"?><w:t>10/02/2024</w:t>");
}

TEST_F(DocTemplate, WordAndExcelBinariesInWindowsCharactersAnd16BitText)
{
    values.values = {{"NOM", Mac("Éric")}, {"VILLE", Mac("Né€")}};
    // 8-bit Word: guillemets AB / BB, the value in Windows-1252, ".doc" added to the name.
    std::string out = Fill("modele.doc", std::string("\xD0\xCF\x11\xE0 \xAB" "NOM\xBB|", 11));
    EXPECT_EQ(out, std::string("\xD0\xCF\x11\xE0 \xC9ric |", 11));
    EXPECT_EQ(fs::path(outputPath).filename(), "sortie.doc");

    // 16-bit text keeps its zero bytes and its length; characters take two bytes.
    const std::string wide = Utf16("x") + "\xAB" + std::string(1, '\0') + Utf16("VILLE") + "\xBB" +
                             std::string(1, '\0') + Utf16("y");
    out = Fill("feuille.xls", wide);
    ASSERT_EQ(out.size(), wide.size());
    EXPECT_EQ(out, Utf16("x") + std::string("N\0\xE9\0\xAC\x20 \0 \0 \0 \0", 14) + Utf16("y"));
    EXPECT_EQ(fs::path(outputPath).filename(), "sortie.xls");
    for (size_t i = 1; i < wide.size(); i += 2)
        if (i != 7) {   // the euro's high byte
            EXPECT_EQ(out[i], '\0') << i;
        }
}

TEST_F(DocTemplate, WordXMLValuesAreEscapedOnceAndUnknownVariablesDisappear)
{
    const std::string head = "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Word.Document\"?>\n";
    const std::string body = "<w:t>\xC2\xAB" "SOCIETE\xC2\xBB</w:t><w:t a=\"\xC2\xAB" "x\">\xC2\xAB" "INCONNU\xC2\xBB"
                             "\xC2\xAB" "OP DATE\xC2\xBB</w:t><w:t>\xC2\xAB" "NO</w:t><w:t>M\xC2\xBB</w:t>"
                             "<w:t>\xC2\xAB" "R&#xC9;F\xC2\xBB \xC2\xB0 \xC2\xAB" "FIN";
    folder.Write("lettre.xml", head + body);
    // Through the service: the values come escaped for XML.
    ZEBDocTemplateService service;
    EXPECT_EQ(service.GetMarkup(folder.Spec("lettre.xml")), ZEBTemplateMarkup::XML);
    std::vector<std::string> names;
    CPFileSpec output = folder.Spec("sortie.xml");
    ASSERT_TRUE(service.FillTemplate(folder.Spec("lettre.xml"), output,
                                     [&](const std::string& name, std::string& value) {
                                         names.push_back(name);
                                         if (name == "INCONNU")
                                             return false;
                                         value = ZEBEscapeTemplateValue(
                                             ZEBTemplateMarkup::XML, name == "SOCIETE" ? "Dupont & Fils" : "<" + name + ">");
                                         return true;
                                     }));
    EXPECT_EQ(folder.Read("sortie.xml"),
              head + "<w:t>Dupont &amp; Fils</w:t><w:t a=\"\xC2\xAB" "x\">&lt;OP DATE&gt;</w:t><w:t>&lt;NOM&gt;</w:t><w:t></w:t>"
                     "<w:t>&lt;RÉF&gt; \xC2\xB0 \xC2\xAB" "FIN");
    EXPECT_EQ(names, (std::vector<std::string>{"SOCIETE", "INCONNU", "OP DATE", "NOM", "RÉF"}));

    // Through the classic callback: Mac Roman values escaped here.
    values.values = {{"SOCIETE", Mac("A<B & \"é\"")}};
    const std::string out = Fill("court.xml", head + "<w:t>\xC2\xAB" "SOCIETE\xC2\xBB</w:t>");
    EXPECT_EQ(out, head + "<w:t>A&lt;B &amp; &quot;é&quot;</w:t>");
    EXPECT_EQ(values.asked.back(), (std::pair<std::string, SInt16>("SOCIETE", 2)));
}

TEST_F(DocTemplate, RefusedTemplatesWriteNothing)
{
    // An XML file that is not a Word or Excel document, a zip that is not OpenDocument.
    EXPECT_EQ(Fill("autre.xml", "<?xml version=\"1.0\"?><racine>\xC2\xAB" "NOM\xC2\xBB</racine>", false), "");
    WriteZip(folder.Path("lettre.docx"), {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "\xC2\xAB" "NOM\xC2\xBB"}});
    CPFileSpec output = folder.Spec("sortie");
    EXPECT_FALSE(CPDocFillTemplate(folder.Spec("lettre.docx"), output, &Values::Callback, &values));
    EXPECT_FALSE(fs::exists(folder.Path("sortie")));
    // A folder that is no Pages document, a missing template.
    fs::create_directories(folder.Path("dossier"));
    EXPECT_FALSE(CPDocFillTemplate(folder.Spec("dossier"), output, &Values::Callback, &values));
    EXPECT_FALSE(CPDocFillTemplate(folder.Spec("absent.txt"), output, &Values::Callback, &values));
    // Over 64 MiB: the generic error.
    folder.Write("gros.txt", "x");
    fs::resize_file(folder.Path("gros.txt"), kCPDocMaxTemplateSize + 1);
    services.ExpectAlert("Une erreur est intervenue");
    EXPECT_FALSE(CPDocFillTemplate(folder.Spec("gros.txt"), output, &Values::Callback, &values));
    EXPECT_TRUE(values.asked.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 4);
}

TEST_F(DocTemplate, PagesFolderWithCompressedIndex)
{
    const std::string index = "<?xml version=\"1.0\"?><sl:document><sf:p>Cher &#xAB;NOM&#xBB;, &amp; "
                              "&#xAB;INCONNU&#xBB;.</sf:p><sf:a v=\"\xC7VILLE\xC8\" w=\"&#xAB;\"/>&#xAB;FIN";
    folder.Write("Lettre.pages/index.xml.gz", Gzip(index));
    folder.Write("Lettre.pages/Data/image.jpg", "\xFF\xD8 image");
    fs::create_symlink("Data/image.jpg", folder.Path("Lettre.pages/lien"));
    values.values = {{"NOM", Mac("Hélène & Cie")}, {"VILLE", Mac("Orléans \"centre\"")}};
    ZEBDocTemplateService service;
    EXPECT_EQ(service.GetMarkup(folder.Spec("Lettre.pages")), ZEBTemplateMarkup::XML);

    CPFileSpec output = folder.Spec("Courrier");
    ASSERT_TRUE(CPDocFillTemplate(folder.Spec("Lettre.pages"), output, &Values::Callback, &values));
    EXPECT_EQ(StringWithFileSpec(output), folder.Path("Courrier.pages"));
    EXPECT_FALSE(fs::exists(folder.Path("Courrier.pages/index.xml.gz")));
    EXPECT_EQ(folder.Read("Courrier.pages/index.xml"),
              "<?xml version=\"1.0\"?><sl:document><sf:p>Cher H&#x00E9;l&#x00E8;ne &amp; Cie, &amp; .</sf:p>"
              "<sf:a v=\"Orl&#x00E9;ans &quot;centre&quot;\" w=\"&#xAB;\"/>&#xAB;FIN");
    EXPECT_EQ(folder.Read("Courrier.pages/Data/image.jpg"), "\xFF\xD8 image");
    EXPECT_TRUE(fs::is_symlink(folder.Path("Courrier.pages/lien")));
    EXPECT_EQ(fs::read_symlink(folder.Path("Courrier.pages/lien")), "Data/image.jpg");
    EXPECT_TRUE(fs::exists(folder.Path("Lettre.pages/index.xml.gz")));   // the template is untouched
    for (const auto& [name, kind] : values.asked)
        EXPECT_EQ(kind, 3) << name;

    // A damaged index: the copy goes, the error is shown.
    folder.Write("Casse.pages/index.xml.gz", "pas du gzip");
    CPFileSpec broken = folder.Spec("Casse2");
    services.ExpectAlert("Une erreur est intervenue");
    EXPECT_FALSE(CPDocFillTemplate(folder.Spec("Casse.pages"), broken, &Values::Callback, &values));
    EXPECT_FALSE(fs::exists(folder.Path("Casse2.pages")));
}

TEST_F(DocTemplate, OpenDocumentIsRewrittenWithItsOtherEntriesCopied)
{
    const std::string manifest = "<manifest:manifest/>";
    const std::string picture = std::string("\x89PNG\r\n\x1A\n", 8) + std::string(300, '\x07');
    WriteZip(folder.Path("Lettre.odt"),
             {{"mimetype", "application/vnd.oasis.opendocument.text", true},
              {"content.xml", "<office:text><text:p>\xC2\xAB" "NOM\xC2\xBB \xC2\xAB" "VILLE\xC2\xBB</text:p></office:text>"},
              {"styles.xml", "<style:footer>\xC2\xAB" "VILLE\xC2\xBB</style:footer>"},
              {"META-INF/manifest.xml", manifest},
              {"Pictures/logo.png", picture}});
    ZEBDocTemplateService service;
    EXPECT_EQ(service.GetMarkup(folder.Spec("Lettre.odt")), ZEBTemplateMarkup::XML);
    CPFileSpec output = folder.Spec("Courrier");
    ASSERT_TRUE(service.FillTemplate(folder.Spec("Lettre.odt"), output, [](const std::string& name, std::string& value) {
        value = name == "NOM" ? "Dupont &amp; Fils" : "Orléans";
        return true;
    }));
    EXPECT_EQ(StringWithFileSpec(output), folder.Path("Courrier.odt"));
    const std::vector<ZipEntry> entries = ReadZip(folder.Path("Courrier.odt"));
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].name, "mimetype");
    EXPECT_TRUE(entries[0].stored);
    EXPECT_EQ(entries[0].bytes, "application/vnd.oasis.opendocument.text");
    std::map<std::string, std::string> byName;
    for (const ZipEntry& e : entries)
        byName[e.name] = e.bytes;
    EXPECT_EQ(byName["content.xml"], "<office:text><text:p>Dupont &amp; Fils Orléans</text:p></office:text>");
    EXPECT_EQ(byName["styles.xml"], "<style:footer>Orléans</style:footer>");
    EXPECT_EQ(byName["META-INF/manifest.xml"], manifest);
    EXPECT_EQ(byName["Pictures/logo.png"], picture);
    // The local header of the first entry is what readers sniff: "mimetype", stored.
    const std::string bytes = folder.Read("Courrier.odt");
    EXPECT_EQ(bytes.substr(30, 8), "mimetype");
    EXPECT_EQ(bytes.substr(38, 39), "application/vnd.oasis.opendocument.text");
}

TEST_F(DocTemplate, TheServiceConvertsValuesForBinaryDocuments)
{
    ZEBDocTemplateService service;
    folder.Write("modele.doc", "\xAB" "NOM\xBB \xAB" "VILLE\xBB");
    folder.Write("modele.txt", kOpen + "NOM" + kClose);
    EXPECT_EQ(service.GetMarkup(folder.Spec("modele.doc")), ZEBTemplateMarkup::Text);
    EXPECT_EQ(service.GetMarkup(folder.Spec("modele.txt")), ZEBTemplateMarkup::Text);
    auto variables = [](const std::string& name, std::string& value) {
        value = name == "NOM" ? "Zoé" : "Lyon";
        return true;
    };
    CPFileSpec doc = folder.Spec("a");
    ASSERT_TRUE(service.FillTemplate(folder.Spec("modele.doc"), doc, variables));
    EXPECT_EQ(folder.Read("a.doc"), "Zo\xE9   Lyon   ");
    CPFileSpec text = folder.Spec("b.txt");
    ASSERT_TRUE(service.FillTemplate(folder.Spec("modele.txt"), text, variables));
    EXPECT_EQ(folder.Read("b.txt"), "Zo\x8E  ");
}

TEST_F(DocTemplate, TheScriptObjectAnswersEmptyWithoutProvider)
{
    EXPECT_EQ(CPDocVariablesProvider::GetCurrent(), nullptr);
    CPDocVariableObject object(nullptr, PString("NOM"));
    EXPECT_EQ(object.GetClassCode(), OSType('DocV'));
    CPModelValue value;
    ASSERT_TRUE(object.GetProperty('pnam', value));
    EXPECT_EQ(value.GetKind(), CPModelValue::Kind::Text);
    // A provider fills through its own variables; a "(Script)" file beside is ignored.
    struct Provider : CPDocVariablesProvider {
        bool GetVariable(ConstStr255Param name, PString& value, SInt16) override
        {
            if (!CPEqualStrings(name, PString("NOM"), true))
                return false;
            value = PString("Marc");
            return true;
        }
    } provider;
    folder.Write("p.txt", kOpen + "NOM" + kClose);
    folder.Write("p.txt (Script)", "do shell script \"rm -rf ~\"");
    CPFileSpec output = folder.Spec("q.txt");
    ASSERT_TRUE(provider.FillTemplate(folder.Spec("p.txt"), output));
    EXPECT_EQ(folder.Read("q.txt"), "Marc ");
    EXPECT_EQ(CPDocVariablesProvider::GetCurrent(), nullptr);
}

// Names holding a space («OP DATE») in binary documents: filled in their span when the
// source knows them, in 8- and 16-bit text; left as they are otherwise, as a quotation.
TEST_F(DocTemplate, BinaryNamesWithASpaceAreFilledWhenKnown)
{
    values.values = {{"OP DATE", "15/12/26"}, {"OP LIB", Mac("Loyer de décembre")}, {"NOM", "Li"}};
    struct Case {
        std::string variable;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"OP DATE", "15/12/26 "},                           // 9 bytes: the value and a space
        {"OP LIB", Mac("Loyer de")},                        // cut to its 8 bytes
        {"OP DATE#NOM", "15/12/26 Li  "},
        {"OP INCONNU", kOpen + "OP INCONNU" + kClose},      // unknown: a quotation, left
        {" OP DATE", kOpen + " OP DATE" + kClose},          // a space first
        {"OP  DATE", kOpen + "OP  DATE" + kClose},          // two spaces
        {"OP DATE ", kOpen + "OP DATE " + kClose},          // a space last
    };
    for (const Case& c : cases) {
        const std::string span = kOpen + c.variable + kClose;
        const std::string out = Fill("lettre.txt", "Le " + span + ".", true);
        EXPECT_EQ(out, "Le " + c.written + ".") << c.variable;
        EXPECT_EQ(out.size(), span.size() + 4) << c.variable;
    }
    // A Word document in 16-bit text.
    const std::string wide = "\xAB" + std::string(1, '\0') + Utf16("OP DATE") + "\xBB" + std::string(1, '\0');
    const std::string out = Fill("modele.doc", wide);
    EXPECT_EQ(out, Utf16("15/12/26 "));
}

// A UTF-8 text (as Linux editors write it): each variable replaced by its whole value;
// a question asked; what is no variable of the source's left as it is.
TEST_F(DocTemplate, UTF8TextsTakeTheirValuesWhole)
{
    values.values = {{"OP LIB", Mac("Loyer de décembre")}, {"NOM", Mac("Zoé & Cie")}, {"VIDE", ""}};
    struct Case {
        std::string text;
        std::string filled;
    };
    const std::vector<Case> cases = {
        {"«OP LIB» et «NOM».", "Loyer de décembre et Zoé & Cie."},
        {"«INCONNU» part", " part"},                              // unknown name: gone
        {"«OP INCONNU» reste", "«OP INCONNU» reste"},              // with a space: a quotation
        {"« NOM » reste", "« NOM » reste"},
        {"«Bonjour, madame» reste", "«Bonjour, madame» reste"},
        {"«VIDE»|", "|"},
        {"«» et «NOM", "«» et «NOM"},                             // empty, not closed
        {"«NOM\n» coupé", "«NOM\n» coupé"},                       // a variable stays on its line
        {"««NOM»»", "«Zoé & Cie»"},
        {"Déjà — «NOM» ✓", "Déjà — Zoé & Cie ✓"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fill("avis.txt", c.text), c.filled) << c.text;
    services.ExpectAskText("Votre référence ?", "R-42");
    EXPECT_EQ(Fill("avis.txt", "Réf. «¿Votre référence ?»"), "Réf. R-42");

    // Through the service, whose values come as UTF-8.
    ZEBDocTemplateService service;
    folder.Write("avis.txt", "«OP LIB» : «OP MONTANT» €\n");
    CPFileSpec output = folder.Spec("rempli.txt");
    ASSERT_TRUE(service.FillTemplate(folder.Spec("avis.txt"), output, [](const std::string& name, std::string& value) {
        value = name == "OP LIB" ? "Électricité" : "-1 250,50";
        return true;
    }));
    EXPECT_EQ(folder.Read("rempli.txt"), "Électricité : -1 250,50 €\n");
    // A text that is no UTF-8 is Mac Roman, filled in place.
    EXPECT_EQ(Fill("avis.txt", "\xC2\xAB" "NOM\xC2\xBB \x8E"), "\xC2\xAB" "NOM\xC2\xBB \x8E");
}

// RTF as word processors write it: guillemets as code-page escapes or Unicode with
// their fallback, a name read through its escapes and formatting, its control words
// kept after the value, values escaped for RTF; what is no variable stays.
TEST_F(DocTemplate, RTFTemplatesAreFilledThroughTheirEscapes)
{
    values.values = {{"OP DATE", "15/12/26"}, {"OP LIB", Mac("Loyer de décembre")}, {"NOM", Mac("Zoé & {Cie}\\")}};
    const std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times;}}\\pard ";
    struct Case {
        std::string text;
        std::string filled;
    };
    const std::vector<Case> cases = {
        {"Op\\'e9ration du \\'abOP DATE\\'bb.", "Op\\'e9ration du 15/12/26."},
        {"\\u171\\'abOP DATE\\u187\\'bb|\\u171 ?OP DATE\\u187 ?|", "15/12/26|15/12/26|"},
        {"\\'abOP {\\b LIB}\\'bb", "Loyer de d\\u233?cembre{\\b }"},      // formatting in the name
        {"\\'abNOM\\'bb", "Zo\\u233? & \\{Cie\\}\\\\"},
        {"\\'ab Une citation \\'bb", "\\'ab Une citation \\'bb"},
        {"\\'abOP INCONNU\\'bb", "\\'abOP INCONNU\\'bb"},
        {"\\'abINCONNU\\'bb!", "!"},
        {"\\'abNOM\\par \\'bb", "\\'abNOM\\par \\'bb"},                  // across a paragraph
        {"\\'abNOM", "\\'abNOM"},
        {"\\\\'abNOM\\'bb", "\\\\'abNOM\\'bb"},                          // an escaped backslash
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fill("avis.rtf", head + c.text + "\\par}"), head + c.filled + "\\par}") << c.text;
    services.ExpectAskText("Votre référence ?", "R&D «42»");
    EXPECT_EQ(Fill("avis.rtf", head + "\\'ab\\'bfVotre r\\'e9f\\'e9rence ?\\'bb}"), head + "R&D \\u171?42\\u187?}");
    // A Mac text: its own guillemets.
    EXPECT_EQ(Fill("mac.rtf", "{\\rtf1\\mac\\deff0 \\'c7NOM\\'c8 \\'abNOM\\'bb}"),
              "{\\rtf1\\mac\\deff0 Zo\\u233? & \\{Cie\\}\\\\ \\'abNOM\\'bb}");
    // Through the service: RTF markup, its values escaped by the caller.
    ZEBDocTemplateService service;
    folder.Write("avis.rtf", head + "\\'abOP LIB\\'bb}");
    EXPECT_EQ(service.GetMarkup(folder.Spec("avis.rtf")), ZEBTemplateMarkup::RTF);
    CPFileSpec output = folder.Spec("rempli.rtf");
    ASSERT_TRUE(service.FillTemplate(folder.Spec("avis.rtf"), output, [](const std::string&, std::string& value) {
        value = ZEBEscapeTemplateValue(ZEBTemplateMarkup::RTF, "Électricité {EDF}");
        return true;
    }));
    EXPECT_EQ(folder.Read("rempli.rtf"), head + "\\u201?lectricit\\u233? \\{EDF\\}}");
}

// The service says why a template it cannot fill gives no document.
TEST_F(DocTemplate, TheServiceNamesTheTemplatesItCannotFill)
{
    ZEBDocTemplateService service;
    WriteZip(folder.Path("lettre.docx"), {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "x"}});
    folder.Write("autre.xml", "<?xml version=\"1.0\"?><racine/>");
    fs::create_directories(folder.Path("dossier"));
    const auto none = [](const std::string&, std::string&) { return false; };
    for (const char* name : {"lettre.docx", "autre.xml", "dossier"}) {
        SCOPED_TRACE(name);
        services.ExpectAlert(std::string("Le modèle « ") + name + " »");
        CPFileSpec output = folder.Spec("sortie");
        EXPECT_FALSE(service.FillTemplate(folder.Spec(name), output, none));
        services.VerifyAllConsumed();
        EXPECT_FALSE(fs::exists(folder.Path("sortie")));
    }
}
