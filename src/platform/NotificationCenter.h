#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

using UserInfo = QMap<QString, QString>;

// Named notifications between objects that do not own each other. Delivery is synchronous and in the order
// the observers registered; an observer that is destroyed is dropped without having to unregister.
class NotificationCenter final {
    Q_DISABLE_COPY_MOVE(NotificationCenter)

public:
    using Handler = std::function<void(const UserInfo&)>;

    static NotificationCenter& shared();

    void addObserver(QObject* observer, const QString& name, Handler handler);
    void removeObserver(QObject* observer);
    void post(const QString& name, const UserInfo& userInfo = {});

    int observerCount(const QString& name) const;
    // The names an observer is registered for, in the order it registered them.
    QStringList namesObservedBy(const QObject* observer) const;

private:
    NotificationCenter() = default;

    struct Registration {
        QPointer<QObject> observer;
        QString name;
        Handler handler;
        quint64 serial;
    };
    std::vector<Registration> m_registrations;
    quint64 m_nextSerial = 0;
};
