// Renders the application icon for the desktop's icon theme:
//   kestrane-icon-png ICON.svg THEME_DIR SIZE...
// writes THEME_DIR/hicolor/SIZExSIZE/apps/kestrane.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 4) {
        QTextStream(stderr) << "usage: kestrane-icon-png ICON.svg THEME_DIR SIZE...\n";
        return 2;
    }
    for (const QString& sizeText : arguments.mid(3)) {
        const int size = sizeText.toInt();
        // Drawn from the vector picture at each size, never scaled from another bitmap.
        QImageReader reader(arguments.at(1));
        reader.setScaledSize(QSize(size, size));
        const QImage icon = reader.read();
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(arguments.at(2)).arg(size);
        const QString file = folder + QStringLiteral("/kestrane.png");
        if (size <= 0 || icon.isNull() || !QDir().mkpath(folder) || !icon.save(file)) {
            QTextStream(stderr) << "kestrane-icon-png: cannot make " << file << ": " << reader.errorString()
                                << "\n";
            return 1;
        }
    }
    return 0;
}
