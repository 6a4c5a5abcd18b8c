#include "graphics/CPQtDocMakerPDF.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include <QFileInfo>
#include <QPdfDocument>

#include "core/CPException.h"
#include "core/files/CPFileSync.h"
#include "core/files/CPTemporaryFiles.h"
#include "documents/CPDocMaker.h"
#include "graphics/CPQtPrintInfo.h"

namespace {

bool ReadInfo(const std::string& path, SInt32& pages, Rect& box)
{
    QPdfDocument document;
    if (document.load(QString::fromStdString(path)) != QPdfDocument::Error::None || document.pageCount() < 1)
        return false;
    pages = document.pageCount();
    const QSizeF size = document.pagePointSize(0);
    auto points = [](double v) { return SInt16(std::clamp(std::lround(v), 0L, 32767L)); };
    box = Rect{0, 0, points(size.height()), points(size.width())};
    return true;
}

// The pages drawn in the page rect's coordinates into a temporary beside the target.
class PDFWriter : public CPPrintDocPeer {
public:
    PDFWriter(const std::string& path, const Rect& page) : mPath(path), mPage(page)
    {
        std::string pattern = CPTemporaryPatternFor(path);
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            throw CPException(SInt16(ioErr));
        ::close(fd);
        mTemp = pattern;
        mInfo = std::make_shared<CPQtPrintInfo>();
        mInfo->SetOutputFile(QString::fromStdString(mTemp));
        const QPageSize size(QSizeF(page.right - page.left, page.bottom - page.top), QPageSize::Point, QString(),
                             QPageSize::ExactMatch);
        mInfo->SetPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        // Titled as its file is named.
        mDoc = mInfo->beginTitledDocument(QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString());
    }
    ~PDFWriter() override
    {
        if (mEnv)
            mEnv->RestoreState();
        mDoc.reset();
        if (!mTemp.empty())
            ::unlink(mTemp.c_str());
    }
    CPGraphicEnv& beginPage() override
    {
        CPGraphicEnv& env = mDoc->beginPage();
        env.SaveState();
        env.Translate(SInt16(-mPage.left), SInt16(-mPage.top));
        mEnv = &env;
        return env;
    }
    void endPage() override
    {
        if (mEnv)
            mEnv->RestoreState();
        mEnv = nullptr;
        mDoc->endPage();
    }
    void endDocument(bool cancelled) override
    {
        mDoc->endDocument(cancelled);
        mDoc.reset();
        if (cancelled)
            return;
        if (CPRenamePath(mTemp, mPath) != 0)
            throw CPException(SInt16(ioErr));
        mTemp.clear();
    }

private:
    std::string mPath;
    std::string mTemp;
    Rect mPage;
    std::shared_ptr<CPQtPrintInfo> mInfo;
    std::unique_ptr<CPPrintDocPeer> mDoc;
    CPGraphicEnv* mEnv = nullptr;
};

}  // namespace

void CPInstallQtDocMakerPDF()
{
    CPDocPDFServices services;
    services.readInfo = ReadInfo;
    services.makeWriter = [](const std::string& path, const Rect& page) -> std::unique_ptr<CPPrintDocPeer> {
        return std::make_unique<PDFWriter>(path, page);
    };
    CPDocMakerSetPDFServices(std::move(services));
}
