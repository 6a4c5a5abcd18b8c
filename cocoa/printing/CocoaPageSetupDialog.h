// CocoaPageSetupDialog: the page-setup dialog of our own over Qt: the job's page layout
// (paper size, orientation, margins in millimetres) and below it the dialog's added
// check boxes. The bridge installs it as the runner of CPPageSetupDialog.
#pragma once

class CPPageSetupDialog;
class CPWindow;

bool CocoaRunPageSetupDialog(CPPageSetupDialog& dialog, CPWindow* window);
