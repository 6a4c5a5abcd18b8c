#include "assistants/ZEBComptesSetupAssistantSetPanel.h"

#include <filesystem>
#include <system_error>

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/streams/CPTabCrStream.h"
#include "dialogs/CPChooseResourceSetDialog.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/descriptors/ZEBAffectationDataStructure.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "records/descriptors/ZEBModeDataStructure.h"
#include "records/descriptors/ZEBOpAutoDataStructure.h"
#include "storage/CPDataStructure.h"
#include "storage/CPImExStructure.h"
#include "storage/CPResourceSet.h"
#include "ui/CPPlatform.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {

PString Text(SInt16 index) { return CPGetIndString(kZEBSetupStrings, index); }

constexpr SInt16 kBusyCursor = 2;
constexpr SInt16 kArrowCursor = 1;

// The busy cursor for the time of an import, the arrow back on every path.
class BusyCursor {
public:
    BusyCursor() { CPSetCursor(kBusyCursor); }
    ~BusyCursor() { CPSetCursor(kArrowCursor); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A set file's columns as its first line names them: a column carries the field of
// that name, and a column that names no field is not used.
class HeaderLayout : public CPImExStructure {
public:
    HeaderLayout(const CPDataStructure& structure, CPFormattedStream& source)
        : CPImExStructure(&structure, true), mStructure(structure)
    {
        source.SetPosition(0, kCPFromStart);
        for (;;) {
            Str255 cell = {};
            bool endOfLine = false;
            const bool endOfStream = source.ReadField(cell, endOfLine);
            if (cell[0] != 0 || !endOfStream)
                mNames.emplace_back(cell);
            if (endOfLine || endOfStream)
                break;
        }
        source.SetPosition(0, kCPFromStart);
    }
    bool HasColumnNames() const override { return true; }
    SInt16 GetColumnCount() const override { return SInt16(mNames.size()); }
    void GetColumnName(SInt16 column, StringPtr name, bool& used) const override
    {
        used = false;
        name[0] = 0;
        if (column < 1 || size_t(column) > mNames.size())
            return;
        PString field = mNames[size_t(column - 1)];
        SInt16 n = 0;
        used = mStructure.FindFieldByName(field, n);
        if (used)
            mStructure.FieldName(n, name);
    }
    bool FindColumn(ConstStr255Param name, SInt16& column, bool& used) const override
    {
        for (size_t i = 0; i < mNames.size(); ++i) {
            Str255 field = {};
            bool isUsed = false;
            GetColumnName(SInt16(i + 1), field, isUsed);
            if (isUsed && PString(field) == PString(name)) {
                column = SInt16(i + 1);
                used = true;
                return true;
            }
        }
        used = false;
        return false;
    }

private:
    const CPDataStructure& mStructure;
    std::vector<PString> mNames;
};

// A plain file of its own (no link, not a folder, not past the size limit).
bool IsRegularSetFile(const CPFileSpec& file)
{
    std::error_code error;
    const std::filesystem::path path(StringWithFileSpec(file));
    const auto status = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::is_regular_file(status))
        return false;
    return true;
}

ZEBUserPreferences* Group() { return ZEBUserPreferences::GetCurrent(); }

// The order a reader expects of names: without case first ("pro" before "Zoe"), then
// CPCompareStrings.
int CompareSetNames(ConstStr255Param a, ConstStr255Param b)
{
    Str255 ua = {}, ub = {};
    CPCopyPString(a, ua);
    CPCopyPString(b, ub);
    CPUppercaseString(ua);
    CPUppercaseString(ub);
    const int folded = CPCompareStrings(ua, ub);
    return folded != 0 ? folded : CPCompareStrings(a, b);
}

} // namespace

void ZEBImportSetText(CPResourceSet& set, const CPDataStructure& structure, CPFormattedStream& source)
{
    HeaderLayout layout(structure, source);
    set.Import(source, structure, layout, true, true);
}

void ZEBImportSetFile(CPResourceSet& set, const CPDataStructure& structure, const CPFileSpec& file)
{
    CPReadFromFile(file, [&](CPFileStream& stream) {
        if (stream.GetLength() > kZEBSetupSetFileLimit)
            throw CPException(1, CPGetIndString(258, 1));
        CPTabCrStream reader(stream, true);
        ZEBImportSetText(set, structure, reader);
    });
}

void ZEBFillSetFileList(SInt16 folderKind, CPAssistantFormList& list, std::vector<CPFileSpec>& files)
{
    CPFileSpec folder;
    if (!ZEBContainer::CurrentModelsSubfolder(folderKind, folder))
        return;
    CPFileSpec entry;
    bool isFolder = false;
    for (SInt32 i = 1; CPGetFolderItem(folder, i, entry, isFolder); ++i) {
        if (isFolder || !CPIsFileVisible(entry) || !IsRegularSetFile(entry))
            continue;
        CPFileStream file(entry);
        if (!file.IsTextFile())
            continue;
        Str255 name = {};
        file.GetNameWithoutExtension(name);
        // In its sorted place (after the equal ones), the file at the same position.
        SInt32 line = list.CountLines();
        while (line > 0) {
            Str255 before = {};
            list.GetLine(line - 1, before);
            if (CompareSetNames(before, name) <= 0)
                break;
            --line;
        }
        list.InsertLine(name, line);
        files.insert(files.begin() + line, entry);
    }
}

ZEBComptesSetupAssistantSetPanel::ZEBComptesSetupAssistantSetPanel(ZEBCompte& account,
                                                                   ZEBCompteSetupAssistantForm* form, SInt16 step,
                                                                   SInt16 total, const ZEBSetupSetKind& kind)
    : ZEBComptesSetupAssistantStepPanel(account, form, step, total, kind.importRadio ? 54 : 36, kZEBSetupStrings,
                                        kind.title, kind.description),
      mKind(kind)
{
    const PString header = PString::FromUTF8(kind.header);
    if (kind.importRadio) {
        mImportRadio = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 10, 20, Text(kind.importRadio), 1, true);
        mList = new CPAssistantFormList(this, 1, 0, 200, 10, 5, 100, header);
        mGroupRadio = new CPAssistantFormRadioBtn(this, 3, 0, 260, 10, 10, 20, Text(kind.groupRadio), 1, false);
        mView = new CPAssistantFormButton(this, 4, 5, 100, 19, 0, 24, Text(kind.viewButton));
        mAdd = new CPAssistantFormButton(this, 1, 0, 200, 7, 5, 24, Text(kind.addButton));
    } else {
        new CPAssistantFormStaticText(this, 2, 0, 0, 10, 5, 36, Text(kind.listText));
        mList = new CPAssistantFormList(this, 1, 0, 300, 10, 15, 126, header);
        mAdd = new CPAssistantFormButton(this, 1, 0, 220, 10, 20, 24, Text(kind.addButton));
    }
    FillList();
    if (kind.importRadio)
        mList->SetSingleSelection(true);
}

void ZEBComptesSetupAssistantSetPanel::FillList() { ZEBFillSetFileList(mKind.folderKind, *mList, mFiles); }

void ZEBComptesSetupAssistantSetPanel::ImportFile(const CPFileSpec& file, const CPDataStructure& structure)
{
    if (CPResourceSet* set = GetAccountSet())
        ZEBImportSetFile(*set, structure, file);
}

void ZEBComptesSetupAssistantSetPanel::Add()
{
    std::unique_ptr<CPDataStructure> structure;
    {
        BusyCursor busy;
        if (mGroupRadio && mGroupRadio->GetValue() != 0) {
            CPResourceSet* group = GetGroupSet();
            CPResourceSet* account = GetAccountSet();
            if (group && account)
                group->MergeInto(*account, false, false);
        } else {
            structure = MakeStructure();
            SInt32 line = -1;
            for (bool any = mList->GetFirstSelectedLine(line); any; any = mList->GetNextSelectedLine(line))
                if (line >= 0 && size_t(line) < mFiles.size())
                    ImportFile(mFiles[size_t(line)], *structure);
        }
    }
    const bool fromGroup = mGroupRadio && mGroupRadio->GetValue() != 0;
    CPNoteFromList(kZEBSetupStrings, fromGroup ? mKind.groupNote : mKind.importNote);
}

void ZEBComptesSetupAssistantSetPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item && item == mAdd) {
        Add();
    } else if (item && item == mView) {
        if (CPResourceSet* group = GetGroupSet()) {
            Str255 title = {};
            group->GetPluralName(title);
            SInt32 position = -1;
            CPBrowseResourceSet(title, *group, position);
        }
    }
    SInt32 line = -1;
    const bool selected = mList->GetFirstSelectedLine(line);
    const bool fromGroup = mGroupRadio && mGroupRadio->GetValue() != 0;
    mAdd->SetEnabled(fromGroup || selected);
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

// ---- the five panels -----------------------------------------------------------------------

namespace {
const ZEBSetupSetKind kCategories{2, 45, 46, 47, "Catégories", 48, 49, 50, 51, 52, 0};
const ZEBSetupSetKind kAffectations{3, 53, 54, 55, "Affectations", 56, 57, 58, 59, 60, 0};
const ZEBSetupSetKind kModes{4, 70, 71, 72, "Modes", 73, 74, 75, 76, 77, 0};
const ZEBSetupSetKind kOpPreds{6, 90, 91, 0, "Opérations prédéfinies", 0, 0, 92, 0, 94, 93};
const ZEBSetupSetKind kOpAutos{5, 95, 96, 0, "Opérations automatiques", 0, 0, 97, 0, 99, 98};
} // namespace

ZEBComptesSetupAssistantCategoriesPanel::ZEBComptesSetupAssistantCategoriesPanel(ZEBCompte& account,
                                                                                 ZEBCompteSetupAssistantForm* form,
                                                                                 SInt16 step, SInt16 total)
    : ZEBComptesSetupAssistantSetPanel(account, form, step, total, kCategories)
{
}

CPResourceSet* ZEBComptesSetupAssistantCategoriesPanel::GetAccountSet() { return mAccount.GetCategories(); }

std::unique_ptr<CPDataStructure> ZEBComptesSetupAssistantCategoriesPanel::MakeStructure()
{
    return std::make_unique<ZEBCategorieDataStructure>(mAccount.GetCategories());
}

CPResourceSet* ZEBComptesSetupAssistantCategoriesPanel::GetGroupSet()
{
    return Group() ? Group()->GetCategories() : nullptr;
}

ZEBComptesSetupAssistantAffectationsPanel::ZEBComptesSetupAssistantAffectationsPanel(
    ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step, SInt16 total)
    : ZEBComptesSetupAssistantSetPanel(account, form, step, total, kAffectations)
{
}

CPResourceSet* ZEBComptesSetupAssistantAffectationsPanel::GetAccountSet() { return mAccount.GetAffectations(); }

std::unique_ptr<CPDataStructure> ZEBComptesSetupAssistantAffectationsPanel::MakeStructure()
{
    return std::make_unique<ZEBAffectationDataStructure>(mAccount.GetAffectations());
}

CPResourceSet* ZEBComptesSetupAssistantAffectationsPanel::GetGroupSet()
{
    return Group() ? Group()->GetAffectations() : nullptr;
}

ZEBComptesSetupAssistantModesPanel::ZEBComptesSetupAssistantModesPanel(ZEBCompte& account,
                                                                       ZEBCompteSetupAssistantForm* form,
                                                                       SInt16 step, SInt16 total)
    : ZEBComptesSetupAssistantSetPanel(account, form, step, total, kModes)
{
}

CPResourceSet* ZEBComptesSetupAssistantModesPanel::GetAccountSet() { return mAccount.GetModes(); }

std::unique_ptr<CPDataStructure> ZEBComptesSetupAssistantModesPanel::MakeStructure()
{
    return std::make_unique<ZEBModeDataStructure>(mAccount.GetModes(), mAccount.GetChequiers(),
                                                  mAccount.GetTargets());
}

CPResourceSet* ZEBComptesSetupAssistantModesPanel::GetGroupSet() { return Group() ? Group()->GetModes() : nullptr; }

ZEBComptesSetupAssistantOpPredefiniesPanel::ZEBComptesSetupAssistantOpPredefiniesPanel(
    ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step, SInt16 total)
    : ZEBComptesSetupAssistantSetPanel(account, form, step, total, kOpPreds)
{
}

CPResourceSet* ZEBComptesSetupAssistantOpPredefiniesPanel::GetAccountSet() { return mAccount.GetOpPreds(); }

std::unique_ptr<CPDataStructure> ZEBComptesSetupAssistantOpPredefiniesPanel::MakeStructure()
{
    return std::make_unique<ZEBOpPredDataStructure>(mAccount.GetOpPreds(), mAccount.GetPredSsOps(),
                                                    mAccount.GetSsOpPreds(), mAccount.GetCategories(),
                                                    mAccount.GetAffectations(), mAccount.GetModes(),
                                                    mAccount.GetTargets());
}

ZEBComptesSetupAssistantOpAutomatiquesPanel::ZEBComptesSetupAssistantOpAutomatiquesPanel(
    ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step, SInt16 total)
    : ZEBComptesSetupAssistantSetPanel(account, form, step, total, kOpAutos)
{
}

CPResourceSet* ZEBComptesSetupAssistantOpAutomatiquesPanel::GetAccountSet() { return mAccount.GetOpAutos(); }

std::unique_ptr<CPDataStructure> ZEBComptesSetupAssistantOpAutomatiquesPanel::MakeStructure()
{
    return std::make_unique<ZEBOpAutoDataStructure>(mAccount.GetOpAutos(), mAccount.GetAutosSsOps(),
                                                    mAccount.GetSsOpPreds(), mAccount.GetCategories(),
                                                    mAccount.GetAffectations(), mAccount.GetModes(),
                                                    mAccount.GetTargets());
}
