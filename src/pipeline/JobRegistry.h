#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// The project folders of the jobs that run, known across runs of the program. Each job holds a lock on an
// entry of its own in Kestrane's cache folder for as long as its process lives; the system drops the lock
// however the process ends. So the folder of a job whose program died (killed, crashed, out of memory) is
// found and removed at the next start, and a folder that a living job holds, in this program or in another
// one, never is. No guess by age: a job may run for hours.
namespace JobRegistry {

// A job's entry, held until it is destroyed.
class Entry {
public:
    Entry(int descriptor, QString path);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

private:
    int m_descriptor;
    QString m_path;
};

// Registers the project folder of a starting job; null when the entry cannot be written (the job runs all
// the same, only a crash would then leave its folder behind).
std::unique_ptr<Entry> hold(const QString& pathProjet);

// Removes the project folders of jobs whose program died, and their entries; returns the folders removed.
QStringList removeAbandoned();

// Where the entries are kept.
QString folder();

} // namespace JobRegistry
