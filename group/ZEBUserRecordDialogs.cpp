#include "group/ZEBUserRecordDialogs.h"

ZEBUserRecordDialogs& ZEBGetUserRecordDialogs()
{
    static ZEBUserRecordDialogs dialogs;
    return dialogs;
}
