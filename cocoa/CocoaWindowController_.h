// CocoaWindowController_: the Qt peer of a CPWindow. It makes the window of the kind
// (1 a QMainWindow document window, 2 a panel, 3 a modal-level dialog panel, 4 a floating
// tool panel on top) with the attributes' buttons and resizability, hands close
// requests (ShouldClose, WillClose), activation (BecameMain, ResignedMain), keys and
// commands to the framework window and its owner, keeps the application-modal state, and
// builds the window's toolbar (QToolBar: buttons, a QComboBox pop-up, segments in a
// QButtonGroup, a search QLineEdit), whose shown items are kept in QSettings.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QToolBar>

#include "cocoa/views/CocoaNativeView.h"
#include "ui/CPPlatform.h"

class QAction;
class QButtonGroup;
class QComboBox;
class CPWindow;
class CocoaWindowController_;

// The native window of every kind (kind 1 is CocoaWindow, the others CocoaPanel).
class CocoaWindow : public QMainWindow {
    Q_OBJECT
public:
    CocoaWindow(CocoaWindowController_* controller, Qt::WindowFlags flags);
    CocoaWindowController_* controller() const { return mController.data(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<CocoaWindowController_> mController;
};

// Panels have no key handling of their own: their keys do not reach the owner.
class CocoaPanel : public CocoaWindow {
    Q_OBJECT
public:
    using CocoaWindow::CocoaWindow;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class CocoaWindowController_ : public QObject, public CPWindowPeer {
    Q_OBJECT
public:
    // initWithCPWindow:withKind:withAttributes:
    CocoaWindowController_(CPWindow& window, UInt8 kind, UInt32 attributes);
    ~CocoaWindowController_() override;

    CPWindow* cp_window() const { return mWindow; }
    CocoaWindow* window() const { return mNative.data(); }
    static CocoaWindowController_* Of(const QWidget* topLevel);
    // The application-modal framework window now, none when none.
    static CocoaWindowController_* ModalController();

    CPNativeView* mainView() override { return mMainView.get(); }
    void killed() override;
    bool isKilled() const { return mKilled; }
    void close() override;
    void setFrame(const Rect& frame) override;
    Rect frame() override;
    void setTitle(ConstStr255Param title) override;
    void title(PString& title) override;
    void showWindow() override;
    bool isVisible() override;
    bool isZoomed() override;
    void performZoom() override;
    void center() override;
    void setMinSize(SInt16 width, SInt16 height) override;
    void enableFullScreen(bool enable) override;
    bool fullScreenEnabled() override { return mFullScreen; }
    bool isResizable() override { return mResizable; }
    bool isClosable() override { return mClosable; }
    void makeWindowModal() override;
    void addChildWindow(CPWindowPeer& child) override;
    void removeChildWindow(CPWindowPeer& child) override;
    void beginSheet(CPWindowPeer& parent) override;
    void endSheet() override;

    void prepareToolbar(ConstStr255Param identifier) override;
    void setToolbar() override;
    void showToolbar(bool show) override;
    void customizeToolbar() override;
    void addToolbarButton(SInt32 id, ConstStr255Param name, ConstStr255Param toolTip, ConstStr255Param icon,
                          SInt32 command, bool visible) override;
    void addToolbarSearch(SInt32 id, ConstStr255Param name, SInt32 command, bool visible) override;
    void addToolbarPopUp(SInt32 id, ConstStr255Param name, SInt32 command, bool visible) override;
    void clearToolbarPopUpItems(SInt32 id) override;
    void addToolbarPopUpItem(SInt32 id, ConstStr255Param text) override;
    SInt32 toolbarPopUpSelection(SInt32 id) override;
    void selectToolbarPopUpItem(SInt32 id, SInt32 item) override;
    void addToolbarSegmentedControl(SInt32 id, ConstStr255Param name, SInt32 segments, SInt32 selectionMode,
                                    SInt32 width, bool visible) override;
    void addSegmentedControlLabel(SInt32 id, ConstStr255Param label, SInt32 command) override;
    void addSegmentedControlImage(SInt32 id, ConstStr255Param image, SInt32 command) override;
    void enableSegmentedControl(SInt32 id, bool enable) override;
    void enableSegmentedControlSegment(SInt32 id, SInt32 segment, bool enable) override;
    void selectSegmentedControlSegment(SInt32 id, SInt32 segment) override;
    SInt32 segmentedControlSelection(SInt32 id) override;
    void addToolbarSpace(bool visible) override;
    void enableSearchMenu() override;
    void searchString(PString& text) override;
    void setSearchString(ConstStr255Param text) override;
    void clearSearchString() override;
    // The pane the keyboard is in; on a strip's control (which Tab reaches), the pane the
    // keyboard was in before it, whose commands the control runs.
    CPPane* focusedPane() override;
    // The keyboard came to a widget of the window.
    void noteFocus(QWidget* widget);

    // Called by the native window (each guarded; nothing once killed).
    bool windowShouldClose();
    void windowWillClose();
    void activationChanged(bool active);
    bool performKeyDown(QKeyEvent* event);

    // Toolbar actions (tests drive them as the user would).
    void handleButtonAction(SInt32 command);
    void handleSearchAction();
    void handleSearchAllAction();
    void handlePopUpAction(SInt32 id);
    void handleSegmentAction(SInt32 id, int segment);
    QToolBar* toolbar() const { return mToolbar.data(); }
    QLineEdit* searchControl() const { return mSearchControl.data(); }
    QMenu* searchMenu() const { return mSearchMenu.data(); }
    QWidget* toolbarControl(SInt32 id) const;
    QStringList recentSearches() const { return mRecentSearches; }

    // Enables the toolbar's buttons and the strips' controls (CPControl's routed ones)
    // from their commands' state.
    void validateToolbarItems();
    // The same once the events being handled are done (after a command, a page change):
    // the toolbar follows the window's state as its menus do.
    void scheduleToolbarValidation();
    // That for every document window.
    static void ScheduleToolbarValidations();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        Item(SInt32 itemId, bool shown) : id(itemId), visible(shown) {}
        SInt32 id;
        bool visible;
        SInt32 command = 0;
        QPointer<QWidget> control;   // combo, segments box, search field
        QPointer<QAction> action;    // in the toolbar
        QButtonGroup* group = nullptr;
        std::vector<SInt32> segmentCommands;
        int selectionMode = 0;
    };
    void appendItem(Item item, QWidget* widget, QAction* action);
    Item* FindItem(SInt32 id);
    QString settingsKey() const;
    void applyShownItems(const QStringList& ids);
    QStringList shownItems() const;
    void rebuildSearchMenu();
    // Places the main view in the window's content area now, shown or not.
    void fitMainView();
    void runCommand(SInt32 command);

    CPWindow* mWindow;
    QPointer<CocoaWindow> mNative;
    std::unique_ptr<CocoaNativeView> mMainView;
    UInt8 mKind;
    bool mResizable = false, mClosable = false, mFullScreen = false, mKilled = false, mActive = false;
    bool mValidationPending = false;
    QPointer<QWidget> mKeyPaneWidget;   // the last focus outside the strips' controls
    QSize mMinSize;

    QPointer<QToolBar> mToolbar;
    QString mToolbarIdentifier;
    std::vector<Item> mItems;
    QPointer<QLineEdit> mSearchControl;
    QPointer<QMenu> mSearchMenu;
    SInt32 mSearchItem = 0;
    PString mSearchString;
    QStringList mRecentSearches;
};
