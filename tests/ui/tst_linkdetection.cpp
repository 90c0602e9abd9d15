// Addresses in rich text made into links, and where those links lie once the text is laid out.
#include "ui/LinkRuns.h"
#include "ui/URLMutableAttributedString.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// This colour is handed to detectURLs, then compared to check a link's colour and that recolouring
// another run leaves it alone.
const QColor linkBlue(0, 0, 255);

// charFormat gives the format of the character before the cursor, hence position + 1. The
// const_cast is only there because QTextCursor takes a non-const document; the cursor only reads.
QTextCharFormat formatAt(const QTextDocument& document, int position) {
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Each link run as "characters=url", in text order.
QStringList describeLinks(const QTextDocument& document) {
    QStringList links;
    // toRawText keeps every character as stored, so run offsets index it directly.
    const QString raw = document.toRawText();
    for (const LinkRun& run : linkRuns(document))
        links << raw.mid(run.start, run.end - run.start) + QLatin1Char('=') + run.url;
    return links;
}

} // namespace

// The pure helpers, textTokens and urlTextForToken, are tested first. Then detectURLs on whole
// documents, and finally the geometry of runs after layout.
class TestLinkDetection final : public QObject {
    Q_OBJECT

private slots:
    void tokens_data();
    void tokens();
    void rulesInOrder_data();
    void rulesInOrder();
    void detection_data();
    void detection();
    void attributesOfALink();
    void nothingToDetect_data();
    void nothingToDetect();
    void runsSurviveRecolouring();
    void runRectsFollowWrappedLines();
    void visibleAreasAreCut();
};

void TestLinkDetection::tokens_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tokens");
    // Tokens split on any white space, including tab, newline, U+2029, U+2028, carriage return and
    // the no-break space. Punctuation stays attached to its word, and empty text gives no tokens.
    QTest::newRow("spaces") << "a bb  ccc" << QStringList{"a", "bb", "ccc"};
    QTest::newRow("leading and trailing white space") << " \t a \n" << QStringList{"a"};
    QTest::newRow("punctuation stays") << "(see www.x.org)." << QStringList{"(see", "www.x.org)."};
    QTest::newRow("line and paragraph breaks")
        << QStringLiteral("a\u2029b\u2028c\rd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("no-break space") << QStringLiteral("a\u00a0b") << QStringList{"a", "b"};
    QTest::newRow("empty") << QString() << QStringList{};
}

void TestLinkDetection::tokens() {
    QFETCH(QString, text);
    QFETCH(QStringList, tokens);
    QStringList found;
    // A token is a start and a length in the original text, so mid recovers its characters.
    for (const TextToken& token : textTokens(text))
        found << text.mid(token.start, token.length);
    QCOMPARE(found, tokens);
}

void TestLinkDetection::rulesInOrder_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("url");
    QTest::newRow("scheme") << "https://kestrane.org"
                            << "https://kestrane.org";
    QTest::newRow("scheme mark in the middle") << "see:https://x.org"
                                               << "see:https://x.org";
    QTest::newRow("scheme wins over @") << "ftp://jo@ftp.x.org"
                                        << "ftp://jo@ftp.x.org";
    QTest::newRow("www") << "www.kestrane.org"
                         << "http://www.kestrane.org";
    QTest::newRow("www with a full stop") << "www.kestrane.org."
                                          << "http://www.kestrane.org.";
    QTest::newRow("www wins over @") << "www.jo@x.org"
                                     << "http://www.jo@x.org";
    QTest::newRow("www in capitals") << "WWW.kestrane.org"
                                     << "";
    QTest::newRow("www not at the start") << "x.www.org"
                                          << "";
    QTest::newRow("ftp") << "ftp.gnu.org/gnu"
                         << "ftp://ftp.gnu.org/gnu";
    QTest::newRow("ftp wins over @") << "ftp.jo@x.org"
                                     << "ftp://ftp.jo@x.org";
    QTest::newRow("ftp in capitals") << "FTP.gnu.org"
                                     << "";
    QTest::newRow("mail") << "jo@kestrane.org"
                          << "mailto:jo@kestrane.org";
    QTest::newRow("mail with a comma") << "jo@kestrane.org,"
                                       << "mailto:jo@kestrane.org,";
    QTest::newRow("plain word") << "Kestrane"
                                << "";
    QTest::newRow("plain dotted name") << "kestrane.org"
                                       << "";
}

void TestLinkDetection::rulesInOrder() {
    QFETCH(QString, token);
    QFETCH(QString, url);
    QCOMPARE(urlTextForToken(token), url);
}

void TestLinkDetection::detection_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("links");
    QTest::newRow("one of each") << "Web www.a.org/x, ftp ftp.b.org mail jo@c.org and https://d.org/x"
                                 << QStringList{"www.a.org/x,=http://www.a.org/x,",
                                                "ftp.b.org=ftp://ftp.b.org", "jo@c.org=mailto:jo@c.org",
                                                "https://d.org/x=https://d.org/x"};
    // A line break ends a token, so addresses on separate lines are found separately.
    QTest::newRow("across lines") << "first www.a.org\nsecond jo@c.org"
                                  << QStringList{"www.a.org=http://www.a.org", "jo@c.org=mailto:jo@c.org"};
    // Tokens the URL parser refuses are skipped, and detection goes on with the next token.
    QTest::newRow("refused by the URL parser") << "www.a<b>.org and jo@%zz and www.no.org, www.ok.org"
                                               << QStringList{"www.ok.org=http://www.ok.org"};
    QTest::newRow("refused address with spaces around") << "http://[::1 x" << QStringList{};
    QTest::newRow("capitals stay plain") << "WWW.A.ORG FTP.B.ORG" << QStringList{};
}

void TestLinkDetection::detection() {
    QFETCH(QString, text);
    QFETCH(QStringList, links);
    QTextDocument document;
    document.setPlainText(text);
    detectURLs(document, linkBlue);
    QCOMPARE(describeLinks(document), links);
    // Only character formats change; the text itself must stay the same.
    QCOMPARE(document.toPlainText(), text);
}

void TestLinkDetection::attributesOfALink() {
    QTextDocument document;
    // Bold and a 20 pt size are set on the address, to check that the link attributes are added on
    // top of them.
    document.setHtml(
        QStringLiteral("<p>Site: <b><span style=\"font-size:20pt\">www.kestrane.org</span></b> now</p>"));
    const QString before = document.toPlainText();
    detectURLs(document, linkBlue);
    QCOMPARE(document.toPlainText(), before);

    // The address lies in the first block, so its index in the plain text is also its document
    // position.
    const int start = int(before.indexOf(QLatin1String("www.")));
    const int end = start + int(QStringLiteral("www.kestrane.org").size());
    for (int position = start; position < end; ++position) {
        const QTextCharFormat format = formatAt(document, position);
        QVERIFY(format.isAnchor());
        QCOMPARE(format.anchorHref(), QStringLiteral("http://www.kestrane.org"));
        QCOMPARE(format.underlineStyle(), QTextCharFormat::SingleUnderline);
        QCOMPARE(format.foreground().color(), linkBlue);
        // What the text had before stays.
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
        QCOMPARE(format.fontPointSize(), 20.0);
    }
    // start - 2 falls in "Site: " and end + 1 in " now", both outside the link.
    for (const int plain : {start - 2, end + 1}) {
        const QTextCharFormat format = formatAt(document, plain);
        QVERIFY(!format.isAnchor());
        QCOMPARE(format.underlineStyle(), QTextCharFormat::NoUnderline);
    }
    // Any position inside a run returns the whole run. end is exclusive, so at end there is no
    // link.
    QCOMPARE(linkRunAt(document, start + 3),
             (LinkRun{start, end, QStringLiteral("http://www.kestrane.org")}));
    QVERIFY(!linkRunAt(document, end).isLink());
}

void TestLinkDetection::nothingToDetect_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("white space only") << " \t\n  \n";
    QTest::newRow("no address") << "Kestrane converts movies.";
}

void TestLinkDetection::nothingToDetect() {
    QFETCH(QString, text);
    QTextDocument document;
    document.setPlainText(text);
    const QString html = document.toHtml();
    detectURLs(document, linkBlue);
    // Identical HTML before and after shows that a document without addresses is left entirely
    // untouched.
    QCOMPARE(document.toHtml(), html);
}

void TestLinkDetection::runsSurviveRecolouring() {
    QTextDocument document;
    document.setPlainText(QStringLiteral("a www.one.org b jo@two.org"));
    detectURLs(document, linkBlue);
    const QList<LinkRun> runs = linkRuns(document);
    QCOMPARE(runs.size(), 2);

    // Colouring half a run splits its fragments but not the run.
    colourLinkRun(document, {runs[0].start, runs[0].start + 3, runs[0].url}, LinkColours::pressed());
    QCOMPARE(linkRuns(document), runs);
    colourLinkRun(document, runs[1], LinkColours::visited());
    QCOMPARE(formatAt(document, runs[1].start).foreground().color(), LinkColours::visited());
    QCOMPARE(formatAt(document, runs[1].end - 1).foreground().color(), LinkColours::visited());
    // The untouched end of the first run keeps linkBlue, so colourLinkRun changes only the range
    // it is given.
    QCOMPARE(formatAt(document, runs[0].end - 1).foreground().color(), linkBlue);
    QVERIFY(formatAt(document, runs[1].start).isAnchor());
}

void TestLinkDetection::runRectsFollowWrappedLines() {
    QTextDocument document;
    QTextOption wrapAnywhere;
    // The address has no spaces, so only WrapAnywhere can break it across lines at a width of 120.
    wrapAnywhere.setWrapMode(QTextOption::WrapAnywhere);
    document.setDefaultTextOption(wrapAnywhere);
    document.setPlainText(
        QStringLiteral("go https://kestrane.org/a/rather/long/address/that/wraps/over/lines"));
    detectURLs(document, linkBlue);
    // The width is set after detection, so the rectangles reflect the layout at that width.
    document.setTextWidth(120);
    const LinkRun run = linkRuns(document).value(0);
    const QList<QRectF> rects = linkRunRects(document, run);
    QVERIFY2(rects.size() >= 2, "the address fills more than one line");
    // Rectangles come one per line, top to bottom; the 0.5 allows for rounding where lines touch.
    for (int i = 1; i < rects.size(); ++i)
        QVERIFY(rects[i].top() >= rects[i - 1].bottom() - 0.5);
    // The run starts after "go ", not at the left edge; the next lines start at the left margin.
    QVERIFY(rects[0].left() > rects[1].left());
    for (const QRectF& rect : rects)
        QVERIFY(rect.right() <= 120.5);
}

void TestLinkDetection::visibleAreasAreCut() {
    QTextDocument document;
    // Ten line breaks put the second link well below the first, leaving room for a window that
    // holds only part of the top link.
    document.setPlainText(QStringLiteral("www.top.org\n\n\n\n\n\n\n\n\n\njo@bottom.org"));
    detectURLs(document, linkBlue);
    document.setTextWidth(300);
    const QList<LinkRun> runs = linkRuns(document);
    QCOMPARE(runs.size(), 2);
    const QRectF top = linkRunRects(document, runs[0]).value(0);
    const QRectF bottom = linkRunRects(document, runs[1]).value(0);

    // A window covering the whole text returns both areas, each with the same rectangle as its
    // run.
    const QList<LinkArea> all = visibleLinkAreas(document, QRectF(0, 0, 300, bottom.bottom() + 10));
    QCOMPARE(all.size(), 2);
    QCOMPARE(all[0].rect, top);
    QCOMPARE(all[1].url, QStringLiteral("mailto:jo@bottom.org"));

    // A window over the lower half of the top link only: one area, cut to the window.
    const QRectF window(0, top.center().y(), 300, bottom.top() - top.center().y() - 1);
    const QList<LinkArea> cut = visibleLinkAreas(document, window);
    QCOMPARE(cut.size(), 1);
    QCOMPARE(cut[0].url, QStringLiteral("http://www.top.org"));
    QCOMPARE(cut[0].rect, top.intersected(window));
}

// QTEST_MAIN creates the application object the text layout runs in.
QTEST_MAIN(TestLinkDetection)
#include "tst_linkdetection.moc"
