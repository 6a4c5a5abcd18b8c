// CPPropertyList: a tree of dictionaries and arrays holding texts, numbers, booleans and
// dates, seen through PString and CPDate. Helpers store a record as a dictionary keyed by
// its fields' four-character ids (a set becomes an array of them) and read one back.
//
// The object owns the root; other calls name the dictionary or array to work in, and
// containers returned stay the tree's. A null or wrong-kind container is a no-op that
// answers false, 0 or null. Array positions start at 1.
//
// Dates are kept at local noon; "no date" is written as the 1904 epoch and read back
// as 0. On disk it is an XML plist.
#pragma once

#include <vector>

#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "core/formats/CPPlistObject.h"
#include "core/text/PString.h"

class CPDataStructure;
class CPResourceStructure;

class CPPropertyList {
public:
    CPPropertyList() = default;
    virtual ~CPPropertyList();
    CPPropertyList(const CPPropertyList&) = delete;
    CPPropertyList& operator=(const CPPropertyList&) = delete;

    const CPPlistRef& Root() const { return mRoot; }

    // A new empty root (room for 100 entries).
    virtual CPPlistRef NewRoot();
    // The root read from the file, or null (root unchanged) when it cannot be read.
    virtual CPPlistRef OpenRoot(const CPFileSpec& file);
    // Writes the root to the file atomically; false (and the reason in the log) when
    // there is no root or the file could not be written.
    virtual bool Save(const CPFileSpec& file);
    // Save, the last count elements of array (at depth in the root) written as text, made
    // for them by CPPlistElementsToXML (see CPPlistWriteFileWithTail).
    bool SaveWithTail(const CPFileSpec& file, const CPPlistObject& array, size_t count, std::string_view text,
                      int depth);

    virtual CPPlistRef NewDictionary(size_t capacity);
    virtual CPPlistRef NewDictionaryForKey(const CPPlistRef& dict, ConstStr255Param key, size_t capacity);
    // Stores an empty dictionary under the key.
    virtual CPPlistRef SetObjectForKeyOnly(const CPPlistRef& dict, ConstStr255Param key);
    virtual CPPlistRef NewArrayForKey(const CPPlistRef& dict, ConstStr255Param key, size_t capacity);
    // False when the object is null or would end up inside itself.
    virtual bool SetObject(const CPPlistRef& dict, ConstStr255Param key, const CPPlistRef& object);
    virtual void SetString(const CPPlistRef& dict, ConstStr255Param key, ConstStr255Param value);
    virtual void SetShort(const CPPlistRef& dict, ConstStr255Param key, SInt16 value);
    virtual void SetLong(const CPPlistRef& dict, ConstStr255Param key, SInt32 value);
    virtual void SetDouble(const CPPlistRef& dict, ConstStr255Param key, double value);
    virtual void SetBool(const CPPlistRef& dict, ConstStr255Param key, bool value);
    virtual void SetDate(const CPPlistRef& dict, ConstStr255Param key, CPDate value);
    virtual void RemoveKey(const CPPlistRef& dict, ConstStr255Param key);
    virtual bool HasKey(const CPPlistRef& dict, ConstStr255Param key);
    // Empties keys, then appends every key in the dictionary's order.
    virtual void GetKeys(const CPPlistRef& dict, std::vector<PString>& keys);

    // True when the key holds a value of that kind: a text (cut to 255 Mac Roman
    // characters); a number; a number or a text ("Y", "O", "T" or a digit 1 to 9 at its
    // start reads true) for GetBool; a date.
    virtual bool GetString(const CPPlistRef& dict, ConstStr255Param key, PString& value);
    virtual bool GetShort(const CPPlistRef& dict, ConstStr255Param key, SInt16& value);
    virtual bool GetLong(const CPPlistRef& dict, ConstStr255Param key, SInt32& value);
    virtual bool GetDouble(const CPPlistRef& dict, ConstStr255Param key, double& value);
    virtual bool GetBool(const CPPlistRef& dict, ConstStr255Param key, bool& value);
    virtual bool GetDate(const CPPlistRef& dict, ConstStr255Param key, CPDate& value);
    virtual CPPlistRef GetDictionary(const CPPlistRef& dict, ConstStr255Param key);
    virtual CPPlistRef GetArray(const CPPlistRef& dict, ConstStr255Param key);

    virtual CPPlistRef NewArray(size_t capacity);
    virtual CPPlistRef AddNewDictionary(const CPPlistRef& array, size_t capacity);
    virtual bool AddObject(const CPPlistRef& array, const CPPlistRef& object);
    virtual CPPlistRef AddNewArray(const CPPlistRef& array, size_t capacity);
    virtual bool AddValue(const CPPlistRef& array, const CPPlistRef& object);
    virtual void AddString(const CPPlistRef& array, ConstStr255Param value);
    virtual void AddShort(const CPPlistRef& array, SInt16 value);
    virtual void AddLong(const CPPlistRef& array, SInt32 value);
    virtual void AddDouble(const CPPlistRef& array, double value);
    virtual void AddBool(const CPPlistRef& array, bool value);
    virtual void AddDate(const CPPlistRef& array, CPDate value);
    virtual void RemoveAt(const CPPlistRef& array, UInt32 index);

    // Entries of a dictionary or elements of an array; 0 for null.
    virtual UInt32 Count(const CPPlistRef& container);
    // True when there is an element of a fitting kind at that position. Numbers from
    // texts are read as the texts' integer or number value. GetLongAt cuts a real
    // toward zero; GetBoolAt reads "Y" or "y" (and a true boolean or number) as true.
    virtual bool GetStringAt(const CPPlistRef& array, UInt32 index, PString& value);
    virtual bool GetShortAt(const CPPlistRef& array, UInt32 index, SInt16& value);
    virtual bool GetLongAt(const CPPlistRef& array, UInt32 index, SInt64& value);
    virtual bool GetDoubleAt(const CPPlistRef& array, UInt32 index, double& value);
    virtual bool GetBoolAt(const CPPlistRef& array, UInt32 index, bool& value);
    virtual bool GetDateAt(const CPPlistRef& array, UInt32 index, CPDate& value);
    virtual CPPlistRef GetAt(const CPPlistRef& array, UInt32 index);  // a container, or null
    virtual CPPlistRef GetObjectAt(const CPPlistRef& array, UInt32 index);

    // Record fields, keyed by the field id's four characters, by the descriptor's type
    // codes ('bool', 'char', 'code', 'pstr', 'date', 'enum', 'link', 'rsid', 'shrt',
    // 'long', 'num '; other types store and read nothing).
    virtual void SetFieldFromText(const CPPlistRef& dict, OSType fieldId, OSType fieldType, ConstStr255Param text);
    virtual void SetFieldFromRecord(const CPPlistRef& dict, OSType fieldId, OSType fieldType, const void* record,
                                    SInt32 offset);
    // Stores the dictionary's value into the field (size bytes at offset; a 'pstr' is
    // cut to fit). An absent value leaves a date or number field as it was and clears
    // the others.
    virtual void ReadField(const CPPlistRef& dict, OSType fieldId, OSType fieldType, void* record, SInt32 offset,
                           UInt32 size = 256);
    // The value as text: "Y" or "N", the text, the date text, the decimal number, or
    // the number with 2 decimals. Empty when absent.
    virtual void GetFieldText(const CPPlistRef& dict, OSType fieldId, OSType fieldType, PString& text);

    virtual void ExportRecord(const CPPlistRef& dict, const void* record, const CPDataStructure& descriptor);
    // Only the fields whose texts differ (ignoring case and accents).
    virtual void ExportRecordChanges(const CPPlistRef& dict, const void* newRecord, const void* oldRecord,
                                     const CPDataStructure& descriptor);
    // One dictionary per record of the descriptor's set, in presentation order: "id"
    // and the record's fields (the descriptor's record argument is the 16-bit id).
    virtual void ExportSet(const CPPlistRef& array, const CPResourceStructure& descriptor);
    // A new array under the key (the set's name without one), filled by ExportSet.
    virtual CPPlistRef ExportSetForKey(const CPPlistRef& dict, const CPResourceStructure& descriptor,
                                       ConstStr255Param key);
    // Every field present in the dictionary, through the descriptor's text-to-field;
    // fields the dictionary lacks are left as they are.
    virtual void ImportRecord(const CPPlistRef& dict, void* record, const CPDataStructure& descriptor);

protected:
    CPPlistRef mRoot;
};

// The text of a field's key: its id's four characters.
PString CPPropertyListFieldKey(OSType fieldId);
// CPDate <-> the stored date (see CPPropertyList).
double CPPropertyListDate(CPDate date);
CPDate CPPropertyListToCPDate(double unixSeconds);
