// Saving of race results by the main window: the two measurement files of every race, the race log,
// the race text file, the File actions Save and Open, and the race comment. Naming, formats and writing
// live in RaceFiles and RaceLog.
#include "mainwindow/mainwindow.h"

#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include "core/quellorapp.h"
#include "core/sharedconstants.h"
#include "core/utilities.h"
#include "devices/cserialcomthread.h"
#include "devices/measurementfile.h"
#include "mainwindow/programpaths.h"
#include "outputs/printrecord.h"
#include "outputs/raceresults.h"
#include "ui_mainwindow.h"
#include "views/notelabel.h"
#include "views/sharelayout.h"
#include "views/startblockslayoutwidget.h"

namespace
{

QString measurementFilter()
{
    return QLatin1String(SharedConstants::kExtensionReactionFile);
}

const QString kGivenUpLabel = QStringLiteral("lblGivenUpGraphs");
const QString kReadyHoldLabel = QStringLiteral("lblReadyHold");
const QString kReadyNowButton = QStringLiteral("btnReadyNow");
const QString kStatusFieldsName = QStringLiteral("statusFields");
constexpr int kStatusFieldSpacing = 6; // as between the status bar's own widgets

} // namespace

// The status bar's notes, in rows at its end that a status tip never covers.
QWidget *MainWindow::statusFields()
{
    if (auto *fields = statusBar()->findChild<QWidget *>(kStatusFieldsName, Qt::FindDirectChildrenOnly))
        return fields;
    auto *fields = new QWidget(statusBar());
    fields->setObjectName(kStatusFieldsName);
    (new ShareLayout(fields))->setSpacing(kStatusFieldSpacing);
    statusBar()->addPermanentWidget(fields);
    // the bar is as high as its rows of notes: a fixed height would hold it to one line
    QSizePolicy policy = statusBar()->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Preferred);
    statusBar()->setSizePolicy(policy);
    return fields;
}

QLabel *MainWindow::statusField(const QString &name)
{
    if (auto *label = findChild<QLabel *>(name))
        return label;
    QWidget *fields = statusFields();
    auto *label = new NoteLabel(fields);
    label->setObjectName(name);
    fields->layout()->addWidget(label);
    return label;
}

QPushButton *MainWindow::statusButton(const QString &name, const QString &noteName)
{
    if (auto *button = findChild<QPushButton *>(name))
        return button;
    QLabel *note = statusField(noteName);
    QWidget *fields = statusFields();
    auto *button = new QPushButton(fields);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus); // F5 and the keys stay with the window
    static_cast<ShareLayout *>(fields->layout())->addWidgetBeside(button, note);
    return button;
}

QString MainWindow::raceFileName() const
{
    return BuildRaceFileName();
}

QString MainWindow::BuildRaceFileName() const
{
    return raceIdentity().fileBaseName;
}

bool MainWindow::HasResultToPrint() const
{
    return RaceResults::anyRacingReaction(startBlocks());
}

// ---------------------------------------------------------------------------------------------------
// after every race

void MainWindow::OnSaveResultsFile(ResultsDataType type, bool printing_allowed, quint64 run)
{
    const std::optional<RaceIdentity> race = identityOfRun(run);
    if (!race) {
        // a test's run: the lane rows show its graphs; nothing is kept, printed, posted or numbered, and the
        // results bar keeps what it says of the last race
        RaceFiles::resetRequestLogs(coordinator(), startBlocks());
        return;
    }
    rememberRacedHeat(*race);
    const RaceSnapshot snapshot = takeRaceSnapshot(type, printing_allowed, *race);
    if (type == ResultsSoundGraphs) {
        // the race's last file: what it lacks is settled now, never before; it is told until the next
        // race's last file replaces it, whatever saved this one
        const RaceRunPointer raced = m_lastRace.runOf(run);
        m_gapsNote.settle(*race, raced && !raced->armedLanes().isEmpty()
                                     ? RaceGapsNote::lacking(startBlocks(), raced->armedLanes())
                                     : snapshot.lacking);
        refreshResultsLabel();
    }
    publishRace(snapshot, *race);
    RaceFiles::resetRequestLogs(coordinator(), startBlocks());
    // its last save closes the race, once: the next one is known now
    if (type == ResultsSoundGraphs && m_lastRace.close(run))
        closeRace(m_lastRace.run(), *race);
    m_pendingSaves.append(snapshot);
    // a save waiting for the operator's answer takes this one on when it is done
    if (m_saving)
        return;
    m_saving = true;
    while (!m_pendingSaves.isEmpty())
        saveRace(m_pendingSaves.takeFirst());
    m_saving = false;
}

RaceHeader MainWindow::raceHeaderOf(const RaceIdentity &race) const
{
    RaceHeader header;
    header.raceLabel = race.raceLabel;
    header.heat = race.heat;
    header.start = race.start;
    header.starterName = m_settings.starterName;
    header.falseStartLimit = m_startBlockSettings.iaafTime;
    header.comment = m_comment;
    return header;
}

RaceSnapshot MainWindow::takeRaceSnapshot(ResultsDataType type, bool printing, const RaceIdentity &race)
{
    const HeldLanesInPlace lanes(race.held, startBlocks());
    return RaceFiles::snapshot(type, printing, QDateTime::currentDateTime(), raceHeaderOf(race),
                               race.fileBaseName, race.raceLogLabel, coordinator(), startBlocks());
}

// Printed and posted as the results come, from the lanes as the race had them: a box that holds up the
// files meanwhile changes neither.
void MainWindow::publishRace(const RaceSnapshot &snapshot, const RaceIdentity &race)
{
    const bool printerOption =
        m_settings.printerOption == PrintResults || m_settings.printerOption == PrintResultsAndGraphs;
    if (!m_settings.printers.isEmpty() && snapshot.printing && printerOption && snapshot.hasResultToPrint)
        printRace(race, nullptr);
    if (snapshot.type == ResultsReactionGraphs)
        postRaceResults(race);
}

void MainWindow::saveRace(const RaceSnapshot &race)
{
    m_resultsSaved = true;
    ui->pgbResultsSaved->setValue(ui->pgbResultsSaved->maximum());
    const QString path = freeMeasurementPath(race);
    if (writeMeasurementFile(path, race.measurementFile, false))
        showResultsSaved(race.type);
    else // the graphs are there even though their file is not
        enableGraphViews(race.type);
    if (race.type == ResultsReactionGraphs) {
        qDebug() << "Saved to" << path;
        return;
    }
    SetFileHidden(path);
    const QString logPath = ProgramPaths::raceLogPath();
    AppendTabLog(logPath, race);
    SetFileHidden(logPath);
    if (m_mode == ModeAdministratorFull && race.soundGraphHeld) {
        const QString textPath = RaceFiles::textFilePath(path);
        WriteRaceTextFile(textPath, race);
        SetFileHidden(textPath);
    }
}

QString MainWindow::freeMeasurementPath(const RaceSnapshot &race)
{
    const QString planned =
        RaceFiles::measurementPath(m_settings.resultsDir, race.baseName, race.when, race.type);
    const QString path = RaceFiles::freePath(planned);
    if (path != planned)
        QMessageBox::warning(this, tr("Warning"),
                             tr("File %1 already exists, save as %2").arg(planned, path));
    return path;
}

bool MainWindow::writeMeasurementFile(const QString &path, const std::optional<QByteArray> &bytes,
                                      bool mayReplace)
{
    QString reason = tr("The set has more start blocks than a measurement file holds");
    if (bytes && RaceFiles::write(path, *bytes, mayReplace, &reason))
        return true;
    QMessageBox box(QMessageBox::Critical, tr("Save"), tr("Unable to open file %1.").arg(path),
                    QMessageBox::Ok, this);
    box.setInformativeText(reason);
    box.exec();
    return false;
}

void MainWindow::showResultsSaved(ResultsDataType type)
{
    m_resultsSavedShown = true;
    refreshResultsLabel();
    ui->pgbResultsSaved->setStyleSheet(SharedConstants::greenProgressStyle());
    enableGraphViews(type);
}

void MainWindow::enableGraphViews(ResultsDataType type)
{
    m_laneLayout->allGraphsButton()->setEnabled(true);
    if (type == ResultsSoundGraphs)
        m_laneLayout->allSoundsButton()->setEnabled(true);
}

void MainWindow::refreshResultsLabel()
{
    const char *text =
        m_resultsSavedShown ? SharedConstants::kResultsSaved : SharedConstants::kReadingResults;
    ui->lblResultsSaved->setText(SharedConstants::translatedGlobal(QLatin1String(text)));
    // what the race saved last lacks, in the status bar
    const QString lacking = lackingNote();
    if (!lacking.isEmpty()) {
        QLabel *label = statusField(kGivenUpLabel);
        label->setText(lacking);
        label->show();
    } else if (auto *label = findChild<QLabel *>(kGivenUpLabel)) {
        label->clear();
        label->hide();
    }
}

// The Ready that waits, or was dropped, in the status bar; the way out beside it while it waits.
void MainWindow::showReadyHold()
{
    if (m_readyHold.isHeld() && m_serial) {
        switch (m_serial->readyWait()) {
        case CSerialComThread::ReadyWait::Reactions:
            m_readyHold.setWaits(ReadyHold::Waits::Reactions);
            break;
        case CSerialComThread::ReadyWait::StartProof:
            m_readyHold.setWaits(ReadyHold::Waits::StartProof);
            break;
        case CSerialComThread::ReadyWait::Link:
            m_readyHold.setWaits(ReadyHold::Waits::Link);
            break;
        case CSerialComThread::ReadyWait::None:
            break;
        }
    }
    const QString text = m_readyHold.text();
    auto *button = findChild<QPushButton *>(kReadyNowButton);
    if (text.isEmpty()) {
        if (auto *label = findChild<QLabel *>(kReadyHoldLabel)) {
            label->clear();
            label->hide();
        }
        if (button)
            button->hide();
        return;
    }
    QLabel *label = statusField(kReadyHoldLabel);
    label->setText(text);
    label->show();
    if (!button) {
        button = statusButton(kReadyNowButton, kReadyHoldLabel);
        connect(button, &QPushButton::clicked, this, &MainWindow::OnReadyNowClicked);
    }
    button->setText(m_readyHold.wayOutText());
    button->setVisible(m_readyHold.isHeld());
}

QString MainWindow::lackingNote() const
{
    return m_gapsNote.text();
}

void MainWindow::AppendTabLog(const QString &logPath, const RaceSnapshot &race)
{
    QString reason;
    if (RaceLog::append(logPath, race.lanes, race.when, race.raceLogLabel, &reason))
        return;
    QMessageBox box(QMessageBox::Warning, tr("Warning"), tr("Unable to open file %1").arg(logPath),
                    QMessageBox::Ok, this);
    box.setInformativeText(reason);
    box.exec();
}

void MainWindow::WriteRaceTextFile(const QString &path, const RaceSnapshot &race)
{
    const QByteArray text = RaceLog::raceTextFile(QFileInfo(path).completeBaseName(), race.when,
                                                  race.coordinatorClockMs, race.lanes);
    QString reason;
    if (RaceFiles::write(path, text, true, &reason))
        return;
    QMessageBox box(QMessageBox::Warning, tr("Warning"), tr("Unable to open file %1").arg(path),
                    QMessageBox::Ok, this);
    box.setInformativeText(reason);
    box.exec();
}

// ---------------------------------------------------------------------------------------------------
// File actions and the comment

bool MainWindow::SaveMeasurementFile(const QString &path)
{
    const auto bytes = [this] {
        const RaceIdentity race = raceIdentity();
        const HeldLanesInPlace lanes(race.held, startBlocks());
        return RaceFiles::measurementBytes(raceHeaderOf(race), coordinator(), startBlocks());
    };
    return writeMeasurementFile(path, bytes(), true);
}

void MainWindow::on_action_Save_triggered()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save measurement"), m_settings.savePath,
                                                      tr("QLR measurements (*.%1)").arg(measurementFilter()),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty()) {
        storeFolder(SettingsKeys::kSavePath, m_settings.savePath, path);
        const bool overwrite =
            !QFileInfo::exists(path) ||
            QMessageBox::question(this, tr("Save"),
                                  tr("%1 exists. Are you sure you want to overwrite it?").arg(path),
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        if (overwrite)
            SaveMeasurementFile(path);
    }
    if (CCoordinator *unit = coordinator())
        unit->ClearQuestionLog();
    for (CStartBlock *block : startBlocks())
        block->ClearQuestionLog();
}

void MainWindow::storeFolder(const char *key, QString &setting, const QString &filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    setting = folder;
    if (QuellorApp *app = QuellorApp::Instance())
        app->SetSetting(QString::fromLatin1(SettingsKeys::kGroupGeneral), QString::fromLatin1(key), folder);
}

void MainWindow::OnBtnCommentAddClicked()
{
    QInputDialog dialog(this);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(tr("Add comment"));
    dialog.setLabelText(tr("Comment:"));
    dialog.resize(width() / 2, height() / 4);
    if (dialog.exec() == QDialog::Accepted)
        m_comment = dialog.textValue();
}
