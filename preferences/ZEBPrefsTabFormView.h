// ZEBPrefsTabFormView: what the account's and the group's tab sets of preference
// sections share. One tab item (id 1) holds one sub-form per section, the sub-form's
// id being its tab's id; a section is named elsewhere by its section code, and the set
// knows the code of each tab. The window variants resize the tab item to the page
// shown and move their buttons with it; the dialog variants keep the largest page.
//
// ZEBPrefsTabForWindow_T<Set> adds "Enregistrer" (802, Return) and "Par défaut" (804)
// sent to the form itself; ZEBPrefsTabForDialog_T<Set> adds "OK" (800, Return),
// "Annuler" (801, Escape) and "Par défaut" (804) sent to the dialog.
#pragma once

#include <vector>

#include "preferences/ZEBPrefsFormItems.h"
#include "ui/forms/CPFormView.h"
#include "ui/forms/CPFormViewSubForm.h"
#include "ui/forms/CPFormViewSubForm_T.h"

class ZEBPrefsTabFormView : public CPFormView {
public:
    struct Section {
        SInt32 tabId;
        SInt16 code;
    };

    CPFormViewTab* GetTabItem() const { return mTab; }
    // The sub-form of a tab id, none when the set has no such tab.
    CPFormViewSubForm* GetPage(SInt32 tabId) const;
    CPFormViewSubForm* GetSelectedPage() const;
    bool ResizesToPage() const { return mResize; }

    // Selects the tab of that code; a code no tab has changes nothing.
    virtual void SelectSection(SInt16 code);
    // The code of the selected tab; the fallback code outside the table.
    virtual SInt16 GetSection();
    // The tab item's bottom moved so that the page fits (with the set's margin below it);
    // the change of its height.
    virtual SInt16 AdjustToPage(CPFormViewSubForm* page);
    // The tab item: the page's keyboard loop, and its size in the window variant.
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

protected:
    ZEBPrefsTabFormView(bool resize, std::vector<Section> sections, SInt16 fallbackCode, CPWindow* window,
                        CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                        SInt32 height, UInt32 autoresize, CPFormView* parentForm);

    // A section's sub-form in its tab, titled.
    template <class Owner, class Form>
    CPFormViewSubForm_T<Owner, Form>* AddSection(Owner* owner, SInt32 tabId, const PString& title)
    {
        auto* page = new CPFormViewSubForm_T<Owner, Form>(owner, this, mTab, UInt32(tabId), 0, 0, -1, 100, 12);
        mTab->SetTabTitle(tabId, title);
        mPages.push_back(page);
        return page;
    }
    // After the last section: the tab item fitted to its largest page, plus the margin.
    void FitTabToPages(SInt16 margin);

private:
    bool mResize;
    std::vector<Section> mSections;
    SInt16 mFallback;
    SInt16 mMargin = 0;
    CPFormViewTab* mTab;
    std::vector<CPFormViewSubForm*> mPages;
};

template <class Set>
class ZEBPrefsTabForWindow_T : public Set {
public:
    template <class Owner>
    ZEBPrefsTabForWindow_T(Owner* owner, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                           SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize, CPFormView* parentForm)
        : Set(owner, true, window, container, id, left, top, width, height, autoresize, parentForm)
    {
        mSave = ZEBPrefsCommandButton(this, this, this, kCPFormSaveCommand, "Enregistrer", 2, kCPFormSameLine,
                                      kCPFormAfterPrevious, 120);
        mSave->SetDefault(true);
        mDefaults = ZEBPrefsCommandButton(this, this, this, kCPFormDefaultsCommand, "Par défaut", 3,
                                          kCPFormBeforePrevious, kCPFormUnderPrevious, 120);
    }

    CPFormViewButton* GetSaveButton() const { return mSave; }
    CPFormViewButton* GetDefaultsButton() const { return mDefaults; }

    SInt16 AdjustToPage(CPFormViewSubForm* page) override
    {
        const SInt16 change = Set::AdjustToPage(page);
        if (change != 0) {
            mSave->MoveBy(0, change, false);
            mDefaults->MoveBy(0, change, false);
            this->Refresh();
        }
        return change;
    }

private:
    CPFormViewButton* mSave;
    CPFormViewButton* mDefaults;
};

template <class Set>
class ZEBPrefsTabForDialog_T : public Set {
public:
    template <class Owner>
    ZEBPrefsTabForDialog_T(Owner* owner, CPCommandHandler* target, CPWindow* window, CPPaneContainer* container,
                           SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                           CPFormView* parentForm)
        : Set(owner, false, window, container, id, left, top, width, height, autoresize, parentForm)
    {
        mOK = ZEBPrefsCommandButton(this, this, target, kCPFormOKCommand, "OK", 2, kCPFormSameLine,
                                    kCPFormAfterPrevious, 120);
        mOK->SetDefault(true);
        mCancel = ZEBPrefsCommandButton(this, this, target, kCPFormCancelCommand, "Annuler", 3,
                                        kCPFormBeforePrevious, kCPFormUnderPrevious, 120);
        mCancel->SetCancel(true);
        mDefaults = ZEBPrefsCommandButton(this, this, target, kCPFormDefaultsCommand, "Par défaut", 4,
                                          kCPFormBeforePrevious, kCPFormUnderPrevious, 120);
    }

    CPFormViewButton* GetOKButton() const { return mOK; }
    CPFormViewButton* GetCancelButton() const { return mCancel; }
    CPFormViewButton* GetDefaultsButton() const { return mDefaults; }

private:
    CPFormViewButton* mOK;
    CPFormViewButton* mCancel;
    CPFormViewButton* mDefaults;
};
