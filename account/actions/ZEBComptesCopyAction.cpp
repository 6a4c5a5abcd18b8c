#include "account/actions/ZEBComptesCopyAction.h"
#include "account/ZEBCompteSetsAdapter.h"

#include "account/ZEBCompte.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPPlatformBridges.h"
#include "core/streams/CPTabCrStream.h"
#include "records/ZEBCompteSetsAccess.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "storage/CPImExStructure.h"

namespace {

// One line in the layout's columns: a column whose field the descriptor lacks, or that
// is not used, is empty.
void WriteFields(const CPImExStructure& layout, const ZEBOpFieldsStructure& fields, const void* record,
                 CPTabCrStream& out)
{
    const SInt16 count = layout.GetColumnCount();
    for (SInt16 column = 1; column <= count; ++column) {
        Str255 name;
        name[0] = 0;
        bool used = false;
        layout.GetColumnName(column, name, used);
        Str255 text;
        text[0] = 0;
        SInt16 n = 0;
        if (used && fields.FindFieldByName(name, n))
            fields.FieldToText(record, n, text, false);
        out.WriteField(text, column == count);
    }
}

} // namespace

ZEBComptesCopyAction::ZEBComptesCopyAction(const CPImExStructure& layout)
    : ZEBComptesDataAction(0, 0, 0, 0), mLayout(layout)
{
}

ZEBComptesCopyAction::~ZEBComptesCopyAction() = default;

bool ZEBComptesCopyAction::Do()
{
    CPHandleStream stream;
    CPTabCrStream out(stream, true);
    for (UInt32 i = 1; i <= GetDataCount(); ++i) {
        ZEBComptesActionData data;
        if (GetDataKind(i, data) != kZEBActionDataOperation || !data.account)
            continue;
        ZEBCompte& account = *data.account;
        ZEBCompteSetsAdapter sets(account);
        ZEBOpDataStructure opFields(sets);
        ZEBSousOpDataStructure sousFields(sets);
        Operation op;
        Operation::InitForCompte(op, account, false);
        account.GetOperation(data.operationId, op);
        WriteFields(mLayout, opFields, &op, out);
        SousOperation sop;
        UInt32 sousId = 0;
        for (bool more = account.FirstSousOperationOf(op, sop, sousId); more;
             more = account.NextSousOperationOf(op, sop, sousId))
            WriteFields(mLayout, sousFields, &sop, out);
    }
    CPPutScrapText(stream);
    return false;
}
