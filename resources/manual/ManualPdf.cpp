// Writes the user manual "manuel.pdf" from its Markdown source and the screenshots beside it:
//   kestrane-manual-pdf SOURCE.md OUT.pdf
// A picture that is missing or unreadable stops the build rather than leaving a hole in the manual.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <algorithm>
#include <utility>

namespace {

// Four fifths of the text width of an A4 page with the 2 cm margins of printing, in the 96-dpi units the
// layout uses: wide enough to read a window, narrow enough to leave room for its text on the page.
constexpr qreal pictureWidthLimit = 520.0;

// Scales every picture down to the text width, keeping its proportions; false when one cannot be read.
bool fitPictures(QTextDocument& manual, const QDir& base) {
    QList<std::pair<QTextFragment, QTextImageFormat>> pictures;
    for (QTextBlock block = manual.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                pictures.append({it.fragment(), it.fragment().charFormat().toImageFormat()});
        }
    }
    for (auto& [fragment, format] : pictures) {
        const QString file = base.filePath(format.name());
        const QImage picture(file);
        if (picture.isNull()) {
            QTextStream(stderr) << "kestrane-manual-pdf: cannot read the picture " << file << "\n";
            return false;
        }
        const qreal width = std::min<qreal>(picture.width(), pictureWidthLimit);
        format.setWidth(width);
        format.setHeight(width * picture.height() / picture.width());
        format.setName(QUrl::fromLocalFile(file).toString());
        QTextCursor cursor(&manual);
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        QTextStream(stderr) << "usage: kestrane-manual-pdf SOURCE.md OUT.pdf\n";
        return 2;
    }
    QFile source(arguments.at(1));
    if (!source.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "kestrane-manual-pdf: cannot read " << source.fileName() << ": "
                            << source.errorString() << "\n";
        return 1;
    }

    QTextDocument manual;
    manual.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    manual.setMarkdown(QString::fromUtf8(source.readAll()), QTextDocument::MarkdownDialectGitHub);
    if (!fitPictures(manual, QFileInfo(source).absoluteDir()))
        return 1;

    QPdfWriter pdf(arguments.at(2));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    pdf.setTitle(QStringLiteral("Kestrane user manual"));
    pdf.setCreator(QStringLiteral("Kestrane"));
    manual.print(&pdf);
    if (QFileInfo(arguments.at(2)).size() == 0) {
        QTextStream(stderr) << "kestrane-manual-pdf: nothing written to " << arguments.at(2) << "\n";
        return 1;
    }
    return 0;
}
