#include "exchange/CPImportDialog.h"

#include "storage/CPDataStructure.h"

namespace {

CPImportDialog::Runner& InstalledRunner()
{
    static CPImportDialog::Runner runner;
    return runner;
}

} // namespace

CPImportDialog::CPImportDialog(const std::vector<PString>& fileFields, const CPDataStructure& structure)
    : mFileFields(fileFields), mStructure(structure), mLayout(&structure)
{
}

std::vector<PString> CPImportDialog::GetFieldNames() const
{
    std::vector<PString> names;
    for (SInt16 i = 1; i <= mStructure.FieldCount(); ++i) {
        Str255 name = {};
        mStructure.FieldName(i, name);
        names.emplace_back(name);
    }
    return names;
}

bool CPImportDialog::Run()
{
    const Runner& runner = InstalledRunner();
    return runner ? runner(*this) : false;
}

void CPImportDialog::SetRunner(Runner runner) { InstalledRunner() = std::move(runner); }

bool CPImportDialog::HasRunner() { return static_cast<bool>(InstalledRunner()); }
