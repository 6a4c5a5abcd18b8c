// The transfers of an imported QIF: a category written "[name]" is a transfer to the
// account of the group of that name (its file's name without ".zebcompte" or ".qif", no
// case), the counterpart made in it as the program's transfers are; a record that is
// the other side of a transfer already made (this account holds its counterpart, same
// day and amount) is no new operation. A name of no account of the group stays a
// category, which the import says once.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/CPTypes.h"
#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"

class ZEBCompte;
struct Operation;

class ZEBQIFTransfers {
public:
    explicit ZEBQIFTransfers(ZEBCompte& account) : mAccount(account) {}

    // The destination record (made when missing) of the account a category "[name]"
    // names; 0 for any other category, and for a name of no account (then kept to say).
    ResID Destination(ConstStr255Param category);
    // Whether a category "[name]" names another account of the group; nothing is made.
    bool NamesAccount(ConstStr255Param category) const;
    // Whether the account holds, not yet matched, the counterpart the import would make
    // again: a transfer's counterpart of the operation's day and amount.
    bool IsCounterpartHeld(const Operation& op);
    // "La catégorie « [Livret] » ne désigne aucun compte du groupe : elle reste une
    // catégorie." (or for several), when the import met such names.
    void Say() const;

private:
    ZEBCompte& mAccount;
    std::map<std::string, ResID> mFound;
    std::vector<PString> mUnknown;
    std::vector<UInt32> mMatched;
};
