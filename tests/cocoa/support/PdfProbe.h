// Reads a PDF written by a test with poppler's pdfinfo and pdftotext (and renders its
// pages to PNG with pdftoppm, to look at them).
#pragma once

#include <QPageLayout>
#include <QString>
#include <string>
#include <vector>

#include "graphics/CPQtPrintInfo.h"

// A print information writing a PDF into path, its page area width x height points
// with margins of margin points.
std::shared_ptr<CPQtPrintInfo> PdfPrintInfo(const QString& path, int width, int height, int margin = 20);
// The "Pages:" count of pdfinfo; -1 when it cannot read the file.
int PdfPageCount(const std::string& path);
// The "Title:" of pdfinfo (UTF-8); empty when there is none.
std::string PdfTitle(const std::string& path);
// The size in points of page (1-based) by pdfinfo ("Page N size: W x H pts"); 0 x 0
// when it cannot read it.
struct PdfSize {
    double width = 0, height = 0;
};
PdfSize PdfPageSize(const std::string& path, int page);
// The text of page (1-based) by pdftotext -layout.
std::string PdfPageText(const std::string& path, int page);
// The box of the first word of page (1-based) equal to word, by pdftotext -bbox, in
// points from the paper's top left; all -1 when there is none.
struct PdfBox {
    double xMin = -1, yMin = -1, xMax = -1, yMax = -1;
};
PdfBox PdfWordBox(const std::string& path, int page, const std::string& word);
// Every word of page (1-based) with its box, in pdftotext's order ("&amp;" and the like
// as pdftotext writes them).
struct PdfWord {
    std::string text;
    PdfBox box;
};
std::vector<PdfWord> PdfWords(const std::string& path, int page);
// pdftoppm -png of every page into prefix-N.png.
void PdfToPng(const std::string& path, const std::string& prefix);
