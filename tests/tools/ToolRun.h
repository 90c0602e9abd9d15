#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Running the helper tools of the Resources folder and looking at what they wrote, with ffprobe and ffmpeg.
namespace ToolRun {

struct Result {
    int exitCode = -1;
    bool crashed = false;
    QByteArray standardOutput;
    QString standardError;
};

// The tool's path in the Resources folder the tests run against.
QString toolPath(const QString& name);

// Runs a tool to its end; standard output goes to outputFile when one is given (it is then not captured).
Result run(const QString& tool, const QStringList& arguments, const QString& outputFile = QString());

// ffprobe's JSON description of a file (format and streams; with countFrames, the frames decoded per stream).
QJsonObject probe(const QString& path, bool countFrames = false);
// The first stream of a kind ("video", "audio") in a probe, or an empty object.
QJsonObject streamOf(const QJsonObject& probe, const QString& kind);
// A number from a probe field written as text ("2.000000", "48000").
double number(const QJsonObject& object, const QString& key);

// ffmpeg's warnings and errors while decoding every stream of the file (empty when it decodes cleanly), but
// for its note that a raw audio stream's duration is estimated.
QString decodeComplaints(const QString& path);
// The checksums of the decoded pictures of the file's first video stream, as ffmpeg outputs them at their
// times (pictures whose times do not advance are dropped, as a player would).
QStringList pictureHashes(const QString& path, const QStringList& inputOptions = {});
// The checksums of the packets of every stream, copied without decoding (stream index, size, checksum).
QStringList packetHashes(const QString& path, const QStringList& inputOptions = {});

// The presentation times of the decoded pictures of the first video stream, in decoding output order.
QList<double> pictureTimes(const QString& path);

// The lines of a text, split on both "\r" and "\n", without empty ones.
QStringList lines(const QByteArray& text);

} // namespace ToolRun
