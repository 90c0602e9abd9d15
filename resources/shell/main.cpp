// kestrane-cli-docs: writes, at build time, what the shell and man read of kestrane-cli from the program
// itself, so that they follow its commands and options:
//   kestrane-cli-docs man-section CLI OUT             the COMMANDS section of its manual page (help2man
//   --include) kestrane-cli-docs completion CLI TEMPLATE OUT     its bash completion
#include "CliHelp.h"
#include "CompletionScript.h"
#include "ManSection.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

int fail(const QString& message) {
    QTextStream(stderr) << "kestrane-cli-docs: " << message << '\n';
    return 1;
}

int write(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString mode = arguments.value(0);
    if (mode == QLatin1String("man-section") && arguments.size() == 3) {
        const QString cli = arguments.at(1);
        return write(arguments.at(2),
                     ManSection::commandsSection(QFileInfo(cli).fileName(), CliHelp::commandsOf(cli)));
    }
    if (mode == QLatin1String("completion") && arguments.size() == 4) {
        const QString cli = arguments.at(1);
        QFile templateFile(arguments.at(2));
        if (!templateFile.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(templateFile.fileName()));
        QString problem;
        const QString words = CompletionScript::wordFunctions(
            CliHelp::optionsOf(CliHelp::helpOf(cli, {QStringLiteral("--help")})), CliHelp::commandsOf(cli),
            CompletionScript::fixedValues(), &problem);
        if (words.isEmpty())
            return fail(problem);
        return write(arguments.at(3),
                     CompletionScript::script(QString::fromUtf8(templateFile.readAll()), words));
    }
    return fail(QStringLiteral("usage: kestrane-cli-docs man-section CLI OUT | completion CLI TEMPLATE OUT"));
}
