#include "exchange/ZEBDocTemplateService.h"

#include "exchange/CPDocTemplate.h"

ZEBTemplateMarkup ZEBDocTemplateService::GetMarkup(const CPFileSpec& templateFile)
{
    switch (CPDocGetTemplateKind(templateFile)) {
    case CPDocTemplateKind::Pages:
    case CPDocTemplateKind::OpenDocument:
    case CPDocTemplateKind::WordXML:
        return ZEBTemplateMarkup::XML;
    default:
        return ZEBTemplateMarkup::Text;
    }
}

bool ZEBDocTemplateService::FillTemplate(const CPFileSpec& templateFile, CPFileSpec& output,
                                         const ZEBTemplateVariables& variables)
{
    return CPDocFillTemplateFrom(templateFile, output,
                                 [&variables](const std::string& name, SInt16, CPDocValue& value) {
                                     std::string text;
                                     if (!variables || !variables(name, text))
                                         return false;
                                     value = CPDocValue{std::move(text), true};
                                     return true;
                                 });
}
