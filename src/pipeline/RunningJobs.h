#pragma once

#include <QList>
#include <QObject>

class EncodingProcess;

// The jobs of this run that have not finished, for the commands that concern them all: quitting, and the
// end of the program once its last window and job are gone. Jobs enter when they start and leave when
// they finish.
class RunningJobs final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunningJobs)

public:
    static RunningJobs& shared();

    // Unfinished jobs, oldest first: converting, or showing how they ended until the user has read it.
    QList<EncodingProcess*> jobs() const { return m_jobs; }
    // Those converting, or whose stopped tool is still ending.
    QList<EncodingProcess*> working() const;

    void add(EncodingProcess* job);
    void remove(EncodingProcess* job);

signals:
    void changed();

private:
    RunningJobs() = default;

    QList<EncodingProcess*> m_jobs;
};
