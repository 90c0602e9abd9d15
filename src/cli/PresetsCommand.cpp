/*
 * Parses the presets command's own arguments, of which only --help is known, then loads the preset
 * store and prints one line a preset to standard output: its name, a built-in mark, its
 * description and why it cannot be used, each when it applies. A load error goes to standard
 * error, but the listing still runs with whatever the store holds, and the command returns 0
 * unless its arguments cannot be parsed.
 */
#include "cli/PresetsCommand.h"

#include "platform/Strings.h"
#include "queue/PresetStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int runPresetsCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Lists the presets kestrane-cli convert --preset NAME takes: the built-in ones, then "
                       "those saved in the main window (kept in %1).")
            .arg(Presets::PresetStore::defaultPath()));
    parser.addHelpOption();
    // QCommandLineParser takes the first entry as the program's name, so the command's name goes
    // before the arguments it is to read.
    if (!parser.parse(QStringList{QStringLiteral("kestrane-cli presets")} + arguments)) {
        QTextStream(stderr) << "kestrane-cli: presets: " << parser.errorText() << '\n';
        return 1;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    Strings::install(*QCoreApplication::instance());
    Presets::PresetStore store;
    QString error;
    if (!store.load(&error))
        QTextStream(stderr) << "kestrane-cli: presets: " << error << '\n';
    QTextStream out(stdout);
    for (const Presets::Preset& preset : store.presets()) {
        out << preset.name << (preset.builtIn() ? " (built-in)" : "");
        if (!preset.description.isEmpty())
            out << ": " << preset.description;
        if (!preset.usable())
            out << " [cannot be used: " << preset.unusableReason << "]";
        out << '\n';
    }
    return 0;
}
