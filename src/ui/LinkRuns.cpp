/*
 * Groups a document's anchor fragments into link runs and maps them to rectangles from the
 * document layout. The run lookup and the visible-area query both rebuild the full run list on
 * each call, so their cost grows with the document.
 */
#include "ui/LinkRuns.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

QList<LinkRun> linkRuns(const QTextDocument& document) {
    QList<LinkRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString url = fragment.charFormat().anchorHref();
            if (url.isEmpty())
                continue;
            const int start = fragment.position();
            const int end = start + fragment.length();
            // Formats other than the anchor (a pressed colour, say) split a run into several fragments.
            if (!runs.isEmpty() && runs.last().end == start && runs.last().url == url)
                runs.last().end = end;
            else
                runs.append({start, end, url});
        }
    }
    return runs;
}

LinkRun linkRunAt(const QTextDocument& document, int position) {
    for (const LinkRun& run : linkRuns(document)) {
        if (position >= run.start && position < run.end)
            return run;
    }
    // Ends are exclusive: with a run from 10 to 20, position 20 gets the plain one-character run
    // 20 to 21.
    return {position, position + 1, {}};
}

QList<QRectF> linkRunRects(const QTextDocument& document, const LinkRun& run) {
    QList<QRectF> rects;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.findBlock(run.start); block.isValid() && block.position() < run.end;
         block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines)
            continue;
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const int lineStart = block.position() + line.textStart();
            // Clamps the run to this line: a line starting at 100 with 30 characters and a run
            // from 120 to 140 give 120 to 130.
            const int from = std::max(run.start, lineStart);
            const int to = std::min(run.end, lineStart + line.textLength());
            if (from >= to)
                continue;
            const qreal x1 = line.cursorToX(from - block.position());
            const qreal x2 = line.cursorToX(to - block.position());
            // line.y() is relative to its block, hence the shift by the block's top-left; min and
            // abs keep the width positive when x2 lies left of x1, as in right-to-left text.
            rects.append(
                QRectF(std::min(x1, x2), line.y(), std::abs(x2 - x1), line.height()).translated(origin));
        }
    }
    return rects;
}

QList<LinkArea> visibleLinkAreas(const QTextDocument& document, const QRectF& visible) {
    QList<LinkArea> areas;
    for (const LinkRun& run : linkRuns(document)) {
        for (const QRectF& rect : linkRunRects(document, run)) {
            const QRectF shown = rect.intersected(visible);
            if (!shown.isEmpty())
                areas.append({shown, run.url});
        }
    }
    return areas;
}

void colourLinkRun(QTextDocument& document, const LinkRun& run, const QColor& colour) {
    QTextCursor cursor(&document);
    cursor.setPosition(run.start);
    cursor.setPosition(run.end, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(colour);
    // Merging replaces only the foreground, so the anchor and underline stay.
    cursor.mergeCharFormat(format);
}
