#pragma once

#include "pipeline/JobSettings.h"
#include "pipeline/ToolPaths.h"

#include <QStringList>
#include <optional>

// The steps before the video: the export to an intermediate movie, the audio extraction (both by Reframer)
// and the audio encoding (ffmpeg for MP3, faac for AAC).

// "DV.set" when the stored intermediate codec is 1, "sv3.set" otherwise (missing default included).
QString exportSettingsFile(std::optional<int> codecInterm);
// The "codecInterm" preference, when it is stored.
std::optional<int> storedCodecInterm();
// The intermediate movie that replaces "source" for every later step.
QString exportedSourcePath(const QString& pathProjet);
QStringList exportArguments(const QString& source, const QString& pathProjet,
                            const QString& settingsFilePath);

// "wav48.set" for a "freq" of 8 (48000 Hz), "wav44.set" for 4.
QString extractionSettingsFile(const JobSettings& settings);
QStringList extractionArguments(const JobSettings& settings, const QString& pathProjet,
                                const QString& settingsFilePath);

// The shell command line of the audio encoding. Both encoders are given the job's "debitAudio" (kbit/s,
// all channels together) and "canaux".
QString audioEncodingCommandLine(const JobSettings& settings, const QString& pathProjet,
                                 const ToolPaths& tools);
bool audioIsAac(const JobSettings& settings);
// faac's options for the job's bitrate and channels (" -b 96 --channels 1"); empty when the record has none.
QString faacOptions(const JobSettings& settings);
