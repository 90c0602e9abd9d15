#pragma once

#include "app/KestraneCTRL.h"

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QtTest>

// Driving the crop window of a main window as a person would, for the window tests.
namespace CropSheetDriving {

template <typename T> T* child(QWidget* parent, const char* name) {
    auto* widget = parent->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

inline QDialog* visibleSheet(KestraneCTRL& controller) {
    for (QDialog* dialog : controller.mainWindow()->findChildren<QDialog*>(QStringLiteral("CropWin")))
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

// Replaces a field's text by typing, and confirms it with Return.
inline void type(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace CropSheetDriving
