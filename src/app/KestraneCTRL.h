#pragma once

#include "crop/CropCTRL.h"
#include "pipeline/JobSettings.h"
#include "platform/CustomToolbar.h"
#include "platform/NotificationCenter.h"
#include "ui/CreditsScroller.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class DragImgView;
class CreateAutonome;
class DiskSpaceNotice;
class InstanceServer;
class PreviewWindow;
class SpotlightSearch;
class PrefsControl;
class QueueIntake;
class QueueRunner;
class QueueWindow;
struct QueueJob;
class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class QToolButton;
class URLTextView;
class UpdateControl;

struct LaunchForm;
struct SourceAnalysis;

namespace Presets {
class PresetStore;
struct FormOutput;
} // namespace Presets

namespace Ui {
class MainWindow;
}

// The main controller: owns the main window and its form, keeps the form consistent, and hands sources to
// the analysis and settings to the conversion jobs. One exists for the life of the application.
class KestraneCTRL final : public QObject, public ToolbarDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KestraneCTRL)

public:
    explicit KestraneCTRL(QObject* parent = nullptr);
    ~KestraneCTRL() override;

    QMainWindow* mainWindow() const { return main; }
    QString loadedSourcePath() const { return pathToQTMovie; }
    bool hasCropController() const { return cropCenter != nullptr; }
    CustomToolbar* toolbar() const { return m_toolbar; }

    // Start-up, reset and the busy indicator.
    void awakeFromNib();
    void reinitAll();
    void debutAnalyse();
    void finAnalyse();

    // Sources: how one arrives, and its analysis.
    void fileNotification(const UserInfo& userInfo);
    void spotFileLaunch(const UserInfo& userInfo);
    void fileAnalysis(const QString& path);

    // The preview window.
    void playSpot();
    void previewFile(const QString& path);
    void previewThisFile(const UserInfo& userInfo);

    // The self-contained copy of a reference movie.
    void autonomeEnd(const UserInfo& userInfo);

    // Toolbar and menu commands.
    void openMov();
    void closeMe();
    void spotlight();
    void openFromMenu() { openMov(); }
    void closeFromeMenu() { closeMe(); }
    void spotlightFromMenu() { spotlight(); }

    // Form actions: compatibility and audio.
    void updateCompatibilty(QObject* sender);
    void infoCompatibility(QObject* sender);
    void verifyIfAudio(QObject* sender);
    void reinitAudio();

    // Form actions: output size and bitrate.
    void calcDim();
    void dimSameSource();
    void adaptDimensions();
    void updateVideoBitrate(QObject* sender);

    // The launch of a conversion job.
    void launchProcess(QObject* sender);
    void savePanelDidEnd(const QString& chosenPath);

    // The Presets pop-up: a preset applied to the form through its own rules, the form kept as a preset, and
    // the user's presets renamed, deleted, imported and exported. Questions go through Alerts, TextPrompts
    // and FilePanels, whose test hooks answer them.
    bool applyPreset(const QString& name);
    void saveAsPreset();
    void renamePreset(const QString& name);
    void deletePreset(const QString& name);
    void importPresets();
    void exportPresets(const QStringList& names);
    Presets::PresetStore& presets() const { return *presetStore; }
    QMenu* presetsMenu() const { return presetMenu; }

    // Crop state as the crop window reports it.
    void cropEnded(const UserInfo& userInfo);
    void setCropController(CropCTRL* controller);

    // The crop window.
    void affCropSettings();

    // Updates and preferences.
    void checkForUpdate();
    void affPreferences();
    UpdateControl* updateController() const { return uploadCenter; }
    PrefsControl* prefsController() const { return prefCenter; }

    // About box, help and donations.
    void affAboutBox();
    void helpMe();
    void donateEuro();
    void donateDollar();
    void scrollCredits();
    void windowDidBecomeKey();
    void windowDidResignKey();
    QWidget* aboutWindow() const { return aboutWin; }
    const CreditsScroller& creditsScroller() const { return credits; }
    // Tests drive the credits scroller with a clock of their own (seconds).
    void setAboutClock(std::function<double()> clock) { aboutClock = std::move(clock); }

    // The queue: one runner for the application, kept in `filePath` (the window's queue file by default). A
    // queue that was at work when the program ended starts again, its window shown.
    void openQueue(const QString& filePath);
    QueueRunner* queueRunner() const { return m_queue; }
    QueueWindow* queueWindow();
    void showQueueWindow();
    // Add to Queue: the loaded movie, checked as Convert checks it, into the queue under a name of its own.
    void addToQueue();
    // Movies and folders (walked to the bottom, movies only) into the queue with the form's output choices,
    // each with its own facts; those that cannot be added are told in one alert at the end.
    void addSourcesToQueue(const QStringList& paths);
    bool isAddingToQueue() const { return !m_queueIntake.isNull(); }

    // Quit: asks first while jobs convert, then stops them as their stop buttons do. The main window closed
    // while jobs run only hides; the program ends once no window and no job is left.
    void quitApplication();
    bool isQuitting() const { return quitting; }

    // The Window menu: the main window back, the job windows to the front.
    void showMainWindow();
    void listJobWindows();
    // Later starts of Kestrane hand their movies to this one, which shows its main window and loads them.
    bool listenForOtherStarts(const QString& socketName);
    void openFromOutside(const QStringList& paths);

    // ToolbarDelegate
    QStringList toolbarAllowedItemIdentifiers() const override;
    QStringList toolbarDefaultItemIdentifiers() const override;
    QAction* toolbarItemForItemIdentifier(const QString& identifier, QObject* parent) override;
    bool validateToolbarItem(const QString& identifier) const override;

private:
    void bindFormControls();
    void bindUpdateAndPreferenceCommands();
    void registerObservers();
    void setupToolbar();
    void setupWindowAppearance();
    void showSystemNoticeIfNeeded();
    void setLoadedSource(const QString& path);
    void showCompatibilityImage(const QString& name);
    void askCropQuestion();
    void alertDidEnd(int returnCode);
    void presentWithAudio();
    void presentRateMode();
    void fillOutputChoices();
    void followOutputTable(QObject* sender);
    void releaseCropController();
    void offerSelfContainedCopy(const SourceAnalysis& analysis);
    LaunchForm launchForm() const;
    void refuseDestination(const QString& reason);
    void launchTo(const QString& chosenPath);
    void startJob(const JobSettings& settings);
    void startSelfContainedCopy(const QString& source, const QString& destination);
    void bindQuitCommands();
    void bindWindowCommands();
    void quitOnceJobsHaveStopped();
    void endWhenNothingIsLeft();
    void offerWindowCommands(QWidget* window);
    void bindQueueCommands();
    // Many files given at once (a drop, the open panel): the first movie is loaded, the others are queued.
    void takeManySources(const QStringList& paths);
    void queueMovies(const QStringList& movies, const QStringList& notMovies);
    std::optional<QueueJob> queueJobFor(const LaunchForm& form, QString* problem) const;
    void tellQueueRefusals(const QStringList& refusals);
    void bindPresetCommands();
    void loadPresets();
    void rebuildPresetsMenu();
    void showPresetRefusal(const QString& reason);
    Presets::FormOutput formOutput() const;
    void applyFormOutput(const Presets::FormOutput& form);
    void rememberForm();
    void restoreRememberedForm();

    std::unique_ptr<Ui::MainWindow> m_ui;
    CustomToolbar* m_toolbar = nullptr;

    // The form, under the names the rest of the application uses.
    QMainWindow* main = nullptr;
    QLabel* dureeField = nullptr;
    QLabel* dimensionsField = nullptr;
    QLabel* nameField = nullptr;
    QLabel* framerateField = nullptr;
    QLabel* codecField = nullptr;
    QLabel* bitrateField = nullptr;
    DragImgView* filmPreview = nullptr;
    QProgressBar* analyseSpin = nullptr;
    QRadioButton* sizeCheck = nullptr;
    QRadioButton* bitrateCheck = nullptr;
    QRadioButton* qualityCheck = nullptr;
    QSpinBox* qualityField = nullptr;
    QPushButton* cropBTN = nullptr;
    QToolButton* qtCompatibility = nullptr;
    QCheckBox* dvInter = nullptr;
    QLineEdit* sizeField = nullptr;
    QLineEdit* bitrateVideoField = nullptr;
    QLineEdit* dimWidth = nullptr;
    QLineEdit* dimHeight = nullptr;
    QLineEdit* largeur = nullptr;
    QComboBox* codecVideo = nullptr;
    QComboBox* nbPass = nullptr;
    QComboBox* typeFile = nullptr;
    QComboBox* ratio = nullptr;
    QComboBox* abitrate = nullptr;
    QComboBox* acodec = nullptr;
    QComboBox* canaux = nullptr;
    QCheckBox* withAudioCheck = nullptr;
    QCheckBox* hq = nullptr;
    QCheckBox* qpel = nullptr;
    QCheckBox* trell = nullptr;
    QCheckBox* nr = nullptr;
    QCheckBox* deinterlace = nullptr;
    QCheckBox* bandw = nullptr;
    QCheckBox* mv4 = nullptr;

    // The loaded source and what the analysis learnt of it.
    QString pathToQTMovie;
    QString erreurSettings;
    bool hasAudio = false;
    bool needChangeYuv = false;
    bool HZ48000 = false;

    QPointer<CropCTRL> cropCenter;
    PreviewWindow* prvWin = nullptr;
    SpotlightSearch* spotSearch = nullptr;
    QPointer<CreateAutonome> newCreation;
    DiskSpaceNotice* alertSizeWin = nullptr;

    // Quitting, the job windows' entries of the Window menu, and the socket later starts write to.
    bool quitting = false;
    QList<QAction*> jobWindowEntries;
    InstanceServer* instanceServer = nullptr;

    // The queue, its window (made on first use) and the movies on their way into it.
    QueueRunner* m_queue = nullptr;
    QueueWindow* m_queueWin = nullptr;
    QPointer<QueueIntake> m_queueIntake;
    QStringList m_waitingForIntake; // movies given while others were still on their way
    // The presets, and the output settings remembered in the defaults once restored at start.
    std::unique_ptr<Presets::PresetStore> presetStore;
    QMenu* presetMenu = nullptr;
    bool applyingPreset = false;
    bool formRestored = false;

    // Updates and preferences: made on first use, kept for the run.
    UpdateControl* uploadCenter = nullptr;
    PrefsControl* prefCenter = nullptr;

    // About box, help and donations: the window is made with the main window, the credits read at start-up.
    void bindAboutCommands();
    void loadCredits();
    QWidget* aboutWin = nullptr;
    URLTextView* aboutView = nullptr;
    QLabel* aboutVersion = nullptr;
    CreditsScroller credits; // maxScrollHeight, currentPosition, restartAtTop, startTime
    QTimer* scrollTimer = nullptr;
    std::function<double()> aboutClock;
};
