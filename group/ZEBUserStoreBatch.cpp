#include "group/ZEBUserStoreBatch.h"

#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPResourceManager.h"
#include "group/ZEBUserPreferences.h"

namespace {
// "Problème rencontré lors de la sauvegarde du groupe !"
constexpr SInt16 kStoreFailureList = 351;
constexpr SInt16 kStoreFailureIndex = 30;
} // namespace

ZEBUserStoreBatch::ZEBUserStoreBatch(ZEBUserPreferences* group)
    : mGroup(group), mBatch(group ? group->GetResourceStorage() : nullptr)
{
}

ZEBUserStoreBatch::~ZEBUserStoreBatch()
{
    End();
}

bool ZEBUserStoreBatch::End()
{
    if (mEnded)
        return true;
    mEnded = true;
    try {
        if (mGroup)
            mGroup->StoreOrders();
        mBatch.End();
        return true;
    } catch (...) {
        try {
            Str255 name = {};
            if (mGroup) {
                CPFileSpec file;
                mGroup->GetFileSpec(file);
                CPGetFileName(file, name, true);
            }
            CPErrorAlertForCurrentFailure(addResFailed, kStoreFailureList, kStoreFailureIndex, name);
        } catch (...) {
        }
        return false;
    }
}
