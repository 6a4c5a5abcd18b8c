// Keeping the two sides of a transfer in step. The source operation points at a
// destination record ('DEST') and holds a random key; the counterpart in the other
// account holds that key in virementTargetKey, which is how we find it again.
// When the other account is open (or we may open it) we edit it in place; otherwise
// we leave it a 'VRMT' event (A, M, C or D plus the key, the operation as text) that it
// plays back the next time it runs its opening events. A destination whose file is not
// an account is never touched.
#pragma once

#include <vector>

#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

class CPStream;
class ZEBCompte;
class ZEBCompteAction;

// Event subkinds of a pending transfer event (as the opening events number them).
enum : SInt16 {
    kZEBTransferEventCreate = 3,   // 'A'
    kZEBTransferEventModify = 4,   // 'M'
    kZEBTransferEventCommit = 5,   // 'C'
    kZEBTransferEventDelete = 6,   // 'D'
};

// The destination of a DEST record: its name, its file and, when open, its account.
struct ZEBTransferDestination {
    ResID destId = 0;
    PString name;
    CPFileSpec file;
    ZEBCompte* account = nullptr;
};

// Resolves the DEST record (asking the user to locate a missing file only when
// interactive), checks that the file is an account file, and finds its open account,
// opening it through the container when mayOpen is set. False when the record is
// missing, the file cannot be found or is no account file.
bool ZEBFindTransferDestination(ZEBCompte& account, ResID destId, bool interactive, bool mayOpen,
                                ZEBTransferDestination& out);

// Creates, updates or commits the counterpart of a source operation, or posts the
// event to a closed destination. True when op got a new key and must be stored again;
// on false op keeps the key it came with. With an action, what changes in the other
// account (the counterpart, or the event left in its file) is kept in the action's
// journal, so that its undo and redo take the other account along.
bool ZEBPropagateTransfer(ZEBCompte& account, UInt32 id, Operation& op, bool negate, bool convert, bool ask,
                          bool mayOpen, ZEBCompteAction* action = nullptr);
// Deletes the counterpart (a reconciled one is kept) or posts a 'D' event; the action
// as above.
bool ZEBDeleteTransferCounterpart(ZEBCompte& account, const Operation& op, bool ask, bool mayOpen,
                                  ZEBCompteAction* action = nullptr);
// The same without opening the destination nor asking where its file is.
void ZEBDeleteTransferCounterpartIfOpen(ZEBCompte& account, const Operation& op, bool ask);

// A random key in 1 ... 2^31 - 1 that no operation of either account uses yet
// (other may be null).
SInt32 ZEBNewTransferKey(ZEBCompte& account, ZEBCompte* other);
// The live operation of the account whose virementTargetKey is the key; false for 0.
bool ZEBFindOperationByTransferKey(ZEBCompte& account, SInt32 key, UInt32& outId, Operation& out);

// Run by the destination account D for the source account S.
bool ZEBMakeTransferCounterpart(ZEBCompte& destination, ZEBCompte& source, const Operation& from, Operation& out,
                                bool negate);
bool ZEBUpdateTransferCounterpart(ZEBCompte& destination, ZEBCompte& source, const Operation& from,
                                  Operation& inOut, bool negate);
bool ZEBMakeTransferCounterpartSousOp(ZEBCompte& destination, ZEBCompte& source, const SousOperation& from,
                                      SousOperation& out, bool negate);
// Shared fields of an operation or a sub-operation taken from another currency into
// the account's (0 meaning the group's reference currency).
void ZEBCopyOperationFromCurrency(ZEBCompte& account, const Operation& from, Operation& out, DeviseCode currency);
void ZEBCopySousOpFromCurrency(ZEBCompte& account, const SousOperation& from, SousOperation& out,
                               DeviseCode currency);
void ZEBMakeSousOpFromOperation(ZEBCompte& account, const Operation& line, SousOperation& out,
                                DeviseCode currency);

// The event text: the operation line, then one line per sub-operation, amounts in the
// reference currency (negated with negate).
bool ZEBWriteTransferEventData(ZEBCompte& account, const Operation& op, bool negate, CPStream& stream);
// Reads the first line into a default operation of the account, then takes its shared
// fields from the reference currency into op.
bool ZEBReadOperationText(ZEBCompte& account, CPStream& stream, Operation& op);
// Adds the event record to the destination file's 'VRMT' set (the account being
// closed, its resources are opened for the time of the call); answers its id.
ResID ZEBPostTransferEvent(ZEBCompte& account, const CPFileSpec& destination, char letter, const Operation& op,
                           bool negate);

// A pending event record of a destination: its id, its name (letter and key) and text.
struct ZEBTransferEventRecord {
    ResID id = 0;
    PString name;
    std::vector<unsigned char> data;
};
// The record added, read (false when there is none under the id) or removed, in the
// destination's 'VRMT' set: the open account's set, else the file's own (account is
// the source, whose container knows the open accounts). An added record is named in the
// source's whole change first (ZEBCompte::NoteWholeChangeEvent).
ResID ZEBAddTransferEventRecord(ZEBCompte& account, const CPFileSpec& destination, ZEBTransferEventRecord& record);
bool ZEBReadTransferEventRecord(ZEBCompte& account, const CPFileSpec& destination, ResID id,
                                ZEBTransferEventRecord& out);
void ZEBRemoveTransferEventRecord(ZEBCompte& account, const CPFileSpec& destination, ResID id);

// A pending event of the account's VRMT set: its subkind and key from its name and the
// operation its text holds. False for a record without a name or of another letter.
bool ZEBReadTransferEvent(ZEBCompte& account, ResID eventId, SInt16& outSubkind, SInt32& outKey, Operation& out);
// Applies a pending event and removes its record (also when its counterpart is gone).
void ZEBApplyTransferEvent(ZEBCompte& account, ResID eventId);

// --- Linked automatic operations -----------------------------------------------------
// An automatic operation that transfers to another account keeps a linked automatic
// operation in the destination's AUTO set (its id in virementDestID).

struct OperationAuto;

// The amount the destination would give an operation generated from its automatic
// operation with the status, or NaN when it cannot be worked out (the operation then
// keeps its amount). The default asks the destination's MakeOperationFromAuto; null
// restores it.
using ZEBLinkedAutoAmount = double (*)(ZEBCompte& destination, ResID autoId, const OperationAuto& record,
                                       OpStatus status);
void ZEBSetLinkedAutoAmount(ZEBLinkedAutoAmount function);

// Creates (filling now.virementDestID, which the caller stores) or updates the linked
// record in an open (or opened) destination. False when declined or not reachable.
bool ZEBUpdateLinkedAutoOperation(ZEBCompte& account, ConstStr255Param name, const OperationAuto* former,
                                  OperationAuto& now, bool ask, bool mayOpen);
// Removes the linked record from the destination's AUTO set.
bool ZEBDeleteLinkedAutoOperation(ZEBCompte& account, ConstStr255Param name, ResID destId, ResID linkedId,
                                  bool ask, bool mayOpen);
// Run by the destination for the source account.
void ZEBMakeLinkedAutoOperation(ZEBCompte& destination, ZEBCompte& source, const OperationAuto& from,
                                OperationAuto& out);
void ZEBUpdateLinkedAutoFields(ZEBCompte& destination, ZEBCompte& source, const OperationAuto& former,
                               const OperationAuto& now, OperationAuto& linked);

// --- Destinations ---------------------------------------------------------------------
// The destination a payment mode gives: its fixed one when set and present; a mode
// that asks leaves the choice to the user, which needs the destination chooser of the
// interface (false until it is there, and always without interactive).
bool ZEBGetModeTransferTarget(ZEBCompte& account, ResID modeId, ResID& outDestId, bool interactive);
// Adds a DEST record naming the other account's file (a reference relative to this
// account's file) under a new id; false when the file is no account file or the
// reference cannot be stored.
bool ZEBAddTransferTarget(ZEBCompte& account, const CPFileSpec& file, ConstStr255Param name, ResID& outDestId);
