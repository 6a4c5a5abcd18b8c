// Three ';' exports whose label is joined from several columns: RelationBancaire
// (probe 8, ".csv", an account layout and a card layout), LibelleUnderscore (probe 17,
// '_' for the accented letters of its titles) and ComptePartieAdverse (probe 22, read
// from a copy of the file with runs of blanks made one).
#pragma once

#include <memory>

#include "core/files/CPFileSpec.h"
#include "core/streams/CPHandleStream.h"
#include "statements/ZEBDatedFormats.h"

struct RelationBancaireRecord {
    CPDate date = 0;
    Str255 label = {};
    double amount = 0;
    OSType currency = 0;
    double balance = 0;
    Str255 card = {};
};

struct RelationBancaireReader {
    // Sets the ';' reader's separator to ';'.
    explicit RelationBancaireReader(CPCSVStream& s);
    CPCSVStream& stream;
    bool subAmount = false;   // the header holds "Sous-montant"
};

bool ProbeRelationBancaire(const CPFileSpec& file, CPCSVStream& semicolon);
bool CheckRelationBancaireHeader(RelationBancaireReader& reader, bool& cardLayout);
bool ReadRelationBancaireRecord(RelationBancaireReader& reader, bool cardLayout, RelationBancaireRecord& record);
UInt32 ZEBImportRelationBancaire(ZEBStatementSink& sink, ZEBStatementStreams& streams);

bool ProbeLibelleUnderscore(CPCSVStream& semicolon);
bool CheckLibelleUnderscoreHeader(DatedReader& reader);
bool ReadLibelleUnderscoreRecord(DatedReader& reader, DatedRecord& record);
UInt32 ZEBImportLibelleUnderscore(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance);

struct ComptePartieAdverseReader {
    explicit ComptePartieAdverseReader(ZEBStatementStreams& streams);
    CPHandleBytesStream copy;
    std::unique_ptr<CPCSVStream> stream;
};

bool ProbeComptePartieAdverse(CPCSVStream& semicolon);
bool CheckComptePartieAdverseHeader(ComptePartieAdverseReader& reader);
bool ReadComptePartieAdverseRecord(ComptePartieAdverseReader& reader, DatedRecord& record);
UInt32 ZEBImportComptePartieAdverse(ZEBStatementSink& sink, ZEBStatementStreams& streams);
