// The securities' prices of an account: the quotes file (written and read), the linked
// quotes file read again, and the web service's quotes.
#include "account/ZEBCompte.h"

#include <algorithm>
#include <cmath>

#include "account/ZEBCompteGroup.h"
#include "account/ZEBContainer.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/streams/CPHandleStreamBytes.h"
#include "core/streams/CPTabCrStream.h"
#include "core/text/CPNumberText.h"
#include "web/CPWebBrowser.h"
#include "web/CPWorkSpaceClient.h"

namespace {

bool SameText(ConstStr255Param a, ConstStr255Param b)
{
    return CPLength(a) == CPLength(b) && std::equal(a + 1, a + 1 + CPLength(a), b + 1);
}

bool HasCode(const Titre& titre) { return CPLength(titre.codeISIN) > 0 || CPLength(titre.codeSICOVAM) > 0; }

CPWorkSpaceSettings WorkSpaceOf(ZEBCompte& account)
{
    CPWorkSpaceSettings settings;
    if (ZEBContainer* container = account.GetContainer())
        container->GetWorkSpaceSettings(settings);
    return settings;
}

// Asks the service for the security's price; false with the service's error text.
bool AskQuote(ZEBCompte& account, ConstStr255Param name, const Titre& titre, double& price, PString& url,
              PString& error)
{
    PString outName;
    PString serviceError;
    bool ok = CPWorkSpaceStockExchangeValue(WorkSpaceOf(account), name, titre.codeISIN, price, outName, url,
                                            serviceError);
    // A price that is no finite number is no answer.
    if (ok && !std::isfinite(price))
        ok = false;
    if (!ok)
        error = serviceError;
    return ok;
}

}  // namespace

bool ZEBCompte::ExportSecuritiesList(const CPFileSpec& file)
{
    try {
        ZEBCompteTitresSet* titres = GetTitres();
        if (!titres)
            return false;
        ZEBCompteGroup* group = GetGroup();
        const SInt16 decimals = group ? group->GetDecimals() : 2;
        const bool grouping = group ? group->GetThousandsSeparator() : false;
        CPHandleStream memory;
        CPTabCrStream text(memory, true);
        const SInt16 count = titres->Count();
        for (SInt16 i = 1; i <= count; ++i) {
            const ResID id = titres->IdAt(i);
            Titre titre;
            titres->ReadRecord(id, titre);
            PString name;
            titres->GetName(id, name);
            text.WriteField(name, false);
            text.WriteField(CPLength(titre.codeISIN) ? titre.codeISIN : titre.codeSICOVAM, false);
            text.WriteField(CPNumberToString(decimals, grouping, titre.coursAchat), false);
            text.WriteField(CPNumberToString(decimals, grouping, titre.coursVente), true);
        }
        CPWriteWholeFile(file, CPHandleStreamBytes(memory));
        return true;
    } catch (...) {
        return false;
    }
}

bool ZEBCompte::ImportQuotes(const CPFileSpec& file)
{
    try {
        ZEBCompteTitresSet* titres = GetTitres();
        if (!titres)
            return false;
        CPFileStream stream(file);
        stream.Open(kCPReadPermission);
        CPTabCrStream text(stream, true);
        const UInt16 lines = text.CountLines(false);
        text.SetPosition(0, kCPFromStart);
        bool endOfStream = false;
        if (text.CountFieldsInLine(true, endOfStream) < 4) {
            stream.Close();
            return false;
        }
        for (UInt16 line = 1; line <= lines; ++line) {
            if (!text.GoToLine(line))
                continue;
            Str255 fields[4];
            bool endOfLine = false;
            for (auto& field : fields) {
                field[0] = 0;
                if (!endOfLine)
                    text.ReadField(field, endOfLine);
            }
            double buying = 0, selling = 0;
            if (!CPStringToNumber(fields[2], buying) || !CPStringToNumber(fields[3], selling))
                break;
            if (!titres->ExistsNamed(fields[0]))
                continue;
            const ResID id = titres->IdByName(fields[0]);
            Titre titre;
            titres->ReadRecord(id, titre);
            if (CPLength(fields[1]) && !SameText(fields[1], titre.codeSICOVAM) && !SameText(fields[1], titre.codeISIN))
                continue;
            titre.coursAchat = buying;
            titre.coursVente = selling;
            titre.dateMAJ = CPGetCurrentDate();
            titres->WriteRecord(id, titre);
        }
        stream.Close();
        return true;
    } catch (...) {
        return false;
    }
}

std::optional<CPFileReference> ZEBCompte::InitQuotesFileInfo(ResID id)
{
    CPResourceStorage* storage = GetFileReferenceStorage();
    if (!storage)
        return std::nullopt;
    return CPFileReference(*storage, id, kCPFileReferenceAlias);
}

bool ZEBCompte::ReimportLinkedQuotes(const ZEBCompteTitresPrefs& prefs)
{
    std::optional<CPFileReference> reference = InitQuotesFileInfo(prefs.autoFileRefID);
    if (!prefs.autoUpdate || !reference || prefs.autoFileRefID == 0 || !reference->Exists())
        return true;
    CPFileSpec base;
    GetFileSpec(base);
    static const OSType kTypes[] = {'TEXT'};
    CPFileSpec file;
    if (!reference->Resolve(PString(353, 61), kTypes, 1, &base, file))
        return true;
    if (!ImportQuotes(file)) {
        CPAlertFromList(351, 15);
        return false;
    }
    return true;
}

bool ZEBCompte::SetQuoteByCode(ConstStr255Param code, CPDate date, double buying, double selling)
{
    ZEBCompteTitresSet* titres = GetTitres();
    if (!titres || CPLength(code) == 0)
        return false;
    const SInt16 count = titres->Count();
    for (SInt16 i = 1; i <= count; ++i) {
        const ResID id = titres->IdAt(i);
        Titre titre;
        titres->ReadRecord(id, titre);
        if ((CPLength(titre.codeSICOVAM) && SameText(titre.codeSICOVAM, code)) ||
            (CPLength(titre.codeISIN) && SameText(titre.codeISIN, code))) {
            titre.coursAchat = buying;
            titre.coursVente = selling;
            titre.dateMAJ = date;
            titres->WriteRecord(id, titre);
            return true;
        }
    }
    return false;
}

bool ZEBCompte::UpdateSecurityQuote(ResID id, PString& error)
{
    ZEBCompteTitresSet* titres = GetTitres();
    if (!titres || !titres->Exists(id))
        return false;
    Titre titre;
    titres->ReadRecord(id, titre);
    PString name;
    titres->GetName(id, name);
    titre.dateMAJ = 0;
    bool ok = false;
    if (HasCode(titre)) {
        double price = 0;
        PString url;
        ok = AskQuote(*this, name, titre, price, url, error);
        if (ok) {
            titre.coursVente = price;
            titre.dateMAJ = CPGetCurrentDate();
        }
    }
    titres->WriteRecord(id, titre);
    return ok;
}

void ZEBCompte::UpdateAllSecurityQuotes()
{
    ZEBCompteTitresSet* titres = GetTitres();
    PString error;
    int failures = 0, asked = 0;
    {
        CPDialDialog progress(439, 15, 0, 0);
        const SInt16 count = titres ? titres->Count() : 0;
        for (SInt16 i = 1; i <= count; ++i) {
            const ResID id = titres->IdAt(i);
            Titre titre;
            titres->ReadRecord(id, titre);
            asked += HasCode(titre);
            if (!UpdateSecurityQuote(id, error) && HasCode(titre))
                ++failures;
            progress.SetProgress(int(i) * 100 / count);
        }
    }
    // Nothing to ask the service for: said, not left silent.
    if (asked == 0) {
        CPAlertFromList(439, 20);
        return;
    }
    if (failures == 0)
        return;
    const bool one = failures == 1;
    if (error.IsEmpty()) {
        CPAlertFromList(439, one ? 17 : 19);
        return;
    }
    PString message(439, one ? 16 : 18);
    CPReplacePlaceholders(message, error);
    CPAlert(message);
}

bool ZEBCompte::OpenSecurityInfoPage(ResID id, CPWebBrowser& view, PString& error)
{
    ZEBCompteTitresSet* titres = GetTitres();
    if (!titres || !titres->Exists(id))
        return false;
    Titre titre;
    titres->ReadRecord(id, titre);
    if (!HasCode(titre))
        return false;
    PString name;
    titres->GetName(id, name);
    double price = 0;
    PString url;
    if (!AskQuote(*this, name, titre, price, url, error))
        return false;
    view.LoadURL(url);
    return true;
}
