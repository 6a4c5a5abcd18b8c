#include "group/ZEBCarbonUserPreferences.h"

ZEBCarbonUserPreferences::ZEBCarbonUserPreferences(ZEBGroupContainer* container, const CPFileSpec& file,
                                                   void* owner)
    : ZEBMacUserPreferences(container, file, owner), mStorage(std::make_unique<MacResourceStorage>())
{
}

ZEBCarbonUserPreferences::~ZEBCarbonUserPreferences() = default;
