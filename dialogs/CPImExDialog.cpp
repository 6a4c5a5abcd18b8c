#include "dialogs/CPImExDialog.h"

#include <vector>

#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/CPMemory.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileStream.h"
#include "dialogs/CPDialogControlItem.h"
#include "exchange/CPImExDlgStructure.h"

namespace {

constexpr SInt16 kFormatList = 261;
constexpr const char* kNamesLine = "Column names in first line";
constexpr const char* kColumnWord = "Column";

bool FieldIs(const std::string& field, const char* word) { return field == word; }

// A failure while loading (entry 1) or saving (entry 3, else 4): the code with the
// message, the message alone for anything that is not a framework error, nothing for
// code 0.
void ReportFailure(SInt16 codeEntry, SInt16 plainEntry)
{
    try {
        throw;
    } catch (const CPException& e) {
        if (e.GetCode() != 0)
            CPErrorAlertFromList(e.GetCode(), kFormatList, codeEntry);
    } catch (SInt16 code) {
        if (code != 0)
            CPErrorAlertFromList(code, kFormatList, codeEntry);
    } catch (...) {
        CPAlertFromList(kFormatList, plainEntry);
    }
}

void SetTitleFromFile(CPDialog& dialog, const CPFileSpec& file)
{
    Str255 name;
    CPGetFileName(file, name, true);
    dialog.SetTitle(name);
}

} // namespace

CPImExDialog::CPImExDialog(SInt32 dialogID) : CPDialog(dialogID, nullptr, 1, 2)
{
    GetTitle(mTitle);
}

CPImExDialog::CPImExDialog(SInt32 dialogID, ConstStr255Param title) : CPDialog(dialogID, nullptr, 1, 2)
{
    if (title)
        mTitle = PString(title);
    else
        GetTitle(mTitle);
}

CPImExDialog::~CPImExDialog() = default;

void CPImExDialog::ClearColumns()
{
    while (GetColumnCount() != 0) {
        const SInt16 before = GetColumnCount();
        RemoveColumn(1);
        if (GetColumnCount() == before)
            break;   // a column that does not go would loop for ever
    }
}

void CPImExDialog::SetButtonTitle(ConstStr255Param title)
{
    CPDialogButton button(*this, 1);
    button.SetTitle(title);
}

std::string CPImExDialog::BuildSettings()
{
    std::string text;
    if (mColumnNames) {
        text += kNamesLine;
        text += '\r';
    }
    for (SInt16 i = 1; i <= GetColumnCount(); ++i) {
        text += kColumnWord;
        PString name;
        bool used = false;
        GetColumnName(i, name, used);
        if (!name.IsEmpty()) {
            text += '\t';
            text.append(reinterpret_cast<const char*>(name.Data() + 1), name.GetLength());
            text += '\t';
            text += used ? 'Y' : 'N';
        }
        text += '\r';
    }
    return text;
}

bool CPImExDialog::ParseSettings(const unsigned char* bytes, size_t length)
{
    mColumnNames = false;
    ClearColumns();
    if (!bytes || length < 1)
        return true;
    size_t pos = 0;
    SInt16 column = 0;
    // Up to a TAB or a line end (CR, LF or CR LF); the TAB is passed over, the line end
    // left for the next field (or, for the third field, the line end passed over and a
    // TAB left).
    auto field = [&](bool third) {
        std::string out;
        while (pos < length && bytes[pos] != '\t' && bytes[pos] != '\r' && bytes[pos] != '\n') {
            if (out.size() < 255)
                out.push_back(char(bytes[pos]));
            ++pos;
        }
        if (pos < length) {
            if (!third && bytes[pos] == '\t')
                ++pos;
            else if (third && bytes[pos] == '\r') {
                ++pos;
                if (pos < length && bytes[pos] == '\n')
                    ++pos;
            } else if (third && bytes[pos] == '\n')
                ++pos;
        }
        return out;
    };
    while (pos < length) {
        const size_t start = pos;
        const std::string first = field(false);
        const std::string second = field(false);
        const std::string third = field(true);
        if (FieldIs(first, kNamesLine)) {
            mColumnNames = true;
        } else if (FieldIs(first, kColumnWord)) {
            ++column;
            const bool used = !third.empty() && third[0] != 'N' && third[0] != 'n';
            PString name;
            CPSetPString(name, second);
            if (!AddColumn(column, name, used))
                return false;
        }
        if (pos == start)
            ++pos;   // never stays in place
    }
    return true;
}

bool CPImExDialog::LoadSettingsFromHandle(Handle handle)
{
    const UInt32 length = GetHandleSize(handle);
    if (!handle || !*handle || length == 0)
        return ParseSettings(nullptr, 0);
    HLock(handle);
    bool parsed = false;
    try {
        parsed = ParseSettings(reinterpret_cast<const unsigned char*>(*handle), length);
    } catch (...) {
        HUnlock(handle);
        throw;
    }
    HUnlock(handle);
    return parsed;
}

bool CPImExDialog::LoadSettings()
{
    const OSType types[] = {'TEXT'};
    CPFileSpec file;
    if (!CPChooseFileToSelect(nullptr, nullptr, types, 1, 0, file))
        return true;
    try {
        std::vector<unsigned char> bytes;
        CPReadFromFile(file, [&](CPFileStream& stream) {
            UInt32 count = stream.GetLength();
            bytes.resize(count);
            if (count > 0)
                stream.Read(bytes.data(), count);
            bytes.resize(count);
        });
        const bool parsed = ParseSettings(bytes.data(), bytes.size());
        SetTitleFromFile(*this, file);
        return parsed;
    } catch (...) {
        ReportFailure(1, 1);
        return true;
    }
}

void CPImExDialog::SaveSettings()
{
    CPFileSpec file;
    bool replacing = false;
    if (!CPChooseSaveFile(PString(kFormatList, 2), PString(), nullptr, 'TEXT', file, replacing))
        return;
    try {
        const std::string text = BuildSettings();
        CPWriteToNewFile(file, 'ttxt', 'TEXT', true, [&](CPFileStream& stream) {
            UInt32 count = UInt32(text.size());
            if (count > 0)
                stream.Write(text.data(), count);
        });
        SetTitleFromFile(*this, file);
    } catch (...) {
        ReportFailure(3, 4);
    }
}

void CPImExDialog::ForceColumnNames(bool flag, SInt16 item)
{
    mColumnNames = flag;
    mColumnNamesForced = true;
    if (mColumnNamesBox)
        mColumnNamesBox->SetEnabled(false);
    else
        EnableControl(item, false);
}

void CPImExDialog::MakeColumnNamesBox(SInt16 item)
{
    mColumnNamesBox = std::make_unique<CPDialogCheckBox>(*this, item, false);
    if (mColumnNamesForced)
        mColumnNamesBox->SetEnabled(false);
}

void CPImExDialog::ShowColumnNamesBox()
{
    if (mColumnNamesBox)
        mColumnNamesBox->SetValue(mColumnNames);
}

void CPImExDialog::TakeColumnNamesBox()
{
    if (mColumnNamesBox && !mColumnNamesForced)
        mColumnNames = mColumnNamesBox->GetValue();
}

void CPImExDialog::FillLayout(CPImExDlgStructure& layout)
{
    const SInt16 count = GetColumnCount();
    layout.SetColumnNames(HasColumnNames());
    layout.SetColumnCount(count);
    for (SInt16 i = 1; i <= count; ++i) {
        PString name;
        bool used = false;
        GetColumnName(i, name, used);
        layout.SetColumn(i, name, used);
    }
}

bool CPImExDialog::HandleItem(SInt16 item)
{
    switch (item) {
    case 11:
        LoadSettings();
        return true;
    case 12:
        SaveSettings();
        return true;
    default:
        return false;
    }
}

bool CPImExDialog::RunLoop(SInt32& rememberedPosition)
{
    MoveTo(rememberedPosition);
    Show();
    bool result = false;
    for (;;) {
        UpdateItems();
        const SInt16 item = WaitForAction();
        if (item == -1)
            continue;
        if (item == 1) {
            if (ValidateItems()) {
                result = true;
                break;
            }
            continue;
        }
        if (HandleItem(item))
            continue;
        const bool ends = HandleItemHit(item);
        ItemHandled();
        if (ends)
            break;
    }
    rememberedPosition = GetPosition();
    return result;
}
