// Shared pieces of the storage tests: a temporary folder, a document with its resource
// side file, and a listener that records 'RSRC' messages.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/CPFileOperations.h"
#include "core/CPListener.h"
#include "core/CPMemory.h"
#include "storage/CMacFileStream.h"
#include "storage/CPResourceSet.h"
#include "storage/MacResourceStorage.h"
#include "tests/support/ScriptedServices.h"

// One message as received: its code, and its parameter read as that code defines it.
struct Message {
    SInt32 code;
    SInt16 a = 0;   // the id, or the first of two values
    SInt16 b = 0;   // the second of two values
    bool operator==(const Message&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Message& m)
{
    return os << "{" << m.code << ", " << m.a << ", " << m.b << "}";
}

class MessageLog : public CPListener {
public:
    std::vector<Message> messages;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        EXPECT_EQ(kind, kCPResourceSetMessage);
        Message m{code};
        auto* p = static_cast<SInt16*>(param);
        switch (code) {
        case 4: case 5: case 6: case 7: m.a = *p; break;
        case 8: case 11: m.a = p[0]; m.b = p[1]; break;
        default: EXPECT_EQ(param, nullptr);
        }
        messages.push_back(m);
    }
    std::vector<SInt32> Codes() const
    {
        std::vector<SInt32> codes;
        for (const auto& m : messages)
            codes.push_back(m.code);
        return codes;
    }
};

inline std::string Name(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

// A temporary folder per test; every resource file the test opened must be closed.
class StorageTest : public ServicesTest {
protected:
    std::string dir;
    long liveHandles = CPLiveHandleCount();

    void SetUp() override
    {
        char pattern[] = "/tmp/zeb-storage-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    void TearDown() override
    {
        ServicesTest::TearDown();
        EXPECT_EQ(CurResFile(), kResFileNotOpened) << "a test left a resource file open";
        std::filesystem::remove_all(dir);
        EXPECT_EQ(CPLiveHandleCount(), liveHandles);
    }

    CPFileSpec Spec(const std::string& name) { return CPFileSpecFromString(dir + "/" + name); }
    std::string Path(const std::string& name) { return dir + "/" + name; }
};

// A document with its resources open: the file stream and the storage over it.
struct Document {
    std::unique_ptr<CMacFileStream> file;
    std::unique_ptr<MacResourceStorage> storage;

    static Document Create(const CPFileSpec& spec)
    {
        CMacFileStream(spec).CreateResourceFile(true);
        return Open(spec);
    }
    static Document Open(const CPFileSpec& spec, UInt8 permission = kCPReadWritePermission)
    {
        Document d;
        d.file = std::make_unique<CMacFileStream>(spec);
        d.storage = std::make_unique<MacResourceStorage>(d.file->OpenResourceFork(permission));
        return d;
    }
    void Close()
    {
        storage.reset();
        if (file && file->GetResRefNum() != kResFileNotOpened)
            file->CloseResourceFork();
        file.reset();
    }
};
