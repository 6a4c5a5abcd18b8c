#include "exchange/CPImportDialog.h"

#include "core/streams/CPStream.h"
#include "exchange/CPImportTextLines.h"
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

CPImportDialog::CPImportDialog(CPStream& text, const CPDataStructure& structure)
    : mFileFields(ReadFirstLineFields(text)), mLines(std::make_unique<CPImportTextLines>(text)),
      mStructure(structure), mLayout(&structure)
{
}

CPImportDialog::~CPImportDialog() = default;

std::vector<PString> CPImportDialog::ReadFirstLineFields(CPStream& stream)
{
    stream.SetPosition(0, kCPFromStart);
    std::vector<PString> fields = CPImportTextLines::ReadFields(stream);
    stream.SetPosition(0, kCPFromStart);
    return fields;
}

SInt32 CPImportDialog::CountLines() const { return mLines ? mLines->CountLines() : 1; }

std::vector<PString> CPImportDialog::ReadLine(SInt32 line) const
{
    if (mLines)
        return mLines->ReadLine(line);
    return line == 1 ? mFileFields : std::vector<PString>();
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
