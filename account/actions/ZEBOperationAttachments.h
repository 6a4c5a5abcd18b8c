// The attachments of one operation in memory: the note, picture and sound files that
// the operation dialog edits and the account keeps beside the account file under the
// operation's number.
#pragma once

#include "core/files/CPFileSpec.h"

struct ZEBOperationAttachments {
    bool any = false;          // a picture or a sound is present: something to save
    bool hasNote = false;
    CPFileSpec note;
    bool hasPicture = false;
    CPFileSpec picture;
    bool hasSound = false;
    CPFileSpec sound;

    void Clear() { *this = ZEBOperationAttachments(); }
};
