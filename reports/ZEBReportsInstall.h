#pragma once

// Installs the group reports in the seams that wait for them (the detail maker of the
// tables, the group's report windows). Called once at start-up, after the editors.
void ZEBInstallReports();
