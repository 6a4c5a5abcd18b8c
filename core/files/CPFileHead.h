// The first bytes of a file, read through a file stream.
#pragma once

#include <string>

#include "core/CPTypes.h"

struct CPFileSpec;

// At most count bytes from the start of the file into out; false when the file cannot
// be opened or read (out then holds what was read before the failure).
bool CPReadFileHead(const CPFileSpec& file, UInt32 count, std::string& out);

// The same, throwing the stream's CPException (its message naming the file) on a failure.
void CPReadFileHeadOrThrow(const CPFileSpec& file, UInt32 count, std::string& out);

// The whole file in a new handle the caller owns, throwing as CPReadFileHeadOrThrow.
Handle CPReadWholeFileOrThrow(const CPFileSpec& file);
