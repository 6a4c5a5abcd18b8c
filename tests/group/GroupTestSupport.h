// Helpers of the group tests: a container with open accounts of its own, accounts
// that are only files, a recorder of messages and a reader of the stored resources.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CPBroadcaster.h"
#include "core/files/CPFileOperations.h"
#include "core/CPListener.h"
#include "group/ZEB3UserPreferences.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBGroupContainer.h"
#include "storage/CMacFileStream.h"
#include "storage/MacResourceStorage.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

// An open account document that is only its file.
class FakeAccount : public CPBroadcaster, public ZEBGroupAccount {
public:
    explicit FakeAccount(const CPFileSpec& file) : mFile(file) {}
    bool IsOpened() const override { return true; }
    bool IsClosing() const override { return false; }
    bool IsFile(const CPFileSpec& spec) const override { return CPEqualFileSpecs(spec, mFile); }
    void GetFileSpec(CPFileSpec& out) const override { out = mFile; }

private:
    CPFileSpec mFile;
};

class FakeContainer : public CPBroadcaster, public ZEBGroupContainer {
public:
    CPBroadcaster& GetContainerBroadcaster() override { return *this; }
    UInt32 CountOpenAccountDocuments() override { return UInt32(accounts.size()); }
    ZEBGroupAccount* GetOpenAccountDocument(UInt32 index) override { return accounts.at(index - 1); }
    void RememberGroup(const CPFileSpec& file) override { remembered.push_back(StringWithFileSpec(file)); }

    // The account joins the open accounts ('CONT' 6) / leaves them ('CONT' 7).
    void Join(ZEBGroupAccount& account)
    {
        accounts.push_back(&account);
        NotifyListeners(kZEBContainerKind, kContAccountAdded, &account);
    }
    void Leave(ZEBGroupAccount& account)
    {
        NotifyListeners(kZEBContainerKind, kContAccountRemoved, &account);
        accounts.erase(std::find(accounts.begin(), accounts.end(), &account));
    }

    std::vector<ZEBGroupAccount*> accounts;
    std::vector<std::string> remembered;
};

// Every message heard, with the parameter kept as it came.
class Recorder : public CPListener {
public:
    struct Heard {
        OSType kind;
        SInt32 code;
        void* param;
    };
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        heard.push_back({kind, code, param});
        if (param && kind == 'USER' && code >= 12 && code <= 14)
            lastByte = *static_cast<UInt8*>(param);
    }
    std::vector<SInt32> Codes(OSType kind) const
    {
        std::vector<SInt32> codes;
        for (const Heard& h : heard)
            if (h.kind == kind)
                codes.push_back(h.code);
        return codes;
    }
    std::vector<Heard> heard;
    UInt8 lastByte = 0xFF;
};

// The resources of a closed group file, read through a storage of their own.
class StoredResources {
public:
    explicit StoredResources(const CPFileSpec& file) : mStream(file)
    {
        mStorage.SetRefNum(mStream.OpenResourceFork(kCPReadPermission));
    }
    bool Has(OSType type, ResID id) { return mStorage.Exists(type, id); }
    std::vector<ResID> Ids(OSType type)
    {
        std::vector<ResID> ids;
        for (SInt16 i = 1; i <= mStorage.Count(type); ++i)
            ids.push_back(mStorage.IdAt(type, i));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::string Name(OSType type, ResID id)
    {
        Str255 name = {};
        mStorage.GetName(type, id, name);
        return StringWithPString(name);
    }
    std::string Bytes(OSType type, ResID id)
    {
        std::string bytes(mStorage.Size(type, id), '\0');
        CPDataEncoding context;
        mStorage.Read(type, id, context, bytes.data(), UInt32(bytes.size()));
        return bytes;
    }

private:
    CMacFileStream mStream;
    MacResourceStorage mStorage;
};

// The names in dir that do not begin with a dot, sorted.
inline std::vector<std::string> VisibleFiles(const std::string& dir)
{
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string()[0] != '.')
            out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

inline std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A folder, a container and the group file "Famille" in it.
class GroupTest : public ServicesTest {
protected:
    void TearDown() override
    {
        container.reset();
        ServicesTest::TearDown();
    }

    // Opens the group file through the container; the open group.
    ZEBUserPreferences& OpenGroup()
    {
        EXPECT_TRUE(container->OpenGroupFile(file));
        return *container->GetGroup();
    }
    void CloseGroup() { container->CloseGroup(); }
    std::string DataFork() { return folder.Read("Famille"); }

    TempFolder folder;
    CPFileSpec file = folder.Spec("Famille");
    std::unique_ptr<FakeContainer> container = std::make_unique<FakeContainer>();
};
