// The month combos of the scheduled-operation dialogs: the twelve months of menu 14
// under three relative entries ("Mois précédent", "Mois courant" or "Mois opération",
// "Mois suivant"), each translating its record's month code to the 1-based entry and
// back. Operation templates code -3 previous, -2 current, -1 next month (0 shows as the
// current month for the automatic operations and simulations); bank-label rules code
// -2 previous, -1 current, 0 next month. 1 to 12 are the months.
#pragma once

#include "dialogs/CPDialogComboItem.h"

constexpr SInt16 kZEBMonthsMenu = 14;
constexpr SInt16 kZEBRelativeMonthsList = 375;

class ZEBMonthComboItem : public CPDialogComboItem {
public:
    ~ZEBMonthComboItem() override;
    void SetValue(SInt32 code) override;
    SInt32 GetValue() override;

protected:
    // offset: the entry of code c is c + offset for the relative codes and the months;
    // zeroIsCurrent: code 0 shows the second entry.
    ZEBMonthComboItem(CPDialog& dialog, SInt16 index, SInt16 userItem, SInt32 code, SInt32* positionStore,
                      bool operationMonth, SInt16 offset, bool zeroIsCurrent);

private:
    SInt16 mOffset;
    bool mZeroIsCurrent;
};

class ZEBOpAutoMonthComboItem : public ZEBMonthComboItem {
public:
    ZEBOpAutoMonthComboItem(CPDialog& dialog, SInt16 index, SInt16 userItem, SInt32 code, SInt32* positionStore)
        : ZEBMonthComboItem(dialog, index, userItem, code, positionStore, false, 4, true)
    {
    }
};

class ZEBOpPredMonthComboItem : public ZEBMonthComboItem {
public:
    ZEBOpPredMonthComboItem(CPDialog& dialog, SInt16 index, SInt16 userItem, SInt32 code, SInt32* positionStore)
        : ZEBMonthComboItem(dialog, index, userItem, code, positionStore, false, 4, false)
    {
    }
};

class ZEBSsOpPredMonthComboItem : public ZEBMonthComboItem {
public:
    ZEBSsOpPredMonthComboItem(CPDialog& dialog, SInt16 index, SInt16 userItem, SInt32 code, SInt32* positionStore)
        : ZEBMonthComboItem(dialog, index, userItem, code, positionStore, true, 4, false)
    {
    }
};

class ZEBCompteTelLibMonthItem : public ZEBMonthComboItem {
public:
    ZEBCompteTelLibMonthItem(CPDialog& dialog, SInt16 index, SInt16 userItem, SInt32 code, SInt32* positionStore)
        : ZEBMonthComboItem(dialog, index, userItem, code, positionStore, false, 3, false)
    {
    }
};

class ZEBSimulationMonthComboItem : public ZEBMonthComboItem {
public:
    ZEBSimulationMonthComboItem(CPDialog& dialog, SInt16 index, SInt16 userItem, SInt32 code, SInt32* positionStore)
        : ZEBMonthComboItem(dialog, index, userItem, code, positionStore, false, 4, true)
    {
    }
};

// A stored month code (16 bits) as the signed code.
inline SInt32 ZEBMonthCode(UInt16 stored) { return SInt16(stored); }
