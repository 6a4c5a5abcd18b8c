#include "graphics/CPQtPrintInfo.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>

#include "core/CPException.h"
#include "core/text/CPMacRoman.h"
#include "core/CPStatus.h"
#include "graphics/CPQuartzPrintGraphicEnv.h"

namespace {
CPQtPrintInfo::DialogRunner gRunner = nullptr;

Rect ToRect(const QRectF& r)
{
    auto clip = [](double v) { return SInt16(std::max(-32768.0, std::min(32767.0, v))); };
    return Rect{clip(r.top()), clip(r.left()), clip(r.bottom()), clip(r.right())};
}

// The French failure of a print job: "the PDF file could not be written" for a file,
// the generic print failure otherwise.
[[noreturn]] void ThrowPrintError(const QString& file, SInt16 code)
{
    if (file.isEmpty())
        throw CPException(code, 258, 20);
    std::string macName;
    if (!CPUTF8ToMacRoman(QFileInfo(file).fileName().toStdString(), macName) || macName.size() > 200)
        throw CPException(code, 258, 20);
    PString name(macName.c_str());
    PString message = CPGetIndString(258, 19);
    CPReplacePlaceholders(message, name);
    throw CPException(code, message);
}

} // namespace

void CPQtThrowPrintError(const QString& file, SInt16 code) { ThrowPrintError(file, code); }

namespace {

class QtPrintDoc : public CPPrintDocPeer {
public:
    QtPrintDoc(QPrinter& printer) : mPrinter(printer), mFile(printer.outputFileName())
    {
        // A page layout set since (or chosen in a panel) comes in standard mode, whose
        // origin is the printable area's corner: the page rectangle, in paper points,
        // would then be offset by the margins a second time.
        mPrinter.setFullPage(true);
        if (!mPainter.begin(&mPrinter))
            ThrowPrintError(mFile, ioErr);
        const double scale = mPrinter.resolution() / 72.0;
        mPainter.scale(scale, scale);
        mPaper = ToRect(mPrinter.pageLayout().fullRectPoints());
    }
    ~QtPrintDoc() override
    {
        if (mPainter.isActive())
            Abandon();
    }
    CPGraphicEnv& beginPage() override
    {
        if (mPages > 0 && !mPrinter.newPage())
            ThrowPrintError(mFile, ioErr);
        ++mPages;
        mPainter.save();
        mEnv = std::make_unique<CPQuartzPrintGraphicEnv>(&mPainter, mPaper);
        return *mEnv;
    }
    void endPage() override
    {
        mEnv.reset();
        mPainter.restore();
    }
    void endDocument(bool cancelled) override
    {
        mEnv.reset();
        if (cancelled) {
            Abandon();
            return;
        }
        const bool ended = mPainter.end();
        if (!ended || !Complete()) {
            RemoveFile();
            ThrowPrintError(mFile, ended ? SInt16(dskFulErr) : SInt16(ioErr));
        }
    }

private:
    void Abandon()
    {
        mEnv.reset();
        if (mFile.isEmpty())
            mPrinter.abort();
        mPainter.end();
        RemoveFile();
    }
    void RemoveFile()
    {
        if (!mFile.isEmpty())
            QFile::remove(mFile);
    }
    // A PDF is whole when it ends with its end-of-file marker (a full disk cuts it).
    bool Complete() const
    {
        if (mFile.isEmpty())
            return true;
        QFile file(mFile);
        if (!file.open(QIODevice::ReadOnly) || file.size() < 5)
            return false;
        file.seek(std::max<qint64>(0, file.size() - 32));
        return file.readAll().contains("%%EOF");
    }

    QPrinter& mPrinter;
    QString mFile;
    QPainter mPainter;
    Rect mPaper;
    int mPages = 0;
    std::unique_ptr<CPQuartzPrintGraphicEnv> mEnv;
};
} // namespace

CPQtPrintInfo::CPQtPrintInfo() : mPrinter(QPrinter::HighResolution)
{
    mPrinter.setFullPage(true);
}

CPQtPrintInfo::~CPQtPrintInfo() = default;

void CPQtPrintInfo::SetOutputFile(const QString& path)
{
    if (path.isEmpty()) {
        mPrinter.setOutputFileName(QString());
        mPrinter.setOutputFormat(QPrinter::NativeFormat);
        return;
    }
    mPrinter.setOutputFormat(QPrinter::PdfFormat);
    mPrinter.setResolution(72);
    mPrinter.setOutputFileName(path);
}

QString CPQtPrintInfo::GetOutputFile() const { return mPrinter.outputFileName(); }

void CPQtPrintInfo::SetPageLayout(const QPageLayout& layout)
{
    mPrinter.setPageLayout(layout);
    mPrinter.setFullPage(true);   // the layout's own mode would move the origin to the margins
}

QPageLayout CPQtPrintInfo::GetPageLayout() const { return mPrinter.pageLayout(); }

bool CPQtPrintInfo::getPaperRect(Rect& paper)
{
    const QPageLayout layout = mPrinter.pageLayout();
    if (!layout.isValid())
        return false;
    paper = ToRect(layout.fullRectPoints());
    return true;
}

bool CPQtPrintInfo::getPageRect(Rect& page)
{
    const QPageLayout layout = mPrinter.pageLayout();
    if (!layout.isValid())
        return false;
    // Inside the margins whatever the layout's mode (in full-page mode its paint
    // rectangle is the whole paper).
    page = ToRect(layout.fullRectPoints().marginsRemoved(layout.marginsPoints()));
    return true;
}

bool CPQtPrintInfo::isLandscape()
{
    return mPrinter.pageLayout().orientation() == QPageLayout::Landscape;
}

bool CPQtPrintInfo::runPageLayout()
{
    QPageSetupDialog dialog(&mPrinter);
    return RunDialog(dialog) == QDialog::Accepted;
}

bool CPQtPrintInfo::runPrintPanel()
{
    QPrintDialog dialog(&mPrinter);
    dialog.setMinMax(1, std::max(1, mPrinter.toPage()));
    return RunDialog(dialog) == QDialog::Accepted;
}

void CPQtPrintInfo::setPageRange(SInt16 first, SInt16 last)
{
    mPrinter.setFromTo(std::max<int>(first, 1), std::max<int>(last, std::max<int>(first, 1)));
}

SInt16 CPQtPrintInfo::firstPage()
{
    const int from = mPrinter.fromPage();
    return from < 1 ? SInt16(1) : SInt16(std::min(from, 32767));
}

SInt16 CPQtPrintInfo::lastPage()
{
    const int to = mPrinter.toPage();
    return to < 1 ? SInt16(-1) : SInt16(std::min(to, 32767));
}

void CPQtPrintInfo::setCopies(SInt16 n) { mPrinter.setCopyCount(std::max<int>(n, 1)); }

SInt16 CPQtPrintInfo::copies() { return SInt16(std::max(1, mPrinter.copyCount())); }

std::unique_ptr<CPPrintDocPeer> CPQtPrintInfo::beginDocument()
{
    return beginTitledDocument(std::string());
}

std::unique_ptr<CPPrintDocPeer> CPQtPrintInfo::beginTitledDocument(const std::string& title)
{
    mPrinter.setDocName(QString::fromStdString(title));
    return std::make_unique<QtPrintDoc>(mPrinter);
}

bool CPQtPrintInfo::getPageFormat(CPPageFormatRecord& r)
{
    const QPageLayout layout = mPrinter.pageLayout();
    if (!layout.isValid())
        return false;
    const QSize upright = layout.pageSize().sizePoints();
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    auto points = [](double v) { return UInt16(std::clamp(std::lround(v), 0L, 65535L)); };
    r.paperID = SInt16(layout.pageSize().id());
    r.width = points(upright.width());
    r.height = points(upright.height());
    r.landscape = layout.orientation() == QPageLayout::Landscape;
    r.left = points(margins.left());
    r.top = points(margins.top());
    r.right = points(margins.right());
    r.bottom = points(margins.bottom());
    return true;
}

bool CPQtPrintInfo::setPageFormat(const CPPageFormatRecord& r)
{
    const QSize upright(r.width, r.height);
    const auto id = QPageSize::PageSizeId(r.paperID);
    // A known size under its id when the id still gives that size, else a custom one.
    QPageSize size = (r.paperID >= 0 && r.paperID <= QPageSize::LastPageSize && QPageSize::sizePoints(id) == upright)
                         ? QPageSize(id)
                         : QPageSize(upright, QPageSize::Point, QString(), QPageSize::ExactMatch);
    const QPageLayout layout(size, r.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(r.left, r.top, r.right, r.bottom), QPageLayout::Point);
    if (!layout.isValid())
        return false;
    SetPageLayout(layout);
    return true;
}

void CPQtPrintInfo::SetDialogRunner(DialogRunner runner) { gRunner = runner; }

CPQtPrintInfo::DialogRunner CPQtPrintInfo::GetDialogRunner() { return gRunner; }

int CPQtPrintInfo::RunDialog(QDialog& dialog)
{
    // Ctrl+W closes the panel as Annuler does.
    auto* closing = new QAction(&dialog);
    closing->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    closing->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(closing, &QAction::triggered, &dialog, &QDialog::reject);
    dialog.addAction(closing);
    return gRunner ? gRunner(dialog) : dialog.exec();
}
