// The registrations of the bank web-site and Internet reconciliation pages with the page
// factory, for the start-up code that cannot see the pages' module headers.
#pragma once

// The page of account documents under page 2003.
void ZEBRegisterCompteWebPage();

// The Internet reconciliation page of account documents under page 2004.
void ZEBRegisterCompteInternetPage();
