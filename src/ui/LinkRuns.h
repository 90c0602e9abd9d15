#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

class QTextDocument;

// Link runs of a laid-out document: which characters form one link, and where they are drawn. Geometry is
// in document coordinates, as the document's own layout gives it.

// A maximal run of characters whose anchor holds the same URL; `url` is empty for plain text.
struct LinkRun {
    int start = 0;
    int end = 0;
    QString url;
    bool isLink() const { return !url.isEmpty(); }
    friend bool operator==(const LinkRun&, const LinkRun&) = default;
};

// A place where the pointer shows the hand: part of a link run, cut down to what is visible.
struct LinkArea {
    QRectF rect;
    QString url;
};

namespace LinkColours {
// While a click on the link is held with the pointer over it.
inline QColor pressed() {
    return QColor::fromRgbF(1.0f, 0.5f, 0.0f);
}
// From the end of a click on the link onwards.
inline QColor visited() {
    return QColor::fromRgbF(0.1f, 0.3f, 0.8f, 1.0f);
}
} // namespace LinkColours

// Every link run, in text order.
QList<LinkRun> linkRuns(const QTextDocument& document);

// The link run that holds the character at `position`; a run without URL when that character is no link.
LinkRun linkRunAt(const QTextDocument& document, int position);

// One rectangle per line that the run's characters occupy.
QList<QRectF> linkRunRects(const QTextDocument& document, const LinkRun& run);

// The parts of the link runs that lie inside `visible`.
QList<LinkArea> visibleLinkAreas(const QTextDocument& document, const QRectF& visible);

// Recolours the run's characters, leaving their other formats alone.
void colourLinkRun(QTextDocument& document, const LinkRun& run, const QColor& colour);
