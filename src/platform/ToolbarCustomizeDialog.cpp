/*
 * Lets the user edit a toolbar with two lists: the allowed items on the left and the chosen ones
 * on the right, in toolbar order. Each row keeps its identifier in Qt::UserRole and shows the
 * label displayName gives it. The buttons and double-clicks call the public item operations, which
 * change only the right-hand list. chosenItems reads the identifiers back in row order. Restore
 * Defaults refills the right list from the defaults given at construction. The dialog stores
 * nothing itself.
 */
#include "platform/ToolbarCustomizeDialog.h"

#include "platform/Strings.h"
#include "platform/ToolbarItemIds.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// `allowed` fills the left list once and `current` fills the right. `labelFor` is kept and called
// for every later label, so whatever it captures must outlive the dialog.
ToolbarCustomizeDialog::ToolbarCustomizeDialog(const QStringList& allowed, const QStringList& defaults,
                                               const QStringList& current, LabelFor labelFor, QWidget* parent)
    : QDialog(parent)
    , m_defaults(defaults)
    , m_labelFor(std::move(labelFor))
    , m_allowedList(new QListWidget(this))
    , m_chosenList(new QListWidget(this)) {
    setWindowTitle(Strings::text("Toolbar2"));
    // Rows carry the identifier, not the label, so chosenItems returns identifiers whatever
    // language the labels are in.
    for (const QString& identifier : allowed) {
        auto* item = new QListWidgetItem(displayName(identifier), m_allowedList);
        item->setData(Qt::UserRole, identifier);
    }
    fillChosen(current);

    auto* add = new QPushButton(Strings::text("Toolbar3"), this);
    auto* remove = new QPushButton(Strings::text("Toolbar4"), this);
    auto* up = new QPushButton(Strings::text("Toolbar5"), this);
    auto* down = new QPushButton(Strings::text("Toolbar6"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                             QDialogButtonBox::RestoreDefaults,
                                         this);

    // Both lists span rows 1 to 4, in columns 0 and 2. The four buttons sit one per row in column
    // 1 between them, and the button box spans all three columns underneath.
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(Strings::text("Toolbar7"), this), 0, 0);
    layout->addWidget(new QLabel(Strings::text("Toolbar8"), this), 0, 2);
    layout->addWidget(m_allowedList, 1, 0, 4, 1);
    layout->addWidget(add, 1, 1);
    layout->addWidget(remove, 2, 1);
    layout->addWidget(up, 3, 1);
    layout->addWidget(down, 4, 1);
    layout->addWidget(m_chosenList, 1, 2, 4, 1);
    layout->addWidget(buttons, 5, 0, 1, 3);

    // Add acts on the current item of the allowed list and does nothing when there is none.
    connect(add, &QPushButton::clicked, this, [this] {
        if (auto* item = m_allowedList->currentItem())
            addAllowedItem(item->data(Qt::UserRole).toString());
    });
    connect(m_allowedList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { addAllowedItem(item->data(Qt::UserRole).toString()); });
    // currentRow is -1 when no row is current. Remove and move reject it through their range
    // checks.
    connect(remove, &QPushButton::clicked, this, [this] { removeChosenItem(m_chosenList->currentRow()); });
    connect(up, &QPushButton::clicked, this, [this] { moveChosenItem(m_chosenList->currentRow(), -1); });
    connect(down, &QPushButton::clicked, this, [this] { moveChosenItem(m_chosenList->currentRow(), +1); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Restore Defaults emits neither accepted nor rejected, so it is wired to its own button's
    // clicked signal and leaves the dialog open.
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &ToolbarCustomizeDialog::restoreDefaults);
}

// Separators and spaces may appear more than once here, so the list can hold duplicates.
QStringList ToolbarCustomizeDialog::chosenItems() const {
    QStringList items;
    for (int row = 0; row < m_chosenList->count(); ++row)
        items << m_chosenList->item(row)->data(Qt::UserRole).toString();
    return items;
}

void ToolbarCustomizeDialog::addAllowedItem(const QString& identifier) {
    // Spaces and separators may repeat; an item of the toolbar's own appears once.
    const bool repeatable = identifier == ToolbarItemIds::kSeparator || identifier == ToolbarItemIds::kFlexibleSpace;
    // For example, adding an item already in the chosen list is ignored, but adding a separator
    // twice gives two separator rows.
    if (!repeatable && chosenItems().contains(identifier))
        return;
    auto* item = new QListWidgetItem(displayName(identifier), m_chosenList);
    item->setData(Qt::UserRole, identifier);
    // The new row becomes current, so Up, Down or Remove pressed next act on it.
    m_chosenList->setCurrentItem(item);
}

void ToolbarCustomizeDialog::removeChosenItem(int row) {
    // takeItem hands the item to the caller, hence the delete.
    if (row >= 0 && row < m_chosenList->count())
        delete m_chosenList->takeItem(row);
}

void ToolbarCustomizeDialog::moveChosenItem(int row, int delta) {
    const int target = row + delta;
    // For example, moving row 0 by -1 gives target -1, and moving the last row by +1 gives a
    // target equal to count(): both are ignored.
    if (row < 0 || row >= m_chosenList->count() || target < 0 || target >= m_chosenList->count())
        return;
    // Take, then insert at the target. With rows A, B, C, moving row 0 by +1 takes A (leaving B,
    // C) and inserts it at 1, giving B, A, C.
    QListWidgetItem* item = m_chosenList->takeItem(row);
    m_chosenList->insertItem(target, item);
    m_chosenList->setCurrentRow(target);
}

void ToolbarCustomizeDialog::restoreDefaults() { fillChosen(m_defaults); }

void ToolbarCustomizeDialog::fillChosen(const QStringList& items) {
    // Clearing deletes the current rows first. Identifiers are then added as given, even ones not
    // in the allowed list.
    m_chosenList->clear();
    for (const QString& identifier : items) {
        auto* item = new QListWidgetItem(displayName(identifier), m_chosenList);
        item->setData(Qt::UserRole, identifier);
    }
}

// Separator and flexible space get their labels here, and every other identifier is labelled
// through labelFor.
QString ToolbarCustomizeDialog::displayName(const QString& identifier) const {
    if (identifier == ToolbarItemIds::kSeparator)
        return Strings::text("Toolbar9");
    if (identifier == ToolbarItemIds::kFlexibleSpace)
        return Strings::text("Toolbar10");
    return m_labelFor(identifier);
}
