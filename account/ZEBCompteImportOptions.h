// ZEBCompteImportOptions: which records and settings an account takes over from another
// account file (the new-account assistant's "Compte basé sur le compte suivant :"),
// handed to ZEBCompte::ImportFromAccountFile. A plain record: the source, then twelve
// one-byte flags, the first eleven true and soldeAsReport false when constructed.
#pragma once

#include "core/files/CPFileSpec.h"
#include "records/RecordTypes.h"

struct ZEBCompteImportOptions {
    CPFileSpec source{};       // the account file to take from; set by whoever fills the record
    Boolean categories = 1;    // CATE
    Boolean affectations = 1;  // AFFE
    Boolean modes = 1;         // MODE
    Boolean chequiers = 1;     // CHQS
    Boolean opAutos = 1;       // AUTO (with ssOpPreds, AUSO)
    Boolean opPreds = 1;       // PDEF (with ssOpPreds, PDSO)
    Boolean ssOpPreds = 1;     // SPDF
    Boolean libelles = 1;      // LIBM
    Boolean selections = 1;    // 'SEL '
    Boolean filters = 1;       // FLTR and FLTS
    // The bank record, the address, the connection and the Internet statement settings.
    Boolean prefs = 1;
    // The source's balances as the account's carried-forward amounts.
    Boolean soldeAsReport = 0;

    ZEBCompteImportOptions() = default;
};
