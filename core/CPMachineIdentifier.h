// The machine identifier: 12 lower-case hexadecimal digits that name this computer in
// the phone synchronisation's shared cloud folder.
//
// The identifier goes into a folder other people and devices read, so it never shows
// the hardware address or the system's machine id themselves: it is the first six
// bytes of a salted SHA-256 of the source. The source is the system's machine id when
// there is one (a 128-bit random value: its hash cannot be reversed by trying every
// address of a network-card maker), else the address of the primary network interface.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/CPTypes.h"

// Where the sources are looked for.
struct CPMachineIdentifierSources {
    std::vector<std::string> machineIDFiles;   // the first readable, non-empty one serves
    std::string networkClassFolder;            // one sub-folder per interface (sysfs layout)

    // /etc/machine-id, /var/lib/dbus/machine-id and /sys/class/net.
    static CPMachineIdentifierSources System();
};

// Status of CPGetEthernetAddress when no interface answers.
constexpr SInt32 kCPNoEthernetInterfaceError = 5;

// Names of the primary interfaces: the physical Ethernet interfaces (a "device" link,
// type 1, a non-zero address), in name order.
std::vector<std::string> CPFindPrimaryEthernetInterfaces(const std::string& networkClassFolder);
// The 6-byte address of the first primary interface into buffer (cleared first);
// 0, or kCPNoEthernetInterfaceError when there is none.
SInt32 CPGetEthernetAddress(const std::string& networkClassFolder, UInt8* buffer, UInt32 bufferSize);

// "%02x" × 6 of the first six bytes of SHA-256(salt + source).
std::string CPDeriveMachineIdentifier(std::string_view source);

// The identifier from those sources, or "" when neither can be read.
std::string CPGetMachineAddressString(const CPMachineIdentifierSources& sources);
std::string CPGetMachineAddressString();
// The same as a length-prefixed string; false when there is none.
bool CPGetMachineIdentifier(StringPtr out);

// Tests point the two answers above at other sources; null gives back the system's.
void CPSetMachineIdentifierSources(const CPMachineIdentifierSources* sources);
