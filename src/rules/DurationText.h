#pragma once

#include <QString>

// The duration text of the form: hours, minutes and seconds joined by ":", each at least two digits.
QString secondesToMencoderFormat(int seconds);
// Reads "h:m:s" back to whole seconds; a part that cannot be read counts as 0, and so do those after it.
int retourEnSeconde(const QString& text);
