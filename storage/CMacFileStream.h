// CMacFileStream: a file stream that also handles the file's resources.
//
// Linux files have no resource fork: a document keeps its resources in its side file,
// the document's path plus ".rsrc", which holds a classic resource map in its data.
// "The resource fork of F" is therefore the file F.rsrc everywhere below; a file "has a
// resource fork" when F.rsrc exists. Flattening (moving a fork into a side file) and
// unflattening (moving it back) only do something for a side file of another name.
//
// Failures throw CPException: 11 for a spec that names no file, 12 for a missing parent
// folder while creating, the platform's status for a failing file or Resource Manager
// call, 1 for CloseResourceFork without an open resource file.
#pragma once

#include "core/files/CPFileStream.h"
#include "core/files/CPResourceManager.h"

class CMacFileStream : public CPFileStream {
public:
    explicit CMacFileStream(const CPFileSpec& spec);
    CMacFileStream(const CPFileSpec& spec, SInt32 resRefNum);
    // Closes the resource file when one is open, then the data fork.
    ~CMacFileStream() override;

    // Opens this file's resources (its side file) as a resource file and keeps the
    // reference. Permissions as CPFileStream (1 read, 3 read and write).
    virtual SInt32 OpenResourceFork(UInt8 permission);
    virtual void CloseResourceFork();
    virtual SInt32 GetResRefNum() const { return mResRefNum; }
    virtual bool HasResourceFork(bool checkAttribute) const;
    // The file exists (and is not a folder); with checkAttribute, its resources are
    // there too (the side file exists).
    static bool FileHasResourceFork(const CPFileSpec& spec, bool checkAttribute);
    // Creates the file with an empty resource map: in its side file (the data file
    // itself created empty) or, with inResourceFork false, in the data file. The file
    // must not exist.
    virtual void CreateResourceFile(bool inResourceFork);
    virtual void CreateResourceFileAt(const CPFileSpec& spec, bool inResourceFork);
    // Opens the resources of the file (the side file, or the data file itself when
    // inResourceFork is false) and keeps the reference; -1 with ResError() on failure.
    virtual SInt32 OpenResourceFile(UInt8 permission, bool inResourceFork);
    virtual SInt32 OpenResourceFileAt(const CPFileSpec& spec, UInt8 permission, bool inResourceFork);
    // Puts an empty map into the side file (named) or the data file; a fork that
    // already has content is left as it is.
    virtual void CreateResourceFork(bool named);
    // Opens the side file as this stream's own fork (raw bytes).
    virtual SInt32 OpenResourceForkAsStream(UInt8 permission);
    // Copies a fork of this file over a fork of the destination (created when missing).
    virtual void CopyForkTo(const CPFileSpec& destination, bool fromResourceFork, bool toResourceFork);
    virtual void CopyDataForkTo(const CPFileSpec& destination);
    // True when the side file exists and this file does not have its resources in its
    // own fork. Without a name the side file is this file's name plus ".rsrc".
    virtual bool UsesSideFile(ConstStr255Param sideName);
    virtual void FlattenFile(ConstStr255Param sideName);
    virtual void UnflattenFile(ConstStr255Param sideName);
    // Walk the folder this stream names (subfolders too); a count of 0 takes every
    // file, else only files of the first count types of the list.
    virtual void FlattenFolder(SInt16 count, const OSType* types);
    virtual void UnflattenFolder(SInt16 count, const OSType* types);

    // The side file that holds a file's resources.
    static CPFileSpec ResourceSideFile(const CPFileSpec& spec);

private:
    CPFileSpec SideSpec(ConstStr255Param sideName) const;
    bool IsDefaultSide(const CPFileSpec& side) const;
    void WriteFork(const CPFileSpec& destination, bool toResourceFork, Handle bytes);
    void WalkFolder(const CPFileSpec& folder, SInt16 count, const OSType* types, bool flatten);

    SInt32 mResRefNum = kResFileNotOpened;
};
