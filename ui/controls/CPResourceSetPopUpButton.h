// CPResourceSetPopUpButton: a pop-up over the records of a resource set; its value is
// the chosen record's id (0 for none). Above the records it may offer four items that
// act on the set: a new record, modify the chosen one, the set's choose dialog, sort.
// It rebuilds its items when the set changes and selects the stored id again.
#pragma once

#include "ui/controls/CPPopUpButton.h"

class CPResourceSet;

// Flag bits of the special items.
constexpr SInt16 kCPSetPopUpNew = 2;
constexpr SInt16 kCPSetPopUpModify = 4;
constexpr SInt16 kCPSetPopUpManage = 8;
constexpr SInt16 kCPSetPopUpSort = 16;

class CPResourceSetPopUpButton : public CPPopUpButton {
public:
    CPResourceSetPopUpButton(CPResourceSet& set, SInt16 menuID, SInt16 flags, CPCommandHandler* target,
                             CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                             CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                             SInt32 height, UInt32 autoresize, ResID initialValue);
    ~CPResourceSetPopUpButton() override;

    virtual void RemoveSpecialItems();
    virtual void BuildItems();
    // The insertions keep the tracked positions.
    SInt16 InsertItem(SInt16 position, ConstStr255Param text, bool enabled, bool checked, bool bold, bool italic,
                      bool underline) override;
    SInt16 InsertItemsFromList(SInt16 position, CPResourceSet& set) override;
    void InsertSeparator(SInt16 position) override;
    void RemoveNonFixedItems() override;
    virtual SInt16 GetNonePosition() const { return mNonePosition; }
    virtual SInt16 GetLastRecordItem();
    virtual SInt16 GetRecordsOffset() const { return mNonePosition; }

    void SetValue(SInt32 id) override;
    SInt32 GetValue() override;
    bool ValidateItem(SInt16 item, bool& enabled, bool& checked) override;
    bool HandleItem(SInt16 item) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // The item of a special entry (0 when absent): 0 new, 1 modify, 2 manage, 3 sort.
    SInt16 GetSpecialPosition(int entry) const { return mSpecial[entry].present ? mSpecial[entry].position : 0; }

private:
    struct Special {
        bool wanted = false;
        bool present = false;
        SInt16 position = 0;
    };
    enum { kNew, kModify, kManage, kSort, kSpecials };

    void Shift(SInt16 position, SInt16 count);
    void InsertSpecial(int entry, ConstStr255Param text, bool& separatorDone);
    void SetModifyText(ResID id);

    CPResourceSet& mSet;
    ResID mValue = 0;
    Special mSpecial[kSpecials];
    SInt16 mSeparator = 0;
    SInt16 mNonePosition = 1;
    SInt16 mFirstRecordPosition = 1;
};
