// CocoaDialogController: the Qt peer of a CPDialog. It owns the dialog's window (a
// top-level Qt::Dialog widget without a close button, whose client area is the content
// view: the frame's height less a 22-point title bar), makes one native item per entry
// and keeps them by index, runs each wait as a QEventLoop on the process-wide modal stack
// and turns the user's actions into the stop code of the running wait. Every call from Qt
// into the dialog goes through CocoaGuard; events stop a wait only while one runs.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "ui/CPPlatform.h"

class CPDialog;
class CPDialogItem;
class CocoaDialogController;
class CocoaDialogItem;

// The dialog's window; its client area holds the top-level items.
class CocoaDialogWindow : public QWidget {
    Q_OBJECT
public:
    explicit CocoaDialogWindow(CocoaDialogController* controller);
    void SetClosing() { mClosing = true; }
    CocoaDialogController* controller() const { return mController.data(); }

protected:
    // A window-manager close ends a running wait with 2; the window stays.
    void closeEvent(QCloseEvent* event) override;
    // Return (Enter) clicks the default button, Escape the cancel button, wherever the
    // focus is (a field handles its own first); Space clicks the button the focus is on.
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Backtab from any item follow the dialog's key chain.
    bool focusNextPrevChild(bool next) override;

private:
    QPointer<CocoaDialogController> mController;
    bool mClosing = false;
};

class CocoaDialogController : public QObject, public CPDialogPeer {
    Q_OBJECT
public:
    explicit CocoaDialogController(CPDialog& dialog);
    ~CocoaDialogController() override;

    CPDialog* getCPDialog() const override { return mDialog; }
    void setCPDialog(CPDialog* dialog) override { mDialog = dialog; }
    void show() override;
    void close() override;
    bool isVisible() override;
    void setTitle(ConstStr255Param title) override;
    void title(PString& title) override;
    Rect windowFrame() override;
    void setWindowFrame(const Rect& frame) override;
    void center() override;
    Rect frame() override;
    void setNeedsDisplay() override;
    void beginModalSession() override {}
    void endModalSession() override {}
    SInt32 runModalSession() override;
    void stopModalWithCode(SInt32 code) override;
    void runEventsFor(double seconds) override;
    CPDialogItemPeer* getDialogItemAtIndex(SInt32 index) override;
    Rect itemsExtent() override;

    CPDialogItemPeer* loadButtonWithIndex(SInt32 index, SInt16 type, ConstStr255Param title, CPNativeView* container,
                                          const Rect& position, SInt16 buttonType) override;
    CPDialogItemPeer* loadRadioButtonWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                               CPNativeView* container, const Rect& position) override;
    CPDialogItemPeer* loadCheckBoxWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                            CPNativeView* container, const Rect& position) override;
    CPDialogItemPeer* loadStaticTextWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                              CPNativeView* container, const Rect& position) override;
    CPDialogItemPeer* loadEditFieldWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                             CPNativeView* container, const Rect& position) override;
    CPDialogItemPeer* loadPasswordFieldWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                 CPNativeView* container, const Rect& position) override;
    CPDialogItemPeer* loadProgressBarWithIndex(SInt32 index, SInt16 type, SInt32 maximum, CPNativeView* container,
                                               const Rect& position) override;
    CPDialogItemPeer* loadUserItemWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                            const Rect& position) override;
    CPDialogItemPeer* loadListWithIndex(SInt32 index, SInt16 type, CPNativeView* container, const Rect& position,
                                        bool marks) override;
    bool doubleClick() const override { return mDoubleClick; }
    CPDialogItemPeer* loadPopUpWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                         const Rect& position) override;
    CPDialogItemPeer* loadComboBoxWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                            const Rect& position) override;
    CPDialogItemPeer* loadColorSelectorWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                 const Rect& position) override;
    CPDialogItemPeer* loadTabViewWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                           const Rect& position) override;
    CPDialogItemPeer* loadTabItemWithIndex(SInt32 index, SInt16 type, SInt32 tabIndex, CPNativeView* tabPage,
                                           ConstStr255Param title, CPNativeView* container,
                                           const Rect& position) override;
    CPDialogItemPeer* loadBoxWithIndex(SInt32 index, SInt16 type, CPNativeView* container, CPNativeView* content,
                                       const Rect& position) override;
    // A tab page (its frame the tab view's, in description units) and a box's content;
    // both the controller's until a tab view or a box takes them.
    CPNativeView* newTabPageView(const Rect& frame, ConstStr255Param title) override;
    CPNativeView* newBoxContent(SInt16 width, SInt16 height) override;

    CocoaDialogWindow* dialogPanel() const { return mWindow.data(); }
    QWidget* dialogView() const { return mWindow.data(); }
    bool isRunning() const { return mRunning; }
    // The handler registered at the index while the dialog is live, else none.
    CPDialogItem* getCPDialogItemAtIndex(SInt32 index) const;
    // The native items of the default (1) and cancel (2) button types, none when absent.
    CocoaDialogItem* buttonOfType(SInt16 buttonType) const;
    // The button Return runs: the dialog's default item while it is a button shown, else
    // its button of type 1.
    CocoaDialogItem* returnButton() const;

    // Events of the items.
    void didReceiveReturn();
    void didReceiveEscape();
    void buttonClick(CocoaDialogItem& item);
    void checkBoxClick(CocoaDialogItem& item, bool value);
    void radioButtonClick(CocoaDialogItem& item, bool value);
    void editFieldGetFocus(CocoaDialogItem& item);
    void editFieldDidChange(CocoaDialogItem& item);
    void passwordFieldGetFocus(CocoaDialogItem& item) { editFieldGetFocus(item); }
    void passwordFieldDidChange(CocoaDialogItem& item) { editFieldDidChange(item); }
    // Lists: a selection change, a double click (recorded for the handler), a key the
    // dialog's FilterKey claimed (its code).
    void listSelectionChanged(CocoaDialogItem& item);
    void listDoubleClick(CocoaDialogItem& item);
    void didReceiveQuit(SInt32 code);
    // Pop-ups and combo boxes: a pick of the 0-based entry (the handler takes it as its
    // pending value, while a wait runs); the focus coming to a combo box; a key typed in
    // it goes through editFieldDidKeyPressed.
    void popUpValueChanged(CocoaDialogItem& item, int entry);
    void comboBoxValueChanged(CocoaDialogItem& item, int entry);
    void comboBoxGetFocus(CocoaDialogItem& item) { editFieldGetFocus(item); }
    // Another tab page was selected.
    void tabChanged(CocoaDialogItem& item);
    // The registered handler's FilterKey; true (apply it) without one.
    bool editFieldDidKeyPressed(CocoaDialogItem& item, unsigned char& key, UInt16 modifiers);
    // The text item that last took the keyboard focus: it stays the dialog's focus item
    // while a button is clicked.
    void noteTextFocus(QWidget* field) { mTextFocus = field; }
    // Tab from an item: the keyboard goes to the next (previous) control of the key chain,
    // round; false when the chain has no other.
    bool focusNextControl(QWidget* from, bool backwards);
    QWidget* textFocus() const { return mTextFocus.data(); }
    // The controls Tab visits, in order: every enabled control shown (fields, combo boxes,
    // lists, pop-ups, buttons, check boxes, radio buttons, tabs), the text items (fields,
    // combo boxes, and what else the dialog's own Tab visits) in the order of their indexes, each other control after the text item that comes before
    // it in reading order (rows top to bottom, left to right), those before the first
    // text item first.
    std::vector<QWidget*> keyChain() const;
    // The buttons, check boxes and radio buttons shown with a letter of their own (Alt
    // and the letter clicks them); given again when a title changes.
    void titleChanged();

private:
    QWidget* ContainerWidget(CPNativeView* container) const;
    // keep: an item the dialog gave the focus keeps it.
    void FocusFirstKeyItem(bool keep = true);
    // The button Return runs drawn as the default one.
    void ShowReturnButton();
    void GiveAccessLetters();
    template <class Item, class... Args>
    Item* Store(Args&&... args);

    CPDialog* mDialog;
    QPointer<CocoaDialogWindow> mWindow;
    std::vector<std::unique_ptr<CocoaDialogItem>> mItems;
    std::map<SInt32, CocoaDialogItem*> mByIndex;
    bool mRunning = false;
    int mLoopDepth = 0;
    bool mDoubleClick = false;
    std::vector<std::unique_ptr<CPNativeView>> mViews;
    SInt32 mPendingDoubleClick = 0;
    QPointer<QWidget> mTextFocus;
    // Where FocusFirstKeyItem put the keyboard, and whether the first wait since the
    // dialog was shown has begun (the items its set-up shows are there then).
    QPointer<QWidget> mFirstFocus;
    bool mWaited = false;
};
