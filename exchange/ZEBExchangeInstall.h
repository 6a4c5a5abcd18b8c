// What the exchange layer puts in place at start-up: the template filling behind
// ZEBTemplateService and the calendar file behind CPMakeCalendar.
#pragma once

void ZEBInstallExchange();
