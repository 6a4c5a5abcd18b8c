// The pop-up and pull-down buttons on Qt. Both keep their items in a QMenu that the
// framework menu drives (CocoaMenuController over it). The pop-up shows them in a
// QComboBox that follows the menu (separators, disabled entries) and asks the menu to
// validate them before it opens; the pull-down is a QToolButton with an instant pop-up
// of the menu, whose first action, hidden, is the title item.
#pragma once

#include <QComboBox>
#include <QMenu>
#include <QToolButton>

#include "cocoa/controls/CocoaControlController.h"
#include "cocoa/controls/CocoaMenuController.h"

class CocoaPopUpButtonController;

class CocoaPopUpButton : public QComboBox {
    Q_OBJECT
public:
    CocoaPopUpButton() = default;
    void setController(CocoaPopUpButtonController* controller) { mController = controller; }
    void showPopup() override;
    // The font and text the box shows its choice in: its own font when the text fits the
    // box's field, else narrowed and made smaller (to 60 % at the least), and, when even
    // that does not hold it, the text cut with "…".
    QFont labelFont() const;
    QString shownText() const;
    // The width that shows the text whole in the box's own font.
    int widthToShow(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect LabelField() const;

    QPointer<CocoaPopUpButtonController> mController;
};

class CocoaPopUpButtonController : public CocoaControlController, public CPPopUpPeer {
    Q_OBJECT
public:
    CocoaPopUpButtonController(CPControl* control, bool pullDown, const Rect& frame);
    ~CocoaPopUpButtonController() override;

    std::unique_ptr<CPMenuPeer> initMenuController(CPMenu& menu) override;
    SInt32 indexOfSelectedItem() override;
    void selectItemAtIndex(SInt32 index) override;
    void setTitle(ConstStr255Param title) override;
    void setImageName(ConstStr255Param name) override;
    void setStringValue(ConstStr255Param text) override;
    void stringValue(PString& text) override;
    void setIntValue(SInt32 value) override { selectItemAtIndex(value - 1); }
    // A pop-up grows to show its widest item whole in its own font, never narrower than
    // it was made; a pull-down as any control.
    void sizeToFit() override;
    SInt32 intValue() override { return indexOfSelectedItem() + 1; }

    QMenu* menu() const { return mMenu.data(); }
    QComboBox* comboBox() const { return mCombo.data(); }
    QToolButton* toolButton() const { return mTool.data(); }
    // Validation of the items through the framework menu (before the list opens).
    void validate();
    // The user chose the entry at a 0-based index.
    void choose(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rebuild();

    bool mPullDown;
    int mMadeWidth;
    QPointer<QMenu> mMenu;
    QPointer<QComboBox> mCombo;
    QPointer<QToolButton> mTool;
    QPointer<CocoaMenuController> mMenuController;
    SInt32 mSelected = -1;
    bool mRebuilding = false;
};
