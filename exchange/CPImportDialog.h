// CPImportDialog (dialog 961): the column mapping of a delimited text onto the fields
// of a record descriptor. It shows the fields of the file's first line beside the
// descriptor's fields; the user says which field each column goes into and whether
// the first line holds titles.
//
// The dialog itself belongs to the interface, which installs its runner at start-up
// (CPImportDialog::SetRunner); the runner fills the layout and answers OK (true) or
// cancel. While no runner is installed, Run answers cancel.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/text/PString.h"
#include "exchange/CPImExDlgStructure.h"

class CPDataStructure;
class CPImportTextLines;
class CPStream;

class CPImportDialog {
public:
    static constexpr SInt16 kDialogID = 961;

    using Runner = std::function<bool(CPImportDialog& dialog)>;

    // The layout starts with column i carrying field i of the descriptor.
    CPImportDialog(const std::vector<PString>& fileFields, const CPDataStructure& structure);
    // Over the tab-separated text being imported (from its start; the stream must outlive
    // the dialog and is left at its start): the dialog can show any of its lines.
    CPImportDialog(CPStream& text, const CPDataStructure& structure);
    ~CPImportDialog();

    // The fields of the first line of a tab-separated text; the stream is left at its
    // start.
    static std::vector<PString> ReadFirstLineFields(CPStream& stream);

    // An empty title or OK text leaves the dialog's own.
    void SetTitle(ConstStr255Param title) { mTitle = title; }
    void SetOKText(ConstStr255Param text) { mOKText = text; }
    const PString& GetTitle() const { return mTitle; }
    const PString& GetOKText() const { return mOKText; }

    const std::vector<PString>& GetFileFields() const { return mFileFields; }
    // The lines of the text (1 when only its first line was given) and the fields of
    // line n, 1-based (without the text, the first line's for line 1).
    SInt32 CountLines() const;
    std::vector<PString> ReadLine(SInt32 line) const;
    const CPDataStructure& GetDataStructure() const { return mStructure; }
    // The names of the descriptor's fields, in order.
    std::vector<PString> GetFieldNames() const;

    // The user's mapping (edited by the runner).
    CPImExDlgStructure& GetLayout() { return mLayout; }
    const CPImExDlgStructure& GetLayout() const { return mLayout; }

    // True on OK.
    bool Run();

    // Process-wide; an empty function removes it.
    static void SetRunner(Runner runner);
    static bool HasRunner();

private:
    std::vector<PString> mFileFields;
    std::unique_ptr<CPImportTextLines> mLines;
    const CPDataStructure& mStructure;
    CPImExDlgStructure mLayout;
    PString mTitle;
    PString mOKText;
};
