#pragma once

#include "app/OutputDimensions.h"

#include <QObject>

// The crop in effect for the next job: the source pixels removed at each edge.
class CropCTRL final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CropCTRL)

public:
    explicit CropCTRL(QObject* parent = nullptr) : QObject(parent) {}

    float cropTop() const { return m_crop.top; }
    float cropBottom() const { return m_crop.bottom; }
    float cropLeft() const { return m_crop.left; }
    float cropRight() const { return m_crop.right; }
    CropAmounts amounts() const { return m_crop; }
    void setAmounts(const CropAmounts& crop) { m_crop = crop; }

private:
    CropAmounts m_crop;
};
