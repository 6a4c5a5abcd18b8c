// CocoaPageSetupDialog: the page-setup dialog of our own over Qt: the job's page layout
// (paper size, orientation, margins in millimetres) and below it the dialog's added
// check boxes. The bridge installs it as the runner of CPPageSetupDialog, and the print
// panel with the added boxes as the runner of CPPrintJobDialog.
#pragma once

class CPPageSetupDialog;
class CPPrintJobDialog;
class CPWindow;

bool CocoaRunPageSetupDialog(CPPageSetupDialog& dialog, CPWindow* window);
// The Qt print panel of the job's printer, the appended check boxes on a tab "Options".
bool CocoaRunPrintJobDialog(CPPrintJobDialog& dialog, CPWindow* window);
