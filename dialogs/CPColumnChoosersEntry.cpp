#include "dialogs/CPColumnChoosersEntry.h"

#include "dialogs/CPExportDialog.h"
#include "exchange/CPImExDlgStructure.h"

bool CPRunExportDialog(const CPDataStructure&, const CPExportChoice& choice, CPImExDlgStructure& layout)
{
    CPExportDialog dialog(choice.title.IsEmpty() ? nullptr : choice.title.Data());
    for (const PString& name : choice.usedColumns)
        dialog.GetUsedList().AddString(name, false);
    if (choice.setColumnNames)
        dialog.SetColumnNamesInFirstLine(choice.columnNames);
    if (!choice.okText.IsEmpty())
        dialog.SetButtonTitle(choice.okText);
    if (!choice.layoutFiles)
        dialog.SetLayoutFileButtons(false);
    if (!dialog.Run())
        return false;
    dialog.FillLayout(layout);
    if (choice.format)
        *choice.format = dialog.GetFormat();
    return true;
}

bool CPRunImExPrintDialog(CPPrintFieldsChoice& choice)
{
    CPImExPrintDialog dialog;
    for (const PString& name : choice.fields)
        dialog.GetUsedList().AddString(name, false);
    if (!dialog.Run())
        return false;
    choice.chosen.clear();
    for (SInt16 i = 1; i <= dialog.GetColumnCount(); ++i) {
        PString name;
        bool used = false;
        dialog.GetColumnName(i, name, used);
        choice.chosen.push_back(name);
    }
    return true;
}

CPColumnChoosersEntry::CPColumnChoosersEntry()
{
    CPSetExportChooser(&CPRunExportDialog);
    CPSetPrintFieldsChooser(&CPRunImExPrintDialog);
}

CPColumnChoosersEntry::~CPColumnChoosersEntry()
{
    CPSetExportChooser(nullptr);
    CPSetPrintFieldsChooser(nullptr);
}
