#include "tests/ui/support/FakeTextView.h"

#include <algorithm>
#include <cstdio>

#include "core/text/CPMacRoman.h"
#include "ui/views/CPTextView.h"

std::string FakeTextViewPeer::clipboard;

namespace {
std::u32string Decode(const std::string& utf8)
{
    std::u32string out;
    size_t pos = 0;
    char32_t u;
    while (pos < utf8.size())
        if (CPDecodeUTF8(utf8, pos, u))
            out += u;
    return out;
}

std::string Encode(const std::u32string& chars)
{
    std::string out;
    for (char32_t u : chars)
        CPAppendUTF8(out, u);
    return out;
}
} // namespace

std::unique_ptr<CPTextViewPeer> FakePlatform::initWithCPTextView(CPTextView& view, const Rect& frame)
{
    CheckFailure("text");
    return std::make_unique<FakeTextViewPeer>(*this, view, frame);
}

FakeTextViewPeer::FakeTextViewPeer(FakePlatform& p, CPTextView& view, const Rect& frame)
    : FakePanePeerState(p, "text", &view, frame)
{
}

FakeTextViewPeer::~FakeTextViewPeer() = default;

void FakeTextViewPeer::setCPPane(CPPane* p)
{
    Log(p ? "setCPPane" : "setCPPane none");
    if (!p) {
        timerRunning = false;
        detached = true;
    }
    pane = p;
}

void FakeTextViewPeer::setBackgroundColor(double red, double green, double blue, double alpha)
{
    background[0] = red;
    background[1] = green;
    background[2] = blue;
    background[3] = alpha;
    char line[96];
    std::snprintf(line, sizeof line, "setBackgroundColor %.4f %.4f %.4f %.4f", red, green, blue, alpha);
    Log(line);
}

void FakeTextViewPeer::setText(const std::string& utf8)
{
    Log("setText " + utf8);
    styleTable.clear();
    charStyle.assign(chars.size(), 0);
    emptyStyle = 0;
    selectAll();
    insertText(utf8);
}

void FakeTextViewPeer::insertText(const std::string& utf8)
{
    std::u32string inserted = Decode(utf8);
    size_t style = emptyStyle;
    if (selectionStart > 0)
        style = charStyle[selectionStart - 1];
    else if (selectionStart < charStyle.size())
        style = charStyle[selectionStart];
    chars.replace(selectionStart, selectionEnd - selectionStart, inserted);
    charStyle.erase(charStyle.begin() + long(selectionStart), charStyle.begin() + long(selectionEnd));
    charStyle.insert(charStyle.begin() + long(selectionStart), inserted.size(), style);
    selectionStart = selectionEnd = selectionStart + inserted.size();
}

std::string FakeTextViewPeer::text()
{
    return Encode(chars);
}

void FakeTextViewPeer::copy()
{
    if (hasSelectedText())
        clipboard = Encode(chars.substr(selectionStart, selectionEnd - selectionStart));
}

void FakeTextViewPeer::cut()
{
    copy();
    delete_();
}

void FakeTextViewPeer::delete_()
{
    chars.erase(selectionStart, selectionEnd - selectionStart);
    charStyle.erase(charStyle.begin() + long(selectionStart), charStyle.begin() + long(selectionEnd));
    selectionEnd = selectionStart;
}

void FakeTextViewPeer::paste()
{
    insertText(clipboard);
}

void FakeTextViewPeer::selectAll()
{
    selectionStart = 0;
    selectionEnd = chars.size();
}

void FakeTextViewPeer::Select(size_t start, size_t end)
{
    selectionEnd = std::min(end, chars.size());
    selectionStart = std::min(start, selectionEnd);
}

void FakeTextViewPeer::setStyledText(const std::string& utf8, const std::vector<CPTextStyleRun>& runs)
{
    Log("setStyledText " + std::to_string(runs.size()) + " " + utf8);
    selectAll();
    insertText(utf8);
    styleTable = runs;
    for (size_t r = 0; r < runs.size(); ++r) {
        const size_t from = std::min(size_t(runs[r].start), chars.size());
        const size_t to = r + 1 < runs.size() ? std::min(size_t(runs[r + 1].start), chars.size()) : chars.size();
        for (size_t i = from; i < to; ++i)
            charStyle[i] = r;
    }
    emptyStyle = 0;
}

std::vector<CPTextStyleRun> FakeTextViewPeer::styleRuns()
{
    std::vector<CPTextStyleRun> runs;
    if (styleTable.empty())
        return runs;
    if (chars.empty()) {
        runs.push_back(styleTable[emptyStyle]);
        runs.back().start = 0;
        return runs;
    }
    for (size_t i = 0; i < chars.size(); ++i)
        if (i == 0 || charStyle[i] != charStyle[i - 1]) {
            runs.push_back(styleTable[charStyle[i]]);
            runs.back().start = SInt32(i);
        }
    return runs;
}
