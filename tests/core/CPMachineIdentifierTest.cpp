#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/CPMachineIdentifier.h"
#include "core/CPSHA256.h"
#include "tests/core/TempFolder.h"

namespace {

std::string Hex(const CPSHA256::Digest& d)
{
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (UInt8 b : d) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

bool IsIdentifier(const std::string& s)
{
    return s.size() == 12 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A network class folder in the sysfs layout.
class FakeSystem {
public:
    void Interface(const std::string& name, const std::string& type, const std::string& address, bool device)
    {
        root.Write("net/" + name + "/type", type + "\n");
        root.Write("net/" + name + "/address", address + "\n");
        if (device)
            std::filesystem::create_directories(root.Path("net/" + name + "/device"));
    }
    CPMachineIdentifierSources Sources(const std::string& machineID = "")
    {
        CPMachineIdentifierSources s;
        if (!machineID.empty()) {
            root.Write("machine-id", machineID);
            s.machineIDFiles.push_back(root.Path("machine-id"));
        }
        s.machineIDFiles.push_back(root.Path("absent-machine-id"));
        s.networkClassFolder = root.Path("net");
        return s;
    }
    TempFolder root;
};

} // namespace

TEST(CPSHA256, KnownDigests)
{
    EXPECT_EQ(Hex(CPSHA256::Of("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(CPSHA256::Of("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Hex(CPSHA256::Of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    CPSHA256 chunked;   // a million 'a' given in uneven chunks
    std::string chunk(997, 'a');
    size_t left = 1000000;
    while (left > 0) {
        size_t n = std::min(left, chunk.size());
        chunked.Update(chunk.data(), n);
        left -= n;
    }
    EXPECT_EQ(Hex(chunked.Finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(CPMachineIdentifier, PrimaryInterfaceIsTheFirstPhysicalEthernetOne)
{
    FakeSystem sys;
    sys.Interface("lo", "772", "00:00:00:00:00:00", false);
    sys.Interface("veth0", "1", "5e:da:97:f5:19:02", false);   // virtual: no device
    sys.Interface("eth1", "1", "00:1b:63:84:45:e7", true);
    sys.Interface("eth0", "1", "00:1b:63:84:45:e6", true);
    sys.Interface("eth2", "1", "00:00:00:00:00:00", true);     // no address
    EXPECT_EQ(CPFindPrimaryEthernetInterfaces(sys.root.Path("net")), (std::vector<std::string>{"eth0", "eth1"}));
    UInt8 address[6];
    ASSERT_EQ(CPGetEthernetAddress(sys.root.Path("net"), address, 6), 0);
    const UInt8 expected[6] = {0x00, 0x1b, 0x63, 0x84, 0x45, 0xe6};
    EXPECT_TRUE(std::equal(address, address + 6, expected));
}

TEST(CPMachineIdentifier, FromTheAddressItIsASaltedHashNeverTheAddress)
{
    FakeSystem sys;
    sys.Interface("eth0", "1", "00:1b:63:84:45:e6", true);
    std::string id = CPGetMachineAddressString(sys.Sources());
    EXPECT_TRUE(IsIdentifier(id)) << id;
    EXPECT_NE(id, "001b638445e6");
    EXPECT_EQ(id, CPDeriveMachineIdentifier(std::string("ether:\x00\x1b\x63\x84\x45\xe6", 12)));
    // Not the bare hash of the address either: a salt is mixed in.
    EXPECT_NE(id, Hex(CPSHA256::Of(std::string("\x00\x1b\x63\x84\x45\xe6", 6))).substr(0, 12));
    EXPECT_EQ(CPGetMachineAddressString(sys.Sources()), id);   // stable
}

TEST(CPMachineIdentifier, TheMachineIDComesFirstAndAnEmptyOneIsPassedOver)
{
    FakeSystem sys;
    sys.Interface("eth0", "1", "00:1b:63:84:45:e6", true);
    std::string fromAddress = CPGetMachineAddressString(sys.Sources());
    std::string fromMachineID = CPGetMachineAddressString(sys.Sources("0123456789abcdef0123456789abcdef\n"));
    EXPECT_TRUE(IsIdentifier(fromMachineID));
    EXPECT_NE(fromMachineID, fromAddress);
    EXPECT_EQ(fromMachineID.find("0123456789ab"), std::string::npos);
    EXPECT_EQ(CPGetMachineAddressString(sys.Sources("\n")), fromAddress);
    EXPECT_EQ(CPGetMachineAddressString(sys.Sources("uninitialized\n")), fromAddress);
}

TEST(CPMachineIdentifier, WithoutASourceThereIsNoIdentifier)
{
    FakeSystem sys;
    sys.Interface("lo", "772", "00:00:00:00:00:00", false);
    EXPECT_EQ(CPGetMachineAddressString(sys.Sources()), "");
    UInt8 address[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(CPGetEthernetAddress(sys.root.Path("net"), address, 6), kCPNoEthernetInterfaceError);
    EXPECT_EQ(address[0], 0);
}

TEST(CPMachineIdentifier, TheSystemsIdentifierHasTheTwelveDigitForm)
{
    Str255 id;
    if (CPGetMachineIdentifier(id))
        EXPECT_TRUE(IsIdentifier(std::string(reinterpret_cast<const char*>(id + 1), id[0])));
    else
        EXPECT_EQ(id[0], 0);
}
