// The native items of a dialog on Qt, kept by the dialog's controller under their index:
// push buttons 32 high (the default one takes Return, the cancel one Escape), check boxes,
// radio buttons (never exclusive by themselves: the framework's groups decide), static
// texts, edit and password fields 22 high, and user items. Each reports the user's
// actions to the controller; keys typed in a field pass the item's handler first.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QWidget>

#include "ui/CPPlatform.h"

class CocoaDialogController;
class QAbstractButton;

// The picture of the application's images (CocoaFindImage) for a bare name; a null pixmap
// for any other name or a missing picture.
QPixmap CocoaDialogImageNamed(const QString& name);
// A field's text in Mac Roman, at most 255 bytes; a character Mac Roman lacks reads "?".
PString CocoaDialogTextFrom(const QString& text);

class CocoaDialogItem;
class QKeyEvent;

// A key pressed in a dialog field (an edit field, a combo box): Return and Enter end the
// wait with 1, Escape with 2, Tab and Backtab move the focus along the dialog's key chain,
// Alt with a letter nobody's access letter types nothing; other keys pass the item's
// handler (FilterKey), a character Mac Roman lacks beeps. Unless allKeys, command keys and
// control characters are the field's own. True when the key is swallowed.
bool CocoaDialogFilterFieldKey(QKeyEvent& event, CocoaDialogItem& item, bool allKeys);

class CocoaDialogItem : public QObject, public CPDialogItemPeer {
    Q_OBJECT
public:
    CocoaDialogItem(CocoaDialogController& controller, SInt32 index, SInt16 type);
    ~CocoaDialogItem() override;

    SInt32 index() const override { return mIndex; }
    SInt16 type() const override { return mType; }
    Rect getRect() override;
    void setRect(const Rect& rect) override;
    void show() override;
    void hide() override;
    bool isHidden() override;
    void refresh() override;
    void setEnabled(bool enabled) override;
    bool isEnabled() override;

    QWidget* view() const { return mView.data(); }
    CocoaDialogController& controller() const { return mController; }
    // A button, check box or radio button shows its title with an access letter: the
    // button, and its title as the dialog gives it.
    virtual QAbstractButton* letteredButton() const { return nullptr; }
    const QString& plainTitle() const { return mPlainTitle; }

protected:
    // Takes the widget made for this item: placed at the frame, shown in its container.
    void SetView(QWidget* widget, QWidget* container, const Rect& frame);
    // A lettered button's new title: shown at once, its letter given by the dialog.
    void SetPlainTitle(ConstStr255Param title);

    CocoaDialogController& mController;
    QPointer<QWidget> mView;
    SInt32 mIndex;
    SInt16 mType;
    QString mPlainTitle;
};

class CocoaDialogButton : public CocoaDialogItem {
    Q_OBJECT
public:
    CocoaDialogButton(CocoaDialogController& controller, SInt32 index, SInt16 type, ConstStr255Param title,
                      QWidget* container, const Rect& position, SInt16 buttonType);
    void setTitle(ConstStr255Param title) override;
    void title(PString& title) override;
    void setStringValue(ConstStr255Param text) override { setTitle(text); }
    void stringValue(PString& text) override { title(text); }
    SInt16 buttonType() const { return mButtonType; }
    // A click as the user makes it (Return, Escape).
    void performClick();
    QAbstractButton* letteredButton() const override;

private:
    SInt16 mButtonType;
};

// A radio button that a click turns on, never off.
class CocoaDialogRadioWidget : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override { setChecked(true); }
};

class CocoaDialogToggle : public CocoaDialogItem {
    Q_OBJECT
public:
    // A check box (type 4) or a radio button (type 5).
    CocoaDialogToggle(CocoaDialogController& controller, SInt32 index, SInt16 type, ConstStr255Param title,
                      QWidget* container, const Rect& position);
    void setTitle(ConstStr255Param title) override;
    void title(PString& title) override;
    // A check box's or radio button's string value is its title ("Op. nulle", "Gratuit").
    void setStringValue(ConstStr255Param text) override { setTitle(text); }
    void stringValue(PString& text) override { title(text); }
    void setValue(bool value) override;
    bool getValue() override;
    QAbstractButton* letteredButton() const override { return button(); }

private:
    QAbstractButton* button() const;
    bool mSettingValue = false;
};

class CocoaDialogStaticText : public CocoaDialogItem {
    Q_OBJECT
public:
    CocoaDialogStaticText(CocoaDialogController& controller, SInt32 index, SInt16 type, ConstStr255Param title,
                          QWidget* container, const Rect& position);
    void setText(ConstStr255Param text) override { setStringValue(text); }
    void setStringValue(ConstStr255Param text) override;
    void stringValue(PString& text) override;
    void setTextColor(UInt16 red, UInt16 green, UInt16 blue) override;
    void setTextFont(SInt16 font, SInt16 size, UInt8 style) override;
    void setJustification(UInt8 justification) override;

protected:
    // A static text whose handler draws it (a custom item) is painted by the handler.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* label() const;
};

// Edit and password fields.
class CocoaDialogEditField : public CocoaDialogItem {
    Q_OBJECT
public:
    CocoaDialogEditField(CocoaDialogController& controller, SInt32 index, SInt16 type, QWidget* container,
                         const Rect& position, bool password);
    void setStringValue(ConstStr255Param text) override;
    void stringValue(PString& text) override;
    void setTextColor(UInt16 red, UInt16 green, UInt16 blue) override;
    void selectText() override;
    bool isEditing() override;
    void insertText(ConstStr255Param text) override;
    void setSelection(SInt16 start, SInt16 end) override;
    void getSelection(SInt16& start, SInt16& end) override;
    void selectedText(PString& text) override;
    void setMaxLength(SInt16 length) override;
    QLineEdit* field() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mPassword;
};

// A view the handler draws, or a named picture; disabled, it shows greyed and takes no
// click.
class CocoaDialogUserItem : public CocoaDialogItem {
    Q_OBJECT
public:
    CocoaDialogUserItem(CocoaDialogController& controller, SInt32 index, SInt16 type, QWidget* container,
                        const Rect& position);
    bool setImage(ConstStr255Param name) override;
    bool setImageFile(const std::string& path, SInt16& width, SInt16& height) override;
    const QPixmap& image() const { return mImage; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap mImage;
};

// A progress bar from 0 to its maximum.
class CocoaDialogProgressBar : public CocoaDialogItem {
    Q_OBJECT
public:
    CocoaDialogProgressBar(CocoaDialogController& controller, SInt32 index, SInt16 type, SInt32 maximum,
                           QWidget* container, const Rect& position);
    void setIntValue(SInt32 value) override;
    SInt32 intValue() override;
};
