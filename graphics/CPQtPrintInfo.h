// CPQtPrintInfo: the print information over a QPrinter. Its page layout gives the paper
// and the printable area in points; a document is a QPainter on the printer, scaled so
// that one unit is one point, its origin at the paper's top left (full page), with one
// CPQuartzGraphicEnv per page and newPage() between pages. With an output file the
// printer writes a PDF (72 dpi); a document abandoned or written incompletely leaves no
// file behind.
#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>

#include "ui/printing/CPPrintFormat.h"

class QDialog;

class CPQtPrintInfo : public CPPrintInfo {
public:
    CPQtPrintInfo();
    ~CPQtPrintInfo() override;

    QPrinter& GetPrinter() { return mPrinter; }
    // PDF output into path (empty: the printer chosen in the panel).
    void SetOutputFile(const QString& path);
    QString GetOutputFile() const;
    void SetPageLayout(const QPageLayout& layout);
    QPageLayout GetPageLayout() const;

    bool getPaperRect(Rect& paper) override;
    bool getPageRect(Rect& page) override;
    bool isLandscape() override;
    bool runPageLayout() override;
    bool runPrintPanel() override;
    void setPageRange(SInt16 first, SInt16 last) override;
    SInt16 firstPage() override;
    SInt16 lastPage() override;
    void setCopies(SInt16 copies) override;
    SInt16 copies() override;
    std::unique_ptr<CPPrintDocPeer> beginDocument() override;
    // The printer's document name: the job's, and the title of a PDF it writes.
    std::unique_ptr<CPPrintDocPeer> beginTitledDocument(const std::string& title) override;
    // The shared QPageLayout: QPageSize's id, its size upright in points, the
    // orientation, the margins in points.
    bool getPageFormat(CPPageFormatRecord& record) override;
    bool setPageFormat(const CPPageFormatRecord& record) override;

    // How the panels run (answers the dialog's result code); the bridge installs one on
    // its modal stack; none: QDialog::exec.
    using DialogRunner = int (*)(QDialog& dialog);
    static void SetDialogRunner(DialogRunner runner);
    static DialogRunner GetDialogRunner();
    static int RunDialog(QDialog& dialog);

private:
    QPrinter mPrinter;
};

// The French failure of writing the PDF file (any output when file is empty).
[[noreturn]] void CPQtThrowPrintError(const QString& file, SInt16 code);
