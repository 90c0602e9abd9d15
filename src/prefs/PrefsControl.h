#pragma once

#include <QObject>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace Ui {
class PrefsWin;
}

// The preferences window: the intermediate codec, the free-space floor, the choice of progress bar, and the
// queue's jobs at once and output folder.
// Every change is stored at once; there is nothing to confirm or cancel.
class PrefsControl final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrefsControl)

public:
    explicit PrefsControl(QObject* parent = nullptr);
    ~PrefsControl() override;

    // Shows the window with the stored values; a control whose value is not stored keeps its state.
    void startPrefs();

    void setCodec();
    void setMaxSize();
    void setAnimBar();
    void setJobsAtOnce();
    // "Beside the source", or the folder shown; a folder not chosen yet is asked for.
    void setQueueOutput();
    // The folder panel; a folder chosen is used at once.
    void chooseQueueFolder();

    QWidget* window() const { return prefWin.get(); }

private:
    std::unique_ptr<Ui::PrefsWin> m_ui;
    std::unique_ptr<QWidget> prefWin;
    QButtonGroup* codecInterm = nullptr; // the button's id is its column: 0 "sv3.set", 1 "DV.set"
    QLineEdit* sizeMax = nullptr;
    QCheckBox* checkAnim = nullptr;
    QSpinBox* jobsAtOnce = nullptr;
    QButtonGroup* queueOutput = nullptr; // id 0: beside the source, 1: the folder shown
    QLabel* queueFolderPath = nullptr;

    void showQueueOutput();
};
