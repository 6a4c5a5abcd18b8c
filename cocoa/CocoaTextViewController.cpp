#include "cocoa/CocoaTextViewController.h"

#include <QTextCursor>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaPlatform.h"
#include "ui/CPTextView.h"

namespace {
// Mac texts end their lines with CR; the widget wants LF.
QString ForWidget(const std::string& utf8)
{
    QString text = QString::fromStdString(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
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
        edit->insertPlainText(ForWidget(utf8));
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
