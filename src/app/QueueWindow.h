#pragma once

#include <QWidget>

class FileManagerReveal;
class QLabel;
class QPushButton;
class QTableView;
class QueueRunner;
class QueueTableModel;

// The queue window: the queue's jobs, one row each, with their progress, and the commands on the job
// selected. Rows are reordered by dragging them; movies and folders dropped on it are handed on through
// filesDropped(). Closing it only hides it.
class QueueWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QueueWindow)

public:
    // Where the window's place and size are kept.
    static inline const char* const kPlaceKey = "QueueWindowPlace";

    explicit QueueWindow(QueueRunner& runner, QWidget* parent = nullptr);

    // Shows the window in front, where it last was.
    void bringToFront();

    QTableView* table() const { return m_table; }
    QueueTableModel* model() const { return m_model; }
    // The job of the selected row; empty when none.
    QString selectedJobId() const;
    void selectJob(const QString& id);

    void startQueue();
    void pauseSelected();
    void resumeSelected();
    void stopSelected();
    void removeSelected();
    void retrySelected();
    void openSelected();
    void revealSelected();

signals:
    void filesDropped(const QStringList& paths);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void updateCommands();
    void updateSummary();
    QString selectedDestination() const;

    QueueRunner& m_runner;
    QueueTableModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_resume = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_reveal = nullptr;
    FileManagerReveal* m_fileManager = nullptr;
    QString m_selectedBeforeReset;
};
