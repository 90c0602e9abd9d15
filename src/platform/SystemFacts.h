#pragma once

#include <QString>
#include <QVersionNumber>

#include <optional>

// Facts about the machine that a few decisions need, read where Linux keeps them.
namespace SystemFacts {

// The processor lines of /proc/cpuinfo ("model name", "cpu", ...); nothing when the file cannot be read.
std::optional<QString> processorDescription(const QString& cpuinfoPath = QStringLiteral("/proc/cpuinfo"));

// The Qt library this process runs on.
QVersionNumber toolkitRuntimeVersion();

// The number of processors as the text "hw.ncpu: N".
QString processorCountText();

} // namespace SystemFacts
