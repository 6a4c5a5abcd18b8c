// CPFileStream: a stream on the data file a CPFileSpec names, plus the file-level jobs
// on it (create, delete, rename, move, always with the side files) and its type,
// creator and dates.
//
// Failures throw CPException carrying a status from CPErrnoToOSErr; a read cut short by
// the end of file sets the count to what it got and throws eofErr. Our own codes: 11 the
// spec is not a file (not a folder for MoveTo), 12 Create has no parent folder, 1 the
// target path does not fit a CPFileSpec.
//
// Writers are exclusive: opening for writing (permission 2 or 3) locks the file, and a
// second writer, in this process or another, gets permErr.
#pragma once

#include <functional>
#include <string_view>

#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "core/streams/CPStream.h"

// Open permissions.
constexpr UInt8 kCPReadPermission = 1;
constexpr UInt8 kCPWritePermission = 2;
constexpr UInt8 kCPReadWritePermission = 3;

// Status codes of the stream.
constexpr SInt16 kCPFileNotResolvedError = 11;
constexpr SInt16 kCPNoParentFolderError = 12;
// Platform statuses: posErr before the start, rfNumErr without an open fork, permErr
// for a second writer, dupFNErr for a file that exists (core/CPStatus.h).

class CPFileStream : public CPStream {
public:
    CPFileStream();                                       // no spec yet (SetFileSpec)
    explicit CPFileStream(const CPFileSpec& spec);
    CPFileStream(const CPFileSpec& folder, ConstStr255Param name);   // throws CPBadPathException()
    CPFileStream(const CPFileSpec& folder, ConstStr255Param name, SInt32 forkRef);
    explicit CPFileStream(SInt32 forkRef);                // adopts an open fork
    ~CPFileStream() override;                             // closes an open fork

    // From the start (1), from the end (2, the offset added to the length) or from the
    // mark (3). Before the start throws -40; past the end moves to the end and throws -39.
    void SetPosition(SInt32 offset, UInt8 mode) override;
    UInt32 GetPosition() const override;
    void SetLength(UInt32 length) override;               // a mark beyond it moves back
    UInt32 GetLength() const override;
    UInt32 Write(const void* source, UInt32& count) override;
    UInt32 Read(void* destination, UInt32& count) override;
    // One positioned write, the mark left where it was. While this stream holds the
    // file's write lock it knows a length the file has at least, and asks the file's
    // length only for an offset beyond it.
    UInt32 WriteAt(UInt32 offset, const void* source, UInt32& count) override;

    // Creates the file (not opened). replaceExisting deletes an existing document first;
    // withResourceFork also makes the ".rsrc" side file holding an empty resource map.
    // Side files left behind by a vanished data file are removed.
    virtual void Create(OSType creator, OSType type, bool replaceExisting, bool withResourceFork);
    // The same, the data file appearing at its place only once it holds content (flushed
    // first when durable), after its side file: a kill on the way leaves no document or
    // a whole one.
    void CreateWith(OSType creator, OSType type, bool replaceExisting, bool withResourceFork,
                    std::string_view content, bool durable);
    // Files that Create makes are readable and writable by their owner only (mode 0600):
    // they hold the user's money. SetOwnerOnly(false) gives the usual 0666 less the umask.
    void SetOwnerOnly(bool ownerOnly) { mOwnerOnly = ownerOnly; }
    bool IsOwnerOnly() const { return mOwnerOnly; }
    virtual bool Delete();
    virtual void Open(UInt8 permission);
    virtual void Close();                                 // flushes first; a failed flush keeps it open
    virtual bool Exists() const;
    virtual bool IsBusy() const;                          // open for writing elsewhere
    virtual void Rename(ConstStr255Param newName);        // the stream's spec stays as it was
    virtual void MoveTo(const CPFileSpec& folder);        // the file spec follows the file
    virtual bool IsLocked() const { return false; }
    virtual void GetFileSpec(CPFileSpec& out) const { out = mSpec; }
    virtual void SetFileSpec(const CPFileSpec& spec) { mSpec = spec; }
    virtual SInt32 GetForkRef() const { return mForkRef; }
    virtual OSType GetFileType() const;
    virtual void SetFileType(OSType type);
    virtual OSType GetCreator() const;
    virtual void SetCreator(OSType creator);
    virtual CPDate GetCreationDate() const;
    virtual CPDate GetModificationDate() const;
    virtual bool IsTextFile() const;                      // 'TEXT' or a name ending ".txt"
    virtual bool IsXMLFile() const;                       // 'XML ' or a name ending ".xml"
    virtual StringPtr GetNameWithoutExtension(StringPtr out) const;

    const CPFileSpec& Spec() const { return mSpec; }

protected:
    void RequireOpen() const;

    CPFileSpec mSpec;
    SInt32 mForkRef = -1;
    bool mWritable = false;
    bool mSyncOnClose = false;   // written through, or a descriptor others may have written
    bool mOwnerOnly = true;
    bool mHoldsWriteLock = false;   // opened here for writing, the lock taken
    UInt32 mLengthAtLeast = 0;      // with the lock: the file holds at least this many bytes
};

// The file opened for reading at its start for the time of read, and closed after it,
// also when read throws.
void CPReadFromFile(const CPFileSpec& file, const std::function<void(CPFileStream&)>& read);
// The file created with its creator and type (replacing one that exists when replace),
// opened for writing, empty, handed to write and closed after it, also when write throws.
void CPWriteToNewFile(const CPFileSpec& file, OSType creator, OSType type, bool replace,
                      const std::function<void(CPFileStream&)>& write);
