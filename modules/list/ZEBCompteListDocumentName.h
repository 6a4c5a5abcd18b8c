// The file name proposed for a document filled from an operation: the label's first
// 30 characters made one safe name.
#pragma once

#include "core/text/PString.h"

// "/" and control characters become "-", leading dots are dropped; an empty result
// gives "Document".
PString ZEBDocumentFileName(ConstStr255Param label);
