#pragma once

#include <QMap>
#include <QString>

// The job settings: string keys to string values, frozen from the main form at launch and copied by the job.
// Keys: "source", "DV", "duree", "destination", "framepump", "srcdim" (with "framepump" "1" only), "filters",
// "videoCodec", "extension", "nbPass", "framerate", "debitVideo", "dimensions", "freq", the four crop keys
// "cropTop", "cropBottom", "cropLeft", "cropRight" (together, while a crop is in force), and "codecAudio",
// "canaux", "debitAudio" (together, when the job has audio), and "quality" (the constant-quality number,
// in place of the bitrate, when the form chose it).
using JobSettings = QMap<QString, QString>;

// Terms the steps decide by.
namespace JobTerms {

// The presence of "codecAudio" is the only sign that a job has audio.
bool hasAudio(const JobSettings& settings);
bool isH264InMp4(const JobSettings& settings);
bool needsMuxing(const JobSettings& settings);
bool isTwoPass(const JobSettings& settings);

// The jobs the converter always ran (MPEG-4, XviD or H.264 at a bitrate, in AVI or MP4, with MP3 sound or
// AAC beside H.264 in MP4) keep their steps: sound extracted, encoded and muxed beside the video. Every
// other job is one ffmpeg run per pass that writes the finished file, picture and sound together.
bool isSingleRun(const JobSettings& settings);
bool hasConstantQuality(const JobSettings& settings);

} // namespace JobTerms
