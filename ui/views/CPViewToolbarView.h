// CPViewToolbarView: a row of framework controls over a background image, each placed
// from the left (kind 0), from the right (kind 2) or stretched over the width left
// between them (kind 1, the last such item). The toolbar owns its items: they go with
// it unless RemoveItem hands one back. The right-hand items come after the left-hand
// ones: when the width is short, a text field on the right shrinks, then hides, then
// the other right-hand items hide from the innermost, so no item ever covers another.
//
// The typed additions take the framework's controls (templates, so this view needs
// only their SetEnabled and SetFont); the platform's default looks stand for the
// textured bezels.
#pragma once

#include <vector>

#include "ui/views/CPView.h"

constexpr UInt8 kCPToolbarLeft = 0;
constexpr UInt8 kCPToolbarFlexible = 1;
constexpr UInt8 kCPToolbarRight = 2;

class CPViewToolbarView : public CPView {
public:
    // lift: every added item moves 2 pixels up.
    CPViewToolbarView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                      SInt32 width, SInt32 height, UInt32 autoresize, bool lift);
    ~CPViewToolbarView() override;

    // Buttons, segments and pop-ups follow the window's command route (their state and
    // their command are the menus').
    template <class Button> void AddButton(Button* button, UInt8 kind) { AddRouted(button, kind); }
    template <class Control> void AddSegmentedControl(Control* control, UInt8 kind) { AddRouted(control, kind); }
    template <class Button> void AddPopUpButton(Button* button, UInt8 kind) { AddRouted(button, kind); }
    template <class Button> void AddPullDownButton(Button* button, UInt8 kind) { AddRouted(button, kind); }
    // Enabled, in the 14-point system font, not bold, not resized.
    template <class Text> void AddStaticText(Text* text, UInt8 kind)
    {
        text->SetEnabled(true);
        text->SetFont(false, 14, false);
        AddItem(text, kind);
    }
    template <class Field> void AddTextField(Field* field, UInt8 kind)
    {
        field->SetEnabled(true);
        AddItem(field, kind);
        MakeShrinkable(field);
    }
    // Lifts the item when asked, appends it and lays the items out.
    virtual void AddItem(CPPane* item, UInt8 kind);
    // Takes the item out (deleting it when asked), then lays out (also when not found).
    virtual void RemoveItem(CPPane* item, bool deleteItem);
    // Every item out, deleted when asked; no layout.
    virtual void RemoveAllItems(bool deleteItem);
    // Places the items along the current width.
    void LayoutItems();
    void FrameChanged(SInt16 width, SInt16 height) override;
    // The narrowest a shrinking field gets before it hides.
    static constexpr SInt32 kMinFieldWidth = 80;

    void Draw(CPGraphicEnv& env, const Rect& area) override;
    SInt32 CountItems() const { return SInt32(mItems.size()); }

private:
    template <class Control> void AddRouted(Control* control, UInt8 kind)
    {
        if (!control)
            return;
        if constexpr (requires { control->FollowCommandRoute(); })
            control->FollowCommandRoute();
        AddItem(control, kind);
    }
    struct Item {
        CPPane* pane;
        UInt8 kind;
        SInt32 width = 0;         // as added
        bool shrinks = false;     // a field that may get narrower
        bool hidden = false;      // hidden by the layout for want of room
    };
    void MakeShrinkable(CPPane* item);
    std::vector<Item> mItems;
    bool mLift;
};
