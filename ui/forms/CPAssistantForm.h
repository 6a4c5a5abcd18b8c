// Assistants: a modal panel window (600 x 445) that leads the user through numbered
// panels. CPAssistantForm owns the window, its background picture, the title line and
// the one current panel; a concrete assistant answers which panel object a number
// gives (CreatePanel), which number follows (GetNextPanel) and which precedes
// (GetPreviousPanel), and does its work in End once the window is gone.
//
// Every panel (CPAssistantFormPanel) is a form rebuilt from nothing at each step; its
// items (ui/forms/CPAssistantFormItems.h) draw their ids from the counters of the layout
// state below and place themselves against its three rectangles. The navigation
// buttons are the items 2 ("Suite", or "Fin" where no panel follows), 4 ("Retour") and
// 3 ("Quitter"). The form deletes itself when it ends.
#pragma once

#include <memory>

#include "core/CPBroadcaster.h"
#include "core/text/PString.h"
#include "ui/CPWindowOwner.h"
#include "ui/forms/CPFormView.h"

class CPAssistantFormPanel;
class CPAssistantFormStaticText;
class CPFormViewButton;
class CPImageView;
class CPStaticText;

// Navigation item ids (and the panel's commands).
constexpr UInt32 kCPAssistantNextItem = 2;
constexpr UInt32 kCPAssistantQuitItem = 3;
constexpr UInt32 kCPAssistantBackItem = 4;

// The window and the panel's place in it.
constexpr SInt16 kCPAssistantWidth = 600;
constexpr SInt16 kCPAssistantHeight = 445;
constexpr SInt16 kCPAssistantPictureHeight = 420;

// The layout state the items of the panel being built read and update, and the id
// counters of the item kinds. Reset before every panel.
struct CPAssistantLayout {
    Rect frame{11, 17, 305, 414};   // the usable area
    Rect free{11, 17, 305, 414};    // what is left of it
    Rect last{11, 17, 305, 414};    // the item placed last
};

enum class CPAssistantItemKind { kStaticText, kEdit, kButton, kRadio, kCheckBox, kList, kPopUp };

class CPAssistantFormInitializer {
public:
    CPAssistantFormInitializer() { ResetLayout(); }

    void ResetLayout();
    // The current id of that kind's counter, then the counter moves on.
    UInt32 DrawItemId(CPAssistantItemKind kind);

    CPAssistantLayout mLayout;
    UInt32 mNextStaticTextId = 5;
    UInt32 mNextEditId = 31;
    UInt32 mNextButtonId = 43;
    UInt32 mNextRadioId = 50;
    UInt32 mNextCheckBoxId = 65;
    UInt32 mNextListId = 80;
    UInt32 mNextPopUpId = 85;
};

class CPAssistantForm : public CPAssistantFormInitializer, public CPWindowOwner, public CPBroadcaster {
public:
    // The window (kind 3, attributes 14) sized 600 x 445 from its top-left corner, the
    // background picture and the bold title line.
    CPAssistantForm(void* data, ConstStr255Param title);
    // The panel, the title and the picture deleted; the window closed.
    ~CPAssistantForm() override;

    virtual CPPaneContainer* GetPanelContainer();
    virtual SInt32 GetPanelId();
    virtual CPFormView* GetPanelParent();
    virtual bool IsDarkMode();
    virtual bool HasBackgroundImage();
    // The title line's text, never resized.
    virtual void SetTitle(ConstStr255Param text);
    // The first panel, then modal (the head of the window chain) or centred; shown.
    virtual void Run(bool modal);
    // The panel deleted, the modal chain given back, then the form deletes itself.
    virtual void Close();
    virtual void ShowFirstPanel();
    // The next panel, or End(true) when none follows (or it is -1).
    virtual void Next();
    // The previous panel, or End(false) when none precedes.
    virtual void Previous();
    // The base closes; an override copies what it needs, calls it, then works.
    virtual void End(bool finished);
    virtual void GetFrameRect(Rect& r) { r = mLayout.frame; }
    virtual void SetFrameRect(const Rect& r) { mLayout.frame = r; }
    virtual void GetFreeRect(Rect& r) { r = mLayout.free; }
    virtual void SetFreeRect(const Rect& r) { mLayout.free = r; }
    virtual void GetLastItemRect(Rect& r) { r = mLayout.last; }
    virtual void SetLastItemRect(const Rect& r) { mLayout.last = r; }
    virtual CPAssistantFormPanel* CreatePanel(SInt16 panel) = 0;
    virtual bool GetNextPanel(SInt16& panel);
    virtual bool GetPreviousPanel(SInt16& panel);
    // Builds panel n in place of the current one. An error while it is built is shown
    // and ends the assistant as cancelled, so the window and its modal state go.
    virtual void ShowPanel(SInt16 panel);

    // The current panel first, then the window owner.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // A close from the window manager is "Quitter".
    bool CloseWindow() override;

    SInt16 GetFirstPanel() const { return mFirstPanel; }
    void SetFirstPanel(SInt16 panel) { mFirstPanel = panel; }
    SInt16 GetCurrentPanelNumber() const { return mCurrentNumber; }
    CPAssistantFormPanel* GetCurrentPanel() const { return mPanel; }
    bool HasPrevious() const { return mHasPrevious; }
    bool HasNext() const { return mHasNext; }
    // The navigation button of the current panel with that item id (none between panels).
    CPFormViewButton* GetNavigationButton(UInt32 id) const;
    CPStaticText* GetTitleText() const { return mTitle; }
    CPImageView* GetBackground() const { return mBackground; }

private:
    void BuildPanel(SInt16 panel);
    void DeletePanel();

    SInt16 mFirstPanel = 1;
    CPImageView* mBackground = nullptr;
    CPStaticText* mTitle = nullptr;
    CPAssistantFormPanel* mPanel = nullptr;
    SInt16 mCurrentNumber = 0;
    bool mHasPrevious = false;
    bool mHasNext = false;
    CPFormViewButton* mNextButton = nullptr;
    CPFormViewButton* mBackButton = nullptr;
    CPFormViewButton* mQuitButton = nullptr;
    // False once the form is deleted: the steps that may end it look before going on.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

class CPAssistantFormPanel : public CPFormView {
public:
    // In the form's window at (150, 45, 450, 375), with its description text (item 5)
    // stacked at the top of the free rectangle with that height.
    CPAssistantFormPanel(CPAssistantForm* form, SInt16 descriptionHeight);

    bool IsDarkMode() override;
    // Navigation buttons step the form; any other change is the form's change, then the
    // buttons take their enabled state afresh.
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    // 2, 3 and 4: the navigation states (the button follows); any other: not handled.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    // 2, 3 and 4 step the form when enabled.
    bool RunCommand(CPCommand command) override;

    CPAssistantForm* GetAssistant() const { return mAssistant; }
    bool HasBackgroundImage();
    void SetTitle(ConstStr255Param text);
    void SetDescription(ConstStr255Param text);
    CPAssistantFormStaticText* GetDescription() const { return mDescription; }
    // 2 next, 3 quit, 4 back; the buttons follow at the next change or state query.
    void SetButtonEnabled(SInt16 button, bool enabled);
    bool IsButtonAllowed(SInt16 button) const;

private:
    bool NavigationEnabled(UInt32 id) const;
    void UpdateButton(UInt32 id);
    void UpdateButtons();

    CPAssistantForm* mAssistant;
    CPAssistantFormStaticText* mDescription = nullptr;
    bool mNextEnabled = true;
    bool mBackEnabled = true;
    bool mQuitEnabled = true;
};
