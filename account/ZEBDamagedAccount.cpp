#include "account/ZEBDamagedAccount.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "account/ZEB3CompteFormat.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/CPStatus.h"
#include "core/files/CPFileOperations.h"
#include "core/text/PString.h"

namespace {

constexpr SInt16 kShellTexts = 5000;
constexpr SInt16 kDamagedAccount = 25, kRepairAccount = 26;
constexpr SInt16 kAccountTexts = 425, kBackupsFolder = 72;

std::string Quoted(const std::string& name) { return "\u00AB\u00A0" + name + "\u00A0\u00BB"; }

std::string NameOf(const CPFileSpec& spec)
{
    Str255 name = {};
    CPGetFileName(spec, name, true);
    return PString(name).ToUTF8();
}

std::string SideNameOf(const CPFileSpec& spec) { return NameOf(spec) + kCPResourceSideSuffix; }

PString AccountName(const CPFileSpec& spec)
{
    Str255 name = {};
    CPGetFileName(spec, name, false);
    return PString(name);
}

} // namespace

std::string ZEBAccountFilesFault(const CPFileSpec& spec)
{
    const std::string path = StringWithFileSpec(spec);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    const std::string data = "son fichier " + Quoted(NameOf(spec));
    if (st.st_size == 0)
        return data + " est vide.";
    if (st.st_size < off_t(kZEB3HeaderSize))
        return data + " s'arrête au milieu de son en-tête.";
    if (CPGetFileContentType(spec) != kZEB3FileType)
        return data + " ne commence pas par l'en-tête d'un compte.";
    struct stat side;
    if (::stat((path + kCPResourceSideSuffix).c_str(), &side) != 0)
        return "son fichier de ressources " + Quoted(SideNameOf(spec)) + " est introuvable.";
    return {};
}

std::string ZEBAccountSideFault(const CPFileSpec& spec, SInt16 code)
{
    if (code == fnfErr)
        return "son fichier de ressources " + Quoted(SideNameOf(spec)) + " est introuvable.";
    if (code == eofErr || code == mapReadErr)
        return "son fichier de ressources " + Quoted(SideNameOf(spec)) + " est endommagé.";
    return {};
}

void ZEBAlertDamagedAccount(const CPFileSpec& spec, std::string_view reason)
{
    PString text(kShellTexts, kDamagedAccount);
    CPFileSpec home, backups;
    PString folder;
    if (CPGetHomeFolder(home) && CPFalseOnFailure([&] {
            CPMakeFileSpec(home, PString(kAccountTexts, kBackupsFolder), backups);
            return true;
        }))
        folder = PString::FromUTF8(StringWithFileSpec(backups));
    CPReplacePlaceholders(text, AccountName(spec), PString::FromUTF8(reason), folder);
    CPAlert(text);
}

bool ZEBConfirmAccountRepair(const CPFileSpec& spec)
{
    PString text(kShellTexts, kRepairAccount);
    CPReplacePlaceholders(text, AccountName(spec));
    return CPConfirm(text);
}
