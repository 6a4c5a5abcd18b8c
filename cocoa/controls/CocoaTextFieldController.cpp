#include "cocoa/controls/CocoaTextFieldController.h"

#include <QApplication>
#include <QHashFunctions>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaKeyMap.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaMeasuredSizes.h"
#include "core/text/CPMacRoman.h"
#include "ui/controls/CPTextField.h"

std::string CocoaMacRomanOf(const QString& text, bool* ok)
{
    QString t = text;
    t.replace(QChar('\n'), QChar('\r'));
    std::string out;
    bool converted = CPUTF8ToMacRoman(t.toStdString(), out);
    if (ok)
        *ok = converted;
    return converted ? out : std::string();
}

QString CocoaQStringOfMacRoman(const std::string& text)
{
    QString t = QString::fromStdString(CPMacRomanToUTF8(text));
    t.replace(QChar('\r'), QChar('\n'));
    return t;
}

namespace {
PString Cut255(const std::string& macRoman)
{
    PString out;
    CPSetPString(out, macRoman);
    return out;
}

// A typed character (not a shortcut, not an editing key) as Mac Roman; false when it
// cannot be held.
bool TypedCharacter(const QKeyEvent& event, std::string& macRoman, bool& isCharacter)
{
    QString text = event.text();
    isCharacter = !text.isEmpty() && text.at(0).isPrint() && !(event.modifiers() & Qt::ControlModifier);
    if (!isCharacter)
        return true;
    bool ok = false;
    macRoman = CocoaMacRomanOf(text, &ok);
    return ok;
}

} // namespace

bool CocoaAcceptsTypedKey(const QKeyEvent& event)
{
    std::string key;
    bool isCharacter = false;
    if (TypedCharacter(event, key, isCharacter))
        return true;
    QApplication::beep();
    return false;
}

namespace {
// The common key rule of both kinds: true to let the key go in.
bool AcceptKey(CPTextControl* control, const QKeyEvent& event)
{
    std::string key;
    bool isCharacter = false;
    if (!TypedCharacter(event, key, isCharacter)) {
        QApplication::beep();
        return false;
    }
    if (!control)
        return true;
    if (!isCharacter) {
        // Navigation and editing keys are offered too, by their classic codes.
        UInt16 code = CocoaNavigationCode(event.key());
        if (code == 0 && event.key() == Qt::Key_Backspace)
            code = kCPBackspaceKey;
        else if (code == 0 && event.key() == Qt::Key_Delete)
            code = kCPDeleteKey;
        if (code == 0 || (event.modifiers() & Qt::ControlModifier))
            return true;
        key = std::string(1, char(code));
    }
    UInt32 modifiers = CocoaClassicModifiers(event.modifiers());
    return CocoaGuard("filterKey", [&] { return control->KeyTyped(modifiers, Cut255(key)); }, false);
}
} // namespace

// ---- static text --------------------------------------------------------------------------

namespace {
// A one-line text too wide for its label ends with "…" where it is cut.
class CocoaEllipsisLabel : public QLabel {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QRect room = contentsRect();
        if (wordWrap() || text().isEmpty() || text().contains(u'\n') || Qt::mightBeRichText(text()) ||
            fontMetrics().horizontalAdvance(text()) <= room.width()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        painter.drawText(room, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
    }
};
} // namespace

CocoaStaticTextController::CocoaStaticTextController(CPControl* control, const Rect& frame)
    : CocoaControlController(control, new CocoaEllipsisLabel)
{
    widget()->setGeometry(CocoaToQRect(frame));
    label()->setTextInteractionFlags(Qt::NoTextInteraction);
    label()->setAutoFillBackground(false);
    label()->setFrameShape(QFrame::NoFrame);
}

void CocoaStaticTextController::setStringValue(ConstStr255Param text)
{
    if (label())
        label()->setText(CocoaToQString(text));
}

void CocoaStaticTextController::stringValue(PString& text)
{
    text = label() ? CocoaToPString(label()->text()) : PString();
}

void CocoaStaticTextController::setWraps(bool wraps)
{
    if (label())
        label()->setWordWrap(wraps);
}

void CocoaStaticTextController::setFontSize(SInt16 size)
{
    if (QLabel* l = label(); l && size > 0) {
        QFont font = l->font();
        font.setPointSize(size);
        l->setFont(font);
    }
}

namespace {
// What a label's size to fit follows (its text, font and layout), and the sizes measured:
// pages make the same texts again and again (a strip's period, a pane's message).
struct LabelLayout {
    QString text;
    QFont font;
    const QStyle* style = nullptr;
    bool wraps = false;
    int format = 0, alignment = 0, margin = 0, indent = 0, frame = 0;
    QMargins contents;
    bool operator==(const LabelLayout& o) const
    {
        return text == o.text && style == o.style && wraps == o.wraps && format == o.format &&
               alignment == o.alignment && margin == o.margin && indent == o.indent && frame == o.frame &&
               contents == o.contents && font == o.font;
    }
};
struct LabelLayoutHash {
    size_t operator()(const LabelLayout& l) const
    {
        return qHashMulti(0, l.text, l.font, l.wraps, l.format, l.alignment, l.margin, l.indent, l.frame);
    }
};
}  // namespace

void CocoaStaticTextController::sizeToFit()
{
    QLabel* l = label();
    if (!l)
        return;
    static CocoaMeasuredSizes<LabelLayout, QSize, LabelLayoutHash> measured;
    LabelLayout layout{l->text(),     l->font(),     l->style(),  l->wordWrap(), int(l->textFormat()),
                       int(l->alignment()), l->margin(), l->indent(), l->frameWidth(), l->contentsMargins()};
    const QSize hint = measured.Get(std::move(layout), [&] { return l->sizeHint(); });
    if (hint.isValid())
        l->resize(hint);
}

void CocoaStaticTextController::setTextColor(UInt16 red, UInt16 green, UInt16 blue)
{
    if (QLabel* l = label()) {
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgbF(red / 65536.0, green / 65536.0, blue / 65536.0));
        l->setPalette(palette);
    }
}

void CocoaStaticTextController::setSelectable(bool selectable)
{
    if (label())
        label()->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

bool CocoaStaticTextController::isSelectable()
{
    return label() && (label()->textInteractionFlags() & Qt::TextSelectableByMouse);
}

// ---- one-line fields ----------------------------------------------------------------------

QValidator::State CocoaMacRomanValidator::validate(QString& input, int&) const
{
    bool ok = false;
    std::string macRoman = CocoaMacRomanOf(input, &ok);
    if (!ok || (maxLength > 0 && int(macRoman.size()) > maxLength)) {
        QApplication::beep();
        return Invalid;
    }
    return Acceptable;
}

CocoaTextFieldController::CocoaTextFieldController(CPControl* control, const Rect& frame, bool secure)
    : CocoaControlController(control, new CocoaTextField)
{
    CocoaTextField* field = textField();
    field->setGeometry(CocoaToQRect(frame));
    if (secure)
        field->setEchoMode(QLineEdit::Password);
    mValidator = new CocoaMacRomanValidator(field);
    field->setValidator(mValidator);
    QPointer<CocoaTextFieldController> self(this);
    auto textControl = [self]() -> CPTextControl* {
        return self ? dynamic_cast<CPTextControl*>(self->cp_control()) : nullptr;
    };
    field->acceptKey = [textControl](const QKeyEvent& event) { return AcceptKey(textControl(), event); };
    field->focused = [textControl] {
        if (CPTextControl* c = textControl())
            CocoaGuard("becomeFirstResponder", [c] {
                c->EditingBegan();
                c->BecameFirstResponder();
            });
    };
    connect(field, &QLineEdit::textEdited, this, [textControl](const QString& text) {
        if (CPTextControl* c = textControl()) {
            PString t = Cut255(CocoaMacRomanOf(text));
            CocoaGuard("textDidChange", [c, &t] { CPCatchAndAlert([c, &t] { c->TextChanged(t); }); });
        }
    });
    connect(field, &QLineEdit::returnPressed, this, [textControl] {
        if (CPTextControl* c = textControl())
            CocoaGuard("handleAction", [c] { CPCatchAndAlert([c] { c->HandleAction(); }); });
    });
    connect(field, &QLineEdit::editingFinished, this, [self, textControl] {
        if (CPTextControl* c = textControl()) {
            PString t = Cut255(CocoaMacRomanOf(self->textField()->text()));
            CocoaGuard("textDidEndEditing", [c, &t] { c->EditingEnded(t); });
        }
    });
}

void CocoaTextFieldController::setStringValue(ConstStr255Param text)
{
    setText(PString(text).ToStdString());
}

void CocoaTextFieldController::stringValue(PString& text)
{
    text = Cut255(this->text());
}

void CocoaTextFieldController::setText(const std::string& text)
{
    if (CocoaTextField* f = textField())
        f->setText(CocoaQStringOfMacRoman(text));
}

std::string CocoaTextFieldController::text()
{
    return textField() ? CocoaMacRomanOf(textField()->text()) : std::string();
}

void CocoaTextFieldController::insertText(const std::string& text)
{
    if (CocoaTextField* f = textField())
        f->insert(CocoaQStringOfMacRoman(text));
}

void CocoaTextFieldController::selectionPos(SInt16& start, SInt16& end)
{
    CocoaTextField* f = textField();
    if (!f) {
        start = end = 0;
        return;
    }
    if (f->hasSelectedText()) {
        start = SInt16(f->selectionStart());
        end = SInt16(f->selectionEnd());
    } else {
        start = end = SInt16(f->cursorPosition());
    }
}

std::string CocoaTextFieldController::selectedText()
{
    return textField() ? CocoaMacRomanOf(textField()->selectedText()) : std::string();
}

void CocoaTextFieldController::selectText(SInt16 start, SInt16 end)
{
    if (CocoaTextField* f = textField())
        f->setSelection(start, std::max(0, end - start));
}

void CocoaTextFieldController::selectAllText()
{
    if (CocoaTextField* f = textField())
        f->selectAll();
}

bool CocoaTextFieldController::isFirstResponder()
{
    return textField() && textField()->hasFocus();
}

void CocoaTextFieldController::makeFirstResponder()
{
    if (CocoaTextField* f = textField()) {
        if (QWidget* window = f->window(); window && window->isVisible())
            window->activateWindow();
        f->setFocus(Qt::OtherFocusReason);
    }
}

void CocoaTextFieldController::setRightAligned(bool right)
{
    if (CocoaTextField* f = textField())
        f->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void CocoaTextFieldController::setMaxLength(UInt16 length)
{
    mValidator->maxLength = length;
}

// ---- the edit field -----------------------------------------------------------------------

bool CocoaEditField::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void CocoaEditField::insertFromMimeData(const QMimeData* source)
{
    bool ok = false;
    CocoaMacRomanOf(source->text(), &ok);
    if (!ok) {
        QApplication::beep();
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void CocoaSetBlackOnWhiteText(QWidget* widget, int pointSize)
{
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    widget->setFont(font);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    widget->setPalette(palette);
}

CocoaEditFieldController::CocoaEditFieldController(CPTextControl* field, const Rect& frame)
    : CocoaViewController(field), mField(field)
{
    auto* edit = new CocoaEditField;
    setView(edit);
    edit->setGeometry(CocoaToQRect(frame));
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setFrameShape(QFrame::StyledPanel);
    CocoaSetBlackOnWhiteText(edit, 14);
    QPointer<CocoaEditFieldController> self(this);
    edit->acceptKey = [self](const QKeyEvent& event) { return AcceptKey(self ? self->mField : nullptr, event); };
    edit->focused = [self] {
        if (CPTextControl* c = self ? self->mField : nullptr)
            CocoaGuard("becomeFirstResponder", [c] { c->BecameFirstResponder(); });
    };
    connect(edit, &QPlainTextEdit::textChanged, this, [self] {
        if (!self || self->mSetting || !self->mField)
            return;
        CPTextControl* c = self->mField;
        PString t = Cut255(self->text());
        CocoaGuard("textDidChange", [c, &t] { CPCatchAndAlert([c, &t] { c->TextChanged(t); }); });
    });
}

CocoaEditFieldController::~CocoaEditFieldController()
{
    mField = nullptr;
}

void CocoaEditFieldController::setCPPane(CPPane* pane)
{
    CocoaViewController::setCPPane(pane);
    mField = pane ? dynamic_cast<CPTextControl*>(pane) : nullptr;
}

void CocoaEditFieldController::setText(const std::string& text)
{
    if (CocoaEditField* e = editField()) {
        mSetting = true;
        e->setPlainText(CocoaQStringOfMacRoman(text));
        mSetting = false;
    }
}

std::string CocoaEditFieldController::text()
{
    return editField() ? CocoaMacRomanOf(editField()->toPlainText()) : std::string();
}

void CocoaEditFieldController::insertText(const std::string& text)
{
    if (CocoaEditField* e = editField())
        e->insertPlainText(CocoaQStringOfMacRoman(text));
}

void CocoaEditFieldController::selectionPos(SInt16& start, SInt16& end)
{
    QTextCursor cursor = editField() ? editField()->textCursor() : QTextCursor();
    start = SInt16(cursor.selectionStart());
    end = SInt16(cursor.selectionEnd());
}

std::string CocoaEditFieldController::selectedText()
{
    return editField() ? CocoaMacRomanOf(editField()->textCursor().selectedText().replace(QChar(0x2029), '\n'))
                       : std::string();
}

void CocoaEditFieldController::selectText(SInt16 start, SInt16 end)
{
    if (CocoaEditField* e = editField()) {
        QTextCursor cursor = e->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        e->setTextCursor(cursor);
    }
}

void CocoaEditFieldController::selectAllText()
{
    if (CocoaEditField* e = editField())
        e->selectAll();
}

bool CocoaEditFieldController::isFirstResponder()
{
    return editField() && editField()->hasFocus();
}

void CocoaEditFieldController::makeFirstResponder()
{
    if (CocoaEditField* f = editField()) {
        if (QWidget* window = f->window(); window && window->isVisible())
            window->activateWindow();
        f->setFocus(Qt::OtherFocusReason);
    }
}

// ---- edit commands ------------------------------------------------------------------------

bool CocoaTextEditCommand(SInt32 command, bool run, bool& enabled)
{
    // "Annuler" undoes what its title names, the chain's last action; the field's own
    // typing is undone by its key.
    if (command < 12 || command > 16)
        return false;
    QWidget* focus = QApplication::focusWidget();
    auto* line = qobject_cast<CocoaTextField*>(focus);
    auto* edit = qobject_cast<CocoaEditField*>(focus);
    if (!line && !edit)
        return false;
    bool selection = line ? line->hasSelectedText() : edit->textCursor().hasSelection();
    switch (command) {
    case 14:
        // Asked up the chain; once enabled there, it acts on the field.
        if (!run)
            return false;
        line ? line->paste() : edit->paste();
        return true;
    case 12:
    case 13:
    case 15:
        enabled = selection;
        if (run && selection) {
            if (command == 12)
                line ? line->cut() : edit->cut();
            else if (command == 13)
                line ? line->copy() : edit->copy();
            else if (line)
                line->del();
            else
                edit->textCursor().removeSelectedText();
        }
        return true;
    default:
        enabled = true;
        if (run)
            line ? line->selectAll() : edit->selectAll();
        return true;
    }
}
