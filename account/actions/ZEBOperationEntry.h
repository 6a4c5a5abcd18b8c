// The operation entry (the dialog 1201) and the sub-operation entry (1202) as the actions
// see them. The interface layer installs the makers of the real dialogs; without a maker
// no dialog can be shown and the actions behave as if it had been cancelled.
#pragma once

#include <functional>
#include <memory>

#include "core/collections/CPArray_T.h"
#include "core/text/PString.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

class ZEBCompte;
class ZEBCompteGroup;
struct ZEBOperationAttachments;

// kDuplicate: a new operation made from a copy of another (the title says so).
enum class ZEBEntryMode : UInt8 { kNew = 0, kModify = 1, kDuplicate = 2 };

// Bits of the operation entry's option byte.
constexpr UInt8 kZEBEntryImported = 0x01;   // the operation comes from a bank statement line

#pragma pack(push, 2)
// One VAT line of the operation dialog: a rate and the part of the amount under it.
struct ZEBTVAMultipleItem {
    CPResID tva;
    Montant montant;
    Montant montantTva;
};
#pragma pack(pop)

class ZEBOperationEntry {
public:
    virtual ~ZEBOperationEntry();

    // True when the user accepted (op holds the edited operation), false on cancel.
    // keepEditing (set before each run) comes back true when the dialog was closed by
    // its sub-operations button (enterSousOperations then true too) or by the choice of
    // a predefined operation whose sub-operations are to be made (predefinedId, else
    // 0); a non-zero predefinedId given in is applied as soon as the dialog shows.
    // attachments are filled on acceptance in new mode. option holds kZEBEntry bits; text,
    // when not empty, replaces the amount shown. navigation, when given,
    // comes back 1 or -1 for the next or the previous operation.
    virtual bool Run(ZEBEntryMode mode, UInt32 operationId, Operation& op, bool& keepEditing,
                     bool& enterSousOperations, CPResID& predefinedId, ZEBOperationAttachments& attachments,
                     UInt8 option, CPArray_T<ZEBTVAMultipleItem>& vatLines, PString& text,
                     SInt16* navigation) = 0;

    using Maker = std::function<std::unique_ptr<ZEBOperationEntry>(ZEBCompteGroup* group,
                                                                           ZEBCompte& account, bool securities)>;
    static void SetMaker(Maker maker);
    // The dialog for the group and the account; null without a maker.
    static std::unique_ptr<ZEBOperationEntry> Make(ZEBCompteGroup* group, ZEBCompte& account,
                                                          bool securities);
};

class ZEBSsOperationEntry {
public:
    virtual ~ZEBSsOperationEntry();

    // True on acceptance, sop holding the edited sub-operation of op. A non-zero
    // predefinedId (a predefined sub-operation) is applied as soon as the dialog shows.
    virtual bool Run(ZEBEntryMode mode, const Operation& op, SousOperation& sop, CPResID predefinedId = 0) = 0;

    using Maker = std::function<std::unique_ptr<ZEBSsOperationEntry>(ZEBCompteGroup* group,
                                                                             ZEBCompte& account)>;
    static void SetMaker(Maker maker);
    static std::unique_ptr<ZEBSsOperationEntry> Make(ZEBCompteGroup* group, ZEBCompte& account);
};
