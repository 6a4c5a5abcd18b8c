#include "modules/list/actions/ZEBCompteListImportTransfers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBCompteTransfers.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/files/CPFileOperations.h"
#include "records/Operation.h"
#include "statements/ZEBStatementReader.h"

namespace {

// The name between the brackets of "[name]", blanks around both aside; empty otherwise.
PString BracketedName(ConstStr255Param category)
{
    Str255 text = {};
    CPCopyPString(category, text);
    ZEBTrimBlanks(text);
    if (text[0] < 3 || text[1] != '[' || text[text[0]] != ']')
        return PString();
    Str255 inside = {};
    inside[0] = UInt8(text[0] - 2);
    std::memcpy(inside + 1, text + 2, inside[0]);
    ZEBTrimBlanks(inside);
    return PString(inside);
}

// An account's name as the QIF names it: its file's, without ".zebcompte" nor ".qif".
PString AccountName(const CPFileSpec& file)
{
    PString name = ZEBTargetNameOfFile(file);
    const PString qif(".qif");
    if (name.GetLength() > qif.GetLength() && CPStringEndsWith(name, qif, false))
        name.SetLength(UInt8(name.GetLength() - qif.GetLength()));
    return name;
}

std::string Key(const PString& name)
{
    std::string key(name.Bytes());
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return key;
}

} // namespace

ResID ZEBQIFTransfers::Destination(ConstStr255Param category)
{
    const PString name = BracketedName(category);
    if (name.IsEmpty())
        return 0;
    const std::string key = Key(name);
    if (const auto found = mFound.find(key); found != mFound.end())
        return found->second;
    ResID dest = 0;
    ZEBCompteGroup* group = mAccount.GetGroup();
    CPFileSpec own;
    mAccount.GetFileSpec(own);
    CPFileSpec file{};
    bool named = false;
    if (group)
        for (const CPFileSpec& each : group->GetGroupAccountFiles())
            if (!CPEqualFileSpecs(each, own) && CPEqualStrings(AccountName(each), name, false)) {
                file = each;
                named = true;
                break;
            }
    if (named) {
        // A destination of the account that leads there already, else a new one.
        if (CPResourceSet* targets = mAccount.GetTargets())
            for (SInt16 i = 1; i <= targets->Count() && dest == 0; ++i) {
                ZEBTransferDestination destination;
                if (ZEBFindTransferDestination(mAccount, targets->IdAt(i), false, false, destination) &&
                    CPEqualFileSpecs(destination.file, file))
                    dest = targets->IdAt(i);
            }
        if (dest == 0 && !ZEBAddTransferTarget(mAccount, file, ZEBTargetNameOfFile(file).Data(), dest))
            dest = 0;
    }
    if (dest == 0) {
        PString written(category);
        if (std::none_of(mUnknown.begin(), mUnknown.end(),
                         [&](const PString& held) { return CPEqualStrings(held, written, false); }))
            mUnknown.push_back(written);
    }
    mFound[key] = dest;
    return dest;
}

bool ZEBQIFTransfers::IsCounterpartHeld(const Operation& op)
{
    Operation held;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(held, id); more; more = mAccount.NextOperation(held, id)) {
        if (held.header.deleted || held.virementTargetKey == 0 || !CPSameDate(held.date, op.date, false) ||
            std::fabs(double(held.montant) - double(op.montant)) >= 0.005)
            continue;
        if (std::find(mMatched.begin(), mMatched.end(), id) != mMatched.end())
            continue;
        mMatched.push_back(id);
        return true;
    }
    return false;
}

void ZEBQIFTransfers::Say() const
{
    if (mUnknown.empty())
        return;
    PString names;
    for (size_t i = 0; i < mUnknown.size(); ++i) {
        if (i > 0)
            names += PString::FromUTF8(i + 1 == mUnknown.size() ? " et " : ", ");
        names += PString::FromUTF8("« ");
        names += mUnknown[i];
        names += PString::FromUTF8(" »");
    }
    PString text = PString::FromUTF8(mUnknown.size() == 1 ? "La catégorie " : "Les catégories ");
    text += names;
    text += PString::FromUTF8(mUnknown.size() == 1
                                  ? " ne désigne aucun compte du groupe : elle reste une catégorie."
                                  : " ne désignent aucun compte du groupe : elles restent des catégories.");
    CPNote(text);
}

bool ZEBQIFTransfers::NamesAccount(ConstStr255Param category) const
{
    const PString name = BracketedName(category);
    ZEBCompteGroup* group = mAccount.GetGroup();
    if (name.IsEmpty() || !group)
        return false;
    CPFileSpec own;
    mAccount.GetFileSpec(own);
    for (const CPFileSpec& each : group->GetGroupAccountFiles())
        if (!CPEqualFileSpecs(each, own) && CPEqualStrings(AccountName(each), name, false))
            return true;
    return false;
}
