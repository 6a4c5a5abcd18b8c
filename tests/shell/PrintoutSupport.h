// What the printout tests share: the print panel accepted at once, and the words read back
// from a PDF taken as the reader sees them.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>

#include "graphics/CPQtPrintInfo.h"
#include "tests/cocoa/support/PdfProbe.h"

// The print panel accepted at once; the one before put back after.
class AcceptedPrintPanel {
public:
    AcceptedPrintPanel() : mRunner(CPQtPrintInfo::GetDialogRunner())
    {
        CPQtPrintInfo::SetDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
    }
    ~AcceptedPrintPanel() { CPQtPrintInfo::SetDialogRunner(mRunner); }
    AcceptedPrintPanel(const AcceptedPrintPanel&) = delete;
    AcceptedPrintPanel& operator=(const AcceptedPrintPanel&) = delete;

private:
    CPQtPrintInfo::DialogRunner mRunner;
};

// The text with the fonts' ligatures as their letters.
inline std::string Unligated(std::string text)
{
    for (const auto& [ligature, letters] : {std::pair{"\uFB00", "ff"}, std::pair{"\uFB01", "fi"},
                                            std::pair{"\uFB02", "fl"}})
        for (size_t at = text.find(ligature); at != std::string::npos; at = text.find(ligature, at))
            text.replace(at, std::strlen(ligature), letters);
    return text;
}

// Two words drawn over one another: their boxes cross by more than a point both ways.
inline std::string Overlapping(const std::vector<PdfWord>& words)
{
    for (size_t i = 0; i < words.size(); ++i)
        for (size_t j = i + 1; j < words.size(); ++j) {
            const PdfBox &a = words[i].box, &b = words[j].box;
            const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
            const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            if (across > 1 && down > 1)
                return words[i].text + " / " + words[j].text;
        }
    return std::string();
}
