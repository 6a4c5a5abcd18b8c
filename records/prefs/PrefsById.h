// The conversion of preference records chosen by their id, shared by the account's and
// the group's preference tables. Internal to the records layer.
#pragma once

#include <algorithm>
#include <cstring>
#include <span>

#include "core/text/CPDataEncoding.h"
#include "core/CPServices.h"

constexpr UInt32 kPrefsScratchSize = 4096;

struct PrefsEntry {
    SInt16 first;     // ids first to last hold this structure
    SInt16 last;
    UInt32 size;      // 0: an id left alone, without a signal
    void (*toFormat)(void*, const CPDataEncoding&);
    void (*fromFormat)(void*, const CPDataEncoding&);
};

template <class R>
void PrefsToFormat(void* p, const CPDataEncoding& context)
{
    R::ToFormat(*static_cast<R*>(p), context);
}

template <class R>
void PrefsFromFormat(void* p, const CPDataEncoding& context)
{
    R::FromFormat(*static_cast<R*>(p), context);
}

template <class R>
constexpr PrefsEntry PrefsRecord(SInt16 first, SInt16 last)
{
    static_assert(sizeof(R) <= kPrefsScratchSize);
    return {first, last, sizeof(R), &PrefsToFormat<R>, &PrefsFromFormat<R>};
}

template <class R>
constexpr PrefsEntry PrefsRecord(SInt16 id)
{
    return PrefsRecord<R>(id, id);
}

constexpr PrefsEntry PrefsSilent(SInt16 first, SInt16 last) { return {first, last, 0, nullptr, nullptr}; }

inline const PrefsEntry* FindPrefsEntry(std::span<const PrefsEntry> table, SInt16 id)
{
    for (const PrefsEntry& e : table)
        if (id >= e.first && id <= e.last)
            return &e;
    return nullptr;
}

// The size of the structure under id; 0 for an unknown id or one left alone.
inline UInt32 PrefsRecordSize(std::span<const PrefsEntry> table, SInt16 id)
{
    const PrefsEntry* e = FindPrefsEntry(table, id);
    return e ? e->size : 0;
}

// Whether id is known but left alone (its bytes are kept as they are stored).
inline bool PrefsKeptAsStored(std::span<const PrefsEntry> table, SInt16 id)
{
    const PrefsEntry* e = FindPrefsEntry(table, id);
    return e && e->size == 0;
}

// The record's stored bytes are converted in a full-size scratch copy, so a record
// stored shorter than its structure gives back only its own bytes, converted.
inline void ConvertPrefsById(std::span<const PrefsEntry> table, SInt16 id, void* bytes, UInt32 length,
                             const CPDataEncoding& context, bool toFormat)
{
    const PrefsEntry* e = FindPrefsEntry(table, id);
    if (e == nullptr) {
        CPBeep();
        return;
    }
    if (e->size == 0 || bytes == nullptr || length == 0)
        return;
    alignas(8) unsigned char scratch[kPrefsScratchSize] = {};
    const UInt32 n = std::min(length, e->size);
    std::memcpy(scratch, bytes, n);
    (toFormat ? e->toFormat : e->fromFormat)(scratch, context);
    std::memcpy(bytes, scratch, n);
}
