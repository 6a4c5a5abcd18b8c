// ZEBSynchroiOSExchangeFile: the property-list tree of a synchronisation file, with
// the group (and the phone synchronizer, when there is one) it serves, and the record
// dictionaries the phones read and write:
//
//   "devi" {"id", "name", "taux", "base", "monn", "symb"}
//   "colo" {"id", "name", "red ", "gren", "blue"}
//   "cate" {"id", "name", "dep " (type - 1), "objt", "icon"}
//   "affe" {"id", "name", "objt"}
//   account {"type", "contact", "tel", "banque", "num"}
//   "mode" {"id", "cpte", "name", "type", "deb ", "deb1", "deb2", "crd ", "crd1", "crd2", "nchq"}
//   "auto" {"id", "cpte", "name", "next", "nday", "dlay", "dlau", "lin?", "limd", "lid?",
//           "limn", "nth ", "bef?", "befo", "befu", "np2e", "libl", "mont", "cate",
//           "affe", "mois", "mode", "filt"}
//   "oper" {"id", "date", "datP", "libl", "cate", "affe", "mois", "mode", "no  ", "stat",
//           "mont", "mntO", "devO", "rele", "auto", "virCpt", "virOp", "virDe"}
//   "ssop" {"id", "libl", "cate", "affe", "mois", "mont", "mntO", "devO"}
//
// A writer given an old record writes "id" and only what changed (texts exactly,
// dates by day, reals beyond 1e-4). Ids of related records go out through the
// synchronizer's maps; categories and allocations as the group's records of the same
// name. Readers take what is there, each value checked against its field (texts cut
// to the field, integers in range, reals finite); ids come back through the maps.
#pragma once

#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Devise.h"
#include "records/Mode.h"
#include "records/Operation.h"
#include "records/OperationAuto.h"
#include "records/SousOperation.h"
#include "storage/CPPropertyList.h"

class ZEBCompte;
class ZEBSynchroiOSSynchronizer;
class ZEBUserPreferences;
struct CPRGBColor;

// A transfer as an operation's dictionary gives it: the other account's and the linked
// operation's distant ids.
struct ZEBSynchroiOSTransfer {
    bool present = false;
    SInt64 compte = 0;
    SInt64 operation = 0;
};

class ZEBSynchroiOSExchangeFile : public CPPropertyList {
public:
    ZEBSynchroiOSExchangeFile(ZEBUserPreferences* group, ZEBSynchroiOSSynchronizer* synchronizer)
        : mGroup(group), mSynchronizer(synchronizer)
    {
    }
    ~ZEBSynchroiOSExchangeFile() override;

    ZEBUserPreferences* GetGroup() const { return mGroup; }
    ZEBSynchroiOSSynchronizer* GetSynchronizer() const { return mSynchronizer; }

    // --- Writers (old name and old record may be null) -------------------------------------
    void WriteDevise(const CPPlistRef& dict, SInt64 id, ConstStr255Param name, const Devise* record,
                     ConstStr255Param oldName, const Devise* old);
    void WriteColor(const CPPlistRef& dict, SInt64 id, ConstStr255Param name, const CPRGBColor* color,
                    ConstStr255Param oldName, const CPRGBColor* old);
    void WriteCategorie(const CPPlistRef& dict, SInt64 id, ConstStr255Param name, const Categorie* record,
                        ConstStr255Param oldName, const Categorie* old);
    void WriteAffectation(const CPPlistRef& dict, SInt64 id, ConstStr255Param name, const Affectation* record,
                          ConstStr255Param oldName, const Affectation* old);
    void WriteCompteType(const CPPlistRef& dict, ZEBCompte& account);
    void WriteCompteBanque(const CPPlistRef& dict, ZEBCompte& account);
    void WriteMode(const CPPlistRef& dict, SInt64 distantAccount, bool withAccount, ZEBCompte& account, SInt64 id,
                   ConstStr255Param name, const Mode* record, ConstStr255Param oldName, const Mode* old);
    void WriteOpAuto(const CPPlistRef& dict, SInt16 accountId, SInt64 distantAccount, bool withAccount,
                     ZEBCompte& account, SInt64 id, ConstStr255Param name, const OperationAuto* record,
                     ConstStr255Param oldName, const OperationAuto* old);
    // The transfer keys only when the partner account is open and synchronised: no
    // file is asked for and no account opened here.
    void WriteOperation(const CPPlistRef& dict, SInt16 accountId, ZEBCompte& account, SInt64 id,
                        const Operation& record, const Operation* old);
    void WriteSousOperation(const CPPlistRef& dict, SInt16 accountId, ZEBCompte& account, SInt64 id,
                            const SousOperation& record, const SousOperation* old);
    // The same keys written straight as the dictionary's XML text (the same bytes).
    void WriteOperation(CPPlistXMLDict& dict, SInt16 accountId, ZEBCompte& account, SInt64 id,
                        const Operation& record, const Operation* old);
    void WriteSousOperation(CPPlistXMLDict& dict, SInt16 accountId, ZEBCompte& account, SInt64 id,
                            const SousOperation& record, const SousOperation* old);

    // --- Readers: false when "id" or "name" is missing or fails its check -------------------
    bool ReadDevise(const CPPlistRef& dict, SInt16& id, PString& name, Devise& record);
    bool ReadColor(const CPPlistRef& dict, SInt16& id, PString& name, CPRGBColor& color);
    bool ReadCategorie(const CPPlistRef& dict, SInt16& id, PString& name, Categorie& record);
    bool ReadAffectation(const CPPlistRef& dict, SInt16& id, PString& name, Affectation& record);
    void ReadCompteType(const CPPlistRef& dict, ZEBCompte& account);
    void ReadCompteDevise(const CPPlistRef& dict, ZEBCompte& account);
    // Written to the account's file before it answers; false when that write failed.
    bool ReadCompteBanque(const CPPlistRef& dict, ZEBCompte& account);
    bool ReadMode(const CPPlistRef& dict, SInt16 accountId, ZEBCompte& account, SInt16& id, PString& name,
                  Mode& record);
    bool ReadOpAuto(const CPPlistRef& dict, SInt16 accountId, ZEBCompte& account, SInt16& id, PString& name,
                    OperationAuto& record);
    // False only when a value fails its check. Without "mois" the month follows the
    // date where it followed it: on a new record (no id yet), and on a stored one whose
    // month was its date's.
    bool ReadOperation(const CPPlistRef& dict, SInt16 accountId, ZEBCompte& account, SInt64& id, Operation& record,
                       ZEBSynchroiOSTransfer* transfer);
    // Without "mois" the record keeps its month: the callers start a new one with its
    // operation's.
    bool ReadSousOperation(const CPPlistRef& dict, SInt16 accountId, ZEBCompte& account, SInt64& id,
                           SousOperation& record);

    // The distant id of a local one (itself when unmapped or without a synchronizer), and
    // the reverse (false when it does not map or fit).
    SInt64 Distant(SInt16 scope, const char* object, SInt64 local);
    bool Local(SInt16 scope, const char* object, SInt64 distant, SInt64 min, SInt64 max, SInt64& out);

    // The group's category or allocation of the same name as the account's (0: none);
    // the account's of the same name as the group's, made from it when missing.
    ResID MasterCategorie(ZEBCompte& account, ResID id);
    ResID MasterAffectation(ZEBCompte& account, ResID id);
    ResID AccountCategorie(ZEBCompte& account, ResID masterId);
    ResID AccountAffectation(ZEBCompte& account, ResID masterId);

private:
    template <class Sink>
    void PutOperation(Sink& d, SInt16 accountId, ZEBCompte& account, SInt64 id, const Operation& r,
                      const Operation* old);
    template <class Sink>
    void PutSousOperation(Sink& d, ZEBCompte& account, SInt64 id, const SousOperation& r,
                          const SousOperation* old);

    ZEBUserPreferences* mGroup;
    ZEBSynchroiOSSynchronizer* mSynchronizer;
};

// A currency code as text without its leading and trailing blanks; and back, padded
// with blanks to four characters (false for an empty or longer text).
std::string ZEBSyncCurrencyText(DeviseCode code);
bool ZEBSyncCurrencyCode(const std::string& text, DeviseCode& out);
