#pragma once

#include <QString>

// Kilobits that one megabyte of target file size buys.
inline constexpr int kKilobitsPerMegabyte = 8290;

// The video bitrate (kbit/s) that fills `megabytes` over `seconds` beside `audioKbps` of audio; never below
// 0. A duration of 0 seconds gives 0 rather than a division by zero; the launch check then refuses it.
int videoBitrateForSize(int megabytes, int seconds, int audioKbps);

// The decimal integer a text starts with ("128 kbit/s" -> 128), after leading white space; 0 when none.
int leadingInteger(const QString& text);
