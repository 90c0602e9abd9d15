/*
 * Turns --preset or --preset-file into extra command-line arguments. It reads presets from the
 * named file or from the store, picks one by name with choosePreset, and converts its settings
 * with presetArguments, which skips any option the parser already has set. Returns an empty list
 * when neither option is given, and nullopt with a problem when reading or choosing fails.
 */
#include "cli/PresetOption.h"

#include "platform/Strings.h"
#include "queue/PresetArguments.h"
#include "queue/PresetFile.h"
#include "queue/PresetStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

std::optional<QStringList> presetOptionArguments(const QCommandLineParser& parser, QString* problem) {
    const bool fromFile = parser.isSet(QStringLiteral("preset-file"));
    if (!fromFile && !parser.isSet(QStringLiteral("preset")))
        return QStringList{};
    // Only with --preset-file can the name be empty; choosePreset gets it as it is.
    const QString name = parser.value(QStringLiteral("preset")).trimmed();
    // Presets speak in the texts of the user's language, as the rest of the command does.
    Strings::install(*QCoreApplication::instance());
    QTextStream warnings(stderr);
    QList<Presets::Preset> presets;
    QString source;
    if (fromFile) {
        source = QFileInfo(parser.value(QStringLiteral("preset-file"))).absoluteFilePath();
        const Presets::PresetReading reading = Presets::readPresetFile(source);
        if (!reading.ok()) {
            *problem = reading.error;
            return std::nullopt;
        }
        // Notes are printed as warnings and do not stop the command.
        for (const QString& note : reading.notes)
            warnings << "kestrane-cli: convert: " << source << ": " << note << '\n';
        presets = reading.presets;
    } else {
        if (name.isEmpty()) {
            *problem =
                QStringLiteral("--preset takes the name of a preset (kestrane-cli presets lists them)");
            return std::nullopt;
        }
        Presets::PresetStore store;
        QString error;
        // The built-ins stay usable beside a user file that cannot be read.
        if (!store.load(&error))
            warnings << "kestrane-cli: convert: " << error << '\n';
        presets = store.presets();
        // Passed to choosePreset as the name of where the presets came from.
        source = QStringLiteral("Kestrane's presets");
    }
    const Presets::PresetChoice choice = Presets::choosePreset(presets, name, source);
    if (!choice.preset) {
        *problem = choice.error;
        return std::nullopt;
    }
    return Presets::presetArguments(choice.preset->settings,
                                    [&parser](const QString& option) { return parser.isSet(option); });
}
