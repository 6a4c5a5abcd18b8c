// ZEBStackSynchroiOSTempFile: while it lives, a shared file being rewritten carries the
// name "temp01-" followed by its own (cut at 255 characters), so that a phone never
// reads it half-written; the destructor gives the name back on every exit path. When
// the file is missing nothing is moved, and the owner writes the temporary file. A
// refused rename is ignored both ways.
#pragma once

#include "core/files/CPFileSpec.h"

class ZEBSynchroiOSSynchronizer;

class ZEBStackSynchroiOSTempFile {
public:
    ZEBStackSynchroiOSTempFile(ZEBSynchroiOSSynchronizer* synchronizer, const CPFileSpec& file);
    virtual ~ZEBStackSynchroiOSTempFile();
    ZEBStackSynchroiOSTempFile(const ZEBStackSynchroiOSTempFile&) = delete;
    ZEBStackSynchroiOSTempFile& operator=(const ZEBStackSynchroiOSTempFile&) = delete;

    const CPFileSpec& GetFile() const { return mFile; }
    // Where the owner reads and writes meanwhile.
    const CPFileSpec& GetTemporaryFile() const { return mTemporary; }
    // The temporary name the file would carry; the file itself when there is no room for
    // the longer path.
    static CPFileSpec TemporaryFor(const CPFileSpec& file);

private:
    ZEBSynchroiOSSynchronizer* mSynchronizer;
    CPFileSpec mFile{};
    CPFileSpec mTemporary{};
};
