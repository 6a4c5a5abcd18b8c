#include "cocoa/dialogs/CocoaDialogItem.h"

#include <QImage>

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaImages.h"
#include "cocoa/CocoaKeyMap.h"
#include "cocoa/CocoaStrings.h"
#include "core/text/CPMacRoman.h"
#include "core/CPServices.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogCustomItem.h"
#include "dialogs/CPDialogItem.h"
#include "graphics/CPQuartzGraphicEnv.h"

namespace {

QColor ColorOf(UInt16 red, UInt16 green, UInt16 blue)
{
    return QColor(QRgba64::fromRgba64(red, green, blue, 0xFFFF));
}

void SetTextColor(QWidget* widget, UInt16 red, UInt16 green, UInt16 blue)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ColorOf(red, green, blue));
    palette.setColor(QPalette::Text, ColorOf(red, green, blue));
    widget->setPalette(palette);
}

// Wipes a text buffer that held a secret.
void Wipe(QString& text)
{
    text.fill(QChar(0));
    text.clear();
}

} // namespace

QPixmap CocoaDialogImageNamed(const QString& name)
{
    return QPixmap::fromImage(CocoaFindImage(name));
}

PString CocoaDialogTextFrom(const QString& text)
{
    PString out;
    UInt8 length = 0;
    const QList<uint> codes = text.toUcs4();
    for (uint u : codes) {
        if (length == 255)
            break;
        int c = CPUnicodeToMacRoman(char32_t(u));
        out[++length] = c < 0 ? '?' : UInt8(c);
    }
    out.SetLength(length);
    return out;
}

CocoaDialogItem::CocoaDialogItem(CocoaDialogController& controller, SInt32 index, SInt16 type)
    : mController(controller), mIndex(index), mType(type)
{
}

CocoaDialogItem::~CocoaDialogItem()
{
    if (mView)
        delete mView.data();
}

void CocoaDialogItem::SetView(QWidget* widget, QWidget* container, const Rect& frame)
{
    mView = widget;
    widget->setParent(container);
    widget->setGeometry(CocoaToQRect(frame));
    widget->show();
}

void CocoaDialogItem::SetPlainTitle(ConstStr255Param title)
{
    mPlainTitle = CocoaToQString(title);
    if (QAbstractButton* button = letteredButton()) {
        button->setText(CocoaControlText(mPlainTitle));
        mController.titleChanged();
    }
}

Rect CocoaDialogItem::getRect()
{
    return mView ? CocoaToRect(mView->geometry()) : Rect{0, 0, 0, 0};
}

void CocoaDialogItem::setRect(const Rect& rect)
{
    if (mView)
        mView->setGeometry(CocoaToQRect(rect));
}

void CocoaDialogItem::show()
{
    if (mView)
        mView->show();
}

void CocoaDialogItem::hide()
{
    if (mView)
        mView->hide();
}

bool CocoaDialogItem::isHidden()
{
    return !mView || mView->isHidden();
}

void CocoaDialogItem::refresh()
{
    if (mView)
        mView->update();
}

void CocoaDialogItem::setEnabled(bool enabled)
{
    if (mView)
        mView->setEnabled(enabled);
}

bool CocoaDialogItem::isEnabled()
{
    return mView && mView->isEnabled();
}

CocoaDialogButton::CocoaDialogButton(CocoaDialogController& controller, SInt32 index, SInt16 type,
                                     ConstStr255Param title, QWidget* container, const Rect& position,
                                     SInt16 buttonType)
    : CocoaDialogItem(controller, index, type), mButtonType(buttonType)
{
    auto* button = new QPushButton;
    button->setAutoDefault(false);
    // A click leaves the keyboard where it is (Tab still reaches the button): the dialog's
    // text field keeps it, and a dialog shown again for the next entry starts there.
    button->setFocusPolicy(Qt::TabFocus);
    button->setDefault(buttonType == 1);
    SetView(button, container, CPDialogItemFrame(kItemTypeButton, position));
    SetPlainTitle(title);
    QObject::connect(button, &QPushButton::clicked, this, [this] { mController.buttonClick(*this); });
}

void CocoaDialogButton::setTitle(ConstStr255Param title)
{
    SetPlainTitle(title);
}

void CocoaDialogButton::title(PString& title)
{
    title = letteredButton() ? CocoaDialogTextFrom(mPlainTitle) : PString();
}

QAbstractButton* CocoaDialogButton::letteredButton() const
{
    return qobject_cast<QPushButton*>(mView.data());
}

void CocoaDialogButton::performClick()
{
    if (auto* button = qobject_cast<QPushButton*>(mView.data()))
        button->click();
}

CocoaDialogToggle::CocoaDialogToggle(CocoaDialogController& controller, SInt32 index, SInt16 type,
                                     ConstStr255Param title, QWidget* container, const Rect& position)
    : CocoaDialogItem(controller, index, type)
{
    QAbstractButton* button = nullptr;
    if (type == kItemTypeRadioButton) {
        auto* radio = new CocoaDialogRadioWidget;
        radio->setAutoExclusive(false);
        button = radio;
    } else
        button = new QCheckBox;
    button->setFocusPolicy(Qt::TabFocus);   // as a push button's
    SetView(button, container, CPDialogItemFrame(type, position));
    SetPlainTitle(title);
    QObject::connect(button, &QAbstractButton::clicked, this, [this](bool checked) {
        if (mSettingValue)
            return;
        if (mType == kItemTypeRadioButton)
            mController.radioButtonClick(*this, checked);
        else
            mController.checkBoxClick(*this, checked);
    });
}

QAbstractButton* CocoaDialogToggle::button() const
{
    return qobject_cast<QAbstractButton*>(mView.data());
}

void CocoaDialogToggle::setTitle(ConstStr255Param title)
{
    SetPlainTitle(title);
}

void CocoaDialogToggle::title(PString& title)
{
    title = button() ? CocoaDialogTextFrom(mPlainTitle) : PString();
}

void CocoaDialogToggle::setValue(bool value)
{
    mSettingValue = true;
    if (QAbstractButton* b = button())
        b->setChecked(value);
    mSettingValue = false;
}

bool CocoaDialogToggle::getValue()
{
    QAbstractButton* b = button();
    return b && b->isChecked();
}

CocoaDialogStaticText::CocoaDialogStaticText(CocoaDialogController& controller, SInt32 index, SInt16 type,
                                             ConstStr255Param title, QWidget* container, const Rect& position)
    : CocoaDialogItem(controller, index, type)
{
    auto* label = new QLabel(CocoaToQString(title));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    SetView(label, container, CPDialogItemFrame(kItemTypeStaticText, position));
    label->installEventFilter(this);
}

bool CocoaDialogStaticText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mView.data() || event->type() != QEvent::Paint)
        return false;
    auto* handler = dynamic_cast<CPDialogCustomItem*>(mController.getCPDialogItemAtIndex(mIndex));
    if (!handler)
        return false;
    QWidget* view = mView.data();
    QPainter painter(view);
    const Rect local = CPMakeRect(0, 0, view->height(), view->width());
    CPQuartzGraphicEnv env(&painter, local, true);
    CocoaGuard("drawRect", [&] { handler->Draw(env, local); });
    return true;
}

QLabel* CocoaDialogStaticText::label() const
{
    return qobject_cast<QLabel*>(mView.data());
}

void CocoaDialogStaticText::setStringValue(ConstStr255Param text)
{
    if (QLabel* l = label())
        l->setText(CocoaToQString(text));
}

void CocoaDialogStaticText::stringValue(PString& text)
{
    QLabel* l = label();
    text = l ? CocoaDialogTextFrom(l->text()) : PString();
}

void CocoaDialogStaticText::setTextColor(UInt16 red, UInt16 green, UInt16 blue)
{
    SetTextColor(mView.data(), red, green, blue);
}

void CocoaDialogStaticText::setTextFont(SInt16 font, SInt16 size, UInt8 style)
{
    QLabel* l = label();
    if (!l)
        return;
    // Classic ids: 4 Monaco and 22 Courier are fixed-pitch; the others the system face.
    QFont f = (font == 4 || font == 22) ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QApplication::font();
    if (size > 0)
        f.setPointSize(size);
    f.setBold(style & 1);
    f.setItalic(style & 2);
    f.setUnderline(style & 4);
    l->setFont(f);
}

void CocoaDialogStaticText::setJustification(UInt8 justification)
{
    QLabel* l = label();
    if (!l)
        return;
    // Classic values: 0 left, 1 centre, -1 (0xFF) right.
    Qt::Alignment h = justification == 1 ? Qt::AlignHCenter : justification == 0xFF ? Qt::AlignRight : Qt::AlignLeft;
    l->setAlignment(h | Qt::AlignTop);
}

CocoaDialogEditField::CocoaDialogEditField(CocoaDialogController& controller, SInt32 index, SInt16 type,
                                           QWidget* container, const Rect& position, bool password)
    : CocoaDialogItem(controller, index, type), mPassword(password)
{
    auto* edit = new QLineEdit;
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(255);
    SetView(edit, container, CPDialogItemFrame(type, position));
    edit->installEventFilter(this);
    QObject::connect(edit, &QLineEdit::textEdited, this, [this] {
        if (mPassword)
            mController.passwordFieldDidChange(*this);
        else
            mController.editFieldDidChange(*this);
    });
}

QLineEdit* CocoaDialogEditField::field() const
{
    return qobject_cast<QLineEdit*>(mView.data());
}

void CocoaDialogEditField::setMaxLength(SInt16 length)
{
    if (QLineEdit* f = field())
        f->setMaxLength(length >= 0 && length < 255 ? length : 255);
}

void CocoaDialogEditField::setStringValue(ConstStr255Param text)
{
    if (QLineEdit* f = field())
        f->setText(CocoaToQString(text));
}

void CocoaDialogEditField::stringValue(PString& text)
{
    QLineEdit* f = field();
    if (!f) {
        text = PString();
        return;
    }
    QString value = f->text();
    text = CocoaDialogTextFrom(value);
    if (mPassword)
        Wipe(value);
}

void CocoaDialogEditField::setTextColor(UInt16 red, UInt16 green, UInt16 blue)
{
    SetTextColor(mView.data(), red, green, blue);
}

void CocoaDialogEditField::selectText()
{
    if (QLineEdit* f = field()) {
        f->setFocus(Qt::OtherFocusReason);
        f->selectAll();
    }
}

bool CocoaDialogEditField::isEditing()
{
    QLineEdit* f = field();
    return f && (f->hasFocus() || mController.textFocus() == f);
}

void CocoaDialogEditField::insertText(ConstStr255Param text)
{
    if (QLineEdit* f = field()) {
        // Back from a button that took the focus: the caret is where it was.
        if (!f->hasFocus())
            f->setFocus(Qt::OtherFocusReason);
        f->insert(CocoaToQString(text));
    }
}

void CocoaDialogEditField::setSelection(SInt16 start, SInt16 end)
{
    if (QLineEdit* f = field()) {
        if (!f->hasFocus())
            f->setFocus(Qt::OtherFocusReason);
        f->setSelection(start, end - start);
    }
}

void CocoaDialogEditField::getSelection(SInt16& start, SInt16& end)
{
    QLineEdit* f = field();
    if (!f || !f->hasSelectedText()) {
        start = end = f ? SInt16(f->cursorPosition()) : 0;
        return;
    }
    start = SInt16(f->selectionStart());
    end = SInt16(f->selectionEnd());
}

void CocoaDialogEditField::selectedText(PString& text)
{
    QLineEdit* f = field();
    if (!f || mPassword) {
        text = PString();
        return;
    }
    text = CocoaDialogTextFrom(f->selectedText());
}

bool CocoaDialogEditField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mView.data())
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)
            event->accept();
        return false;
    }
    case QEvent::KeyPress:
        return CocoaDialogFilterFieldKey(*static_cast<QKeyEvent*>(event), *this, false);
    case QEvent::FocusIn: {
        mController.noteTextFocus(field());
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) {
            if (mPassword)
                mController.passwordFieldGetFocus(*this);
            else
                mController.editFieldGetFocus(*this);
        }
        return false;
    }
    default:
        return false;
    }
}

bool CocoaDialogFilterFieldKey(QKeyEvent& event, CocoaDialogItem& item, bool allKeys)
{
    CocoaDialogController& controller = item.controller();
    const int qtKey = event.key();
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        controller.didReceiveReturn();
        return true;
    }
    if (qtKey == Qt::Key_Escape) {
        controller.didReceiveEscape();
        return true;
    }
    // Tab visits every control of the dialog, its text items in their order.
    if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab)
        return !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
               controller.focusNextControl(item.view(),
                                           qtKey == Qt::Key_Backtab || (event.modifiers() & Qt::ShiftModifier));
    // Alt and a letter or digit is an access letter: the shortcut of its button took the
    // key before the field saw it, so one that reaches the field is nobody's and types
    // nothing.
    if ((event.modifiers() & Qt::AltModifier) && !(event.modifiers() & Qt::ControlModifier) &&
        ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)))
        return true;
    const CPKeyEvent key = CocoaKeyEventFrom(event);
    // Command-key editing (copy, paste, select all...) is the field's own.
    if (!allKeys && (key.modifiers & (kCPCmdKey | kCPControlKey)))
        return false;
    unsigned char code = 0;
    UInt16 modifiers = 0;
    if (key.navigationCode) {
        code = UInt8(key.navigationCode);
        modifiers = UInt16(key.modifiers);
    } else if (key.text.GetLength() > 0) {
        code = key.text[1];
        if (allKeys || code == kCPBackspaceKey || code == kCPDeleteKey)
            modifiers = UInt16(key.modifiers);
        else if (code < 32)
            return false;
    } else if (!event.text().isEmpty() && event.text().at(0).isPrint()) {
        // A character Mac Roman cannot hold.
        CPBeep();
        return true;
    } else
        return false;
    const bool accepted = controller.editFieldDidKeyPressed(item, code, modifiers);
    return !accepted;
}

CocoaDialogUserItem::CocoaDialogUserItem(CocoaDialogController& controller, SInt32 index, SInt16 type,
                                         QWidget* container, const Rect& position)
    : CocoaDialogItem(controller, index, type)
{
    auto* view = new QWidget;
    SetView(view, container, position);
    view->installEventFilter(this);
}

bool CocoaDialogUserItem::setImage(ConstStr255Param name)
{
    QPixmap image = CocoaDialogImageNamed(CocoaToQString(name));
    if (image.isNull())
        return false;
    mImage = image;
    refresh();
    return true;
}

bool CocoaDialogUserItem::setImageFile(const std::string& path, SInt16& width, SInt16& height)
{
    width = height = 0;
    QImage picture;
    if (!picture.load(QString::fromStdString(path)))
        return false;
    width = SInt16(std::min(picture.width(), 32767));
    height = SInt16(std::min(picture.height(), 32767));
    mImage = QPixmap::fromImage(picture);
    refresh();
    return true;
}

bool CocoaDialogUserItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mView.data() || event->type() != QEvent::Paint)
        return false;
    QWidget* view = mView.data();
    QPainter painter(view);
    if (!view->isEnabled())
        painter.setOpacity(0.35);
    const Rect local = CPMakeRect(0, 0, view->height(), view->width());
    if (!mImage.isNull()) {
        Rect imageRect = local;
        if (auto* image = dynamic_cast<CPDialogImageItem*>(mController.getCPDialogItemAtIndex(mIndex)))
            image->GetImageRect(imageRect);
        painter.drawPixmap(CocoaToQRect(imageRect), mImage);
    }
    if (CPDialogItem* handler = mController.getCPDialogItemAtIndex(mIndex)) {
        CPQuartzGraphicEnv env(&painter, local, true);
        CocoaGuard("drawRect", [&] { handler->Draw(env, local); });
    }
    return true;
}

CocoaDialogProgressBar::CocoaDialogProgressBar(CocoaDialogController& controller, SInt32 index, SInt16 type,
                                               SInt32 maximum, QWidget* container, const Rect& position)
    : CocoaDialogItem(controller, index, type)
{
    auto* bar = new QProgressBar;
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->setTextVisible(false);
    SetView(bar, container, position);
}

void CocoaDialogProgressBar::setIntValue(SInt32 value)
{
    if (auto* bar = qobject_cast<QProgressBar*>(view()))
        bar->setValue(std::clamp<SInt32>(value, bar->minimum(), bar->maximum()));
}

SInt32 CocoaDialogProgressBar::intValue()
{
    auto* bar = qobject_cast<QProgressBar*>(view());
    return bar ? bar->value() : 0;
}
