// The document maker over scripts written into a folder, on recording PDF pages: its
// commands and registries, page numbers, variables from the provider by table line, the
// placed PDF pages and pictures with their tiling and the limits of their paths, text
// items, colours and tables, and printing through the recording print information.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <condition_variable>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/CPException.h"
#include "core/files/CPDocSource.h"
#include "documents/CPDocMaker.h"
#include "documents/CPDocMakerItem.h"
#include "exchange/CPDocTemplate.h"
#include "tests/core/TempFolder.h"
#include "core/CPDownloadURL.h"
#include "tests/support/HttpsOverLoopback.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/FakePrintInfo.h"
#include "tests/ui/support/RecordingGraphicEnv.h"

namespace fs = std::filesystem;

namespace {

// The PDF services of the tests: PDF files known by path, pages recorded.
struct RecordedPDF {
    std::string path;
    Rect page{};
    std::vector<std::unique_ptr<RecordingGraphicEnv>> pages;
    bool finished = false;
};

struct RecordingWriter : CPPrintDocPeer {
    explicit RecordingWriter(RecordedPDF& pdf) : pdf(pdf) {}
    CPGraphicEnv& beginPage() override
    {
        pdf.pages.push_back(std::make_unique<RecordingGraphicEnv>());
        return *pdf.pages.back();
    }
    void endPage() override {}
    void endDocument(bool cancelled) override { pdf.finished = !cancelled; }
    RecordedPDF& pdf;
};

struct Provider : CPDocVariablesProvider {
    std::map<std::string, std::string> values;
    std::vector<std::string> asked;
    bool GetVariable(ConstStr255Param name, PString& value, SInt16 kind) override
    {
        const std::string n(reinterpret_cast<const char*>(name + 1), name[0]);
        asked.push_back(n + "/" + std::to_string(kind));
        auto it = values.find(n);
        if (it == values.end())
            return false;
        CPSetPString(value.Data(), it->second);
        return true;
    }
};

std::vector<std::string> Matching(const std::vector<std::string>& calls, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.compare(0, prefix.size(), prefix) == 0)
            out.push_back(c);
    return out;
}

class DocMaker : public ::testing::Test {
protected:
    void SetUp() override
    {
        services.SetNow(2024, 2, 10);
        format.GetPrintInfo();
        CPDocPDFServices pdf;
        pdf.readInfo = [this](const std::string& path, SInt32& pages, Rect& box) {
            auto it = pdfs.find(fs::path(path).filename());
            if (it == pdfs.end()) {
                // A fetched copy is known by its content.
                std::ifstream file(path, std::ios::binary);
                const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
                it = pdfs.find(content);
                readCopies.push_back(path);
            }
            if (it == pdfs.end())
                return false;
            pages = it->second.first;
            box = it->second.second;
            return true;
        };
        pdf.makeWriter = [this](const std::string& path, const Rect& page) -> std::unique_ptr<CPPrintDocPeer> {
            out.path = path;
            out.page = page;
            return std::make_unique<RecordingWriter>(out);
        };
        CPDocMakerSetPDFServices(pdf);
    }
    void TearDown() override { CPDocMakerSetPDFServices({}); }

    // Runs the script into a recorded PDF; the calls of each page.
    std::vector<std::vector<std::string>> Make(const std::string& script, CPDocVariablesProvider* provider = nullptr,
                                               const CPDocLocation* at = nullptr)
    {
        folder.Write("doc.txt", script);
        CPDocSource source;
        source.OpenFileInFolder(folder.Spec(), PString("doc.txt"));
        maker = std::make_unique<CPDocMaker>(nullptr, at ? *at : CPDocLocation(folder.Spec()), source, format,
                                             provider);
        out = RecordedPDF();
        EXPECT_TRUE(maker->MakePDF(folder.Spec("sortie")));
        source.Close();
        std::vector<std::vector<std::string>> pages;
        for (auto& p : out.pages)
            pages.push_back(p->calls);
        return pages;
    }
    std::vector<std::string> Page1(const std::string& script, CPDocVariablesProvider* provider = nullptr,
                                   const CPDocLocation* at = nullptr)
    {
        auto pages = Make(script, provider, at);
        return pages.empty() ? std::vector<std::string>{} : pages[0];
    }
    std::string Variable(const char* name)
    {
        SInt64 run = 0;
        PString value;
        maker->CPSimpleScriptRunner::GetVariable(PString(name), run, value, 0);
        return value.ToStdString();
    }

    ScriptedServices services;
    FakePlatform platform;
    CPPrintFormat format;
    TempFolder folder;
    RecordedPDF out;
    std::map<std::string, std::pair<SInt32, Rect>> pdfs;
    std::vector<std::string> readCopies;
    std::unique_ptr<CPDocMaker> maker;
};

}  // namespace

TEST_F(DocMaker, PagesAndTheirNumbers)
{
    const auto pages = Make("TEXT\tTEXT=p<NOPAGE>,HPOS=10,VPOS=20\rNEWPAGE\rTEXT\tTEXT=p<NOPAGE>\rNEWPAGE\r"
                            "text\tTEXT=ignored\rSET\tNAME=LAST,VALUE=<NOPAGE>\r");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(Matching(pages[0], "DrawStringAt"), (std::vector<std::string>{"DrawStringAt 10 20 p1"}));
    EXPECT_EQ(Matching(pages[1], "DrawStringAt"), (std::vector<std::string>{"DrawStringAt 0 0 p2"}));
    EXPECT_TRUE(Matching(pages[2], "DrawString").empty());   // "text" is not TEXT
    EXPECT_EQ(Variable("LAST"), "3");
    EXPECT_TRUE(out.finished);
    EXPECT_EQ(out.path, folder.Path("sortie.pdf"));
    EXPECT_EQ(out.page, format.GetPageRect());

    // Past the page limit the run stops with the generic error and nothing is kept.
    folder.Write("many.txt", "LABEL\tNAME=L\rNEWPAGE\rGOTO\tLABEL=L\r");
    CPDocSource source;
    source.OpenFileInFolder(folder.Spec(), PString("many.txt"));
    CPDocMaker many(nullptr, CPDocLocation(folder.Spec()), source, format, nullptr);
    out = RecordedPDF();
    try {
        many.MakePDF(folder.Spec("trop"));
        ADD_FAILURE() << "no error";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), kCPGenericError);
    }
    EXPECT_EQ(out.pages.size(), size_t(kCPDocMakerMaxPages));
    EXPECT_FALSE(out.finished);
    // Without a PDF writer no PDF is made.
    CPDocMakerSetPDFServices({});
    EXPECT_FALSE(many.MakePDF(folder.Spec("aucun")));
}

TEST_F(DocMaker, StylesAndColumnsRegistries)
{
    folder.Write("called.txt", "STYLE\tNAME=Titre,SIZE=30\r");
    folder.Write("included.txt", "STYLE\tNAME=corps,SIZE=11\r");
    Make("STYLE\tVAR=SANSNOM,SIZE=8\rCOLUMN\tVAR=COLSANSNOM,WIDTH=8\r"
         "STYLE\tNAME=Corps,SIZE=10\rSTYLE\tNAME=CORPS,SIZE=14,FACE=B\r"
         "STYLE\tNAME=Titre,SIZE=20\rDO\tSCRIPT=called.txt\rINCLUDE\tFILE=included.txt\r"
         "COLUMN\tNAME=Montant,WIDTH=REMAINING,VAR=C\rCOLUMN\tNAME=Autre,WIDTH=remaining,TITLE=<X>,"
         "title_hjustif=center,CONTENT_VJUSTIF=top\r"
         "STYLE\tNAME=" + std::string(40, 'n') + ",SIZE=9\r");
    EXPECT_EQ(Variable("SANSNOM"), "");
    EXPECT_EQ(Variable("COLSANSNOM"), "");
    EXPECT_EQ(Variable("C"), "Montant");
    const auto& styles = maker->GetStyles();
    ASSERT_EQ(styles.size(), 4u);   // Corps, Titre, Titre again (called by DO), the long name
    SInt64 run = 0;
    PString definition;
    ASSERT_TRUE(maker->FindStyle(PString("corps"), run, definition));
    EXPECT_EQ(definition.ToStdString(), "SIZE=11\t");   // replaced by the included script
    ASSERT_TRUE(maker->FindStyle(PString("TITRE"), run, definition));
    EXPECT_EQ(definition.ToStdString(), "SIZE=30\t");   // the newer run hides the older
    EXPECT_EQ(styles[1].definition.ToStdString(), "SIZE=20\t");
    EXPECT_EQ(styles[3].name.ToStdString(), std::string(32, 'n'));
    CPDocMakerColumn column;
    ASSERT_TRUE(maker->FindColumn(PString("montant"), column));
    EXPECT_EQ(column.width, -1);
    ASSERT_TRUE(maker->FindColumn(PString("Autre"), column));
    EXPECT_EQ(column.width, 0);
    EXPECT_EQ(column.title.ToStdString(), "<X>");   // kept as written
    EXPECT_EQ(column.titleHJustif, 3);
    EXPECT_EQ(column.contentVJustif, 1);
    EXPECT_EQ(column.contentHJustif, 2);
}

TEST_F(DocMaker, TextItemsFontsSizesAndColours)
{
    const auto calls = Page1("TEXT\tTEXT=Bonjour,HPOS=100,VPOS=200\r"
                             "STYLE\tNAME=Grand,SIZE=14,FACE=BI,COLOR=Red\r"
                             "TEXT\tTEXT=a,STYLE=grand,SIZE=9,FACE=bU,RIGHT_R=50,BOTTOM_B=10,HJUSTIF=right\r"
                             "TEXT\tTEXT=b,COLOR=255,0,COLOR=\"255,0,128\",VJUSTIF=top,TOP=5\r"
                             "TEXT\tTEXT=c,COLOR=\"255,0\"\r");
    const std::vector<std::string> expected = {
        "SetFont 0 12 0", "RGBForeColor 0 0 0", "DrawStringAt 100 200 Bonjour",
        "SetFont 3 9 7", "RGBForeColor 56683 2242 1698", "DrawStringAt 519 812 a",
        "SetFont 0 12 0", "RGBForeColor 65535 0 32896", "DrawStringAt 0 17 b",
        "SetFont 0 12 0", "RGBForeColor 0 0 0", "DrawStringAt 0 0 c",
    };
    EXPECT_EQ(calls, expected);
    struct Case {
        const char* text;
        bool ok;
        RGBColor color;
    };
    for (const Case& c : std::vector<Case>{{"Red", true, {0xDD6B, 0x08C2, 0x06A2}},
                                           {"RED", true, {0xDD6B, 0x08C2, 0x06A2}},
                                           {"lightgray", true, {0xCCCC, 0xCCCC, 0xCCCC}},
                                           {"255,0,0", true, {65535, 0, 0}},
                                           {"300,-5,x", true, {65535, 0, 0}},
                                           {"255,0", false, {}},
                                           {"rouge", false, {}}}) {
        RGBColor color{1, 2, 3};
        EXPECT_EQ(CPDocMakerParseColor(PString(c.text), color), c.ok) << c.text;
        if (c.ok) {
            EXPECT_TRUE(color.red == c.color.red && color.green == c.color.green && color.blue == c.color.blue)
                << c.text << " " << ColorText(color);
        }
    }
}

TEST_F(DocMaker, PDFPagesPlacedAndTiled)
{
    pdfs["page.pdf"] = {2, Rect{0, 0, 50, 100}};
    pdfs["vide.pdf"] = {1, Rect{0, 0, 0, 0}};
    folder.Write("page.pdf", "%PDF-1.4");
    folder.Write("vide.pdf", "%PDF-1.4");
    folder.Write("a/b/page.pdf", "%PDF-1.4");
    folder.Write("a/page.pdf", "%PDF-1.4");
    folder.Write("pas.pdf", "texte");
    const Rect page = format.GetPageRect();   // 20 20 822 575
    const std::string p = folder.Path("page.pdf");
    struct Case {
        std::string line;
        std::vector<std::string> cells;
    };
    const std::vector<Case> cases = {
        {"FILE=page.pdf", {"DrawPDFFile " + p + " 20 20 70 120"}},
        {"FILE=page.pdf,HALIGN=RIGHT,HPOS=10", {"DrawPDFFile " + p + " 20 465 70 565"}},
        {"FILE=page.pdf,HNBR=3,HPOS=-20", {"DrawPDFFile " + p + " 20 0 70 100", "DrawPDFFile " + p + " 20 100 70 200",
                                           "DrawPDFFile " + p + " 20 200 70 300"}},
        {"FILE=page.pdf,HNBR=0", {}},
        {"FILE=page.pdf,WIDTH=0", {}},
        {"FILE=page.pdf,WIDTH=120,WIDTH=DEFAULT,HEIGHT=-7", {}},
        {"FILE=vide.pdf", {}},
        {"FILE=pas.pdf", {}},
        {"FILE=absent.pdf", {}},
        {"FOLDER=a,FOLDER=b,FILE=page.pdf", {"DrawPDFFile " + folder.Path("a/b/page.pdf") + " 20 20 70 120"}},
        {"FOLDER=..,FILE=page.pdf", {}},
        {"FOLDER=a:..,FILE=page.pdf", {}},
        {"FILE=../page.pdf", {}},
        {"FILE=a/page.pdf", {}},
        {"FOLDER=,FILE=page.pdf,VALIGN=BOTTOM,VREF=2,MODE=TRANSPARENT", {"DrawPDFFile " + p + " 770 20 820 120"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Matching(Page1("DOC\t" + c.line + "\r"), "DrawPDFFile"), c.cells) << c.line;

    // HNBR=INF on a page 500 wide from 0 with copies 100 wide: 6 across, the last touching.
    CPDocSource source;
    folder.Write("s.txt", "");
    source.OpenFileInFolder(folder.Spec(), PString("s.txt"));
    CPDocMaker m(nullptr, CPDocLocation(folder.Spec()), source, format, nullptr);
    CPDocMakerDocItem item(m, 1, Rect{0, 0, 200, 500}, CPDocLocation(folder.Spec()));
    item.SetParameter(PString("HNBR"), PString("INF"), PString("INF"));
    std::vector<Rect> cells;
    EXPECT_EQ(item.Place(100, 50, [&](const Rect& r) { cells.push_back(r); }), 6);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells.back(), (Rect{0, 500, 50, 600}));
    EXPECT_EQ(item.GetGridRect(), (Rect{0, 0, 50, 600}));
    source.Close();
    (void)page;
}

// Ends the process with a failure when the scope takes longer than its bound: a script
// that never ends is a failing test, not a hung run.
class Deadline {
public:
    Deadline(int seconds, std::string what) : mWhat(std::move(what))
    {
        mThread = std::thread([this, seconds] {
            std::unique_lock<std::mutex> lock(mMutex);
            if (!mDone.wait_for(lock, std::chrono::seconds(seconds), [this] { return mEnded; })) {
                std::fprintf(stderr, "%s did not end within %d s\n", mWhat.c_str(), seconds);
                std::_Exit(1);
            }
        });
    }
    ~Deadline()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mEnded = true;
        }
        mDone.notify_one();
        mThread.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::string mWhat;
    std::mutex mMutex;
    std::condition_variable mDone;
    bool mEnded = false;
    std::thread mThread;
};

// Positions far beyond the page, on either side and with any alignment, with as many
// copies as fit: the script ends at once and draws the copies on the page only.
TEST_F(DocMaker, PositionsFarBeyondThePageEndAtOnce)
{
    pdfs["page.pdf"] = {2, Rect{0, 0, 50, 100}};
    folder.Write("page.pdf", "%PDF-1.4");
    const Rect page = format.GetPageRect();   // 20 20 822 575
    const std::string far = "1333333333333333333333333333333333";
    struct Case {
        std::string line;
        size_t cells;
    };
    // Positions stop at 2^40, which sets where the copies 100 wide fall on the page.
    const std::vector<Case> cases = {
        {"HNBR=INF,VNBR=2,HALIGN=RIGHT,HPOS=" + far, 6 * 2},
        {"HNBR=INF,VNBR=2,HALIGN=RIGHT,HREF=" + far + ",HPOS=" + far, 7 * 2},
        {"HNBR=INF,VNBR=2,HPOS=-" + far, 7 * 2},
        {"HNBR=INF,VNBR=INF,HALIGN=CENTER,HPOS=" + far + ",VALIGN=BOTTOM,VPOS=" + far, 7 * 17},
        {"HNBR=INF,VNBR=INF,VPOS=-" + far + ",VREF=-" + far, 6 * 17},
        {"HNBR=2,VNBR=INF,VALIGN=CENTER,VPOS=" + far, 2 * 17},
        {"HNBR=INF,VNBR=INF,HPOS=" + far, 0},
        {"HNBR=" + far + ",VNBR=" + far + ",WIDTH=10,HEIGHT=10,HPOS=-" + far, 57 * 81},
    };
    for (const Case& c : cases) {
        Deadline deadline(10, "DOC\t" + c.line);
        const std::vector<std::string> drawn = Matching(Page1("DOC\tFILE=page.pdf," + c.line + "\r"), "DrawPDFFile");
        EXPECT_EQ(drawn.size(), c.cells) << c.line;
        for (const std::string& cell : drawn) {
            std::istringstream words(cell.substr(cell.rfind(".pdf ") + 5));
            SInt32 top = 0, left = 0, bottom = 0, right = 0;
            words >> top >> left >> bottom >> right;
            EXPECT_TRUE(right >= page.left && bottom >= page.top && left <= page.right && top <= page.bottom)
                << c.line << ": " << cell;
        }
    }
    // Texts and tables placed as far: they end too, their edges drawn at the page's range.
    for (const std::string& line :
         {"TEXT\tTEXT=loin,HPOS=-" + far + ",VPOS=" + far + ",LEFT_R=-" + far + ",BOTTOM_B=-" + far,
          "COLUMN\tNAME=A,WIDTH=" + far + ",CONTENT=x\rCOLUMN\tNAME=B,WIDTH=" + far +
              "\rTABLE\tCOLUMN=A,COLUMN=B,HJUSTIF=CENTER,LINES=" + far + ",LHEIGHT=" + far + ",HHEIGHT=-" + far +
              ",TOP_B=-" + far + ",FIRSTLINE=" + far + ",LSEP=OUI",
          "COLUMN\tNAME=A,WIDTH=-" + far + "\rTABLE\tCOLUMN=A,HJUSTIF=FULL,LEFT_R=" + far + ",RIGHT=-" + far}) {
        Deadline deadline(10, line);
        EXPECT_FALSE(Page1(line + "\r").empty()) << line;
    }
}

TEST_F(DocMaker, PathsNeverLeaveTheScriptsFolder)
{
    pdfs["secret.pdf"] = {1, Rect{0, 0, 10, 10}};
    TempFolder outside;
    outside.Write("secret.pdf", "%PDF");
    fs::create_symlink(outside.Path("secret.pdf"), folder.Path("secret.pdf"));
    fs::create_symlink(outside.Path(), folder.Path("dehors"));
    EXPECT_TRUE(Matching(Page1("DOC\tFILE=secret.pdf\r"), "DrawPDFFile").empty());
    EXPECT_TRUE(Matching(Page1("DOC\tFOLDER=dehors,FILE=secret.pdf\r"), "DrawPDFFile").empty());
    // A variable cannot smuggle a separator in either.
    EXPECT_TRUE(Matching(Page1("SET\tNAME=F,VALUE=../x.pdf\rDOC\tFILE=<F>\r"), "DrawPDFFile").empty());
}

TEST_F(DocMaker, PicturesByContent)
{
    // A PNG of 40 x 30 pixels, a JPEG of 16 x 8, a picture record with a 20 x 10 frame.
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x28\0\0\0\x1E\x08\x06\0\0\0", 29);
    std::string jpeg("\xFF\xD8\xFF\xE0\0\x04\0\0\xFF\xC0\0\x11\x08\0\x08\0\x10\x03", 18);
    std::string pict("\0\x20\0\0\0\0\0\x0A\0\x14\0\x11\x02\xFF", 14);
    folder.Write("logo.png", png);
    folder.Write("photo.jpg", jpeg);
    folder.Write("dessin.pict", pict);
    folder.Write("texte.png", "pas une image");
    EXPECT_EQ(Matching(Page1("PICT\tFILE=logo.png,VNBR=2\r"), "DrawImageData"),
              (std::vector<std::string>{"DrawImageData 29 20 20 50 60", "DrawImageData 29 50 20 80 60"}));
    EXPECT_EQ(Matching(Page1("PICT\tFILE=photo.jpg,HALIGN=CENTER\r"), "DrawImageData"),
              (std::vector<std::string>{"DrawImageData 18 20 279 28 295"}));
    EXPECT_TRUE(Matching(Page1("PICT\tFILE=dessin.pict\rPICT\tFILE=texte.png\r"), "Draw").empty());
    CPDocMakerImageRef ref(CPDocLocation(folder.Spec()), PString("dessin.pict"));
    Rect frame{};
    ASSERT_TRUE(ref.GetFrame(frame));
    EXPECT_EQ(frame, (Rect{0, 0, 10, 20}));
    EXPECT_EQ(ref.GetFileType(), OSType('PICT'));
}


// A web location: the PDF page and the picture are fetched (https only, 200 only); the
// PDF is drawn from a temporary copy that is gone once drawn.
TEST_F(DocMaker, AWebLocationFetchesItsPdfPagesAndPictures)
{
    const std::string pdf = "%PDF-1.4 page web";
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x28\0\0\0\x1E\x08\x06\0\0\0", 29);
    pdfs[pdf] = {1, Rect{0, 0, 50, 100}};
    LoopbackServer server({{"/docs/page.pdf", {200, pdf}},
                           {"/docs/logo.png", {200, png}},
                           {"/docs/absent.pdf", {404, pdf}},
                           {"/docs/absent.png", {404, png}}});
    HttpsOverLoopback transport;
    const std::string base = "https://127.0.0.1:" + std::to_string(server.Port()) + "/docs/";
    const CPDocLocation web(PString(base.c_str()));

    const auto page = Page1("DOC\tFILE=page.pdf\rPICT\tFILE=logo.png,HPOS=200\r", nullptr, &web);
    const auto drawn = Matching(page, "DrawPDFFile");
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_FALSE(readCopies.empty());
    EXPECT_EQ(std::count(readCopies.begin(), readCopies.end(), readCopies[0]), SInt64(readCopies.size()));
    EXPECT_EQ(drawn[0], "DrawPDFFile " + readCopies[0] + " 20 20 70 120");
    EXPECT_FALSE(fs::exists(readCopies[0]));   // the copy went with its item
    EXPECT_EQ(Matching(page, "DrawImageData"), (std::vector<std::string>{"DrawImageData 29 20 220 50 260"}));

    // An error status is no file; nothing is asked of a plain http location.
    readCopies.clear();
    EXPECT_TRUE(Matching(Page1("DOC\tFILE=absent.pdf\rPICT\tFILE=absent.png\r", nullptr, &web), "Draw").empty());
    EXPECT_TRUE(readCopies.empty());
    const size_t asked = server.Requests().size();
    const CPDocLocation plain(PString(server.URL("/docs/").c_str()));
    EXPECT_TRUE(Matching(Page1("DOC\tFILE=page.pdf\rPICT\tFILE=logo.png\r", nullptr, &plain), "Draw").empty());
    EXPECT_EQ(server.Requests().size(), asked);
    // A name cannot climb out of the location either.
    EXPECT_TRUE(Matching(Page1("DOC\tFILE=../docs/page.pdf\r", nullptr, &web), "Draw").empty());
    EXPECT_EQ(server.Requests().size(), asked);
}

TEST_F(DocMaker, TablesColumnsSeparatorsAndLineVariables)
{
    const std::string columns = "COLUMN\tNAME=A,WIDTH=100,TITLE=Date,CONTENT=<DATE>\r"
                                "COLUMN\tNAME=B,WIDTH=REMAINING,TITLE=Libell\x8E,CONTENT=<TOTAL>\r"
                                "COLUMN\tNAME=C,WIDTH=50,TITLE=N,CONTENT=<LIGNE>\r"
                                "SET\tNAME=TOTAL,VALUE=script\r";
    Provider provider;
    provider.values = {{"TOTAL1", "fourni"}};
    auto calls = Page1(columns + "TABLE\tCOLUMN=A,COLUMN=b,COLUMN=C,COLUMN=absente,LEFT=10,RIGHT=410,TOP=100,"
                                 "LINES=2,LSEP=OUI,COLOR=BLUE,BKGCOLOR=WHITE,PENWIDTH=2\r",
                       &provider);
    EXPECT_EQ(Matching(calls, "MoveTo"),
              (std::vector<std::string>{"MoveTo 10 140", "MoveTo 110 100", "MoveTo 360 100", "MoveTo 10 120"}));
    EXPECT_EQ(Matching(calls, "LineTo"),
              (std::vector<std::string>{"LineTo 409 140", "LineTo 110 159", "LineTo 360 159", "LineTo 409 120"}));
    EXPECT_EQ(Matching(calls, "PaintRect"), (std::vector<std::string>{"PaintRect 100 10 160 410"}));
    EXPECT_EQ(Matching(calls, "FrameRect"), (std::vector<std::string>{"FrameRect 100 10 160 410"}));
    EXPECT_EQ(Matching(calls, "PenSize"), (std::vector<std::string>{"PenSize 2"}));
    // Line 1 takes the provider's TOTAL1, line 2 the script's TOTAL.
    const std::vector<std::string> texts = Matching(calls, "DrawStringAt");
    ASSERT_EQ(texts.size(), 9u);   // three titles, then two lines of three cells
    EXPECT_NE(texts[1].find(" Libell\x8E"), std::string::npos);
    EXPECT_NE(texts[4].find(" fourni"), std::string::npos);
    EXPECT_EQ(texts[4].substr(0, 16), "DrawStringAt 319");   // right-justified in 115 .. 355
    EXPECT_NE(std::find(provider.asked.begin(), provider.asked.end(), "TOTAL1/1"), provider.asked.end());
    EXPECT_NE(std::find(provider.asked.begin(), provider.asked.end(), "TOTAL2/1"), provider.asked.end());
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.find(" script") != std::string::npos; }), 1);

    // LINES=0: background, header and frame, no separators across; CSEP=NON no column lines.
    calls = Page1(columns + "TABLE\tCOLUMN=A,COLUMN=C,LINES=0,HJUSTIF=LEFT,LSEP=OUI,CSEP=NON,HBKGCOLOR=GRAY,TOP=5\r");
    EXPECT_TRUE(Matching(calls, "LineTo").empty());
    EXPECT_EQ(Matching(calls, "PaintRect"), (std::vector<std::string>{"PaintRect 5 0 26 150"}));
    EXPECT_EQ(Matching(calls, "FrameRect"), (std::vector<std::string>{"FrameRect 5 0 25 150"}));
    EXPECT_EQ(Matching(calls, "DrawStringAt").size(), 2u);
}

TEST_F(DocMaker, ContinuedLineNumbersStartAgainAtEachOutput)
{
    Provider provider;
    const std::string script = "COLUMN\tNAME=N,WIDTH=40,CONTENT=<L>\r"
                               "TABLE\tCOLUMN=N,LINES=5\rTABLE\tCOLUMN=N,LINES=5,FIRSTLINE=CONTINUE,TOP=300\r";
    Page1(script, &provider);
    // The cells' lookups (the COLUMN line itself asks for L while it is read).
    auto cells = [&] {
        std::vector<std::string> lines;
        for (const std::string& a : provider.asked)
            if (a != "L/1")
                lines.push_back(a);
        return lines;
    };
    const std::vector<std::string> lines = cells();
    EXPECT_EQ(lines, (std::vector<std::string>{"L1/1", "L2/1", "L3/1", "L4/1", "L5/1", "L6/1", "L7/1", "L8/1",
                                               "L9/1", "L10/1"}));
    provider.asked.clear();
    Page1(script, &provider);
    EXPECT_EQ(cells(), lines);
    EXPECT_EQ(maker->GetNextLineNumber(), 11);
}

TEST_F(DocMaker, PrintingRunsTheScriptOnOnePage)
{
    folder.Write("doc.txt", "TEXT\tTEXT=<NOPAGE>,HPOS=30,VPOS=40\rNEWPAGE\rTEXT\tTEXT=<NOPAGE>,HPOS=30,VPOS=60\r");
    CPDocSource source;
    source.OpenFileInFolder(folder.Spec(), PString("doc.txt"));
    CPDocMaker printer(nullptr, CPDocLocation(folder.Spec()), source, format, nullptr);
    printer.Print(false);
    printer.Print(false);
    ASSERT_EQ(platform.printInfo->pages.size(), 2u);
    for (auto& page : platform.printInfo->pages)
        EXPECT_EQ(Matching(page->calls, "DrawStringAt"),
                  (std::vector<std::string>{"DrawStringAt 30 40 1", "DrawStringAt 30 60 2"}));
    source.Close();
}
