// Three short ';' exports with a single label column: CarteDiffere (probe 30, card
// payments with their mode and card number), Extrait (probe 32, the statement number
// first) and Extrait2 (probe 33, its variant whose amount may be titled "Mopntant").
#pragma once

#include "statements/ZEBDatedFormats.h"

bool ProbeCarteDiffere(CPCSVStream& semicolon);
bool CheckCarteDiffereHeader(DatedReader& reader);
bool ReadCarteDiffereRecord(DatedReader& reader, DatedRecord& record);
UInt32 ZEBImportCarteDiffere(ZEBStatementSink& sink, ZEBStatementStreams& streams);

bool ProbeExtrait(CPCSVStream& semicolon);
bool CheckExtraitHeader(DatedReader& reader);
bool ReadExtraitRecord(DatedReader& reader, DatedRecord& record);
UInt32 ZEBImportExtrait(ZEBStatementSink& sink, ZEBStatementStreams& streams);

bool ProbeExtrait2(CPCSVStream& semicolon);
bool CheckExtrait2Header(DatedReader& reader);
bool ReadExtrait2Record(DatedReader& reader, DatedRecord& record);
UInt32 ZEBImportExtrait2(ZEBStatementSink& sink, ZEBStatementStreams& streams);
