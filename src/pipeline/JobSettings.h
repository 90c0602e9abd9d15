#pragma once

#include <QMap>
#include <QString>

// The job settings: string keys to string values, frozen from the main form at launch and copied by the job.
// Keys: "source", "DV", "duree", "destination", "framepump", "srcdim" (with "framepump" "1" only), "filters",
// "videoCodec", "extension", "nbPass", "framerate", "debitVideo", "dimensions", "freq", the four crop keys
// "cropTop", "cropBottom", "cropLeft", "cropRight" (together, while a crop is in force), and "codecAudio",
// "canaux", "debitAudio" (together, when the job has audio).
using JobSettings = QMap<QString, QString>;

// Terms the steps decide by.
namespace JobTerms {

// The presence of "codecAudio" is the only sign that a job has audio.
bool hasAudio(const JobSettings& settings);
bool isH264InMp4(const JobSettings& settings);
bool needsMuxing(const JobSettings& settings);
bool isTwoPass(const JobSettings& settings);

} // namespace JobTerms
