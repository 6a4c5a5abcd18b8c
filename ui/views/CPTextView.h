// CPTextView: a pane holding a free, multi-line, scrollable text that the user types
// (notes). The framework keeps no text of its own: every request goes to the platform
// peer (CPTextViewPeer). Text is Mac Roman here and UTF-8 at the peer; a character Mac
// Roman lacks that still reaches the view reads back as "?" (the peers refuse them as
// typed or pasted).
#pragma once

#include <string>

#include "core/text/CPText.h"
#include "ui/views/CPTextViewStyles.h"
#include "ui/views/CPPane.h"

class CPCommandHandler;

class CPTextView : public CPPane {
public:
    // handler: kept for the owner (the notes page or the application).
    CPTextView(CPCommandHandler* handler, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
               SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPTextView() override;

    CPCommandHandler* GetHandler() const { return mHandler; }

    virtual void SetBackgroundColor(const RGBColor& color);
    virtual bool HasSelectedText();
    // The handle's bytes up to its first zero, never past its size, replace the whole
    // text; an empty CPText empties the view.
    virtual void SetText(const CPText& text);
    // Exactly these bytes replace the whole text.
    virtual void SetTextBytes(const void* bytes, UInt32 length);
    // Cleared, then a new handle with the text (no terminating zero) unless it is empty.
    virtual void GetText(CPText& text);
    // The text as SetText with its 'styl' record (null: none). A record that does not
    // read (CPReadStyleRecord) leaves the text plain; it is given back as it came
    // while the text is unchanged.
    virtual void SetTextAndStyles(const CPText& text, Handle styles);
    // The text as GetText (with CR line ends when the text set had them); styles: null
    // when the view holds no styles, else a new handle with the record. While text and
    // styles are unchanged, the very bytes and record that were set.
    virtual void GetTextAndStyles(CPText& text, Handle& styles);
    virtual void FirstTextHook();
    virtual void InsertText(ConstStr255Param text);
    virtual void Cut();
    virtual void Copy();
    virtual void Delete();
    virtual void Paste();
    virtual void SelectAll();
    virtual void LastTextHook();
    // One page.
    bool GetPrintPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;

    CPTextViewPeer* GetTextPeer() const { return mTextPeer; }

private:
    CPCommandHandler* mHandler;
    // What SetTextAndStyles gave the peer, and the record it came with.
    bool mHasSetStyles = false;
    bool mSetByStyles = false;
    std::string mSetText;   // the peer's text once set
    std::string mSetBytes;
    bool mCRLineEnds = false;   // the text set ended its lines with CR only
    std::vector<CPTextStyleRun> mSetRuns;
    std::string mSetRecord;
    CPTextViewPeer* mTextPeer = nullptr;
};

// UTF-8 to Mac Roman for text that must be kept whatever it holds: each character Mac
// Roman lacks (and each malformed byte) becomes "?"; decomposed accents are composed.
std::string CPUTF8ToMacRomanKeeping(std::string_view utf8);
