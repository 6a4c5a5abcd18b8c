#include "tests/cocoa/support/PdfProbe.h"

#include <cstdio>

#include <QPageSize>
#include <QProcess>
#include <QStringList>

namespace {
std::string Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput().toStdString();
}
} // namespace

std::shared_ptr<CPQtPrintInfo> PdfPrintInfo(const QString& path, int width, int height, int margin)
{
    auto info = std::make_shared<CPQtPrintInfo>();
    info->SetOutputFile(path);
    QPageSize size(QSizeF(width + 2 * margin, height + 2 * margin), QPageSize::Point, QString(),
                   QPageSize::ExactMatch);
    info->SetPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin),
                                    QPageLayout::Point));
    return info;
}

int PdfPageCount(const std::string& path)
{
    const std::string out = Run("pdfinfo", {QString::fromStdString(path)});
    const size_t at = out.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + 6));
}

std::string PdfTitle(const std::string& path)
{
    const std::string out = Run("pdfinfo", {QString::fromStdString(path)});
    const size_t at = out.find("Title:");
    if (at == std::string::npos)
        return {};
    const size_t start = out.find_first_not_of(' ', at + 6);
    const size_t end = out.find('\n', at);
    return start == std::string::npos || start >= end ? std::string() : out.substr(start, end - start);
}

PdfSize PdfPageSize(const std::string& path, int page)
{
    const QString n = QString::number(page);
    const std::string out = Run("pdfinfo", {"-f", n, "-l", n, QString::fromStdString(path)});
    const std::string key = "Page " + std::string(page < 10 ? "   " : page < 100 ? "  " : " ") +
                            std::to_string(page) + " size:";
    PdfSize size;
    const size_t at = out.find(key);
    if (at == std::string::npos)
        return size;
    if (std::sscanf(out.c_str() + at + key.size(), " %lf x %lf", &size.width, &size.height) != 2)
        return PdfSize{};
    return size;
}

std::string PdfPageText(const std::string& path, int page)
{
    const QString n = QString::number(page);
    return Run("pdftotext", {"-layout", "-f", n, "-l", n, QString::fromStdString(path), "-"});
}

void PdfToPng(const std::string& path, const std::string& prefix)
{
    Run("pdftoppm", {"-png", "-r", "72", QString::fromStdString(path), QString::fromStdString(prefix)});
}

std::vector<PdfWord> PdfWords(const std::string& path, int page)
{
    const QString n = QString::number(page);
    const std::string html = Run("pdftotext", {"-bbox", "-f", n, "-l", n, QString::fromStdString(path), "-"});
    // <word xMin="20.000000" yMin="..." xMax="..." yMax="...">text</word>
    std::vector<PdfWord> words;
    for (size_t start = html.find("<word "); start != std::string::npos; start = html.find("<word ", start + 1)) {
        const size_t open = html.find('>', start), close = html.find("</word>", start);
        if (open == std::string::npos || close == std::string::npos || close < open)
            break;
        const std::string tag = html.substr(start, open - start);
        auto value = [&](const char* name) {
            const std::string key = std::string(name) + "=\"";
            const size_t at = tag.find(key);
            return at == std::string::npos ? -1.0 : std::stod(tag.substr(at + key.size()));
        };
        PdfWord word;
        word.text = html.substr(open + 1, close - open - 1);
        word.box = {value("xMin"), value("yMin"), value("xMax"), value("yMax")};
        words.push_back(word);
    }
    return words;
}

PdfBox PdfWordBox(const std::string& path, int page, const std::string& word)
{
    for (const PdfWord& w : PdfWords(path, page))
        if (w.text == word)
            return w.box;
    return PdfBox();
}
