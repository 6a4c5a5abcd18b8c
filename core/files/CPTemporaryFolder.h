// A folder built under a hidden name beside its place, "<parent>/.<name>.copie-XXXXXX",
// and renamed into place only once every file in it is complete and flushed: the folder
// at its place exists whole or not at all. While it is built the folder is locked
// (flock), so that RemoveStale, run when the next one starts, removes only folders whose
// builder is gone (killed), never one that another process is building.
#pragma once

#include <string>

class CPTemporaryFolder {
public:
    // Creates the hidden folder beside finalPath; CPException on failure.
    explicit CPTemporaryFolder(const std::string& finalPath);
    // Removes the folder and what it holds, unless it was published.
    ~CPTemporaryFolder();
    CPTemporaryFolder(const CPTemporaryFolder&) = delete;
    CPTemporaryFolder& operator=(const CPTemporaryFolder&) = delete;

    const std::string& Path() const { return mPath; }
    // Every file flushed, then the folder renamed to its place. With replace, a folder
    // already there is swapped out in the same step and then removed; without, a place
    // taken is refused (dupFNErr). CPException on failure, the place untouched.
    void Publish(bool replace);

    // Whether a name (alone) is the name of such a folder.
    static bool IsTemporaryName(const std::string& name);
    // Removes the folders of that name in parent that no one is building; the number
    // removed.
    static int RemoveStale(const std::string& parent);

private:
    std::string mPath, mFinal;
    int mLock = -1;
    bool mPublished = false;
};
