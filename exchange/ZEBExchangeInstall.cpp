#include "exchange/ZEBExchangeInstall.h"

#include "exchange/MacAppleiCalCalendar.h"
#include "exchange/ZEBDocTemplateService.h"

void ZEBInstallExchange()
{
    static ZEBDocTemplateService templates;
    ZEBSetTemplateService(&templates);
    MacAppleiCalInstall();
}
