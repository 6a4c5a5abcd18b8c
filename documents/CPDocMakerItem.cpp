#include "documents/CPDocMakerItem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "core/CPDownloadURL.h"
#include "core/CPServices.h"
#include "core/CPHandle.h"
#include "core/CPMemory.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilesPack.h"
#include "core/text/CPNumberText.h"
#include "ui/tables/CPTableView.h"
#include "web/CPHtmlWebSession.h"

namespace {

bool Loose(ConstStr255Param a, const char* b) { return CPEqualStrings(a, PString(b), false); }
bool Exact(ConstStr255Param a, const char* b) { return CPEqualStrings(a, PString(b), true); }

SInt16 Clamp16(SInt64 v) { return SInt16(std::clamp<SInt64>(v, SHRT_MIN, SHRT_MAX)); }

Rect MakeRect(SInt64 top, SInt64 left, SInt64 bottom, SInt64 right)
{
    return Rect{Clamp16(top), Clamp16(left), Clamp16(bottom), Clamp16(right)};
}

// a / b rounded up, b above 0.
SInt64 CeilDiv(SInt64 a, SInt64 b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }

// A script's position, size or count: kept within a range whose sums and products with
// a page's coordinates or a line count cannot overflow, far beyond any page.
SInt64 Bounded(SInt64 v) { return std::clamp<SInt64>(v, -(SInt64(1) << 40), SInt64(1) << 40); }

// Whether r touches page (an edge on the page's edge counts).
bool Touches(SInt64 top, SInt64 left, SInt64 bottom, SInt64 right, const Rect& page)
{
    return right >= page.left && bottom >= page.top && left <= page.right && top <= page.bottom;
}

// One name component of a FOLDER or FILE: no empty, ".", ".." or separators.
bool IsPlainComponent(const std::string& c)
{
    if (c.empty() || c == "." || c == "..")
        return false;
    return c.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string Bytes(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), CPLength(s)); }

PString Mac(const std::string& bytes)
{
    PString p;
    CPSetPString(p.Data(), bytes);
    return p;
}

bool ReadLimited(const std::string& path, std::string& bytes)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || UInt64(st.st_size) > kCPDocMakerMaxFileSize)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && bytes.size() <= kCPDocMakerMaxFileSize;
}

UInt32 BigEndian32(const std::string& b, size_t at)
{
    return (UInt32(UInt8(b[at])) << 24) | (UInt32(UInt8(b[at + 1])) << 16) | (UInt32(UInt8(b[at + 2])) << 8) |
           UInt32(UInt8(b[at + 3]));
}

UInt16 BigEndian16(const std::string& b, size_t at) { return UInt16((UInt8(b[at]) << 8) | UInt8(b[at + 1])); }

bool IsPNG(const std::string& b) { return b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1A\n", 8) == 0; }
bool IsJPEG(const std::string& b) { return b.size() >= 4 && b.compare(0, 3, "\xFF\xD8\xFF", 3) == 0; }

// The pixel size of a JPEG from its first frame header.
bool JPEGSize(const std::string& b, SInt64& width, SInt64& height)
{
    size_t at = 2;
    while (at + 9 < b.size()) {
        if (UInt8(b[at]) != 0xFF)
            return false;
        const UInt8 marker = UInt8(b[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const UInt16 length = BigEndian16(b, at + 2);
        if (length < 2)
            return false;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            height = BigEndian16(b, at + 5);
            width = BigEndian16(b, at + 7);
            return width > 0 && height > 0;
        }
        at += 2 + length;
    }
    return false;
}

}  // namespace

// --- The base -------------------------------------------------------------------------

CPDocMakerItem::CPDocMakerItem(CPDocMaker& maker, SInt64 run, const Rect& page) : mMaker(maker), mRun(run), mPage(page)
{
}

CPDocMakerItem::~CPDocMakerItem() = default;

void CPDocMakerItem::SetParameter(ConstStr255Param name, ConstStr255Param, ConstStr255Param value)
{
    if (Exact(name, "NAME"))
        mName = value;
}

// --- Placed items ---------------------------------------------------------------------

CPDocMakerPlacedItem::CPDocMakerPlacedItem(CPDocMaker& maker, SInt64 run, const Rect& page,
                                           const CPDocLocation& location)
    : CPDocMakerItem(maker, run, page), mLocation(location)
{
}

void CPDocMakerPlacedItem::SetParameter(ConstStr255Param name, ConstStr255Param raw, ConstStr255Param value)
{
    auto integer = [&] { return CPStringToInt64(value); };
    if (Loose(name, "HREF"))
        mHRef = integer();
    else if (Loose(name, "HPOS"))
        mHPos = integer();
    else if (Loose(name, "VREF"))
        mVRef = integer();
    else if (Loose(name, "VPOS"))
        mVPos = integer();
    else if (Loose(name, "HALIGN")) {
        if (Loose(value, "LEFT"))
            mHAlign = 1;
        else if (Loose(value, "RIGHT"))
            mHAlign = 2;
        else if (Loose(value, "CENTER"))
            mHAlign = 3;
    } else if (Loose(name, "VALIGN")) {
        if (Loose(value, "TOP"))
            mVAlign = 1;
        else if (Loose(value, "BOTTOM"))
            mVAlign = 2;
        else if (Loose(value, "CENTER"))
            mVAlign = 3;
    } else if (Loose(name, "WIDTH"))
        mWidth = Loose(value, "DEFAULT") ? -1 : integer();
    else if (Loose(name, "HEIGHT"))
        mHeight = Loose(value, "DEFAULT") ? -1 : integer();
    else if (Loose(name, "HNBR"))
        mHCount = Loose(value, "INF") ? kCPDocMakerInfinite : integer();
    else if (Loose(name, "VNBR"))
        mVCount = Loose(value, "INF") ? kCPDocMakerInfinite : integer();
    else if (Loose(name, "MODE")) {
        if (Loose(value, "NORMAL") || Loose(value, "TRANSPARENT"))
            mMode = 0;
    } else if (Loose(name, "FOLDER")) {
        if (!mFolder.IsEmpty())
            mFolder += PString(":");
        mFolder += raw;
    } else if (Loose(name, "FILE"))
        mFile = raw;
    else
        CPDocMakerItem::SetParameter(name, raw, value);
}

bool CPDocMakerPlacedItem::Resolve(CPDocLocation& location, PString& name)
{
    location = mLocation;
    if (mFile.IsEmpty())
        return false;
    const UInt8 kind = location.GetKind();
    if (kind != kCPDocLocationFolder && kind != kCPDocLocationPack && kind != kCPDocLocationWeb)
        return false;
    PString folder;
    mMaker.ExpandValue(mFolder, folder);
    const std::string path = Bytes(folder);
    if (!path.empty()) {
        size_t start = 0;
        for (;;) {
            const size_t colon = path.find(':', start);
            const std::string component = path.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!IsPlainComponent(component))
                return false;
            if (location.GetKind() == kCPDocLocationPack) {
                SInt16 found = 0;
                bool isFolder = false;
                if (!location.GetPack() || !location.GetPack()->FindItem(location.GetItem(), Mac(component), found, isFolder) ||
                    !isFolder)
                    return false;
            }
            try {
                location = CPDocLocation(location, Mac(component));
            } catch (...) {
                return false;
            }
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    mMaker.ExpandValue(mFile, name);
    return IsPlainComponent(Bytes(name));
}

bool CPDocMakerPlacedItem::CheckedPath(const CPDocLocation& location, ConstStr255Param name, std::string& path) const
{
    if (location.GetKind() != kCPDocLocationFolder || mLocation.GetKind() != kCPDocLocationFolder)
        return false;
    CPFileSpec spec;
    try {
        if (!CPMakeFileSpec(location.GetFolder(), name, spec))
            return false;
    } catch (...) {
        return false;
    }
    const std::string real = CPRealPathInside(mLocation.GetFolder(), spec);
    if (real.empty())
        return false;
    struct stat st;
    if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || UInt64(st.st_size) > kCPDocMakerMaxFileSize)
        return false;
    path = real;
    return true;
}

SInt32 CPDocMakerPlacedItem::Place(SInt64 w0, SInt64 h0, const std::function<void(const Rect&)>& draw)
{
    const SInt64 w = Bounded(mWidth != -1 ? mWidth : w0);
    const SInt64 h = Bounded(mHeight != -1 ? mHeight : h0);
    if (w <= 0 || h <= 0)
        return 0;
    const SInt64 hRef = Bounded(mHRef), hPos = Bounded(mHPos), vRef = Bounded(mVRef), vPos = Bounded(mVPos);
    const Rect& page = mPage;
    SInt64 x = SInt64(page.left) + hRef + hPos;
    if (mHAlign == 2)
        x = SInt64(page.right) - w - hRef - hPos;
    else if (mHAlign == 3)
        x = (SInt64(page.right) - w) / 2 - hPos - hRef;
    SInt64 y = SInt64(page.top) + vRef + vPos;
    if (mVAlign == 3)
        y = (SInt64(page.bottom) - h) / 2 - vPos - vRef;
    else if (mVAlign == 2)
        y = SInt64(page.bottom) - h - vRef - vPos;
    SInt64 across = std::max<SInt64>((SInt64(page.right) - x) / w + 1, 0);
    if (mHCount != kCPDocMakerInfinite)
        across = std::clamp<SInt64>(across, 0, std::max<SInt64>(mHCount, 0));
    SInt64 down = std::max<SInt64>((SInt64(page.bottom) - y) / h + 1, 0);
    if (mVCount != kCPDocMakerInfinite)
        down = std::clamp<SInt64>(down, 0, std::max<SInt64>(mVCount, 0));
    mGrid = MakeRect(y, x, y + h * down, x + w * across);
    if (across == 0 || down == 0 || !Touches(y, x, y + h * down, x + w * across, page))
        return 0;
    // The copies before the page's left and top edges are not walked: the first that can
    // touch it is found at once, so a grid that starts far away ends as soon as one on the page.
    const SInt64 firstAcross = std::max<SInt64>(1, CeilDiv(SInt64(page.left) - w - x, w) + 1);
    const SInt64 firstDown = std::max<SInt64>(1, CeilDiv(SInt64(page.top) - h - y, h) + 1);
    SInt32 drawn = 0;
    for (SInt64 i = firstAcross; i <= across; ++i)
        for (SInt64 j = firstDown; j <= down; ++j) {
            const SInt64 top = y + (j - 1) * h, left = x + (i - 1) * w;
            if (!Touches(top, left, top + h, left + w, page))
                continue;
            draw(MakeRect(top, left, top + h, left + w));
            ++drawn;
        }
    return drawn;
}

// --- The document item ----------------------------------------------------------------

namespace {
// A fetched PDF as a file of its own for the PDF services, removed when it goes.
class TemporaryPDF {
public:
    explicit TemporaryPDF(const std::string& bytes)
    {
        CPFileSpec folder;
        if (!CPGetTemporaryFolder(folder))
            return;
        const std::string pattern = StringWithFileSpec(folder) + "/document-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkstemp(name.data());
        if (fd < 0)
            return;
        size_t done = 0;
        bool good = true;
        while (good && done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            good = n > 0;
            if (good)
                done += size_t(n);
        }
        good = ::close(fd) == 0 && good;
        mPath.assign(name.data());
        if (!good) {
            ::unlink(mPath.c_str());
            mPath.clear();
        }
    }
    ~TemporaryPDF()
    {
        if (!mPath.empty())
            ::unlink(mPath.c_str());
    }
    TemporaryPDF(const TemporaryPDF&) = delete;
    TemporaryPDF& operator=(const TemporaryPDF&) = delete;
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};
} // namespace

bool CPDocMakerFetch(ConstStr255Param base, ConstStr255Param name, std::string& bytes)
{
    const PString address(base, name);
    if (!CPIsDownloadAllowed(address, CPDownloadPurpose::Script)) {
        CPLog("CPDocMaker : address refused (" + CPHttpSiteOf(StringWithPString(address)) + ")");
        return false;
    }
    CPHtmlWebSession session;
    Handle h = nullptr;
    const bool answered = session.Get(address, &h);
    const bool good = answered && session.GetLastStatus() == 200 && h && GetHandleSize(h) <= kCPDocMakerMaxFileSize;
    if (good)
        bytes.assign(*h ? *h : "", GetHandleSize(h));
    CPDisposeHandle(&h);
    return good;
}

void CPDocMakerDocItem::Draw(CPGraphicEnv& env, const Rect&)
{
    CPDocLocation location;
    PString name;
    std::string path;
    if (!Resolve(location, name))
        return;
    std::unique_ptr<TemporaryPDF> fetched;
    if (location.GetKind() == kCPDocLocationWeb) {
        std::string bytes;
        if (!CPDocMakerFetch(location.GetBase(), name, bytes))
            return;
        fetched = std::make_unique<TemporaryPDF>(bytes);
        path = fetched->Path();
        if (path.empty())
            return;
    } else if (!CheckedPath(location, name, path)) {
        return;
    }
    if (CPDocMakerCountPDFPages(path) == 0)
        return;
    Rect box{0, 0, 0, 0};
    if (!CPDocMakerGetPDFPageBox(path, 1, box))
        return;
    Place(SInt64(box.right) - box.left, SInt64(box.bottom) - box.top,
          [&](const Rect& cell) { env.DrawPDFFile(path, cell); });
}

// --- Pictures -------------------------------------------------------------------------

CPDocMakerImageRef::CPDocMakerImageRef(const CPDocLocation& location, ConstStr255Param name)
    : mLocation(location), mName(name)
{
}

CPDocMakerImageRef::~CPDocMakerImageRef() = default;

const std::string* CPDocMakerImageRef::GetPicture()
{
    if (mLoaded)
        return mHave ? &mBytes : nullptr;
    mLoaded = true;
    if (mLocation.GetKind() == kCPDocLocationPack && mLocation.GetPack()) {
        CPFilesPack* pack = mLocation.GetPack();
        SInt16 index = 0;
        bool isFolder = false;
        if (!pack->FindItem(mLocation.GetItem(), mName, index, isFolder) || isFolder)
            return nullptr;
        Handle content = pack->GetItemContent(index);
        if (!content)
            return nullptr;
        const UInt32 size = GetHandleSize(content);
        if (size <= kCPDocMakerMaxFileSize && *content) {
            mBytes.assign(*content, size);
            mHave = true;
        }
        pack->ReleaseItemContent(index, content);
    } else if (mLocation.GetKind() == kCPDocLocationWeb) {
        mHave = CPDocMakerFetch(mLocation.GetBase(), mName, mBytes);
    } else if (mLocation.GetKind() == kCPDocLocationFolder) {
        CPFileSpec spec;
        try {
            if (CPMakeFileSpec(mLocation.GetFolder(), mName, spec))
                mHave = ReadLimited(StringWithFileSpec(spec), mBytes);
        } catch (...) {
            mHave = false;
        }
    }
    return mHave ? &mBytes : nullptr;
}

OSType CPDocMakerImageRef::GetFileType()
{
    const std::string* bytes = GetPicture();
    if (!bytes)
        return 0;
    if (IsPNG(*bytes))
        return 'PNGf';
    if (IsJPEG(*bytes))
        return 'JPEG';
    return bytes->size() >= 10 ? 'PICT' : 0;
}

bool CPDocMakerImageRef::GetFrame(Rect& frame)
{
    const std::string* bytes = GetPicture();
    if (!bytes)
        return false;
    SInt64 width = 0, height = 0;
    switch (GetFileType()) {
    case 'PNGf':
        width = BigEndian32(*bytes, 16);
        height = BigEndian32(*bytes, 20);
        break;
    case 'JPEG':
        if (!JPEGSize(*bytes, width, height))
            return false;
        break;
    case 'PICT': {
        // A picture record: its frame (top, left, bottom, right) in bytes 2 to 9.
        const SInt16 top = SInt16(BigEndian16(*bytes, 2)), left = SInt16(BigEndian16(*bytes, 4));
        const SInt16 bottom = SInt16(BigEndian16(*bytes, 6)), right = SInt16(BigEndian16(*bytes, 8));
        width = SInt64(right) - left;
        height = SInt64(bottom) - top;
        break;
    }
    default:
        return false;
    }
    if (width <= 0 || height <= 0 || width > SHRT_MAX || height > SHRT_MAX)
        return false;
    frame = Rect{0, 0, SInt16(height), SInt16(width)};
    return true;
}

void CPDocMakerPictureItem::Draw(CPGraphicEnv& env, const Rect&)
{
    CPDocLocation location;
    PString name;
    if (!Resolve(location, name))
        return;
    if (location.GetKind() == kCPDocLocationFolder) {
        std::string path;
        if (!CheckedPath(location, name, path))
            return;
    }
    CPDocMakerImageRef image(location, name);
    Rect frame{0, 0, 0, 0};
    if (!image.GetFrame(frame))
        return;
    const OSType type = image.GetFileType();
    const std::string* bytes = image.GetPicture();
    Place(frame.right, frame.bottom, [&](const Rect& cell) {
        if (type == 'PNGf' || type == 'JPEG')
            env.DrawImageData(*bytes, cell);
    });
}

// --- Colours --------------------------------------------------------------------------

bool CPDocMakerParseColor(ConstStr255Param text, RGBColor& color)
{
    struct Named {
        const char* name;
        RGBColor color;
    };
    static const Named kNames[] = {
        {"BLACK", {0x0000, 0x0000, 0x0000}},   {"GRAY", {0x8888, 0x8888, 0x8888}},
        {"LIGHTGRAY", {0xCCCC, 0xCCCC, 0xCCCC}}, {"DARKGRAY", {0x4444, 0x4444, 0x4444}},
        {"WHITE", {0xFFFF, 0xFFFF, 0xFFFF}},   {"YELLOW", {0xFC00, 0xF37D, 0x052F}},
        {"MAGENTA", {0xF2D7, 0x0856, 0x84EC}}, {"RED", {0xDD6B, 0x08C2, 0x06A2}},
        {"CYAN", {0x0241, 0xAB54, 0xEAFF}},    {"GREEN", {0x0000, 0x8000, 0x11B0}},
        {"BLUE", {0x0000, 0x0000, 0xD400}},
    };
    for (const Named& n : kNames)
        if (Loose(text, n.name)) {
            color = n.color;
            return true;
        }
    const std::string s = Bytes(text);
    const size_t first = s.find(',');
    const size_t second = first == std::string::npos ? std::string::npos : s.find(',', first + 1);
    if (second == std::string::npos)
        return false;
    // 0 to 255 each, 255 the full component.
    auto component = [](const std::string& part) {
        return UInt16(std::clamp<SInt64>(CPStringToInt64(Mac(part)), 0, 255) * 257);
    };
    color = RGBColor{component(s.substr(0, first)), component(s.substr(first + 1, second - first - 1)),
                     component(s.substr(second + 1))};
    return true;
}

namespace {

UInt8 Face(ConstStr255Param letters)
{
    UInt8 face = 0;
    for (int i = 1; i <= CPLength(letters); ++i)
        face |= letters[i] == 'B' ? 1 : letters[i] == 'I' ? 2 : letters[i] == 'U' ? 4 : 0;
    return face;
}

UInt16 Size(SInt64 size) { return UInt16(std::clamp<SInt64>(size, 0, 32767)); }

// The text-in-box placement: full is left horizontally and bottom vertically.
void DrawInBox(CPGraphicEnv& env, UInt8 h, SInt64 left, SInt64 right, UInt8 v, SInt64 top, SInt64 bottom,
               ConstStr255Param text)
{
    env.DrawStringAligned(h == 4 ? 1 : h, Clamp16(left), Clamp16(right), v == 4 ? 2 : v, Clamp16(top),
                          Clamp16(bottom), text);
}

// The box edges of a text or a table: LEFT, RIGHT, TOP, BOTTOM = n, LEFT_R and RIGHT_R
// the page's right - n, TOP_B and BOTTOM_B its bottom - n; an edge given null is not
// one of the item's. True when name was such an edge.
bool SetEdge(ConstStr255Param name, SInt64 n, const Rect& page, SInt64* left, SInt64* right, SInt64* top,
             SInt64* bottom)
{
    struct Edge {
        const char* name;
        SInt64* edge;
        SInt64 value;
    };
    const Edge edges[] = {{"LEFT", left, n},
                          {"RIGHT", right, n},
                          {"TOP", top, n},
                          {"BOTTOM", bottom, n},
                          {"LEFT_R", left, page.right - n},
                          {"RIGHT_R", right, page.right - n},
                          {"TOP_B", top, page.bottom - n},
                          {"BOTTOM_B", bottom, page.bottom - n}};
    for (const Edge& e : edges)
        if (e.edge && Loose(name, e.name)) {
            *e.edge = e.value;
            return true;
        }
    return false;
}

}  // namespace

namespace {

// 1 to 4 for the two edges' keywords, CENTER and FULL (any case); current otherwise.
UInt8 Justif(ConstStr255Param value, const char* first, const char* second, UInt8 current)
{
    const char* const names[] = {first, second, "CENTER", "FULL"};
    for (UInt8 i = 0; i < 4; ++i)
        if (Loose(value, names[i]))
            return UInt8(i + 1);
    return current;
}

}  // namespace

UInt8 CPDocMakerHJustif(ConstStr255Param value, UInt8 current) { return Justif(value, "LEFT", "RIGHT", current); }

UInt8 CPDocMakerVJustif(ConstStr255Param value, UInt8 current) { return Justif(value, "TOP", "BOTTOM", current); }

// --- Text -----------------------------------------------------------------------------

void CPDocMakerTextItem::SetParameter(ConstStr255Param name, ConstStr255Param raw, ConstStr255Param value)
{
    const SInt64 n = Bounded(CPStringToInt64(value));
    if (Loose(name, "HPOS"))
        mLeft = mRight = n;
    else if (Loose(name, "VPOS"))
        mTop = mBottom = n;
    else if (SetEdge(name, n, mPage, &mLeft, &mRight, &mTop, &mBottom))
        return;
    else if (Loose(name, "TEXT"))
        mText = value;
    else if (Loose(name, "FONT"))
        mFont = value;
    else if (Loose(name, "SIZE"))
        mSize = value;
    else if (Loose(name, "FACE"))
        mFace = value;
    else if (Loose(name, "STYLE"))
        mStyle = value;
    else if (Loose(name, "HJUSTIF"))
        mHJustif = CPDocMakerHJustif(value, mHJustif);
    else if (Loose(name, "VJUSTIF"))
        mVJustif = CPDocMakerVJustif(value, mVJustif);
    else if (Loose(name, "COLOR"))
        mColor = raw;
    else
        CPDocMakerItem::SetParameter(name, raw, value);
}

void CPDocMakerTextItem::ApplyFont(CPGraphicEnv& env, RGBColor& color)
{
    SInt16 font = 0, size = 12;
    UInt8 face = 0;
    color = RGBColor{0, 0, 0};
    SInt64 run = 0;
    PString definition;
    if (!mStyle.IsEmpty() && mMaker.FindStyle(mStyle, run, definition))
        mMaker.ApplyStyle(definition, font, size, face, color);
    PString expanded;
    if (!mFont.IsEmpty())
        font = CPFontIDFromName(mMaker.ExpandValue(mFont, expanded));
    if (!mSize.IsEmpty())
        size = SInt16(Size(CPStringToInt64(mMaker.ExpandValue(mSize, expanded))));
    if (!mColor.IsEmpty() && !CPDocMakerParseColor(mMaker.ExpandValue(mColor, expanded), color))
        color = RGBColor{0, 0, 0};
    face |= Face(mFace);
    env.SetFont(UInt16(std::max<SInt16>(font, 0)), Size(size), face, 1);
}

void CPDocMakerTextItem::Draw(CPGraphicEnv& env, const Rect&)
{
    RGBColor color{0, 0, 0};
    ApplyFont(env, color);
    env.RGBForeColor(color);
    DrawInBox(env, mHJustif, mLeft, mRight, mVJustif, mTop, mBottom, mText);
}

// --- Tables ---------------------------------------------------------------------------

CPDocMakerTableItem::CPDocMakerTableItem(CPDocMaker& maker, SInt64 run, const Rect& page)
    : CPDocMakerItem(maker, run, page), mRight(page.right)
{
}

void CPDocMakerTableItem::SetParameter(ConstStr255Param name, ConstStr255Param raw, ConstStr255Param value)
{
    const SInt64 n = Bounded(CPStringToInt64(value));
    if (SetEdge(name, n, mPage, &mLeft, &mRight, &mTop, nullptr))
        return;
    if (Loose(name, "HHEIGHT"))
        mHeaderHeight = n;
    else if (Loose(name, "LHEIGHT"))
        mLineHeight = n;
    else if (Loose(name, "LINES"))
        mLines = n;
    else if (Loose(name, "FIRSTLINE"))
        mFirstLine = Loose(value, "CONTINUE") ? mMaker.GetNextLineNumber() : n;
    else if (Loose(name, "HJUSTIF"))
        mHJustif = CPDocMakerHJustif(value, mHJustif);
    else if (Loose(name, "COLUMN")) {
        CPDocMakerColumn column;
        if (mMaker.FindColumn(value, column))
            mColumns.push_back(column);
    } else if (Loose(name, "BKGCOLOR"))
        mBackground = raw;
    else if (Loose(name, "COLOR"))
        mColor = raw;
    else if (Loose(name, "PENWIDTH"))
        mPenWidth = raw;
    else if (Loose(name, "HBKGCOLOR"))
        mHeaderBackground = raw;
    else if (Loose(name, "LBKGCOLOR"))
        mLinesBackground = raw;
    else if (Loose(name, "LCOLOR"))
        mLineColor = raw;
    else if (Loose(name, "LSEP"))
        mLineSeparators = raw;
    else if (Loose(name, "C1BKGCOLOR"))
        mFirstColumnBackground = raw;
    else if (Loose(name, "CSEP"))
        mColumnSeparators = raw;
    else
        CPDocMakerItem::SetParameter(name, raw, value);
}

std::vector<SInt64> CPDocMakerTableItem::ColumnWidths() const
{
    std::vector<SInt64> widths;
    SInt64 fixed = 0;
    for (const CPDocMakerColumn& c : mColumns)
        fixed += c.width >= 0 ? Bounded(c.width) : 0;
    const SInt64 remainder = mRight - mLeft - fixed;
    for (const CPDocMakerColumn& c : mColumns) {
        if (c.width >= 0)
            widths.push_back(Bounded(c.width));
        else
            widths.push_back(mHJustif == 4 && c.width == -1 ? std::max<SInt64>(remainder, 0) : 0);
    }
    return widths;
}

void CPDocMakerTableItem::DrawCells(CPGraphicEnv& env, SInt64 x0, SInt64 top, SInt64 bottom, bool header,
                                    SInt64 line, const std::vector<SInt64>& widths)
{
    SInt64 a = 0;
    for (size_t i = 0; i < mColumns.size(); ++i) {
        const CPDocMakerColumn& column = mColumns[i];
        RGBColor color{0, 0, 0};
        if (!CPDocMakerParseColor(mColor, color))
            color = RGBColor{0, 0, 0};
        SInt64 run = 0;
        PString definition;
        if (mMaker.FindStyle(header ? column.titleStyle : column.contentStyle, run, definition)) {
            SInt16 font = 3, size = 12;
            UInt8 face = 0;
            mMaker.ApplyStyle(definition, font, size, face, color);
            env.SetFont(UInt16(std::max<SInt16>(font, 0)), Size(size), face, 1);
        }
        env.RGBForeColor(color);
        PString text;
        if (header)
            mMaker.ExpandValue(column.title, text);
        else
            mMaker.ExpandLineValue(column.content, line, text);
        const SInt64 w = widths[i];
        DrawInBox(env, header ? column.titleHJustif : column.contentHJustif, x0 + a + 5, x0 + a + w - 5,
                  header ? column.titleVJustif : column.contentVJustif, top, bottom, text);
        a += w;
    }
}

void CPDocMakerTableItem::Draw(CPGraphicEnv& env, const Rect&)
{
    const std::vector<SInt64> widths = ColumnWidths();
    SInt64 width = 0;
    for (size_t i = 0; i < mColumns.size(); ++i)
        width += Bounded(mColumns[i].width);   // a remaining column counts -1 here, as written
    SInt64 x0 = mLeft, x1 = mLeft + width;
    if (mHJustif == 2) {
        x1 = mRight;
        x0 = mRight - width;
    } else if (mHJustif == 3) {
        const SInt64 m = (mLeft + mRight) / 2, half = width / 2;
        x0 = m - half;
        x1 = m + half;
    } else if (mHJustif == 4) {
        x0 = mLeft;
        x1 = mRight;
    }
    const SInt64 lines = std::clamp<SInt64>(mLines, 0, 100000);
    const SInt64 top = mTop, headerBottom = mTop + mHeaderHeight, bottom = headerBottom + lines * mLineHeight;
    const RGBColor black{0, 0, 0};
    auto paint = [&](const PString& field, SInt64 t, SInt64 l, SInt64 b, SInt64 r) {
        PString expanded;
        RGBColor color;
        if (field.IsEmpty() || !CPDocMakerParseColor(mMaker.ExpandValue(field, expanded), color))
            return;
        env.RGBForeColor(color);
        env.PaintRect(MakeRect(t, l, b, r));
        env.RGBForeColor(black);
    };
    paint(mBackground, top, x0, bottom, x1);
    paint(mHeaderBackground, top, x0, headerBottom + 1, x1);
    paint(mLinesBackground, headerBottom, x0, bottom, x1);
    if (!mColumns.empty())
        paint(mFirstColumnBackground, top, x0, bottom, x0 + widths[0] + 1);

    double pen = 1;
    PString expanded;
    if (mPenWidth.IsEmpty() || !CPStringToNumber(mMaker.ExpandValue(mPenWidth, expanded), pen))
        pen = 1;
    env.PenSize(float(pen));
    const bool lineSeparators = !mLineSeparators.IsEmpty() && mMaker.GetBool(mLineSeparators);
    const bool columnSeparators = mColumnSeparators.IsEmpty() || mMaker.GetBool(mColumnSeparators);
    auto written = [](const PString& field) {
        RGBColor color{0, 0, 0};
        if (!CPDocMakerParseColor(field, color))
            color = RGBColor{0, 0, 0};
        return color;
    };
    if (lineSeparators) {
        env.RGBForeColor(written(mLineColor));
        for (SInt64 i = 1; i < lines; ++i) {
            env.MoveTo(Clamp16(x0), Clamp16(headerBottom + i * mLineHeight));
            env.LineTo(Clamp16(x1 - 1), Clamp16(headerBottom + i * mLineHeight));
        }
    }
    if (columnSeparators) {
        env.RGBForeColor(written(mColor));
        SInt64 x = x0;
        for (size_t i = 0; i + 1 < mColumns.size(); ++i) {
            x += widths[i];
            env.MoveTo(Clamp16(x), Clamp16(top));
            env.LineTo(Clamp16(x), Clamp16(bottom - 1));
        }
    }
    DrawCells(env, x0, top, headerBottom, true, 0, widths);
    for (SInt64 l = 1; l <= lines; ++l) {
        DrawCells(env, x0, headerBottom + (l - 1) * mLineHeight, headerBottom + l * mLineHeight, false,
                  mFirstLine + l - 1, widths);
        mMaker.SetNextLineNumber(SInt32(std::clamp<SInt64>(mFirstLine + l, INT32_MIN, INT32_MAX)));
    }
    env.RGBForeColor(written(mColor));
    if (mHeaderHeight > 0 && lines > 0) {
        env.MoveTo(Clamp16(x0), Clamp16(headerBottom));
        env.LineTo(Clamp16(x1 - 1), Clamp16(headerBottom));
    }
    env.FrameRect(MakeRect(top, x0, bottom, x1));
    env.RGBForeColor(black);
}
