#include "ui/printing/CPPrintFormat.h"

#include <algorithm>

#include "ui/CPPlatform.h"

CPPrintDocPeer::~CPPrintDocPeer() = default;
CPPrintInfo::~CPPrintInfo() = default;
bool CPPrintInfo::getPageFormat(CPPageFormatRecord&) { return false; }
bool CPPrintInfo::setPageFormat(const CPPageFormatRecord&) { return false; }
std::unique_ptr<CPPrintDocPeer> CPPrintInfo::beginTitledDocument(const std::string&) { return beginDocument(); }

namespace {
constexpr char kBlockMagic[3] = {'Z', 'P', 'F'};
constexpr UInt8 kBlockVersion = 1;
// Magic, version, paper id, width, height, orientation, left, top, right, bottom.
constexpr size_t kBlockSize = 3 + 1 + 2 + 2 + 2 + 1 + 4 * 2;
constexpr UInt16 kMaxPoints = 14400;   // 200 inches

void Put16(std::vector<char>& out, UInt16 value)
{
    out.push_back(char(value >> 8));
    out.push_back(char(value & 0xFF));
}
} // namespace

std::vector<char> CPPrintFormat::Flatten(const CPPageFormatRecord& r)
{
    std::vector<char> out(kBlockMagic, kBlockMagic + 3);
    out.push_back(char(kBlockVersion));
    Put16(out, UInt16(r.paperID));
    Put16(out, r.width);
    Put16(out, r.height);
    out.push_back(char(r.landscape ? 1 : 0));
    for (UInt16 margin : {r.left, r.top, r.right, r.bottom})
        Put16(out, margin);
    return out;
}

bool CPPrintFormat::Unflatten(const std::vector<char>& block, CPPageFormatRecord& record)
{
    if (block.size() != kBlockSize || !std::equal(kBlockMagic, kBlockMagic + 3, block.begin()) ||
        UInt8(block[3]) != kBlockVersion)
        return false;
    size_t at = 4;
    auto get16 = [&]() {
        const UInt16 value = UInt16((UInt8(block[at]) << 8) | UInt8(block[at + 1]));
        at += 2;
        return value;
    };
    CPPageFormatRecord r;
    r.paperID = SInt16(get16());
    r.width = get16();
    r.height = get16();
    const UInt8 orientation = UInt8(block[at++]);
    if (orientation > 1)
        return false;
    r.landscape = orientation == 1;
    r.left = get16();
    r.top = get16();
    r.right = get16();
    r.bottom = get16();
    auto inRange = [](UInt16 v, UInt16 low) { return v >= low && v <= kMaxPoints; };
    if (!inRange(r.width, 1) || !inRange(r.height, 1))
        return false;
    for (UInt16 margin : {r.left, r.top, r.right, r.bottom})
        if (!inRange(margin, 0))
            return false;
    // Some printable area must be left on the paper as it is turned.
    const UInt32 across = r.landscape ? r.height : r.width, down = r.landscape ? r.width : r.height;
    if (UInt32(r.left) + r.right >= across || UInt32(r.top) + r.bottom >= down)
        return false;
    record = r;
    return true;
}

std::vector<char> CPPrintFormat::GetFlattened() const
{
    // A platform without printing has no page format to give.
    std::shared_ptr<CPPrintInfo> info;
    try {
        info = GetSharedPrintInfo();
    } catch (...) {
        return {};
    }
    CPPageFormatRecord record;
    if (!info || !info->getPageFormat(record))
        return {};
    return Flatten(record);
}

bool CPPrintFormat::SetFlattened(const std::vector<char>& block)
{
    CPPageFormatRecord record;
    if (!Unflatten(block, record))
        return false;
    std::shared_ptr<CPPrintInfo> info;
    try {
        info = GetSharedPrintInfo();
    } catch (...) {
        return false;
    }
    if (!info || !info->setPageFormat(record))
        return false;
    info->SetChosenByUser(true);
    return true;
}

CPPrintFormat::CPPrintFormat() = default;
CPPrintFormat::CPPrintFormat(std::shared_ptr<CPPrintInfo> info) : mInfo(std::move(info)) {}
CPPrintFormat::~CPPrintFormat() = default;

std::shared_ptr<CPPrintInfo> CPPrintFormat::GetSharedPrintInfo() const
{
    if (!mInfo)
        mInfo = CPGetPlatform().sharedPrintInfo();
    return mInfo;
}

CPPrintInfo& CPPrintFormat::GetPrintInfo() const
{
    return *GetSharedPrintInfo();
}

bool CPPrintFormat::RunPageLayout(CPWindow*)
{
    CPPrintInfo& info = GetPrintInfo();
    if (!info.runPageLayout())
        return false;
    info.SetChosenByUser(true);
    return true;
}

Rect CPPrintFormat::GetPaperSize() const
{
    Rect paper;
    if (!GetPrintInfo().getPaperRect(paper))
        return Rect{0, 0, 400, 600};
    return Rect{0, 0, SInt16(paper.bottom - paper.top), SInt16(paper.right - paper.left)};
}

Rect CPPrintFormat::GetPageRect() const
{
    Rect paper, page;
    if (!GetPrintInfo().getPaperRect(paper) || !GetPrintInfo().getPageRect(page))
        return Rect{20, 20, 380, 580};
    return page;
}

bool CPPrintFormat::IsLandscape() const
{
    return GetPrintInfo().isLandscape();
}
