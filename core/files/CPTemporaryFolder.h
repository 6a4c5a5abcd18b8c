// A folder built under a hidden name beside its place, "<parent>/.<name>.copie-XXXXXX",
// and published only once every file in it is complete and flushed: renamed into place
// whole, or its documents moved one by one into the parent. While it is built the folder
// is locked (flock), so that RemoveStale, run when the next one starts, removes only
// folders whose builder is gone (killed), never one that another process is building.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CPTemporaryFolder {
public:
    // Creates the hidden folder beside finalPath; CPException on failure.
    explicit CPTemporaryFolder(const std::string& finalPath);
    // Removes the folder and what it holds, unless it was published; documents moved
    // out but not kept go again.
    ~CPTemporaryFolder();
    CPTemporaryFolder(const CPTemporaryFolder&) = delete;
    CPTemporaryFolder& operator=(const CPTemporaryFolder&) = delete;

    const std::string& Path() const { return mPath; }
    // Every file flushed, then the folder renamed to its place. With replace, a folder
    // already there is swapped out in the same step and then removed; without, a place
    // taken is refused (dupFNErr). CPException on failure, the place untouched.
    void Publish(bool replace);

    // Every file flushed, then each entry of the folder moved into the parent under its
    // own name, the longer names first, so that a document's side files (its name and a
    // suffix) are in place before it. A document of a name taken there is refused
    // (dupFNErr, nothing moved) or, with replace, removed first, its data file first; a
    // side file found there without its document is replaced.
    // With pending (never with replace), what is moved is written down inside first and
    // stays only once Keep() says that the caller's own write, which takes the documents
    // in, is done: until then the destructor takes them away again, and after a kill
    // RemoveStale does, asking which are kept.
    void PublishDocuments(bool replace, bool pending = false);
    // The documents published as pending stay; the folder goes.
    void Keep();

    // Whether a name (alone) is the name of such a folder.
    static bool IsTemporaryName(const std::string& name);
    // Removes the folders of that name in parent that no one is building; the number
    // removed. A folder whose documents were published as pending is taken up only with
    // kept (given the path of each document's data file in parent, whether the caller's
    // write took it in): what is not kept goes, then the folder.
    static int RemoveStale(const std::string& parent,
                           const std::function<bool(const std::string& document)>& kept = nullptr);

    // An entry moved out as pending, with what tells it from one put at its place since
    // (device, inode, size and modification time, which a rename keeps).
    struct Moved {
        std::string name;
        unsigned long long device = 0, inode = 0, size = 0, modified = 0;
    };

private:
    std::string mPath, mFinal;
    int mLock = -1;
    bool mPublished = false;
    std::vector<Moved> mPending;
};
