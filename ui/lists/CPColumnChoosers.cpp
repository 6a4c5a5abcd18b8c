#include "ui/lists/CPColumnChoosers.h"

#include <utility>

namespace {
CPExportChooser& ExportChooser()
{
    static CPExportChooser chooser;
    return chooser;
}
CPPrintFieldsChooser& PrintChooser()
{
    static CPPrintFieldsChooser chooser;
    return chooser;
}
} // namespace

void CPSetExportChooser(CPExportChooser chooser) { ExportChooser() = std::move(chooser); }
void CPSetPrintFieldsChooser(CPPrintFieldsChooser chooser) { PrintChooser() = std::move(chooser); }

bool CPRunExportChooser(const CPDataStructure& structure, const CPExportChoice& choice, CPImExDlgStructure& layout)
{
    const CPExportChooser chooser = ExportChooser();   // a copy: the chooser may reinstall
    return chooser ? chooser(structure, choice, layout) : false;
}

bool CPRunPrintFieldsChooser(CPPrintFieldsChoice& choice)
{
    const CPPrintFieldsChooser chooser = PrintChooser();
    return chooser ? chooser(choice) : false;
}
