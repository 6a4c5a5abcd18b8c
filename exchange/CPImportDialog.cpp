#include "exchange/CPImportDialog.h"

#include "core/CPTabCrStream.h"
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

std::vector<PString> CPImportDialog::ReadFirstLineFields(CPStream& stream)
{
    std::vector<PString> fields;
    CPTabCrStream text(stream);
    text.SetPosition(0, kCPFromStart);
    bool endOfLine = false;
    while (!endOfLine) {
        Str255 field = {};
        const bool end = text.ReadField(field, endOfLine);
        if (end && field[0] == 0)
            break;
        fields.emplace_back(field);
        if (end)
            break;
    }
    text.SetPosition(0, kCPFromStart);
    return fields;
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
