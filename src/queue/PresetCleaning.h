#pragma once

#include "pipeline/LaunchForm.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// A preset's settings as read from a file, checked against the settings Kestrane knows and the format
// table: what cannot be read is left out and said, what the format table refuses makes the preset unusable.
namespace Presets {

struct CleanedSettings {
    QJsonObject settings;   // the known keys with readable values: texts, or true for a flag
    QStringList notes;      // one line for each setting left out, and why
    QString unusableReason; // empty: the output can be written
};

CleanedSettings cleanSettings(const QJsonObject& raw);

// Why the output the settings describe cannot be written (an unknown codec or container, a pair the
// format table refuses, two passes or a quality the codec does not offer); empty when it can.
QString unusableReason(const QJsonObject& settings);

// The output part of the launch form the settings describe, the options' defaults for what they leave
// out: what the launch checks of the format table read.
LaunchForm outputFormOf(const QJsonObject& settings);

} // namespace Presets
