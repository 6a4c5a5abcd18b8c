#include "graphics/CPQuartzPDFGraphicEnv.h"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include "core/CPStatus.h"
#include "graphics/CPQtPrintInfo.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintHandler.h"
#include "ui/printing/CPPrintPage.h"

SInt32 CPWritePrintablePDF(CPPrintable& printable, const CPPrintFormat& format, const std::string& path,
                           const std::string& title)
{
    const QString file = QString::fromStdString(path);
    const QFileInfo target(file);
    if (path.empty() || target.isDir())
        CPQtThrowPrintError(file, ioErr);
    // On the side the printable chooses, as a print job; the settings put back after.
    const CPPrintHandler::JobOrientation oriented(printable, format.GetPrintInfo());
    const Rect paper = format.GetPaperSize();
    const Rect rect = format.GetPageRect();
    SInt16 across = 1, down = 1;
    bool acrossFirst = true;
    printable.GetPageCount(rect, across, down, acrossFirst);
    const SInt32 total = SInt32(std::max<SInt16>(across, 0)) * std::max<SInt16>(down, 0);
    if (total > 32767)
        CPThrowPageTotalTooLarge();

    // Beside the target, so that the rename stays on one file system.
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(target.fileName())));
    temp.setAutoRemove(true);
    if (!temp.open())
        CPQtThrowPrintError(file, ioErr);
    const QString tempName = temp.fileName();
    temp.close();
    {
        QPdfWriter writer(tempName);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(std::max(1, paper.right - paper.left), std::max(1, paper.bottom - paper.top)),
                                     QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("ZEB Money"));
        PString own;
        if (title.empty())
            printable.GetPrintTitle(own);
        const std::string shown = title.empty() ? own.ToUTF8() : title;
        if (!shown.empty())
            writer.setTitle(QString::fromStdString(shown));
        QPainter painter;
        if (!painter.begin(&writer))
            CPQtThrowPrintError(file, ioErr);
        CPPrintHandler handler(printable, const_cast<CPPrintFormat&>(format));
        CPPrintDoc doc(format, across, std::max<SInt16>(down, 1), 1, SInt16(total));
        try {
            for (SInt32 i = 1; i <= total; ++i) {
                if (i > 1 && !writer.newPage())
                    CPQtThrowPrintError(file, ioErr);
                SInt16 column = 1, row = 1;
                CPPrintHandler::PagePosition(SInt16(i), across, down, acrossFirst, column, row);
                CPPrintPage page(doc, SInt16(i), column, row);
                painter.save();
                CPQuartzPDFGraphicEnv env(&painter, paper);
                handler.RenderPage(doc, page, env, rect);
                painter.restore();
            }
        } catch (...) {
            painter.end();
            throw;
        }
        if (!painter.end())
            CPQtThrowPrintError(file, ioErr);
    }
    QFile written(tempName);
    if (written.size() <= 0)
        CPQtThrowPrintError(file, dskFulErr);
    // The whole file takes the name's place at once.
    if (std::rename(QFile::encodeName(tempName).constData(), QFile::encodeName(file).constData()) != 0)
        CPQtThrowPrintError(file, ioErr);
    temp.setAutoRemove(false);
    return total;
}
