/*
 * Keeps one process-wide list of registrations, each an observer, a name, a handler and a serial
 * from an ever-increasing counter. addObserver appends and hooks the observer's destroyed signal
 * to removeObserver, so a dead observer drops out on its own. removeObserver also sweeps out
 * entries whose pointer has already gone null. post calls handlers synchronously in list order,
 * which is registration order.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::addObserver(QObject* observer, const QString& name, Handler handler) {
    m_registrations.push_back({observer, name, std::move(handler), m_nextSerial++});
    // Each call makes its own connection, so an observer registered for two names runs
    // removeObserver twice on destruction, and the second pass finds nothing.
    QObject::connect(observer, &QObject::destroyed, observer, [this, observer] { removeObserver(observer); });
}

void NotificationCenter::removeObserver(QObject* observer) {
    std::erase_if(m_registrations, [observer](const Registration& r) {
        return r.observer.isNull() || r.observer.data() == observer;
    });
}

void NotificationCenter::post(const QString& name, const UserInfo& userInfo) {
    // Handlers may add or remove observers (an alert may close a window); walk a snapshot of the serials
    // and look each one up again so a removed observer is never called.
    std::vector<quint64> serials;
    for (const auto& r : m_registrations) {
        if (r.name == name)
            serials.push_back(r.serial);
    }
    for (quint64 serial : serials) {
        auto it = std::find_if(m_registrations.begin(), m_registrations.end(),
                               [serial](const Registration& r) { return r.serial == serial; });
        if (it == m_registrations.end() || it->observer.isNull())
            continue;
        // The handler is copied before the call because a handler that removes observers erases
        // from the vector, invalidating the iterator and destroying the stored function while it
        // runs.
        Handler handler = it->handler;
        handler(userInfo);
    }
}

int NotificationCenter::observerCount(const QString& name) const {
    return int(std::count_if(m_registrations.begin(), m_registrations.end(), [&name](const Registration& r) {
        return r.name == name && !r.observer.isNull();
    }));
}

QStringList NotificationCenter::namesObservedBy(const QObject* observer) const {
    QStringList names;
    for (const auto& r : m_registrations) {
        if (r.observer.data() == observer)
            names << r.name;
    }
    return names;
}
