// The set-import panels of the set-up assistant: the user picks ready-made sets, text
// files of a subfolder of the models folder, and the panel imports their records into
// the account's set; the categories, allocations and modes panels may instead take
// over the group's master records.
#pragma once

#include <memory>
#include <vector>

#include "assistants/ZEBCompteSetupAssistantForm.h"
#include "core/files/CPFileSpec.h"

class CPAssistantFormList;
class CPAssistantFormRadioBtn;
class CPDataStructure;
class CPResourceSet;

// What distinguishes the panels of the family.
struct ZEBSetupSetKind {
    SInt16 folderKind;      // models subfolder
    SInt16 title, description;
    SInt16 importRadio;     // 0: no group choice (operations)
    const char* header;     // list header
    SInt16 groupRadio, viewButton, addButton;
    SInt16 groupNote;
    SInt16 importNote;
    SInt16 listText;        // the text above the list of the operations panels
};

// Files over this size are not read as sets.
constexpr UInt32 kZEBSetupSetFileLimit = 16u * 1024 * 1024;

class CPFormattedStream;

// A set file (tab-separated, its first line naming the columns by the structure's field
// names) imported into the set: new names added, existing ones replaced after one
// question. A column naming no field is not read.
void ZEBImportSetText(CPResourceSet& set, const CPDataStructure& structure, CPFormattedStream& source);
// The set files of a models subfolder (regular, visible, text) into the list, one line
// each in sorted place (their names without extension), and the files in line order.
void ZEBFillSetFileList(SInt16 folderKind, CPAssistantFormList& list, std::vector<CPFileSpec>& files);
// The same from a file (refused past kZEBSetupSetFileLimit).
void ZEBImportSetFile(CPResourceSet& set, const CPDataStructure& structure, const CPFileSpec& file);

class ZEBComptesSetupAssistantSetPanel : public ZEBComptesSetupAssistantStepPanel {
public:
    ZEBComptesSetupAssistantSetPanel(ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step,
                                     SInt16 total, const ZEBSetupSetKind& kind);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    CPAssistantFormList* GetList() const { return mList; }
    CPAssistantFormRadioBtn* GetImportRadio() const { return mImportRadio; }
    CPAssistantFormRadioBtn* GetGroupRadio() const { return mGroupRadio; }
    CPAssistantFormButton* GetViewButton() const { return mView; }
    CPAssistantFormButton* GetAddButton() const { return mAdd; }
    // The set files behind the lines, in line order.
    const std::vector<CPFileSpec>& GetSetFiles() const { return mFiles; }

    // The account's set filled and its record structure; the group's master set of the
    // same kind (none for the operations).
    virtual CPResourceSet* GetAccountSet() = 0;
    virtual std::unique_ptr<CPDataStructure> MakeStructure() = 0;
    virtual CPResourceSet* GetGroupSet() { return nullptr; }

protected:
    // The files of the subfolder: regular, visible, text; a line each, sorted.
    void FillList();
    void Add();
    void ImportFile(const CPFileSpec& file, const CPDataStructure& structure);

    ZEBSetupSetKind mKind;
    std::vector<CPFileSpec> mFiles;
    CPAssistantFormRadioBtn* mImportRadio = nullptr;
    CPAssistantFormList* mList = nullptr;
    CPAssistantFormRadioBtn* mGroupRadio = nullptr;
    CPAssistantFormButton* mView = nullptr;
    CPAssistantFormButton* mAdd = nullptr;
};

class ZEBComptesSetupAssistantCategoriesPanel : public ZEBComptesSetupAssistantSetPanel {
public:
    ZEBComptesSetupAssistantCategoriesPanel(ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step,
                                            SInt16 total);
    CPResourceSet* GetAccountSet() override;
    std::unique_ptr<CPDataStructure> MakeStructure() override;
    CPResourceSet* GetGroupSet() override;
};

class ZEBComptesSetupAssistantAffectationsPanel : public ZEBComptesSetupAssistantSetPanel {
public:
    ZEBComptesSetupAssistantAffectationsPanel(ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step,
                                              SInt16 total);
    CPResourceSet* GetAccountSet() override;
    std::unique_ptr<CPDataStructure> MakeStructure() override;
    CPResourceSet* GetGroupSet() override;
};

class ZEBComptesSetupAssistantModesPanel : public ZEBComptesSetupAssistantSetPanel {
public:
    ZEBComptesSetupAssistantModesPanel(ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step,
                                       SInt16 total);
    CPResourceSet* GetAccountSet() override;
    std::unique_ptr<CPDataStructure> MakeStructure() override;
    CPResourceSet* GetGroupSet() override;
};

class ZEBComptesSetupAssistantOpPredefiniesPanel : public ZEBComptesSetupAssistantSetPanel {
public:
    ZEBComptesSetupAssistantOpPredefiniesPanel(ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step,
                                               SInt16 total);
    CPResourceSet* GetAccountSet() override;
    std::unique_ptr<CPDataStructure> MakeStructure() override;
};

class ZEBComptesSetupAssistantOpAutomatiquesPanel : public ZEBComptesSetupAssistantSetPanel {
public:
    ZEBComptesSetupAssistantOpAutomatiquesPanel(ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step,
                                                SInt16 total);
    CPResourceSet* GetAccountSet() override;
    std::unique_ptr<CPDataStructure> MakeStructure() override;
};
