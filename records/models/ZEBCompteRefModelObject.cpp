#include "records/models/ZEBCompteRefModelObject.h"

#include "records/models/ZEBCompteAccess.h"

bool ZEBCompteRefModelObject::Position(SInt16& position)
{
    if (!RecordExists())
        return false;
    try {
        position = GetSet().PositionOf(GetRecordId());
        return true;
    } catch (SInt16) {
        return false;
    }
}

bool ZEBCompteRefModelObject::GetProperty(OSType property, CPModelValue& value)
{
    SInt16 position = 0;
    if ((property == 'open' || property == 'fspc') && Position(position)) {
        if (property == 'open') {
            ZEBCompteAccess* account = nullptr;
            value.SetBoolean(mGroup.FindOpenAccount(position, account));
            return true;
        }
        CPFileSpec file;
        if (mGroup.ResolveAccountFile(position, file)) {
            value.SetFile(file);
            return true;
        }
    }
    return ZEBRecordModelObject::GetProperty(property, value);
}

bool ZEBCompteRefModelObject::GetPropertyObject(OSType property, CPModelObjectPtr& object)
{
    SInt16 position = 0;
    if (property == 'cpte' && Position(position)) {
        ZEBCompteAccess* account = nullptr;
        if (mGroup.FindOpenAccount(position, account) && account != nullptr) {
            object = CPModelObjectPtr::Borrowed(account->GetModelObject());
            return true;
        }
    }
    return ZEBRecordModelObject::GetPropertyObject(property, object);
}
