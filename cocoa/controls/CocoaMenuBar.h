// CocoaMenuBar: the application's one menu bar on Qt. It keeps the framework's records
// and references (CPMenuBarRecords: the four menus of references 1 to 4 exist from the
// start) and one QMenu per record; every document window's QMenuBar shows the same
// menus, attached when the window is first shown. Items are QActions whose data is the
// command, with a QKeySequence from the shortcut and the classic modifier word; they are
// validated through the command route when their menu is about to show and again when
// triggered. While a text field has the focus, the edit commands 12, 13, 15 (with a
// selection) and 16 act on it; 11 and 14 are validated up the chain. Menus and items get
// access letters, left to right, each the first letter of its title not yet taken.
// A menu added within a run of changes is made once the run ends, whole; a menu taken
// out of the bar is kept aside (in no bar, its keys act nowhere), and a later menu of
// the same shape takes its QMenus and QActions, set again from its own records. Within
// a run the records change at once, the bars once at its end: a menu taken out and put
// back at its place stays in them untouched. Titles are set once, with their letter.
#pragma once

#include <map>
#include <vector>

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>

#include "ui/menus/CPMenuBarRecords.h"

class CocoaMenuBar : public QObject, public CPMenuBarRecords {
    Q_OBJECT
public:
    // sharedManager
    static CocoaMenuBar& Shared();

    // Shows the menus in bar (done for each document window when it is shown).
    void Attach(QMenuBar* bar);
    QMenu* MenuOf(SInt32 ref) const;
    // The Qt shortcut of a classic shortcut character and modifier word.
    static QKeySequence KeySequenceOf(UInt8 shortcut, UInt16 modifier);
    // The menu that stays last in the bar (the application's own): menus added later go
    // before it. 0: none.
    void SetTrailingMenuID(SInt32 menuID) { mTrailingID = menuID; }
    SInt32 addMenu(ConstStr255Param title, SInt32 menuID) override;
    // Validation and running of one action's command (what aboutToShow and triggered do).
    static bool ValidateCommand(SInt32 command, bool& marked);
    static void RunCommand(SInt32 command);
    // The titles of one menu (or of the bar) shown with their access letters: each its own
    // letter where the titles allow it, the first free one of its text, left to right; an
    // earlier title gives up its letter for another of its own when a later one has no
    // other. A title left without a letter has every letter of its text given to others.
    static QStringList WithAccessLetters(const QStringList& plains);
    // The bar's menus kept aside since they were taken out, the most recent last.
    size_t CountKeptMenus() const { return mKept.size(); }
    static constexpr size_t kMaxKeptMenus = 8;

protected:
    void MenuInserted(CPMenuBarRecord& record, int index) override;
    void MenuRemoved(CPMenuBarRecord& record, int index) override;
    void MenuChanged(CPMenuBarRecord& record) override;
    void ItemInserted(CPMenuBarRecord& record, int position) override;
    void ItemRemoved(CPMenuBarRecord& record, int position) override;
    void ItemChanged(CPMenuBarRecord& record, int position) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Within a run of changes, the access letters are given once, at its end.
    void beginChanges() override { ++mChanging; }
    void endChanges() override;

private:
    struct KeptMenu {
        QString shape;                       // ShapeOf the record it showed
        std::vector<QPointer<QMenu>> menus;   // the menu, then its sub-menus in item order
        bool inBars = false;                 // taken out within the run, still in the bars
    };
    CocoaMenuBar();
    ~CocoaMenuBar() override;
    QMenu* MakeMenu(CPMenuBarRecord& record);
    void Validate(QMenu* menu);
    void LeaveCloseShortcutToMenus();
    void Apply(QAction* action, const CPMenuBarItem& item);
    void ShowTitle(CPMenuBarRecord& record);
    // Whether the relabelling that follows a change of the record gives menu its title.
    bool TitledByRelabel(const CPMenuBarRecord& record, QMenu* menu);
    // Gives the bar's menus, or the items of one menu, their access letters, left to right.
    void RelabelMenus();
    void RelabelItems(CPMenuBarRecord& record);
    // The same now, or at the end of the run of changes.
    void RelabelMenusOnce();
    void RelabelItemsOnce(CPMenuBarRecord& record);
    // The kinds of a menu's items, sub-menus within brackets: what a kept menu must share.
    QString ShapeOf(const CPMenuBarRecord& record);
    // The QMenus of records (a menu and its sub-menus in item order); none when one of
    // them does not stand for its record's items.
    std::vector<QPointer<QMenu>> MenusOf(const std::vector<CPMenuBarRecord*>& records) const;
    // The menus added in the run just ended, each made whole (or a kept one taken) and
    // put in every bar.
    void MakePendingMenus();
    // A record's QMenu and its items' QActions, sub-menus within, made anew.
    void FillMenu(CPMenuBarRecord& record);
    // Takes the kept menus of that shape for the record; false when none.
    bool TakeKeptMenu(CPMenuBarRecord& record);
    void ShowInBars(CPMenuBarRecord& record);
    // At the end of a run: the menus taken out and not put back leave the bars, each menu
    // of the records stands at its place in every bar, the others untouched.
    void SettleBars();
    void DropKeptMenu(KeptMenu& kept);
    void RemoveFromBars(QMenu* menu);

    std::map<SInt32, QPointer<QMenu>> mMenus;
    std::vector<QPointer<QMenuBar>> mBars;
    SInt32 mTrailingID = 0;
    int mChanging = 0;
    bool mMenusToRelabel = false;
    bool mBarsToSettle = false;
    std::vector<SInt32> mItemsToRelabel;   // the menus' references
    std::vector<SInt32> mPending;          // the bar's menus added in this run, not made yet
    std::vector<KeptMenu> mKept;
    std::vector<QAction*> mPutBack;        // the kept menus in the bars taken again in this run
};
