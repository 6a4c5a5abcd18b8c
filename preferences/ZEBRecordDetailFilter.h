// The detail filters of the records of the resource list panes (the operations paid with
// a mode, from a cheque book, generated from an automatic operation, transferred to a
// destination, dealing in a security, of a category or an allocation), running total on.
#pragma once

#include <memory>

#include "modules/list/ZEBCompteListDetailFilter.h"

// The kinds of record a filter is made for.
enum class ZEBRecordKind { Mode, Chequier, Automatique, Destination, Titre, Categorie, Affectation };

// The filter of the record (none for a cheque book that does not read).
std::unique_ptr<ZEBCompteOperationFilter> ZEBMakeRecordDetailFilter(ZEBCompte& account, ZEBRecordKind kind, ResID id);
// The account's detail window over it (the installed one, else the detail module's);
// nothing opens without a record.
void ZEBOpenRecordDetail(ZEBCompte& account, ZEBRecordKind kind, ResID id);
