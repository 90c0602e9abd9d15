#pragma once

#include <QSize>
#include <QString>
#include <optional>

struct CropAmounts {
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
};

// Rounds down to a multiple of 16 (integer division truncating toward zero).
int roundDownTo16(int value);

// The output height for a requested width: 4:3 for ratio item 0, 16:9 for any other item.
int heightForWidth(int width, int ratioIndex);

// The source size written "%d x %d pixels" as integers (a part that cannot be read counts as 0).
QSize parseSourceSize(const QString& text);
struct SourceSizeF {
    float width = 0;
    float height = 0;
};
SourceSizeF parseSourceSizeF(const QString& text);
QString sourceSizeText(int width, int height);

// The source size rounded down to multiples of 16.
QSize sameAsSourceSize(const QString& sourceSizeText);

// Shrinks the output size by the share of the source that the crop removes, in multiples of 16.
// A source side of 0 leaves that output side unchanged.
QSize adaptDimensionsToCrop(const QString& sourceSizeText, float outputWidth, float outputHeight,
                            const CropAmounts& crop);
