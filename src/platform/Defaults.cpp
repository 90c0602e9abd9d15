/*
 * Wraps one INI QSettings file under the generic config location as a process-wide object. Each
 * write or removal is synced at once and announced through changed(key). boolValue and intValue
 * give false and 0 for absent keys, so only has() tells absence.
 */
#include "platform/Defaults.h"

#include <QStandardPaths>

Defaults& Defaults::shared() {
    static Defaults instance;
    return instance;
}

QString Defaults::storagePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kestrane/Kestrane.conf");
}

Defaults::Defaults() : m_settings(storagePath(), QSettings::IniFormat) {}

bool Defaults::has(const QString& key) const { return m_settings.contains(key); }

QVariant Defaults::value(const QString& key) const { return m_settings.value(key); }

bool Defaults::boolValue(const QString& key) const { return m_settings.value(key, false).toBool(); }

int Defaults::intValue(const QString& key) const { return m_settings.value(key, 0).toInt(); }

void Defaults::setValue(const QString& key, const QVariant& value) {
    m_settings.setValue(key, value);
    m_settings.sync();
    emit changed(key);
}

void Defaults::remove(const QString& key) {
    m_settings.remove(key);
    m_settings.sync();
    emit changed(key);
}
