// The items of the document maker: one per PICT, DOC, TEXT or TABLE line, given the
// line's parameters one by one, drawn once, then destroyed.
//
// DOC places page 1 of a PDF file, PICT a picture: a PNG or JPEG file (recognised by its
// content, natural size one point a pixel) is drawn scaled into each cell; a picture
// record is placed but draws nothing. Their FOLDER and FILE resolve only below the
// script's location: a component that is empty, ".", "..", or holds '/', '\' or NUL
// draws nothing, and so does a path that leads out of the location's folder (links
// included), a file over 64 MiB, and a width or height not above 0. At a web location
// the file is fetched (https only, an answer other than 200 is none); a PDF is drawn
// from a temporary copy removed once the item is drawn.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/files/CPDocLocation.h"
#include "documents/CPDocMaker.h"

inline constexpr UInt64 kCPDocMakerMaxFileSize = 64ull << 20;
inline constexpr SInt64 kCPDocMakerInfinite = 65535;

// The bytes at address + name (https only) through an HTTP session of its own; false
// when the address is refused, nothing came back, the status is not 200 or the body is
// over 64 MiB.
bool CPDocMakerFetch(ConstStr255Param base, ConstStr255Param name, std::string& bytes);

class CPDocMakerItem {
public:
    CPDocMakerItem(CPDocMaker& maker, SInt64 run, const Rect& page);
    virtual ~CPDocMakerItem();
    CPDocMakerItem(const CPDocMakerItem&) = delete;
    CPDocMakerItem& operator=(const CPDocMakerItem&) = delete;

    // NAME in the base; the kinds take theirs first.
    virtual void SetParameter(ConstStr255Param name, ConstStr255Param raw, ConstStr255Param value);
    virtual void Draw(CPGraphicEnv& env, const Rect& page) = 0;

    const PString& GetName() const { return mName; }
    const Rect& GetGridRect() const { return mGrid; }

protected:
    CPDocMaker& mMaker;
    SInt64 mRun;
    Rect mPage;
    PString mName;
    Rect mGrid{0, 0, 0, 0};
};

// What the picture and the document items share: the file and its placement.
class CPDocMakerPlacedItem : public CPDocMakerItem {
public:
    CPDocMakerPlacedItem(CPDocMaker& maker, SInt64 run, const Rect& page, const CPDocLocation& location);
    void SetParameter(ConstStr255Param name, ConstStr255Param raw, ConstStr255Param value) override;

    const PString& GetFolder() const { return mFolder; }
    // The location and name FOLDER and FILE lead to; false when they lead nowhere allowed.
    bool Resolve(CPDocLocation& location, PString& name);
    // For a folder location, the checked path of the file (regular, inside the script's
    // folder once links are followed, at most 64 MiB); false otherwise.
    bool CheckedPath(const CPDocLocation& location, ConstStr255Param name, std::string& path) const;
    // Lays out the copies of an item w0 by h0 on the page and calls draw for each cell
    // that touches it; answers the number of cells drawn.
    SInt32 Place(SInt64 w0, SInt64 h0, const std::function<void(const Rect&)>& draw);

protected:
    CPDocLocation mLocation;
    PString mFolder;
    PString mFile;
    SInt64 mHRef = 0, mHPos = 0, mWidth = -1, mHCount = 1;
    SInt16 mHAlign = 1;
    SInt64 mVRef = 0, mVPos = 0, mHeight = -1, mVCount = 1;
    SInt16 mVAlign = 1;
    SInt64 mMode = 0;
};

class CPDocMakerDocItem : public CPDocMakerPlacedItem {
public:
    using CPDocMakerPlacedItem::CPDocMakerPlacedItem;
    void Draw(CPGraphicEnv& env, const Rect& page) override;
};

// One picture file of a location: a folder's file or a files pack's item.
class CPDocMakerImageRef {
public:
    CPDocMakerImageRef(const CPDocLocation& location, ConstStr255Param name);
    virtual ~CPDocMakerImageRef();
    CPDocMakerImageRef(const CPDocMakerImageRef&) = delete;
    CPDocMakerImageRef& operator=(const CPDocMakerImageRef&) = delete;

    // The file's bytes (loaded on first use); null when there are none.
    const std::string* GetPicture();
    // The natural size as (0, 0, height, width): a PNG's or JPEG's pixels, a picture
    // record's frame; false when there is none.
    bool GetFrame(Rect& frame);
    // 'PNGf', 'JPEG', 'PICT' by content, 0 otherwise.
    OSType GetFileType();

private:
    CPDocLocation mLocation;
    PString mName;
    bool mLoaded = false;
    bool mHave = false;
    std::string mBytes;
};

class CPDocMakerPictureItem : public CPDocMakerPlacedItem {
public:
    using CPDocMakerPlacedItem::CPDocMakerPlacedItem;
    void Draw(CPGraphicEnv& env, const Rect& page) override;
};

// The justification keywords (any case): LEFT 1, RIGHT 2, CENTER 3, FULL 4 across;
// TOP 1, BOTTOM 2, CENTER 3, FULL 4 down; another value leaves current.
UInt8 CPDocMakerHJustif(ConstStr255Param value, UInt8 current);
UInt8 CPDocMakerVJustif(ConstStr255Param value, UInt8 current);

// A colour text: a name (BLACK, GRAY, LIGHTGRAY, DARKGRAY, WHITE, YELLOW, MAGENTA, RED,
// CYAN, GREEN, BLUE, any case) or "r,g,b" with 0 to 255 each; false when it is none.
bool CPDocMakerParseColor(ConstStr255Param text, RGBColor& color);

class CPDocMakerTextItem : public CPDocMakerItem {
public:
    using CPDocMakerItem::CPDocMakerItem;
    void SetParameter(ConstStr255Param name, ConstStr255Param raw, ConstStr255Param value) override;
    void Draw(CPGraphicEnv& env, const Rect& page) override;
    // Sets the item's font in env; its colour in color.
    void ApplyFont(CPGraphicEnv& env, RGBColor& color);

private:
    PString mText, mFont, mSize, mFace, mStyle, mColor;
    UInt8 mHJustif = 1, mVJustif = 2;
    SInt64 mLeft = 0, mRight = 0, mTop = 0, mBottom = 0;
};

class CPDocMakerTableItem : public CPDocMakerItem {
public:
    CPDocMakerTableItem(CPDocMaker& maker, SInt64 run, const Rect& page);
    void SetParameter(ConstStr255Param name, ConstStr255Param raw, ConstStr255Param value) override;
    void Draw(CPGraphicEnv& env, const Rect& page) override;
    // The drawing widths of the columns.
    std::vector<SInt64> ColumnWidths() const;

private:
    void DrawCells(CPGraphicEnv& env, SInt64 x0, SInt64 top, SInt64 bottom, bool header, SInt64 line,
                   const std::vector<SInt64>& widths);

    std::vector<CPDocMakerColumn> mColumns;
    UInt8 mHJustif = 4;
    SInt64 mLeft = 0, mRight = 0, mTop = 0;
    PString mBackground, mColor, mHeaderBackground, mLineColor, mLinesBackground, mPenWidth, mLineSeparators,
        mFirstColumnBackground, mColumnSeparators;
    SInt64 mHeaderHeight = 20, mLineHeight = 20, mLines = 0, mFirstLine = 1;
};
