// Handlers that give a dialog its structure. A group stands for ranges of items and acts
// on its own item (a box, or a user item marking an area): showing, hiding and moving a
// group does the same to every item of its ranges. A group box shows its box; a box
// pop-up's pop-up names the panels, each panel being a group placed over the box. A line
// item draws a separator 3 pixels thick along its longer side.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "dialogs/CPDialogCustomItem.h"

class CPDialogPopUpItem;

struct CPDialogGroupItems {
    SInt16 first = 0;
    SInt16 last = 0;   // included
};

class CPDialogGroupItem : public CPDialogItem {
public:
    CPDialogGroupItem(CPDialog& dialog, SInt16 index, SInt16 first, SInt16 last, bool showsOwnItem);
    CPDialogGroupItem(CPDialog& dialog, SInt16 index, bool showsOwnItem);

    void MoveBy(SInt16 dh, SInt16 dv) override;
    void Hide() override;
    void Show() override;

    virtual void AddRange(SInt16 first, SInt16 last);
    virtual void AddRanges(const CPDialogGroupItem& other);
    virtual void GetGroupRect(Rect& rect);
    // Moves the group (its items along) so that its top left is the other's.
    virtual void MoveToGroup(CPDialogGroupItem& other);

    const std::vector<CPDialogGroupItems>& GetRanges() const { return mRanges; }
    bool ShowsOwnItem() const { return mShowsOwnItem; }

protected:
    // Every member index of the ranges but the group's own, within the dialog.
    template <class F>
    void ForEachMember(F action);
    // The members of the ranges and of the groups among them.
    void CollectMembers(std::set<SInt16>& members);

    bool mShowsOwnItem;
    std::vector<CPDialogGroupItems> mRanges;
    bool mVisiting = false;
};

class CPDialogGroupBoxItem : public CPDialogGroupItem {
public:
    CPDialogGroupBoxItem(CPDialog& dialog, SInt16 index, SInt16 first, SInt16 last);
    CPDialogGroupBoxItem(CPDialog& dialog, SInt16 index);
};

// The title is kept (the native box shows none).
class CPDialogGroupBoxTitleItem : public CPDialogGroupBoxItem {
public:
    CPDialogGroupBoxTitleItem(CPDialog& dialog, SInt16 index, ConstStr255Param title);
    CPDialogGroupBoxTitleItem(CPDialog& dialog, SInt16 index, SInt16 first, SInt16 last, ConstStr255Param title);
    const PString& GetTitle() const { return mTitle; }

private:
    PString mTitle;
};

class CPDialogGroupBoxPopUpItem : public CPDialogGroupItem {
public:
    CPDialogGroupBoxPopUpItem(CPDialog& dialog, SInt16 popUpIndex, SInt16 groupIndex, SInt16 menuID,
                              SInt32 initialPanel);
    CPDialogGroupBoxPopUpItem(CPDialog& dialog, SInt16 popUpIndex, SInt16 groupIndex, SInt16 first, SInt16 last,
                              SInt16 menuID, SInt32 initialPanel);
    ~CPDialogGroupBoxPopUpItem() override;

    // Records nothing: the panels keep their own ranges.
    void AddRange(SInt16 first, SInt16 last) override;
    virtual void SelectPanel(SInt32 panel);
    // The 1-based panel the pop-up shows.
    virtual SInt32 GetSelectedPanel();
    CPDialogPopUpItem& GetPopUp() const { return *mPopUp; }

private:
    std::unique_ptr<CPDialogPopUpItem> mPopUp;
};

class CPDialogPanelItem : public CPDialogGroupItem {
public:
    // Moves over the box pop-up's box with its items, then shows or hides them.
    CPDialogPanelItem(CPDialog& dialog, SInt16 index, SInt16 first, SInt16 last, CPDialogGroupBoxPopUpItem& box,
                      bool shown);
};

class CPDialogLineItem : public CPDialogCustomItem {
public:
    CPDialogLineItem(CPDialog& dialog, SInt16 index, bool grey);
    void Draw(CPGraphicEnv& env, const Rect& rect) override;

private:
    bool mGrey;
};
