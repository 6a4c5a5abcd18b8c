// The column choosers: CPExportDialog (dialog 960: the columns of a text export or copy,
// their order, the titles line and the format, 1 tab-separated or 2 CSV) and
// CPImExPrintDialog (dialog 962: the fields printed for each record of a resource set).
// Both show the columns not taken on one list and those taken on the other; buttons
// 5 to 8 and double clicks move them, rows of the used list are dragged to reorder
// them. After OK the used list, top to bottom, is the layout (FillLayout).
#pragma once

#include <memory>

#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogListItem.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPImExDialog.h"

class CPColumnListsDialog;

// One of the two lists; a double click moves its row to the other list.
class CPColumnsListItem : public CPDialogTextListItem {
public:
    CPColumnsListItem(CPColumnListsDialog& dialog, SInt16 index, bool used);
    bool HandleMouseDown() override;

private:
    CPColumnListsDialog& mOwner;
    bool mUsed;
};

// What the two choosers share: the lists, the column operations and the move buttons.
class CPColumnListsDialog : public CPImExDialog {
public:
    // The filler column, which any number of used columns may be and which never leaves
    // the unused list.
    static PString FillerText();

    CPColumnListsDialog(SInt32 dialogID, const unsigned char* title, SInt16 unusedItem, SInt16 usedItem,
                        bool withFiller);
    ~CPColumnListsDialog() override;

    CPDialogTextListItem& GetUnusedList() { return *mUnused; }
    CPDialogTextListItem& GetUsedList() { return *mUsed; }

    SInt16 GetColumnCount() override;
    bool AddColumn(SInt16 column, ConstStr255Param name, bool used) override;
    void RemoveColumn(SInt16 column) override;
    void GetColumnName(SInt16 column, PString& name, bool& used) override;
    bool FindColumn(ConstStr255Param name, SInt16& column, bool& used) override;
    bool ParseSettings(const unsigned char* bytes, size_t length) override;
    // Takes unused row k (1-based) to the end of the used list.
    virtual void UseColumn(SInt16 column);

protected:
    void UpdateItems() override;
    bool HandleItem(SInt16 item) override;
    bool IsFiller(const PString& text) const;

private:
    std::unique_ptr<CPColumnsListItem> mUnused;
    std::unique_ptr<CPColumnsListItem> mUsed;
    bool mWithFiller;
    // The move buttons while the dialog runs.
    std::unique_ptr<CPDialogButton> mButtons[4];
};

class CPExportDialog : public CPColumnListsDialog {
public:
    enum { kUnusedList = 4, kUsedList = 10, kLoadButton = 11, kSaveButton = 12, kFormatPopUp = 14,
           kColumnNamesBox = 15 };

    // With no title the description's.
    explicit CPExportDialog(ConstStr255Param title);
    ~CPExportDialog() override;

    // 1 tab-separated text, 2 CSV.
    virtual SInt16 GetFormat();
    // Forces the flag and disables the check box.
    virtual void SetColumnNamesInFirstLine(bool flag);
    // Hides "Charger" and "Enregistrer" (or shows them again).
    void SetLayoutFileButtons(bool shown);
    // True on OK.
    virtual bool Run();

protected:
    void UpdateItems() override;
    bool HandleItem(SInt16 item) override;
    void ItemHandled() override;

private:
    std::unique_ptr<CPDialogPopUpItem> mFormat;
    bool mLayoutFiles = true;
};

class CPImExPrintDialog : public CPColumnListsDialog {
public:
    enum { kUsedList = 4, kUnusedList = 10 };

    // context: the caller's, kept and not used.
    explicit CPImExPrintDialog(void* context = nullptr);
    ~CPImExPrintDialog() override;

    void* GetContext() const { return mContext; }
    // True on OK.
    virtual bool Run();

protected:
    bool HandleItem(SInt16 item) override;

private:
    void* mContext;
};
