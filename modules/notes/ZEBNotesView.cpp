#include "modules/notes/ZEBNotesView.h"

#include <algorithm>

#include "core/text/CPText.h"
#include "modules/notes/ZEBCompteNotes.h"
#include "ui/controls/CPButton.h"
#include "ui/CPGraphicEnv.h"
#include "ui/views/CPPaneContainer.h"
#include "ui/CPPlatform.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/tables/CPTableView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {
constexpr UInt32 kItemResize = 12;
constexpr SInt16 kPrintLineMax = 255;

PString Line(const std::string& text) { return PString(text.c_str(), SInt16(std::min<size_t>(text.size(), 255))); }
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

void ZEBNotesView::ApplyRun(CPGraphicEnv& env, size_t run) const
{
    if (run >= mPrintRuns.size()) {
        env.SetFont(0, kPrintTextSize, 0, 0);
        env.RGBForeColor(RGBColor{0, 0, 0});
        return;
    }
    const CPTextStyleRun& r = mPrintRuns[run];
    const PString family = PString::FromUTF8(CPTextFontFamilyName(r.font));
    env.SetFont(UInt16(CPFontIDFromName(family)), UInt16(r.size > 0 ? r.size : kCPDefaultTextSize),
                UInt8(r.face & (kCPFaceBold | kCPFaceItalic | kCPFaceUnderline)), 0);
    env.RGBForeColor(r.color);
}

std::vector<ZEBNotesView::PrintLine> ZEBNotesView::LayOutStyledLines(CPGraphicEnv& env, SInt16 width)
{
    CPText text;
    GetText(text);
    std::string all;
    if (Handle h = text.GetTextHandle())
        all.assign(*h, GetHandleSize(h));
    mPrintRuns = GetTextPeer() ? GetTextPeer()->styleRuns() : std::vector<CPTextStyleRun>();
    // The run of each character: the last one starting at or before it.
    auto runAt = [this](size_t at) {
        size_t run = kNoRun;
        for (size_t r = 0; r < mPrintRuns.size() && size_t(mPrintRuns[r].start) <= at; ++r)
            run = r;
        return run;
    };
    auto measure = [&](const std::string& piece, size_t run) {
        ApplyRun(env, run);
        return env.StringWidth(Line(piece));
    };

    std::vector<PrintLine> lines;
    PrintLine line;
    SInt32 used = 0;
    auto endLine = [&](size_t paragraphRun) {
        // Measured by its tallest piece; an empty line by the style it stands in.
        line.height = 1;
        line.descent = 0;
        if (line.pieces.empty()) {
            ApplyRun(env, paragraphRun);
            line.height = std::max<SInt16>(1, env.GetFontLineHeight());
            line.descent = env.GetTextDescent();
        }
        for (const PrintPiece& piece : line.pieces) {
            ApplyRun(env, piece.run);
            line.height = std::max(line.height, env.GetFontLineHeight());
            line.descent = std::max(line.descent, env.GetTextDescent());
        }
        lines.push_back(std::move(line));
        line = PrintLine();
        used = 0;
    };
    auto place = [&](const std::string& chars, size_t run, SInt16 w) {
        if (!line.pieces.empty() && line.pieces.back().run == run &&
            line.pieces.back().text.size() + chars.size() <= size_t(kPrintLineMax)) {
            line.pieces.back().text += chars;
            line.pieces.back().width = measure(line.pieces.back().text, run);
        } else {
            line.pieces.push_back(PrintPiece{chars, run, w});
        }
        used += w;
    };

    size_t from = 0;
    while (from <= all.size()) {
        size_t end = all.find_first_of("\r\n", from);
        if (end == std::string::npos)
            end = all.size();
        const size_t paragraphRun = runAt(from);
        size_t pos = from;
        while (pos < end) {
            // A word and the space after it, in pieces of one style.
            size_t wordEnd = all.find(' ', pos);
            wordEnd = wordEnd == std::string::npos || wordEnd >= end ? end : wordEnd + 1;
            std::vector<PrintPiece> word;
            SInt32 wordWidth = 0;
            for (size_t at = pos; at < wordEnd;) {
                const size_t run = runAt(at);
                size_t stop = at + 1;
                while (stop < wordEnd && runAt(stop) == run)
                    ++stop;
                const std::string piece = all.substr(at, stop - at);
                const SInt16 w = measure(piece, run);
                word.push_back(PrintPiece{piece, run, w});
                wordWidth += w;
                at = stop;
            }
            if (used > 0 && used + wordWidth > width)
                endLine(paragraphRun);
            if (wordWidth <= width) {
                for (const PrintPiece& piece : word)
                    place(piece.text, piece.run, piece.width);
            } else {
                // Wider than a line: cut where it no longer fits.
                for (const PrintPiece& piece : word)
                    for (char c : piece.text) {
                        const std::string one(1, c);
                        const SInt16 w = measure(one, piece.run);
                        if (used > 0 && used + w > width)
                            endLine(paragraphRun);
                        place(one, piece.run, w);
                    }
            }
            pos = wordEnd;
        }
        endLine(paragraphRun);
        if (end < all.size() && all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n')
            ++end;
        from = end + 1;
    }
    return lines;
}

std::vector<std::string> ZEBNotesView::LayOutLines(CPGraphicEnv& env, SInt16 width)
{
    std::vector<std::string> out;
    for (const PrintLine& line : LayOutStyledLines(env, width)) {
        std::string text;
        for (const PrintPiece& piece : line.pieces)
            text += piece.text;
        out.push_back(text);
    }
    return out;
}

void ZEBNotesView::LayOutPages(CPGraphicEnv& env, const Rect& body)
{
    mPrintLines = LayOutStyledLines(env, SInt16(body.right - body.left));
    // A new page where the next line would pass the body's bottom; a line taller than
    // the body has a page of its own.
    mPageStarts.assign(1, 0);
    SInt32 top = 0;
    for (size_t i = 0; i < mPrintLines.size(); ++i) {
        if (top > 0 && top + mPrintLines[i].height > body.bottom - body.top) {
            mPageStarts.push_back(i);
            top = 0;
        }
        top += mPrintLines[i].height;
    }
}

SInt16 ZEBNotesView::CountNotePages(const Rect& body)
{
    std::unique_ptr<CPGraphicEnv> env = CPGetPlatform().newMeasuringEnv();
    if (!env)
        return 1;
    LayOutPages(*env, body);
    return SInt16(std::clamp<size_t>(mPageStarts.size(), 1, 32767));
}

void ZEBNotesView::DrawNotePage(CPGraphicEnv& env, const Rect& body, SInt16 page)
{
    // The pages as counted: every line printed once whatever the printer's metrics.
    if (mPageStarts.empty())
        LayOutPages(env, body);
    if (page < 1 || size_t(page) > mPageStarts.size())
        return;
    const size_t first = mPageStarts[size_t(page) - 1];
    const size_t last = size_t(page) < mPageStarts.size() ? mPageStarts[size_t(page)] : mPrintLines.size();
    SInt32 top = body.top;
    for (size_t i = first; i < last; ++i) {
        const PrintLine& line = mPrintLines[i];
        const SInt16 baseline = SInt16(top + line.height - line.descent);
        SInt32 h = body.left;
        for (const PrintPiece& piece : line.pieces) {
            ApplyRun(env, piece.run);
            env.DrawStringAt(SInt16(h), baseline, Line(piece.text));
            h += piece.width;
        }
        top += line.height;
    }
    ApplyRun(env, kNoRun);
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
