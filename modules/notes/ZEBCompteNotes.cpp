#include "modules/notes/ZEBCompteNotes.h"

#include <algorithm>
#include <string>

#include "account/ZEBCompte.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPHandle.h"
#include "core/text/CPText.h"
#include "modules/notes/ZEBNotesView.h"
#include "modules/base/ZEBPrintStrips.h"
#include "storage/CPResourceSet.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/CPWindow.h"

namespace {

constexpr SInt16 kNotesList = 357;
constexpr SInt16 kDefaultNameEntry = 1;
constexpr SInt16 kNewNamePrompt = 2;
constexpr SInt16 kBadNameAlert = 3;
constexpr SInt16 kUsedNameAlert = 4;
constexpr SInt16 kDeleteQuestion = 5;
constexpr SInt16 kRenamePrompt = 7;

Handle HandleOf(const std::optional<CPData>& data)
{
    if (!data)
        return nullptr;
    return CPNewHandleFromBytes(data->data(), UInt32(data->size()));
}

// A record's bytes; empty when it is missing.
std::string Stored(CPResourceSet& set, ResID id)
{
    const std::optional<CPData> data = set.ReadData(id);
    return data ? std::string(reinterpret_cast<const char*>(data->data()), data->size()) : std::string();
}

struct PrintLayout {
    Rect header, footer, body;
};

PrintLayout LayoutOf(const Rect& page)
{
    PrintLayout layout;
    ZEBPrintHeaderRect(page, layout.header);
    ZEBPrintFooterRect(page, layout.footer);
    layout.body = Rect{layout.header.bottom, page.left, layout.footer.top, page.right};
    return layout;
}

} // namespace

ZEBCompteNotes::ZEBCompteNotes(ZEBCompte& account) : ZEBCompteModule(account, kZEBNotesModuleID)
{
    if (!account.GetModule(ZEBCompteModuleKind::Notes)) {
        account.SetModule(ZEBCompteModuleKind::Notes, this);
        mMain = true;
    }
    account.GetNotesPrefs(mPrefs);
}

ZEBCompteNotes::~ZEBCompteNotes()
{
    // The note typed last is kept whatever closes the module.
    SaveCurrentNote();
    mOwnPanes.reset();
    if (mView)
        mView->ForgetModule();
    mView = nullptr;
    mPopUp = nullptr;
    if (mListening)
        DetachFromBroadcaster(&Texts());
    mAccount.SetNotesPrefs(mPrefs);
    if (mMain && mAccount.GetModule(ZEBCompteModuleKind::Notes) == this)
        mAccount.SetModule(ZEBCompteModuleKind::Notes, nullptr);
}

std::vector<ResID> ZEBCompteNotes::NoteOrder() const
{
    struct Entry {
        ResID id;
        Str255 name;
    };
    std::vector<Entry> entries;
    CPResourceSet& texts = Texts();
    for (SInt16 position = 1; position <= texts.Count(); ++position) {
        Entry e{texts.IdAt(position, false), {}};
        texts.GetName(e.id, e.name);
        entries.push_back(e);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int c = CPCompareStrings(a.name, b.name);
        return c != 0 ? c < 0 : a.id < b.id;
    });
    std::vector<ResID> order;
    for (const Entry& e : entries)
        order.push_back(e.id);
    return order;
}

SInt16 ZEBCompteNotes::PositionOf(ResID id) const
{
    const std::vector<ResID> order = NoteOrder();
    const auto it = std::find(order.begin(), order.end(), id);
    return it == order.end() ? SInt16(0) : SInt16(it - order.begin() + 1);
}

CPResourceSet& ZEBCompteNotes::Texts() const { return *mAccount.GetNotesText(); }
CPResourceSet& ZEBCompteNotes::Styles() const { return *mAccount.GetNotesStyleSet(); }

void ZEBCompteNotes::OpenNotes(CPWindow* window)
{
    Open(window);
    if (!window && GetWindow()) {
        PString title;
        GetPrintTitle(title);
        GetWindow()->SetTitle(title);
        if (!mOwnPanes)
            mOwnPanes = std::make_unique<ZEBNotesPanes>(*this, this, this, GetWindow(), nullptr, -1, -1);
    }
    if (!mListening) {
        Texts().AttachListener(this);
        mListening = true;
    }
    RebuildNoteMenu();
    ShowDefaultNote();
    if (!window && GetWindow())
        GetWindow()->Show();
}

ResID ZEBCompteNotes::NewNote(ConstStr255Param name)
{
    const ResID id = Texts().UniqueID();
    PString n(name);
    if (!Texts().WriteOrAdd(id, n, "", 0))
        return 0;
    if (Styles().Exists(id))
        Styles().Remove(id);
    return id;
}

void ZEBCompteNotes::ShowDefaultNote()
{
    ResID id = mPrefs.defaultNote;
    if (id == 0 || !Texts().Exists(id))
    {
        const std::vector<ResID> order = NoteOrder();
        id = order.empty() ? 0 : order.front();
    }
    if (id == 0)
        id = NewNote(PString(kNotesList, kDefaultNameEntry));
    ShowNote(id);
}

void ZEBCompteNotes::ShowNote(ResID id)
{
    if (id == 0 || !Texts().Exists(id))
        return;
    mCurrent = id;
    Str255 name = {};
    Texts().GetName(id, name);
    mCurrentName = PString(name);
    if (mView) {
        const std::optional<CPData> text = Texts().ReadData(id);
        Handle styles = Styles().Exists(id) ? HandleOf(Styles().ReadData(id)) : nullptr;
        CPText note(text && !text->empty() ? text->data() : nullptr, text ? UInt32(text->size()) : 0);
        mView->SetTextAndStyles(note, styles);
        CPDisposeHandle(&styles);
    }
    mPrefs.defaultNote = SInt16(id);
    if (mPopUp) {
        const SInt16 position = PositionOf(id);
        if (position >= 1 && position <= mPopUp->CountItems())
            mPopUp->SetValue(position);
    }
}

void ZEBCompteNotes::SaveCurrentNote()
{
    if (mCurrent == 0 || !mView || !Texts().Exists(mCurrent))
        return;
    CPText text;
    Handle styles = nullptr;
    mView->GetTextAndStyles(text, styles);
    Handle h = text.GetTextHandle();
    const std::string textBytes = h ? std::string(*h, CPGetHandleSize(h)) : std::string();
    // Records left as they are when the note is: the account stays unchanged.
    if (Stored(Texts(), mCurrent) != textBytes)   // the text record stays even empty: it carries the name
        Texts().WriteOrAdd(mCurrent, mCurrentName, textBytes.data(), SInt32(textBytes.size()));
    if (styles) {
        const std::string styleBytes(*styles, CPGetHandleSize(styles));
        if (!Styles().Exists(mCurrent) || Stored(Styles(), mCurrent) != styleBytes)
            Styles().WriteOrAdd(mCurrent, mCurrentName, styleBytes.data(), SInt32(styleBytes.size()));
    } else if (Styles().Exists(mCurrent)) {
        Styles().Remove(mCurrent);
    }
    CPDisposeHandle(&styles);
}

void ZEBCompteNotes::RebuildNoteMenu()
{
    if (!mPopUp)
        return;
    while (mPopUp->CountItems() > 0)
        mPopUp->RemoveItem(mPopUp->CountItems());
    const std::vector<ResID> order = NoteOrder();
    if (order.empty())
        mPopUp->AppendItem(PString(kNotesList, kDefaultNameEntry), true, false, false);
    for (ResID id : order) {
        Str255 name = {};
        Texts().GetName(id, name);
        mPopUp->AppendItem(name, true, false, false);
    }
    const SInt16 position = mCurrent ? PositionOf(mCurrent) : SInt16(0);
    if (position >= 1 && position <= mPopUp->CountItems())
        mPopUp->SetValue(position);
}

void ZEBCompteNotes::Cut()
{
    if (mView)
        mView->Cut();
}

void ZEBCompteNotes::Copy()
{
    if (mView)
        mView->Copy();
}

void ZEBCompteNotes::Clear()
{
    if (mView)
        mView->Delete();
}

void ZEBCompteNotes::Paste()
{
    if (mView)
        mView->Paste();
}

void ZEBCompteNotes::SelectAll()
{
    if (mView)
        mView->SelectAll();
}

void ZEBCompteNotes::InsertDate()
{
    if (!mView)
        return;
    Str255 date = {};
    CPDateToString(CPGetCurrentDate(), date);
    mView->InsertText(date);
}

void ZEBCompteNotes::InsertTime()
{
    if (!mView)
        return;
    Str255 time = {};
    CPTimeToString(CPGetCurrentDate(), time);
    mView->InsertText(time);
}

void ZEBCompteNotes::ChooseNoteFromPopUp()
{
    if (mPopUp)
        ShowNoteAt(SInt16(mPopUp->GetValue()));
}

void ZEBCompteNotes::ShowNoteAt(SInt16 position)
{
    const std::vector<ResID> order = NoteOrder();
    if (position < 1 || size_t(position) > order.size())
        return;
    SaveCurrentNote();
    ShowNote(order[size_t(position) - 1]);
}

bool ZEBCompteNotes::AskName(SInt16 prompt, PString& name, const PString* current)
{
    for (;;) {
        if (!CPAskTextFromList(kNotesList, prompt, name))
            return false;
        if (name.IsEmpty()) {
            CPAlert(PString(kNotesList, kBadNameAlert));
            continue;
        }
        if (current && name == *current)
            return true;
        if (Texts().ExistsNamed(name)) {
            CPAlert(PString(kNotesList, kUsedNameAlert));
            continue;
        }
        return true;
    }
}

void ZEBCompteNotes::AskNewNote()
{
    PString name;
    if (!AskName(kNewNamePrompt, name, nullptr))
        return;
    SaveCurrentNote();
    const ResID id = NewNote(name);
    if (id != 0)
        ShowNote(id);
}

void ZEBCompteNotes::DeleteCurrentNote()
{
    if (mCurrent == 0 || !CPAskYesNoFromList(kNotesList, kDeleteQuestion))
        return;
    const ResID id = mCurrent;
    mCurrent = 0;
    Texts().Remove(id);
    if (Styles().Exists(id))
        Styles().Remove(id);
    ShowDefaultNote();
}

void ZEBCompteNotes::RenameCurrentNote()
{
    if (mCurrent == 0)
        return;
    PString name = mCurrentName;
    const PString current = mCurrentName;
    if (!AskName(kRenamePrompt, name, &current) || name == current)
        return;
    Str255 newName = {};
    name.CopyTo(newName);
    Texts().Rename(mCurrent, newName);
    if (Styles().Exists(mCurrent))
        Styles().Rename(mCurrent, newName);
    mCurrentName = name;
    RebuildNoteMenu();
}

void ZEBCompteNotes::PreparePrint() { SaveCurrentNote(); }

void ZEBCompteNotes::GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    PreparePrint();
    across = 1;
    acrossFirst = false;
    down = mView ? mView->CountNotePages(LayoutOf(page).body) : 1;
}

bool ZEBCompteNotes::DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    const PrintLayout layout = LayoutOf(rect);
    PString title;
    GetPrintTitle(title);
    ZEBDrawPrintHeader(doc, page, env, layout.header, title, nullptr);
    ZEBDrawPrintFooter(doc, page, env, layout.footer);
    if (mView)
        mView->DrawNotePage(env, layout.body, page.GetNumber());
    return true;
}

bool ZEBCompteNotes::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    switch (command) {
        case 12:
        case 13:
        case 15:
            enabled = mView && mView->HasSelectedText();
            return true;
        case 14:
        case 16:
            enabled = mView != nullptr;
            return true;
        case kZEBNotesPageCommand:
            enabled = true;
            marked = false;
            return true;
        default:
            break;
    }
    if (command > kZEBFirstNotesCommand + 4 && command <= kZEBRenameNoteCommand) {
        enabled = true;
        return true;
    }
    return ZEBCompteModule::GetCommandState(command, enabled, marked);
}

bool ZEBCompteNotes::RunCommand(CPCommand command)
{
    switch (command) {
        case 12: Cut(); return true;
        case 13: Copy(); return true;
        case 14: Paste(); return true;
        case 15: Clear(); return true;
        case 16: SelectAll(); return true;
        case kZEBNotesPopUpCommand: ChooseNoteFromPopUp(); return true;
        case kZEBInsertDateCommand: InsertDate(); return true;
        case kZEBInsertTimeCommand: InsertTime(); return true;
        case kZEBNewNoteCommand: AskNewNote(); return true;
        case kZEBDeleteNoteCommand: DeleteCurrentNote(); return true;
        case kZEBRenameNoteCommand: RenameCurrentNote(); return true;
        default: return ZEBCompteModule::RunCommand(command);
    }
}

void ZEBCompteNotes::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (mListening && broadcaster == &Texts() && kind == kCPResourceSetMessage)
        RebuildNoteMenu();
    ZEBCompteModule::ReceiveMessage(broadcaster, kind, code, param);
}
