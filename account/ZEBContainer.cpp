#include "account/ZEBContainer.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "account/ZEB3Compte.h"
#include "account/ZEBDamagedAccount.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/files/CPTemporaryFiles.h"
#include "web/CPWorkSpaceClient.h"

namespace {

ZEBContainer* gCurrent = nullptr;

// Opens a new account object into out; when the opening throws, the object is deleted
// and the failure shown.
// The files of an account that is not made: its data and side files, the journal and
// the temporaries of their writes, the record of an unfinished change.
void RemoveAccountFiles(const CPFileSpec& spec)
{
    const std::string path = StringWithFileSpec(spec);
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    for (const std::string& file : {path, path + kCPResourceSideSuffix, path + kCPAliasSideSuffix}) {
        ::unlink(file.c_str());
        CPRemoveStaleTemporaries(file);
        const std::string name = file.substr(folder.size() + 1);
        ::unlink((folder + "/." + CPTemporaryNamePart(name) + ".journal").c_str());
    }
    ZEB3CompteUnfinished::Remove(path);
}

bool OpenNewAccount(ZEBCompte* account, bool create, bool skipHook, bool keepTrailer, ZEBCompte*& out)
{
    try {
        account->Open(create, skipHook, keepTrailer);
    } catch (...) {
        delete account;
        ZEBContainer::ShowOpeningFailure();
        return false;
    }
    out = account;
    return true;
}

} // namespace

ZEBContainer::ZEBContainer() = default;

ZEBContainer::~ZEBContainer()
{
    // Accounts still open are closed first, without announcing it any more.
    while (mAccounts.GetCount() > 0) {
        ZEBCompte* account = mAccounts.GetObjectAt(mAccounts.GetCount());
        mAccounts.RemoveObjectAt(mAccounts.GetCount());
        delete account;
    }
    if (gCurrent == this)
        gCurrent = nullptr;
}

ZEBContainer* ZEBContainer::GetCurrent() { return gCurrent; }

bool ZEBContainer::DefaultModelsFolder(CPFileSpec& out)
{
    CPFileSpec data;
    if (!CPGetApplicationSupportFolder(data))
        return false;
    return StringToFileSpec(StringWithFileSpec(data) + "/zebmoney/Mod\u00E8les", out);
}

bool ZEBContainer::ModelsSubfolderIn(const CPFileSpec& models, SInt16 kind, CPFileSpec& out)
{
    constexpr SInt16 kModelsNames = 361, kFirstKindName = 13, kKinds = 11;
    if (kind < 1 || kind > kKinds)
        return false;
    const PString name = CPGetIndString(kModelsNames, SInt16(kFirstKindName + kind - 1));
    CPFileSpec sub;
    if (name.IsEmpty() || !CPFalseOnFailure([&] { return CPGetSubfolder(models, name, sub); }))
        return false;
    out = sub;
    return true;
}

bool ZEBContainer::CurrentModelsSubfolder(SInt16 kind, CPFileSpec& out)
{
    if (ZEBContainer* container = GetCurrent())
        return container->GetModelsSubfolder(kind, out);
    return DefaultModelsSubfolder(kind, out);
}

bool ZEBContainer::DefaultModelsSubfolder(SInt16 kind, CPFileSpec& out)
{
    CPFileSpec models;
    return DefaultModelsFolder(models) && ModelsSubfolderIn(models, kind, out);
}

bool ZEBContainer::GetModelsFolder(CPFileSpec& out) { return DefaultModelsFolder(out); }

bool ZEBContainer::GetModelsSubfolder(SInt16 kind, CPFileSpec& out)
{
    CPFileSpec models;
    return GetModelsFolder(models) && ModelsSubfolderIn(models, kind, out);
}

void ZEBContainer::SetCurrent(ZEBContainer* container) { gCurrent = container; }

void ZEBContainer::RegisterAccount(ZEBCompte* account)
{
    if (account && mAccounts.AddObjectIfAbsent(account))
        NotifyListeners(kZEBContainerMessage, kContainerAccountAdded, account);
}

void ZEBContainer::ForgetAccount(ZEBCompte* account)
{
    if (account == nullptr || !mAccounts.FindObject(account))
        return;
    CloseSmallNotes(account);
    mAccounts.RemoveObject(account);
    NotifyListeners(kZEBContainerMessage, kContainerAccountRemoved, account);
}

void ZEBContainer::NotifyAccount(ZEBCompte* account)
{
    NotifyListeners(kZEBContainerMessage, kContainerAccountNotified, account);
}

bool ZEBContainer::FindOpenAccountByFile(const CPFileSpec& spec, ZEBCompte*& out) const
{
    for (UInt32 i = 1; i <= mAccounts.GetCount(); ++i) {
        ZEBCompte* account = mAccounts.GetObjectAt(i);
        if (account && account->IsFile(spec)) {
            out = account;
            return true;
        }
    }
    return false;
}

void ZEBContainer::ShowOpeningFailure()
{
    try {
        throw;
    } catch (const CPException& e) {
        if (e.GetCode() == 0)
            return;
        if (e.GetCode() == kCPGenericError)
            CPAlert(e.GetMessage());
        else
            CPErrorAlert(e.GetCode(), e.GetMessage());
    } catch (SInt16 code) {
        if (code != 0)
            CPErrorAlertFromList(code, 258, 1);
    } catch (...) {
        CPAlertFromList(258, 1);
    }
}

ZEBCompte* ZEBContainer::NewAccount(const CPFileSpec& spec, bool noTrailer)
{
    return ZEB3Compte::New(this, GetAccountOwner(), spec, noTrailer);
}

bool ZEBContainer::OpenAccountFile(const CPFileSpec& spec, ZEBCompte*& out)
{
    ZEBCompte* open = nullptr;
    if (FindOpenAccountByFile(spec, open)) {
        open->NotifyContainer();
        out = open;
        return true;
    }
    if (GetGroup() == nullptr) {
        CPAlertFromList(351, 6);
        return false;
    }
    if (CPFileStream(spec).IsBusy()) {
        CPAlertFromList(351, 20);
        return false;
    }
    if (!CPFileExists(spec))
        return false;
    std::error_code error;
    const bool emptied = std::filesystem::file_size(StringWithFileSpec(spec), error) == 0 && !error;
    if (CPGetFileTypeOrKind(spec) != kZEB3FileType && !emptied)
        return false;
    // An account's files that cannot be read (its data emptied or cut, its side file
    // gone) are said so, naming it.
    if (const std::string fault = ZEBAccountFilesFault(spec); !fault.empty()) {
        ZEBAlertDamagedAccount(spec, fault);
        return false;
    }
    return OpenNewAccount(NewAccount(spec, false), false, false, true, out);
}

bool ZEBContainer::CreateAccountFile(const CPFileSpec& spec, bool skipHook, bool noTrailer, ZEBCompte*& out)
{
    if (GetGroup() == nullptr) {
        CPAlertFromList(351, 6);
        return false;
    }
    ZEBCompte* open = nullptr;
    if (FindOpenAccountByFile(spec, open))
        CloseAccount(open);
    DeleteFileIfExists(spec);
    if (OpenNewAccount(NewAccount(spec, noTrailer), true, skipHook, false, out))
        return true;
    // Refused part-way (a full disk): nothing of it stays.
    RemoveAccountFiles(spec);
    return false;
}

void ZEBContainer::DiscardNewAccount(ZEBCompte* account)
{
    if (!account)
        return;
    CPFileSpec spec;
    account->GetFileSpec(spec);
    CloseAccount(account);
    RemoveAccountFiles(spec);
}

void ZEBContainer::CloseAccount(ZEBCompte* account)
{
    if (account == nullptr)
        return;
    if (!account->IsClosing())
        NotifyListeners(kZEBContainerMessage, kContainerAccountWillClose, account);
    account->Close();
    delete account;
}

void ZEBContainer::CloseAllAccounts()
{
    NotifyListeners(kZEBContainerMessage, kContainerAccountsWillClose, nullptr);
    while (mAccounts.GetCount() > 0)
        CloseAccount(mAccounts.GetObjectAt(mAccounts.GetCount()));
}

bool ZEBContainer::ReplaceFile(const CPFileSpec& target, const CPFileSpec& source)
{
    return CPReplaceFile(target, source);
}

bool ZEBContainer::DeleteFileIfExists(const CPFileSpec& file)
{
    if (!CPFileExists(file))
        return false;
    return CPDeleteFile(file);
}

// --- Module windows -----------------------------------------------------------------------

void ZEBContainer::AddModuleWindow(CPWindow* window, bool groupAccounts)
{
    if (!window || mModuleWindows.FindObject(window))
        return;
    if (groupAccounts && mModuleWindows.GetCount() > 0)
        mModuleWindows.InsertItemAt(1, &window);
    else
        mModuleWindows.AddObject(window);
}

void ZEBContainer::RemoveModuleWindow(CPWindow* window)
{
    mModuleWindows.RemoveObject(window);
    if (mMainModuleWindow == window)
        mMainModuleWindow = nullptr;
}

void ZEBContainer::ResignMainModuleWindow(CPWindow* window)
{
    if (mMainModuleWindow == window)
        mMainModuleWindow = nullptr;
}

void ZEBContainer::GetWorkSpaceSettings(CPWorkSpaceSettings& out)
{
    out = mWorkSpace ? *mWorkSpace : CPWorkSpaceSettings{};
}

void ZEBContainer::SetWorkSpaceSettings(const CPWorkSpaceSettings& settings)
{
    mWorkSpace = std::make_shared<CPWorkSpaceSettings>(settings);
}
