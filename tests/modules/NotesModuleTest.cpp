// The notes module over a real account on the recording platform, in its own window.
#include <sstream>

#include "core/CPHandle.h"
#include "core/text/CPMacRoman.h"
#include "modules/notes/ZEBCompteNotes.h"
#include "modules/notes/ZEBNotesView.h"
#include "storage/CPResourceSet.h"
#include "tests/modules/ModuleTestSupport.h"
#include "tests/support/StyledNoteFixture.h"
#include "tests/ui/support/FakePrintInfo.h"
#include "tests/ui/support/FakeTextView.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/CPWindow.h"

namespace {

class NotesTest : public ModuleGroupTest {
protected:
    ZEBCompteNotes* module = nullptr;

    void TearDown() override
    {
        delete module;
        module = nullptr;
        ModuleGroupTest::TearDown();
    }
    CPResourceSet& Texts() { return *account->GetNotesText(); }
    CPResourceSet& Styles() { return *account->GetNotesStyleSet(); }
    // text: UTF-8, stored in Mac Roman; styles: the record as it is.
    ResID AddNote(const char* name, const std::string& utf8, const std::string* styles = nullptr)
    {
        const std::string text = CPUTF8ToMacRomanKeeping(utf8);
        const ResID id = Texts().UniqueID();
        Texts().WriteOrAdd(id, PString::FromUTF8(name), text.data(), SInt32(text.size()));
        if (styles)
            Styles().WriteOrAdd(id, PString::FromUTF8(name), styles->data(), SInt32(styles->size()));
        return id;
    }
    void Make()
    {
        module = new ZEBCompteNotes(*account);
        module->OpenNotes(nullptr);
    }
    FakeTextViewPeer& Peer() { return *platform.ControlPeerOf<FakeTextViewPeer>(module->GetTextView()); }
    std::string Shown() { return PString::FromUTF8(Peer().text()).ToUTF8(); }
    std::string Stored(ResID id, CPResourceSet& set)
    {
        auto data = set.ReadData(id);
        return data ? std::string(reinterpret_cast<const char*>(data->data()), data->size()) : std::string("<none>");
    }
    std::vector<std::string> PopUpItems()
    {
        std::vector<std::string> out;
        CPPopUpButton* popUp = module->GetNotePopUp();
        for (SInt16 i = 1; i <= popUp->CountItems(); ++i) {
            PString text;
            popUp->GetItemText(i, text);
            out.push_back(text.ToUTF8());
        }
        return out;
    }
    std::string Name(ResID id)
    {
        Str255 name = {};
        Texts().GetName(id, name);
        return PString(name).ToUTF8();
    }
    bool Run(CPCommand command) { return module->RunCommand(command); }
    // "Ligne 1" to "Ligne n", each ended by CR.
    static std::string Lines(int n)
    {
        std::string text;
        for (int i = 1; i <= n; ++i)
            text += "Ligne " + std::to_string(i) + "\r";
        return text;
    }
};

} // namespace

TEST_F(NotesTest, AnAccountWithoutNotesShowsANewNote)
{
    Make();
    ASSERT_EQ(Texts().Count(), 1);
    EXPECT_EQ(Name(Texts().IdAt(1)), "Note");
    EXPECT_EQ(module->GetCurrentNote(), Texts().IdAt(1));
    EXPECT_EQ(PopUpItems(), std::vector<std::string>{"Note"});
    EXPECT_EQ(module->GetNotePopUp()->GetValue(), 1);
    PString title;
    module->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Courant (Notes)");
}

TEST_F(NotesTest, NotesAreListedByName)
{
    AddNote("Zèbre", "z");
    const ResID abeille = AddNote("Abeille", "a");
    AddNote("Maison", "m");
    Make();
    EXPECT_EQ(PopUpItems(), (std::vector<std::string>{"Abeille", "Maison", "Zèbre"}));
    EXPECT_EQ(module->GetCurrentNote(), abeille);
    EXPECT_EQ(module->GetNotePopUp()->GetValue(), 1);
    module->ShowNoteAt(3);
    EXPECT_EQ(Shown(), "z");
    EXPECT_EQ(module->GetNotePopUp()->GetValue(), 3);
    module->ShowNoteAt(4);   // past the last: nothing
    EXPECT_EQ(Shown(), "z");
}

TEST_F(NotesTest, TheLastNoteShownComesBackFirst)
{
    AddNote("Banque", "RIB");
    const ResID impots = AddNote("Impôts", "Déclarer en mai");
    Make();
    EXPECT_EQ(module->GetCurrentNote(), Texts().IdAt(1));   // no note shown before: the first
    module->ShowNoteAt(module->PositionOf(impots));
    delete module;
    module = nullptr;
    ZEBCompteNotesPrefs prefs;
    account->GetNotesPrefs(prefs);
    EXPECT_EQ(prefs.defaultNote, impots);
    Make();
    EXPECT_EQ(module->GetCurrentNote(), impots);
    EXPECT_EQ(Shown(), "Déclarer en mai");
}

TEST_F(NotesTest, SwitchingNotesKeepsTheEditsAndTheStyles)
{
    const std::string record = styled_note::Record();
    const ResID styled = AddNote("Courses", CPMacRomanToUTF8(styled_note::Text()), &record);
    const ResID other = AddNote("Divers", "abc");
    Make();
    module->ShowNote(styled);
    // Unchanged and left: both records stay byte for byte, not even written again.
    Texts().SetDirty(false);
    Styles().SetDirty(false);
    module->ShowNoteAt(module->PositionOf(other));
    EXPECT_EQ(Stored(styled, Texts()), styled_note::Text());
    EXPECT_EQ(Stored(styled, Styles()), record);
    EXPECT_FALSE(Texts().IsDirty());
    EXPECT_FALSE(Styles().IsDirty());
    // Typed into, then another note chosen in the pop-up.
    Peer().Select(3, 3);
    Peer().insertText("Z");
    module->GetNotePopUp()->SetValue(module->PositionOf(styled));
    EXPECT_TRUE(Run(kZEBNotesPopUpCommand));
    EXPECT_EQ(Stored(other, Texts()), "abcZ");
    EXPECT_EQ(Stored(other, Styles()), "<none>");
    EXPECT_EQ(module->GetCurrentNote(), styled);
}

TEST_F(NotesTest, NewNotesAskANameUntilItIsNew)
{
    AddNote("Banque", "RIB");
    Make();
    Peer().insertText(" à jour");
    services.ExpectAskText("Nom de la nouvelle note", "")
        .ExpectAlert("Nom de note incorrect !")
        .ExpectAskText("Nom de la nouvelle note", "Banque")
        .ExpectAlert("Nom de note déjà existant !")
        .ExpectAskText("Nom de la nouvelle note", "Vacances");
    EXPECT_TRUE(Run(kZEBNewNoteCommand));
    services.VerifyAllConsumed();
    EXPECT_EQ(Stored(Texts().IdAt(1), Texts()), CPUTF8ToMacRomanKeeping("RIB à jour"));   // saved before the new one
    EXPECT_EQ(Name(module->GetCurrentNote()), "Vacances");
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(PopUpItems(), (std::vector<std::string>{"Banque", "Vacances"}));
    // Cancelled: nothing changes.
    services.ExpectAskText("Nom de la nouvelle note", "X", false);
    Run(kZEBNewNoteCommand);
    EXPECT_EQ(Texts().Count(), 2);
}

TEST_F(NotesTest, DeletingAsksFirstAndTheLastOneGivesANewNote)
{
    const std::string record = styled_note::Record();
    const ResID id = AddNote("Courses", CPMacRomanToUTF8(styled_note::Text()), &record);
    Make();
    services.ExpectAsk("Confirmez-vous la suppression de la note ?", false);
    Run(kZEBDeleteNoteCommand);
    EXPECT_TRUE(Texts().Exists(id));
    services.ExpectAsk("Confirmez-vous la suppression de la note ?", true);
    Run(kZEBDeleteNoteCommand);
    services.VerifyAllConsumed();
    EXPECT_FALSE(Texts().Exists(id));
    EXPECT_FALSE(Styles().Exists(id));
    ASSERT_EQ(Texts().Count(), 1);
    EXPECT_EQ(Name(module->GetCurrentNote()), "Note");
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(PopUpItems(), std::vector<std::string>{"Note"});
}

TEST_F(NotesTest, RenamingKeepsTheChecksAndTheCurrentName)
{
    AddNote("Banque", "RIB");
    const ResID id = AddNote("Impôts", "mai");
    Make();
    module->ShowNote(id);
    services.ExpectAskText("Renommer la note", "Banque")
        .ExpectAlert("Nom de note déjà existant !")
        .ExpectAskText("Renommer la note", "Taxes");
    Run(kZEBRenameNoteCommand);
    services.VerifyAllConsumed();
    EXPECT_EQ(Name(id), "Taxes");
    EXPECT_EQ(module->GetCurrentName().ToUTF8(), "Taxes");
    EXPECT_EQ(PopUpItems(), (std::vector<std::string>{"Banque", "Taxes"}));
    // Kept as it is: accepted without a change.
    services.ExpectAskText("Renommer la note", "Taxes");
    Run(kZEBRenameNoteCommand);
    EXPECT_EQ(Name(id), "Taxes");
}

TEST_F(NotesTest, DateTimeAndEditingCommands)
{
    services.SetNow(2024, 3, 5, 9, 7, 3);
    Make();
    Run(kZEBInsertDateCommand);
    Peer().insertText(" ");
    Run(kZEBInsertTimeCommand);
    EXPECT_EQ(Shown(), "05/03/24 09:07:03");
    bool enabled = true, marked = true;
    ASSERT_TRUE(module->GetCommandState(13, enabled, marked));
    EXPECT_FALSE(enabled);
    Peer().Select(0, 8);
    ASSERT_TRUE(module->GetCommandState(12, enabled, marked));
    EXPECT_TRUE(enabled);
    Run(12);
    EXPECT_EQ(Shown(), " 09:07:03");
    Run(16);
    Run(15);
    EXPECT_EQ(Shown(), "");
    for (CPCommand c : {3505, 3506, 3507, 3508, 3509, 3510, 14, 16, 1108}) {
        enabled = false;
        EXPECT_TRUE(module->GetCommandState(c, enabled, marked)) << c;
        EXPECT_TRUE(enabled) << c;
    }
    ASSERT_TRUE(module->GetCommandState(1108, enabled, marked));
    EXPECT_FALSE(marked);
}

TEST_F(NotesTest, TheNoteIsSavedWhenTheModuleGoesAndBeforePrinting)
{
    const ResID id = AddNote("Banque", "RIB");
    Make();
    Peer().insertText(" 1");
    // Printing counts pages on the note as saved.
    SInt16 across = 0, down = 0;
    bool acrossFirst = true;
    module->GetPageCount(Rect{0, 0, 800, 560}, across, down, acrossFirst);
    EXPECT_EQ(Stored(id, Texts()), "RIB 1");
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);
    Peer().insertText(" 2");
    delete module;
    module = nullptr;
    EXPECT_EQ(Stored(id, Texts()), "RIB 1 2");
}

TEST_F(NotesTest, PrintingLaysTheNoteOnPages)
{
    AddNote("Longue", Lines(120));
    Make();
    RecordingGraphicEnv env;
    env.TextSize(ZEBNotesView::kPrintTextSize);
    const Rect page{0, 0, 800, 560};
    const Rect body{21, 0, 780, 560};
    const size_t perPage = size_t((body.bottom - body.top) / env.GetFontLineHeight());
    SInt16 across = 0, down = 0;
    bool acrossFirst = true;
    module->GetPageCount(page, across, down, acrossFirst);
    EXPECT_EQ(size_t(down), (121 + perPage - 1) / perPage);
    const auto lines = module->GetTextView()->LayOutLines(env, 560);
    ASSERT_EQ(lines.size(), 121u);
    EXPECT_EQ(lines[0], "Ligne 1");
    // A long paragraph wraps within the width.
    const auto narrow = module->GetTextView()->LayOutLines(env, 40);
    for (const auto& line : narrow)
        EXPECT_LE(env.StringWidth(PString(line.c_str())), 40) << line;
}

TEST_F(NotesTest, APrintedPageHasTheStripsAndItsPartOfTheNote)
{
    AddNote("Longue", Lines(300));
    Make();
    const Rect rect{0, 0, 800, 560};
    SInt16 across = 0, down = 0;
    bool acrossFirst = false;
    module->GetPageCount(rect, across, down, acrossFirst);
    ASSERT_GE(down, 2);
    CPPrintDoc doc(*module, across, down, 1, down);
    CPPrintPage page(doc, 2, 1, 2);
    RecordingGraphicEnv env;
    module->RenderPage(doc, page, env, rect);
    auto drawn = [&](const std::string& piece) {
        for (const std::string& call : env.calls)
            if (call.rfind("DrawStringAt", 0) == 0 && call.find(piece) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(drawn("Courant")) << "header";
    EXPECT_TRUE(drawn("Page 2/" + std::to_string(down))) << "footer";
    RecordingGraphicEnv measure;
    measure.TextSize(ZEBNotesView::kPrintTextSize);
    const int perPage = (780 - 21) / measure.GetFontLineHeight();
    // Page 2 holds the second page's worth of lines, in order, inside the body.
    std::vector<std::string> lines;
    for (const std::string& call : env.calls) {
        const size_t at = call.find(" Ligne ");
        if (call.rfind("DrawStringAt", 0) != 0 || at == std::string::npos)
            continue;
        lines.push_back(call.substr(at + 1));
        const int v = std::stoi(call.substr(call.find(' ', 13) + 1));
        EXPECT_GT(v, 21);
        EXPECT_LE(v, 780);
    }
    ASSERT_EQ(lines.size(), size_t(perPage));
    EXPECT_EQ(lines.front(), "Ligne " + std::to_string(perPage + 1));
    EXPECT_EQ(lines.back(), "Ligne " + std::to_string(2 * perPage));
}

TEST_F(NotesTest, AStyledNotePrintsInItsStyles)
{
    const std::string record = styled_note::Record();
    AddNote("Courses", CPMacRomanToUTF8(styled_note::Text()), &record);
    Make();
    const Rect rect{0, 0, 800, 560};
    SInt16 across = 0, down = 0;
    bool acrossFirst = false;
    module->GetPageCount(rect, across, down, acrossFirst);
    ASSERT_EQ(down, 1);
    CPPrintDoc doc(*module, across, down, 1, down);
    CPPrintPage page(doc, 1, 1, 1);
    RecordingGraphicEnv env;
    module->RenderPage(doc, page, env, rect);
    // Each piece drawn: the font and colour in force, and where.
    struct Drawn {
        std::string text, font, color;
        int h, v;
    };
    std::vector<Drawn> drawn;
    std::string font, color;
    for (const std::string& call : env.calls) {
        if (call.rfind("SetFont ", 0) == 0)
            font = call.substr(8);
        else if (call.rfind("RGBForeColor ", 0) == 0)
            color = call.substr(13);
        else if (call.rfind("DrawStringAt ", 0) == 0) {
            std::istringstream in(call.substr(13));
            Drawn d;
            in >> d.h >> d.v;
            std::getline(in >> std::ws, d.text);
            d.text = CPMacRomanToUTF8(d.text);
            d.font = font.substr(font.find(' ') + 1);   // size and face
            d.color = color;
            if (d.v > 21 && d.v < 780)
                drawn.push_back(d);
        }
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Courses de No\xC3\xABl", "18 1"}, {"\xC3\x80 payer : ", "14 2"}, {"loyer, \xC3\xA9lectricit\xC3\xA9.", "24 4"},
        {"Rappel : d\xC3\xA9" "clarer avant le 31.", "10 3"}};
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(drawn[i].text, expected[i].first) << i;
        EXPECT_EQ(drawn[i].font, expected[i].second) << i;
    }
    // Line 2's pieces side by side on one baseline, below the taller first line.
    EXPECT_EQ(drawn[1].v, drawn[2].v);
    EXPECT_GT(drawn[2].h, drawn[1].h);
    EXPECT_GE(drawn[1].v - drawn[0].v, 24);
    EXPECT_NE(drawn[1].color, drawn[0].color);
    EXPECT_EQ(env.calls.back().rfind("RGBForeColor", 0), 0u);   // black again after the note
}
