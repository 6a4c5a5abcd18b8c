#include "modules/ZEBNotesView.h"

#include <algorithm>

#include "core/CPText.h"
#include "modules/ZEBCompteNotes.h"
#include "ui/CPButton.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPPaneContainer.h"
#include "ui/CPPlatform.h"
#include "ui/CPPopUpButton.h"
#include "ui/CPViewToolbarView.h"

namespace {
constexpr UInt32 kItemResize = 12;
constexpr SInt16 kPrintLineMax = 255;

PString Line(const std::string& text) { return PString(text.c_str(), SInt16(std::min<size_t>(text.size(), 255))); }

SInt16 Width(CPGraphicEnv& env, const std::string& text) { return env.StringWidth(Line(text)); }
} // namespace

ZEBNotesView::ZEBNotesView(ZEBCompteNotes& module, CPCommandHandler* page, CPWindow* window,
                           CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                           SInt32 height, UInt32 autoresize)
    : CPTextView(page, window, container, id, left, top, width, height, autoresize), mModule(&module)
{
    module.SetTextView(this);
}

ZEBNotesView::~ZEBNotesView()
{
    if (mModule && mModule->GetTextView() == this)
        mModule->SetTextView(nullptr);
}

std::vector<std::string> ZEBNotesView::LayOutLines(CPGraphicEnv& env, SInt16 width)
{
    CPText text;
    GetText(text);
    std::string all;
    if (Handle h = text.GetTextHandle())
        all.assign(*h, GetHandleSize(h));
    std::vector<std::string> lines;
    size_t from = 0;
    while (from <= all.size()) {
        size_t end = all.find_first_of("\r\n", from);
        if (end == std::string::npos)
            end = all.size();
        std::string paragraph = all.substr(from, end - from);
        // Words onto lines; a word wider than the line is cut where it no longer fits.
        std::string line;
        size_t pos = 0;
        do {
            size_t space = paragraph.find(' ', pos);
            std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos + 1);
            pos = space == std::string::npos ? paragraph.size() : space + 1;
            std::string tried = line + word;
            if (tried.size() <= size_t(kPrintLineMax) && Width(env, tried) <= width) {
                line = tried;
                continue;
            }
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            while (!word.empty()) {
                size_t fit = std::min<size_t>(word.size(), kPrintLineMax);
                while (fit > 1 && Width(env, word.substr(0, fit)) > width)
                    --fit;
                if (fit == word.size()) {
                    line = word;
                    break;
                }
                lines.push_back(word.substr(0, fit));
                word.erase(0, fit);
            }
        } while (pos < paragraph.size());
        lines.push_back(line);
        if (end < all.size() && all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n')
            ++end;
        from = end + 1;
    }
    return lines;
}

void ZEBNotesView::LayOutPages(CPGraphicEnv& env, const Rect& body)
{
    env.TextSize(kPrintTextSize);
    mPrintLineHeight = std::max<SInt16>(1, env.GetFontLineHeight());
    mPrintDescent = env.GetFontDescent();
    mPrintPerPage = std::max<SInt32>(1, (body.bottom - body.top) / mPrintLineHeight);
    mPrintLines = LayOutLines(env, SInt16(body.right - body.left));
}

SInt16 ZEBNotesView::CountNotePages(const Rect& body)
{
    std::unique_ptr<CPGraphicEnv> env = CPGetPlatform().newMeasuringEnv();
    if (!env)
        return 1;
    LayOutPages(*env, body);
    const SInt32 lines = SInt32(mPrintLines.size());
    return SInt16(std::clamp<SInt32>((lines + mPrintPerPage - 1) / mPrintPerPage, 1, 32767));
}

void ZEBNotesView::DrawNotePage(CPGraphicEnv& env, const Rect& body, SInt16 page)
{
    // The pages as counted: every line printed once whatever the printer's metrics.
    if (mPrintLines.empty())
        LayOutPages(env, body);
    env.TextSize(kPrintTextSize);
    const size_t first = size_t(std::max<SInt32>(0, (page - 1) * mPrintPerPage));
    for (size_t i = first; i < mPrintLines.size() && i < first + size_t(mPrintPerPage); ++i) {
        const SInt16 v = SInt16(body.top + (i - first + 1) * mPrintLineHeight - mPrintDescent);
        env.DrawStringAt(body.left, v, Line(mPrintLines[i]));
    }
}

ZEBNotesPanes::ZEBNotesPanes(ZEBCompteNotes& module, CPCommandHandler* target, CPBroadcaster* broadcaster,
                             CPWindow* window, CPPaneContainer* container, SInt32 width, SInt32 height)
{
    mToolbar = std::make_unique<CPViewToolbarView>(window, container, 21, 0, 0, width, kToolbarHeight,
                                                   kCPFlexibleWidth | kCPFlexibleBottomMargin, false);
    mPopUp = new CPPopUpButton(target, nullptr, kZEBNotesPopUpCommand, window, mToolbar.get(), 1, 0, 3, 200, 26,
                               kItemResize);
    mToolbar->AddPopUpButton(mPopUp, kCPToolbarLeft);
    const struct {
        const char* image;
        const char* tip;
        const char* title;
        CPCommand command;
    } buttons[] = {
        {"vtb_add.tiff", "Ajouter une nouvelle note", nullptr, kZEBNewNoteCommand},
        {"vtb_remove.tiff", "Supprimer la note", nullptr, kZEBDeleteNoteCommand},
        {"vtb_label.tiff", "Renommer la note", "Renommer", kZEBRenameNoteCommand},
        {"vtb_calendar.tiff", "Ins\u00E9rer la date courante", nullptr, kZEBInsertDateCommand},
        {"vtb_clock.tiff", "Ins\u00E9rer l'heure courante", nullptr, kZEBInsertTimeCommand},
    };
    SInt32 id = 2;
    for (const auto& b : buttons) {
        const SInt32 buttonWidth = b.title ? 100 : 50;
        auto* button = new CPImageButton(PString::FromUTF8(b.image), PString::FromUTF8(b.tip), target, broadcaster,
                                         b.command, window, mToolbar.get(), id++, 0, 3, buttonWidth, 26, kItemResize);
        if (b.title)
            button->SetText(PString::FromUTF8(b.title));
        mToolbar->AddButton(button, kCPToolbarLeft);
        mButtons.push_back(button);
    }
    mView = std::make_unique<ZEBNotesView>(module, target, window, container, 1, 0, kToolbarHeight, width,
                                           height < 0 ? -1 : std::max<SInt32>(0, height - kToolbarHeight),
                                           kCPFlexibleWidth | kCPFlexibleHeight);
    module.SetNotePopUp(mPopUp);
}

ZEBNotesPanes::~ZEBNotesPanes()
{
    // The module may have gone first (its account closed): the view knows.
    ZEBCompteNotes* module = mView ? mView->GetModule() : nullptr;
    if (module && module->GetNotePopUp() == mPopUp)
        module->SetNotePopUp(nullptr);
    if (mView)
        mView->RemoveFromParent();
    mView.reset();
    if (mToolbar)
        mToolbar->RemoveFromParent();
    mToolbar.reset();
}
