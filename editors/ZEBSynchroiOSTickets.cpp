#include "editors/ZEBSynchroiOSTickets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "account/ZEBCompteGroup.h"
#include "core/files/CPDropboxFolder.h"
#include "core/files/CPFileSpec.h"
#include "core/formats/CPPlistObject.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserPreferences.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxPlistBytes = 1 << 20;

// One plain name: not empty, no separator, not "." or "..", not hidden.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name[0] != '.' &&
           name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

bool IsRealFolder(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    return !ec && fs::is_directory(status);
}

bool IsRegularFile(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    return !ec && fs::is_regular_file(status);
}

// The plain, real sub-folders of a folder, in name order.
std::vector<std::string> SubFolders(const fs::path& folder, bool& ok)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    ok = !ec;
    if (ec)
        return names;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (IsPlainName(name) && IsRealFolder(entry.path()))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ReadSmallFile(const fs::path& path, std::string& out)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxPlistBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// --- Binary property lists ("bplist00"), the root dictionary's scalar entries ---------

class BinaryPlist {
public:
    explicit BinaryPlist(const std::string& bytes) : mBytes(bytes) {}

    bool Read(ZEBTicketPlistValues& out)
    {
        const size_t size = mBytes.size();
        if (size < 8 + 32 || mBytes.compare(0, 8, "bplist00") != 0)
            return false;
        const size_t trailer = size - 32;
        mOffsetSize = Byte(trailer + 6);
        mRefSize = Byte(trailer + 7);
        const UInt64 objects = Big(trailer + 8, 8);
        const UInt64 top = Big(trailer + 16, 8);
        const UInt64 table = Big(trailer + 24, 8);
        if (mOffsetSize < 1 || mOffsetSize > 8 || mRefSize < 1 || mRefSize > 8 || objects == 0 || top >= objects ||
            table < 8 || table >= trailer || objects > (trailer - table) / mOffsetSize)
            return false;
        mObjects = objects;
        mTable = table;
        mEnd = table;
        size_t at = 0;
        if (!ObjectOffset(top, at))
            return false;
        const UInt8 marker = Byte(at);
        if ((marker >> 4) != 0xD)
            return false;
        UInt64 count = 0;
        size_t entries = 0;
        if (!Length(at, marker, count, entries) || count > (mEnd - entries) / (2 * mRefSize))
            return false;
        for (UInt64 i = 0; i < count; ++i) {
            const UInt64 keyRef = Big(entries + i * mRefSize, mRefSize);
            const UInt64 valueRef = Big(entries + (count + i) * mRefSize, mRefSize);
            std::string key;
            if (!String(keyRef, key))
                continue;
            if (key == "id" || key == "date") {
                SInt64 value = 0;
                if (!Integer(valueRef, value))
                    continue;
                if (key == "id") {
                    out.hasId = true;
                    out.id = value;
                } else {
                    out.hasDate = true;
                    out.date = value;
                }
            } else if (key == "libelle") {
                std::string text;
                if (String(valueRef, text)) {
                    out.hasLabel = true;
                    out.labelUTF8 = text;
                }
            }
        }
        return true;
    }

private:
    UInt8 Byte(size_t at) const { return at < mBytes.size() ? UInt8(mBytes[at]) : 0; }
    UInt64 Big(size_t at, size_t n) const
    {
        UInt64 v = 0;
        for (size_t i = 0; i < n; ++i)
            v = (v << 8) | Byte(at + i);
        return v;
    }
    bool ObjectOffset(UInt64 ref, size_t& out) const
    {
        if (ref >= mObjects)
            return false;
        const UInt64 offset = Big(size_t(mTable + ref * mOffsetSize), mOffsetSize);
        if (offset < 8 || offset >= mEnd)
            return false;
        out = size_t(offset);
        return true;
    }
    // The count of a container or string and where its content starts.
    bool Length(size_t at, UInt8 marker, UInt64& count, size_t& content) const
    {
        count = marker & 0x0F;
        content = at + 1;
        if (count != 0x0F)
            return content <= mEnd;
        const UInt8 intMarker = Byte(content);
        if ((intMarker >> 4) != 0x1 || (intMarker & 0x0F) > 3)
            return false;
        const size_t n = size_t(1) << (intMarker & 0x0F);
        if (content + 1 + n > mEnd)
            return false;
        count = Big(content + 1, n);
        content += 1 + n;
        return true;
    }
    bool Integer(UInt64 ref, SInt64& out) const
    {
        size_t at = 0;
        if (!ObjectOffset(ref, at))
            return false;
        const UInt8 marker = Byte(at);
        if ((marker >> 4) != 0x1 || (marker & 0x0F) > 3)
            return false;
        const size_t n = size_t(1) << (marker & 0x0F);
        if (at + 1 + n > mEnd)
            return false;
        const UInt64 raw = Big(at + 1, n);
        out = SInt64(raw);   // 1, 2 and 4 bytes are unsigned, 8 signed
        return true;
    }
    bool String(UInt64 ref, std::string& out) const
    {
        size_t at = 0;
        if (!ObjectOffset(ref, at))
            return false;
        const UInt8 marker = Byte(at);
        const UInt8 kind = marker >> 4;
        if (kind != 0x5 && kind != 0x6)
            return false;
        UInt64 count = 0;
        size_t content = 0;
        if (!Length(at, marker, count, content))
            return false;
        const UInt64 bytes = kind == 0x5 ? count : count * 2;
        if (bytes > mEnd - content)
            return false;
        out.clear();
        if (kind == 0x5) {
            out.assign(mBytes, content, size_t(bytes));
            return true;
        }
        for (UInt64 i = 0; i < count; ++i) {
            char32_t c = char32_t(Big(content + i * 2, 2));
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < count) {
                const char32_t low = char32_t(Big(content + (i + 1) * 2, 2));
                if (low >= 0xDC00 && low < 0xE000) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
            AppendUTF8(out, c);
        }
        return true;
    }
    static void AppendUTF8(std::string& out, char32_t c)
    {
        if (c < 0x80)
            out += char(c);
        else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }

    const std::string& mBytes;
    size_t mOffsetSize = 0;
    size_t mRefSize = 0;
    UInt64 mObjects = 0;
    UInt64 mTable = 0;
    size_t mEnd = 0;
};

bool ReadXMLPlist(const std::string& bytes, ZEBTicketPlistValues& out)
{
    CPPlistRef root = CPPlistFromXML(bytes);
    if (!root || root->Kind() != CPPlistKind::Dictionary)
        return false;
    if (CPPlistRef id = root->Get("id"); id && id->Kind() == CPPlistKind::Integer) {
        out.hasId = true;
        out.id = id->IntegerValue();
    }
    if (CPPlistRef date = root->Get("date"); date && date->Kind() == CPPlistKind::Integer) {
        out.hasDate = true;
        out.date = date->IntegerValue();
    }
    if (CPPlistRef label = root->Get("libelle"); label && label->Kind() == CPPlistKind::String) {
        out.hasLabel = true;
        out.labelUTF8 = label->Text();
    }
    return true;
}

ZEBSyncFolderLocator& Locator()
{
    static ZEBSyncFolderLocator locator;
    return locator;
}

std::string DefaultFolder(ZEBCompteGroup* group)
{
    auto* container = dynamic_cast<ZEBGroupContainer*>(group);
    ZEBUserPreferences* prefs = container ? container->GetGroup() : nullptr;
    if (!prefs)
        return {};
    ZEBUserSynchroiOSPrefs sync;
    prefs->GetSynchroiOSPrefs(sync);
    const std::string id = PString(sync.groupe).ToUTF8();
    if (!IsPlainName(id))
        return {};
    CPFileSpec cloud;
    if (!CPGetDropboxFolder(cloud))
        return {};
    return (fs::path(StringWithFileSpec(cloud)) / "ZEB Money" / "Synchro" / "Groupes" / id / "Synchros").string();
}

} // namespace

void ZEBSyncTicketInit(ZEBSynchroiOSTicket& ticket) { ticket = ZEBSynchroiOSTicket(); }

bool ZEBReadTicketPlist(const std::string& bytes, ZEBTicketPlistValues& out)
{
    out = ZEBTicketPlistValues();
    const bool read = bytes.compare(0, 6, "bplist") == 0 ? BinaryPlist(bytes).Read(out) : ReadXMLPlist(bytes, out);
    return read && out.hasId;
}

bool ZEBSyncReadTicketsIn(const std::string& synchrosFolder, std::vector<ZEBSynchroiOSTicket>& out)
{
    out.clear();
    if (synchrosFolder.empty() || !IsRealFolder(synchrosFolder))
        return false;
    bool ok = false;
    const std::vector<std::string> peers = SubFolders(synchrosFolder, ok);
    if (!ok)
        return false;
    SInt16 rank = 0;
    for (const std::string& peer : peers) {
        ++rank;
        const fs::path tickets = fs::path(synchrosFolder) / peer / "Tickets";
        if (!IsRealFolder(tickets))
            continue;
        bool read = false;
        for (const std::string& name : SubFolders(tickets, read)) {
            const fs::path folder = tickets / name;
            const fs::path plist = folder / "ticket.plist";
            std::string bytes;
            ZEBTicketPlistValues values;
            if (!IsRegularFile(plist) || !ReadSmallFile(plist, bytes) || !ZEBReadTicketPlist(bytes, values))
                continue;
            if (values.id < INT32_MIN || values.id > INT32_MAX)
                continue;
            ZEBSynchroiOSTicket ticket;
            ticket.peer = rank;
            ticket.id = SInt32(values.id);
            ticket.folder = folder.string();
            ticket.plist = plist.string();
            ticket.picture = (folder / "photo.png").string();
            ticket.hasPicture = IsRegularFile(ticket.picture);
            ticket.sound = (folder / "sound.caf").string();
            ticket.hasSound = IsRegularFile(ticket.sound);
            if (values.hasDate && values.date > 0 && values.date <= SInt64(UINT32_MAX))
                ticket.date = CPDate(values.date);
            if (values.hasLabel) {
                PString label = PString::FromUTF8(values.labelUTF8);
                if (label.GetLength() > 99)
                    label.SetLength(99);
                ticket.libelle = label;
            }
            out.push_back(ticket);
        }
    }
    return true;
}

bool ZEBSyncDeleteTicket(const ZEBSynchroiOSTicket& ticket)
{
    const fs::path folder(ticket.folder);
    if (ticket.folder.empty() || !IsPlainName(folder.filename().string()) ||
        folder.parent_path().filename() != "Tickets" || !IsRealFolder(folder))
        return false;
    std::error_code ec;
    fs::remove_all(folder, ec);   // links inside are removed, never followed
    return !ec;
}

void ZEBSetSyncFolderLocator(ZEBSyncFolderLocator locator) { Locator() = std::move(locator); }

std::string ZEBSyncFolderOf(ZEBCompteGroup* group)
{
    return Locator() ? Locator()(group) : DefaultFolder(group);
}

bool ZEBSyncReadTickets(ZEBCompteGroup* group, std::vector<ZEBSynchroiOSTicket>& out)
{
    const std::string folder = ZEBSyncFolderOf(group);
    if (folder.empty()) {
        out.clear();
        return true;
    }
    return ZEBSyncReadTicketsIn(folder, out);
}
