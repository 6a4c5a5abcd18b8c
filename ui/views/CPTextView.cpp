#include "ui/views/CPTextView.h"

#include <algorithm>
#include <cstring>

#include "core/CPHandle.h"
#include "core/text/CPMacRoman.h"
#include "ui/CPPlatform.h"

std::string CPUTF8ToMacRomanKeeping(std::string_view utf8)
{
    std::string out;
    if (CPUTF8ToMacRoman(utf8, out))
        return out;
    out.clear();
    out.reserve(utf8.size());
    size_t pos = 0;
    bool lastIsLetter = false;   // the last byte out may take a combining accent
    while (pos < utf8.size()) {
        char32_t u = 0;
        const size_t at = pos;
        if (!CPDecodeUTF8(utf8, pos, u)) {
            if (pos == at)
                ++pos;
            out += '?';
            lastIsLetter = false;
            continue;
        }
        if (u >= 0x300 && u <= 0x36F && lastIsLetter) {
            int composed = CPComposeMacRoman(UInt8(out.back()), u);
            out.back() = composed >= 0 ? char(composed) : '?';
            lastIsLetter = false;
            continue;
        }
        int c = CPUnicodeToMacRoman(u);
        out += c >= 0 ? char(c) : '?';
        lastIsLetter = c >= 0;
    }
    return out;
}

CPTextView::CPTextView(CPCommandHandler* handler, CPWindow* window, CPPaneContainer* container, SInt32 id,
                       SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : mHandler(handler)
{
    AttachPeerAndInsert(CPGetPlatform().initWithCPTextView(*this, CPRectFromFrame(left, top, width, height)),
                        mTextPeer, window, container, id, left, top, width, height, autoresize);
}

CPTextView::~CPTextView()
{
    mTextPeer = nullptr;
    ReleasePeer();
}

void CPTextView::SetBackgroundColor(const RGBColor& color)
{
    if (mTextPeer)
        mTextPeer->setBackgroundColor(color.red / 65536.0, color.green / 65536.0, color.blue / 65536.0, 1.0);
}

bool CPTextView::HasSelectedText()
{
    return mTextPeer && mTextPeer->hasSelectedText();
}

void CPTextView::SetText(const CPText& text)
{
    Handle h = text.GetTextHandle();
    const UInt32 size = h ? CPGetHandleSize(h) : 0;
    const void* zero = size ? std::memchr(*h, 0, size) : nullptr;
    const UInt32 length = zero ? UInt32(static_cast<const char*>(zero) - *h) : size;
    SetTextBytes(size ? *h : nullptr, length);
}

void CPTextView::SetTextBytes(const void* bytes, UInt32 length)
{
    mHasSetStyles = false;
    mSetRuns.clear();
    mSetRecord.clear();
    mSetBytes.clear();
    mSetByStyles = false;
    if (!mTextPeer)
        return;
    std::string_view macRoman = bytes ? std::string_view(static_cast<const char*>(bytes), length) : std::string_view();
    mTextPeer->setText(CPMacRomanToUTF8(macRoman));
}

void CPTextView::GetText(CPText& text)
{
    text.Clear();
    if (!mTextPeer)
        return;
    std::string macRoman = CPUTF8ToMacRomanKeeping(mTextPeer->text());
    if (!macRoman.empty())
        text.SetTextBytes(macRoman.data(), UInt32(macRoman.size()));
}

void CPTextView::SetTextAndStyles(const CPText& text, Handle styles)
{
    Handle h = text.GetTextHandle();
    const UInt32 size = h ? CPGetHandleSize(h) : 0;
    const void* zero = size ? std::memchr(*h, 0, size) : nullptr;
    const UInt32 length = zero ? UInt32(static_cast<const char*>(zero) - *h) : size;
    mSetBytes.assign(size ? *h : "", length);
    mCRLineEnds = mSetBytes.find('\r') != std::string::npos && mSetBytes.find('\n') == std::string::npos;
    const std::string utf8 = CPMacRomanToUTF8(mSetBytes);
    mHasSetStyles = styles != nullptr;
    mSetRecord = styles ? std::string(*styles, CPGetHandleSize(styles)) : std::string();
    mSetRuns.clear();
    if (styles && !CPReadStyleRecord(mSetRecord.data(), UInt32(mSetRecord.size()), length, mSetRuns))
        mSetRuns.clear();
    if (!mTextPeer)
        return;
    // Mac Roman is one character a byte, but the view shows a CR LF pair as one line end.
    std::vector<CPTextStyleRun> shown = mSetRuns;
    for (CPTextStyleRun& run : shown) {
        SInt32 pairs = 0;
        for (size_t at = mSetBytes.find("\r\n"); at != std::string::npos && SInt32(at) + 1 < run.start;
             at = mSetBytes.find("\r\n", at + 2))
            ++pairs;
        run.start -= pairs;
    }
    if (shown.empty())
        mTextPeer->setText(utf8);
    else
        mTextPeer->setStyledText(utf8, shown);
    mSetText = mTextPeer->text();
    mSetByStyles = true;
    mSetRuns = mTextPeer->styleRuns();
}

void CPTextView::GetTextAndStyles(CPText& text, Handle& styles)
{
    styles = nullptr;
    GetText(text);
    if (!mTextPeer)
        return;
    const std::vector<CPTextStyleRun> runs = mTextPeer->styleRuns();
    if (mSetByStyles && mTextPeer->text() == mSetText && runs == mSetRuns) {
        // Unchanged: the very bytes (line ends included) and record that came.
        text.Clear();
        if (!mSetBytes.empty())
            text.SetTextBytes(mSetBytes.data(), UInt32(mSetBytes.size()));
        if (mHasSetStyles)
            styles = CPNewHandleFromBytes(mSetRecord.data(), UInt32(mSetRecord.size()));
        return;
    }
    if (mSetByStyles && mCRLineEnds && text.GetTextHandle()) {
        // A note written with CR line ends keeps them once edited.
        Handle h = text.GetTextHandle();
        std::replace(*h, *h + CPGetHandleSize(h), '\n', '\r');
    }
    if (runs.empty())
        return;
    const std::string record = CPWriteStyleRecord(runs);
    styles = CPNewHandleFromBytes(record.data(), UInt32(record.size()));
}

void CPTextView::FirstTextHook() {}
void CPTextView::LastTextHook() {}

void CPTextView::InsertText(ConstStr255Param text)
{
    if (mTextPeer)
        mTextPeer->insertText(CPMacRomanToUTF8(PString(text).ToStdString()));
}

void CPTextView::Cut()
{
    if (mTextPeer)
        mTextPeer->cut();
}

void CPTextView::Copy()
{
    if (mTextPeer)
        mTextPeer->copy();
}

void CPTextView::Delete()
{
    if (mTextPeer)
        mTextPeer->delete_();
}

void CPTextView::Paste()
{
    if (mTextPeer)
        mTextPeer->paste();
}

void CPTextView::SelectAll()
{
    if (mTextPeer)
        mTextPeer->selectAll();
}

bool CPTextView::GetPrintPageCount(const Rect&, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = 1;
    down = 1;
    acrossFirst = false;
    return true;
}
