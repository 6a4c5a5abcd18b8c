// ZEBUserStoreBatch: what a group stores while the object lives (the summaries of the
// accounts closed together, the cells of one budget action) reaches its resource file
// in one write, when the batch ends: at End(), else when the object goes, before the
// call that made it returns. Batches nest; the outermost writes. A failed write leaves
// the file as it was before the batch, undoes the batch's changes in memory and is told
// as the group's store failure ("Problème rencontré lors de la sauvegarde du groupe !").
// The write carries the orders of the group's sets as they are then (a record added
// meanwhile has its place), so that the close has none of them left to store.
#pragma once

#include "storage/CPResourceStorage.h"

class ZEBUserPreferences;

class ZEBUserStoreBatch {
public:
    // A null group: no batch.
    explicit ZEBUserStoreBatch(ZEBUserPreferences* group);
    ZEBUserStoreBatch(const ZEBUserStoreBatch&) = delete;
    ZEBUserStoreBatch& operator=(const ZEBUserStoreBatch&) = delete;
    ~ZEBUserStoreBatch();
    // Writes now; false, after the alert, when the write failed.
    bool End();

private:
    ZEBUserPreferences* mGroup;
    CPResourceStorageBatch mBatch;
    bool mEnded = false;
};
