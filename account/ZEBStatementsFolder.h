// The statements folder of an account file F in folder P: P / F's name whole (cut only
// where the file system would refuse the name) + " (Relevés)". A folder under the
// former name, F's name cut so that the whole had at most 31 characters, stays the
// account's while it is there and the whole one is not.
#pragma once

#include "core/files/CPFileSpec.h"

// False when the account's folder cannot be found, or the folder is missing and create
// is false or it could not be made.
bool ZEBGetStatementsRootFolder(const CPFileSpec& account, CPFileSpec& outFolder, bool create);
