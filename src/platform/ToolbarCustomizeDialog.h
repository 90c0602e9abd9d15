#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QListWidget;

// Lets the user pick and order the items of a toolbar among the allowed ones.
class ToolbarCustomizeDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToolbarCustomizeDialog)

public:
    using LabelFor = std::function<QString(const QString& identifier)>;

    ToolbarCustomizeDialog(const QStringList& allowed, const QStringList& defaults, const QStringList& current,
                           LabelFor labelFor, QWidget* parent = nullptr);

    QStringList chosenItems() const;

    // Item operations, also used by tests.
    void addAllowedItem(const QString& identifier);
    void removeChosenItem(int row);
    void moveChosenItem(int row, int delta);
    void restoreDefaults();

private:
    void fillChosen(const QStringList& items);
    QString displayName(const QString& identifier) const;

    QStringList m_defaults;
    LabelFor m_labelFor;
    QListWidget* m_allowedList;
    QListWidget* m_chosenList;
};
