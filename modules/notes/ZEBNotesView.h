// ZEBNotesView: the text view of the notes module; it registers itself as the module's
// view and leaves when it goes, and lays the note out on printed pages.
// ZEBNotesPanes: the notes' panes in a container: a toolbar strip (34 high) with the
// note pop-up (3505) and the buttons of 3508, 3509, 3510, 3506 and 3507, and the text
// view below it; the pop-up is given to the module.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/views/CPTextView.h"

class CPBroadcaster;
class CPButton;
class CPGraphicEnv;
class CPPopUpButton;
class CPViewToolbarView;
class ZEBCompteNotes;

class ZEBNotesView : public CPTextView {
public:
    ZEBNotesView(ZEBCompteNotes& module, CPCommandHandler* page, CPWindow* window, CPPaneContainer* container,
                 SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBNotesView() override;

    ZEBCompteNotes* GetModule() const { return mModule; }
    // The module went first.
    void ForgetModule() { mModule = nullptr; }

    // One printed line: pieces of one style each, as wide as measured.
    struct PrintPiece {
        std::string text;   // Mac Roman
        size_t run;         // in the note's runs, kNoRun for a plain note
        SInt16 width;
    };
    struct PrintLine {
        std::vector<PrintPiece> pieces;
        SInt16 height = 1;
        SInt16 descent = 0;
    };
    static constexpr size_t kNoRun = size_t(-1);

    // The note's lines wrapped at width in the styles of its runs (a plain note at
    // kPrintTextSize); a line end starts a line, a word longer than the width is cut.
    std::vector<PrintLine> LayOutStyledLines(CPGraphicEnv& env, SInt16 width);
    // Their texts.
    std::vector<std::string> LayOutLines(CPGraphicEnv& env, SInt16 width);
    // Pages of the note in a body of that size (at least 1), laid out with the
    // platform's measuring environment; the pages drawn are those counted.
    SInt16 CountNotePages(const Rect& body);
    void DrawNotePage(CPGraphicEnv& env, const Rect& body, SInt16 page);
    // Lines and page breaks of the note in the body, by env's metrics.
    void LayOutPages(CPGraphicEnv& env, const Rect& body);

    static constexpr SInt16 kPrintTextSize = 11;

private:
    // The run's font, size, face and colour (a plain black text for kNoRun).
    void ApplyRun(CPGraphicEnv& env, size_t run) const;

    ZEBCompteNotes* mModule;
    std::vector<CPTextStyleRun> mPrintRuns;
    std::vector<PrintLine> mPrintLines;
    std::vector<size_t> mPageStarts;   // the first line of each page
};

class ZEBNotesPanes {
public:
    static constexpr SInt32 kToolbarHeight = 34;

    // target and broadcaster: the controls' (the page, or the module in its own window).
    ZEBNotesPanes(ZEBCompteNotes& module, CPCommandHandler* target, CPBroadcaster* broadcaster, CPWindow* window,
                  CPPaneContainer* container, SInt32 width, SInt32 height);
    ~ZEBNotesPanes();

    CPPopUpButton* GetPopUp() const { return mPopUp; }
    ZEBNotesView* GetView() const { return mView.get(); }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    const std::vector<CPButton*>& GetButtons() const { return mButtons; }

private:
    std::unique_ptr<CPViewToolbarView> mToolbar;
    CPPopUpButton* mPopUp = nullptr;     // the toolbar's items, deleted with it
    std::vector<CPButton*> mButtons;
    std::unique_ptr<ZEBNotesView> mView;
};
