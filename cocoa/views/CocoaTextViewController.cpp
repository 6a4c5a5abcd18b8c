#include "cocoa/views/CocoaTextViewController.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaPlatform.h"
#include "ui/views/CPTextView.h"

namespace {
// Mac texts end their lines with CR; the widget wants LF.
QString ForWidget(const std::string& utf8)
{
    QString text = QString::fromStdString(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

// A styled character's own run record (20 bytes) and the run it belongs to, so
// neighbouring runs alike stay apart.
constexpr int kRunRecord = QTextFormat::UserProperty + 1;
constexpr int kRunIndex = QTextFormat::UserProperty + 2;

QTextCharFormat FormatOf(const CPTextStyleRun& run)
{
    QTextCharFormat format;
    const std::string family = CPTextFontFamilyName(run.font);
    if (!family.empty())
        format.setFontFamilies({QString::fromStdString(family)});
    format.setFontPointSize(run.size > 0 ? run.size : kCPDefaultTextSize);
    format.setFontWeight(run.face & kCPFaceBold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.face & kCPFaceItalic);
    format.setFontUnderline(run.face & kCPFaceUnderline);
    format.setForeground(QColor::fromRgba64(run.color.red, run.color.green, run.color.blue));
    return format;
}

bool SameLook(const QTextCharFormat& a, const QTextCharFormat& b)
{
    return a.fontFamilies() == b.fontFamilies() && a.fontPointSize() == b.fontPointSize() &&
           (a.fontWeight() >= QFont::DemiBold) == (b.fontWeight() >= QFont::DemiBold) &&
           a.fontItalic() == b.fontItalic() && a.fontUnderline() == b.fontUnderline() &&
           a.foreground().color().rgba64() == b.foreground().color().rgba64();
}

// The run a format shows: its own record while its look is the record's, else the
// record (or a plain run) changed to the look, measured again.
CPTextStyleRun RunOf(const QTextCharFormat& format, QFont base)
{
    CPTextStyleRun run;
    const QByteArray record = format.property(kRunRecord).toByteArray();
    const bool known = record.size() == int(kCPStyleRunSize);
    if (known) {
        run = CPReadStyleRun(reinterpret_cast<const UInt8*>(record.constData()));
        if (SameLook(format, FormatOf(run)))
            return run;
    }
    const QStringList families = format.fontFamilies().toStringList();
    const QTextCharFormat was = FormatOf(run);
    if (!known || families != was.fontFamilies().toStringList())
        run.font = families.isEmpty() ? SInt16(1) : CPTextFontFamilyId(families.first().toStdString());
    run.face = UInt8(run.face & ~(kCPFaceBold | kCPFaceItalic | kCPFaceUnderline));
    if (format.fontWeight() >= QFont::DemiBold)
        run.face |= kCPFaceBold;
    if (format.fontItalic())
        run.face |= kCPFaceItalic;
    if (format.fontUnderline())
        run.face |= kCPFaceUnderline;
    if (format.hasProperty(QTextFormat::FontPointSize))
        run.size = SInt16(format.fontPointSize() + 0.5);
    const QRgba64 c = format.foreground().color().rgba64();
    run.color = {c.red(), c.green(), c.blue()};
    base = format.font().resolve(base);
    QFontMetricsF metrics(base);
    run.height = SInt16(metrics.lineSpacing() + 0.5);
    run.ascent = SInt16(metrics.ascent() + 0.5);
    return run;
}

QTextCharFormat RunFormat(const CPTextStyleRun& run, int index)
{
    QTextCharFormat format = FormatOf(run);
    UInt8 record[kCPStyleRunSize];
    CPWriteStyleRun(run, record);
    format.setProperty(kRunRecord, QByteArray(reinterpret_cast<const char*>(record), int(kCPStyleRunSize)));
    format.setProperty(kRunIndex, index);
    return format;
}
} // namespace

CocoaCustomTextView::CocoaCustomTextView(QWidget* parent) : CocoaEditField(parent)
{
    acceptKey = [](const QKeyEvent& event) { return CocoaAcceptsTypedKey(event); };
}

std::unique_ptr<CPTextViewPeer> CocoaPlatform::initWithCPTextView(CPTextView& view, const Rect& frame)
{
    return std::make_unique<CocoaTextViewController>(view, frame);
}

CocoaTextViewController::CocoaTextViewController(CPTextView& view, const Rect& frame) : CocoaViewController(&view)
{
    auto* edit = new CocoaCustomTextView;
    setView(edit);
    edit->setGeometry(CocoaToQRect(frame));
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setReadOnly(false);
    edit->setTextInteractionFlags(Qt::TextEditorInteraction);
    CocoaSetBlackOnWhiteText(edit, 14);
}

CocoaTextViewController::~CocoaTextViewController() = default;

void CocoaTextViewController::setBackgroundColor(double red, double green, double blue, double alpha)
{
    if (CocoaCustomTextView* edit = textView()) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, QColor::fromRgbF(float(red), float(green), float(blue), float(alpha)));
        edit->setPalette(palette);
    }
}

bool CocoaTextViewController::hasSelectedText()
{
    return textView() && textView()->textCursor().hasSelection();
}

void CocoaTextViewController::setText(const std::string& utf8)
{
    if (CocoaCustomTextView* edit = textView()) {
        edit->selectAll();
        // The text replaced comes plain: no format of the former text stays on it.
        QTextCursor cursor = edit->textCursor();
        cursor.setBlockCharFormat(QTextCharFormat());
        cursor.insertText(ForWidget(utf8), QTextCharFormat());
        edit->setTextCursor(cursor);
        edit->setCurrentCharFormat(QTextCharFormat());
    }
}

void CocoaTextViewController::insertText(const std::string& utf8)
{
    if (CocoaCustomTextView* edit = textView())
        edit->insertPlainText(ForWidget(utf8));
}

std::string CocoaTextViewController::text()
{
    CocoaCustomTextView* edit = textView();
    return edit ? edit->toPlainText().normalized(QString::NormalizationForm_C).toStdString() : std::string();
}

void CocoaTextViewController::cut()
{
    if (CocoaCustomTextView* edit = textView())
        edit->cut();
}

void CocoaTextViewController::copy()
{
    if (CocoaCustomTextView* edit = textView())
        edit->copy();
}

void CocoaTextViewController::delete_()
{
    if (CocoaCustomTextView* edit = textView()) {
        QTextCursor cursor = edit->textCursor();
        cursor.removeSelectedText();
        edit->setTextCursor(cursor);
    }
}

void CocoaTextViewController::paste()
{
    if (CocoaCustomTextView* edit = textView())
        edit->paste();
}

void CocoaTextViewController::selectAll()
{
    if (CocoaCustomTextView* edit = textView())
        edit->selectAll();
}

void CocoaTextViewController::setStyledText(const std::string& utf8, const std::vector<CPTextStyleRun>& runs)
{
    CocoaCustomTextView* edit = textView();
    if (!edit)
        return;
    setText(utf8);
    if (runs.empty())
        return;
    QTextDocument* document = edit->document();
    const int end = document->characterCount() - 1;   // less the last paragraph's end
    QTextCursor cursor(document);
    cursor.setBlockCharFormat(RunFormat(runs.front(), 0));
    for (size_t r = 0; r < runs.size(); ++r) {
        const int from = std::min(int(runs[r].start), end);
        const int to = r + 1 < runs.size() ? std::min(int(runs[r + 1].start), end) : end;
        if (from >= to)
            continue;
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(RunFormat(runs[r], int(r)));
    }
    QTextCursor caret = edit->textCursor();
    caret.movePosition(QTextCursor::End);
    edit->setTextCursor(caret);
    if (end == 0)
        edit->setCurrentCharFormat(RunFormat(runs.front(), 0));
}

std::vector<CPTextStyleRun> CocoaTextViewController::styleRuns()
{
    std::vector<CPTextStyleRun> runs;
    CocoaCustomTextView* edit = textView();
    if (!edit)
        return runs;
    QTextDocument* document = edit->document();
    const QFont base = edit->font();
    // (first character, format) of every stretch: the fragments, and the paragraph
    // end before each block but the first.
    std::vector<std::pair<int, QTextCharFormat>> stretches;
    bool styled = false;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin())
            stretches.emplace_back(block.position() - 1, block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                stretches.emplace_back(fragment.position(), fragment.charFormat());
        }
    }
    if (stretches.empty())
        stretches.emplace_back(0, document->begin().charFormat());
    for (const auto& stretch : stretches)
        styled = styled || stretch.second.hasProperty(kRunRecord);
    if (!styled)
        return runs;
    QVariant lastIndex;
    for (const auto& [position, format] : stretches) {
        CPTextStyleRun run = RunOf(format, base);
        const QVariant index = format.property(kRunIndex);
        run.start = 0;
        if (!runs.empty()) {
            CPTextStyleRun previous = runs.back();
            previous.start = 0;
            if (previous == run && index == lastIndex)
                continue;
        }
        run.start = runs.empty() ? 0 : position;
        runs.push_back(run);
        lastIndex = index;
    }
    return runs;
}
