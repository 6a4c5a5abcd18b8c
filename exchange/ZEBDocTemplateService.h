// ZEBDocTemplateService: the template filling the account, the operations list and the
// remittance ask for, over CPDocFillTemplateFrom. The callers' values come as UTF-8
// already escaped for the markup GetMarkup answered.
#pragma once

#include "account/ZEBTemplateService.h"

class ZEBDocTemplateService : public ZEBTemplateService {
public:
    // XML for Pages folders, OpenDocument files and Word or Excel XML; Text for the others.
    ZEBTemplateMarkup GetMarkup(const CPFileSpec& templateFile) override;
    bool FillTemplate(const CPFileSpec& templateFile, CPFileSpec& output,
                      const ZEBTemplateVariables& variables) override;
};
