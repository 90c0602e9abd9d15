#pragma once

#include <QObject>
#include <QSettings>
#include <QVariant>

// The user's stored preferences. Whether a key is stored at all matters (first start, "when absent" rules),
// so absence is reported by has() rather than folded into a default value. Writes reach disk at once.
class Defaults final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Defaults)

public:
    static Defaults& shared();

    bool has(const QString& key) const;
    QVariant value(const QString& key) const;
    bool boolValue(const QString& key) const;
    int intValue(const QString& key) const;

    void setValue(const QString& key, const QVariant& value);
    void setBool(const QString& key, bool value) { setValue(key, value); }
    void remove(const QString& key);

    // The settings file; under QStandardPaths test mode it lies in the test area, never in the user's folder.
    static QString storagePath();

signals:
    void changed(const QString& key);

private:
    Defaults();
    QSettings m_settings;
};
