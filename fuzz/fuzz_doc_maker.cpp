// Document scripts: any bytes run by the document maker into pages that draw nothing,
// with the PDF files of its folder answered from a small table.
#include <filesystem>

#include "core/CPException.h"
#include "core/files/CPDocSource.h"
#include "documents/CPDocMaker.h"
#include "fuzz/FuzzSupport.h"

namespace {

class NullEnv : public CPGraphicEnv {
public:
    void ClipRect(const Rect&) override {}
    bool IsColor() override { return true; }
    bool IsDarkMode() override { return false; }
    void LineTo(SInt16, SInt16) override {}
    void EraseRect(const Rect&) override {}
    void PaintRect(const Rect&) override {}
    void FrameRect(const Rect&) override {}
    void HiliteRect(const Rect&) override {}
    SInt16 StringWidth(ConstStr255Param text) override { return SInt16(6 * CPLength(text)); }
    void DrawStringAt(SInt16, SInt16, ConstStr255Param) override {}
    void PlotIcon(SInt16, SInt16, SInt16, SInt16) override {}
    void DrawImageNamed(ConstStr255Param, const Rect&) override {}
};

class NullWriter : public CPPrintDocPeer {
public:
    CPGraphicEnv& beginPage() override { return mEnv; }
    void endPage() override {}
    void endDocument(bool) override {}

private:
    NullEnv mEnv;
};

// A page of 600 x 400 points with margins of 20.
class FixedPrintInfo : public CPPrintInfo {
public:
    bool getPaperRect(Rect& paper) override
    {
        paper = Rect{0, 0, 400, 600};
        return true;
    }
    bool getPageRect(Rect& page) override
    {
        page = Rect{20, 20, 380, 580};
        return true;
    }
    bool isLandscape() override { return false; }
    bool runPageLayout() override { return false; }
    bool runPrintPanel() override { return false; }
    void setPageRange(SInt16, SInt16) override {}
    SInt16 firstPage() override { return 1; }
    SInt16 lastPage() override { return 1; }
    void setCopies(SInt16) override {}
    SInt16 copies() override { return 1; }
    std::unique_ptr<CPPrintDocPeer> beginDocument() override { return nullptr; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    static const bool installed = [] {
        CPDocPDFServices services;
        services.readInfo = [](const std::string& path, SInt32& pages, Rect& box) {
            if (std::filesystem::path(path).filename() != "page.pdf")
                return false;
            pages = 2;
            box = Rect{0, 0, 40, 60};
            return true;
        };
        services.makeWriter = [](const std::string&, const Rect&) -> std::unique_ptr<CPPrintDocPeer> {
            return std::make_unique<NullWriter>();
        };
        CPDocMakerSetPDFServices(services);
        return true;
    }();
    (void)installed;
    const std::string folder = FuzzFreshFolder("doc_maker");
    FuzzWriteFile(folder + "/page.pdf", "%PDF-1.4");
    FuzzWriteFile(folder + "/image.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x08\0\0\0\x08\x08\x06\0\0\0", 29));
    FuzzWriteFile(folder + "/doc.txt", std::string(reinterpret_cast<const char*>(data), size));
    const CPFileSpec spec = CPFileSpecFromString(folder);
    CPDocSource source;
    source.OpenFileInFolder(spec, PString("doc.txt"));
    {
        CPPrintFormat format(std::make_shared<FixedPrintInfo>());
        CPDocMaker maker(nullptr, CPDocLocation(spec), source, format, nullptr);
        try {
            maker.MakePDF(CPFileSpecFromString(folder + "/sortie"));
        } catch (const CPException&) {
        } catch (SInt16) {
        }
    }
    source.Close();
    return 0;
}
