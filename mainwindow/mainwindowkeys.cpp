// The keyboard commands of the main window, the tab selector, the key assistant and the closing of tabs.
#include "mainwindow/mainwindow.h"

#include <array>

#include <QComboBox>
#include <QPushButton>
#include <QGroupBox>
#include <QLayout>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>

#include "mainwindow/keyassistantdlg.h"
#include "mainwindow/tabselectordlg.h"
#include "ui_mainwindow.h"
#include "views/opentabwidget.h"
#include "views/startblockmeasurementwidget.h"
#include "views/startblockslayoutwidget.h"

// Keys are gated first by KeyCommands::allowed with the live view flag and the mode, then looked
// up in a fixed table; a key that is refused or not in the table does nothing.
void MainWindow::OnItemSelectedKeyPressed(KeyPressed key)
{
    using Action = void (MainWindow::*)();
    // Pairs a key with a no-argument MainWindow member to call on it.
    struct Command {
        KeyPressed key;
        Action action;
    };
    // Built once for all calls; each key appears in exactly one of the 18 entries, so the scan
    // below finds at most one command.
    static const std::array<Command, 18> kCommands = {{
        {KeyPreviousStart, &MainWindow::previousStart},
        {KeyNextStart, &MainWindow::nextStart},
        {KeyLaneGraph, &MainWindow::showSelectedLaneGraph},
        {KeyParticipation, &MainWindow::openSelectedLaneParticipation},
        {KeyLaneInfo, &MainWindow::showSelectedLaneInfo},
        {KeyLaneSoundGraph, &MainWindow::showSelectedLaneSoundGraph},
        {KeyLaneLog, &MainWindow::showSelectedLaneLog},
        {KeyLaneMeasurements, &MainWindow::showSelectedLaneMeasurements},
        {KeySelectRace, &MainWindow::openEventsList},
        {KeyFocusMain, &MainWindow::focusMainWindow},
        {KeyCloseTab, &MainWindow::closeCurrentTab},
        {KeyTabSelector, &MainWindow::showTabSelector},
        {KeyLaneUp, &MainWindow::selectLaneAbove},
        {KeyLaneDown, &MainWindow::selectLaneBelow},
        {KeyDeselect, &MainWindow::deselectLane},
        {KeyLiveTab, &MainWindow::on_action_ShowLiveView_triggered},
        {KeyPreviousEvent, &MainWindow::selectPreviousEvent},
        {KeyNextEvent, &MainWindow::selectNextEvent},
    }};
    if (!KeyCommands::allowed(key, liveViewCurrent(), m_mode))
        return;
    // Linear scan: the first entry with a matching key runs and ends the search.
    for (const Command &command : kCommands) {
        if (command.key == key) {
            (this->*command.action)();
            return;
        }
    }
}

// The highlighted row of the live view, or null outside the live view or with no lane selected.
StartBlockMeasurementWidget *MainWindow::selectedLiveRow() const
{
    if (!liveViewCurrent() || m_selectedLane == kNoLaneSelected)
        return nullptr;
    // The selected lane is used directly as the layout index, so lanes must match the order of the
    // rows in the layout.
    QLayoutItem *item = m_laneLayout->measurementsLayout()->itemAt(m_selectedLane);
    // A null item (index past the end) or a widget that is not a lane row both give null.
    return item ? qobject_cast<StartBlockMeasurementWidget *>(item->widget()) : nullptr;
}

void MainWindow::showSelectedLaneGraph()
{
    // the highlighted row of the tab shown: only rows with a block and a measurement are ever highlighted
    StartBlockMeasurementWidget *row = selectedLiveRow();
    // In a measurement tab, the tab's own selection replaces the live one; a lane index beyond its
    // displayed rows gives null.
    if (const OpenTabWidget *tab = currentMeasurementTab()) {
        const QList<StartBlockMeasurementWidget *> rows = tab->displayedRows();
        row = tab->selectedLane() < rows.size() ? rows.at(tab->selectedLane()) : nullptr;
    }
    // The graph opens only for a row that has a block and a measurement and whose graph button is
    // enabled.
    if (row && row->startBlock() && row->measurement() && row->graphButton()->isEnabled())
        row->OnBtnGraphClicked();
}

void MainWindow::openSelectedLaneParticipation()
{
    // These lane actions use only the live row, so in a measurement tab they do nothing.
    if (StartBlockMeasurementWidget *row = selectedLiveRow())
        row->participationStatusCombo()->showPopup();
}

void MainWindow::showSelectedLaneInfo()
{
    if (StartBlockMeasurementWidget *row = selectedLiveRow())
        row->OnBtnInfoClicked();
}

void MainWindow::showSelectedLaneSoundGraph()
{
    if (StartBlockMeasurementWidget *row = selectedLiveRow())
        row->OnBtnSoundGraphClicked();
}

void MainWindow::showSelectedLaneLog()
{
    if (StartBlockMeasurementWidget *row = selectedLiveRow())
        row->OnBtnLogClicked();
}

void MainWindow::showSelectedLaneMeasurements()
{
    if (StartBlockMeasurementWidget *row = selectedLiveRow())
        row->OnBtnMeasurementsClicked();
}

// The official's choice of start: the next race's, or the readied race's before its gun.
void MainWindow::previousStart()
{
    // The start moves first, then the race info and the fields are refreshed to show it.
    m_race.previousStart();
    UpdateRaceInfo();
    followFieldsBeforeStart();
}

void MainWindow::nextStart()
{
    m_race.nextStart();
    UpdateRaceInfo();
    followFieldsBeforeStart();
}

bool MainWindow::liveViewCurrent() const
{
    // Compared by page, not index, since tabs can be moved.
    return ui->tabCentral->currentWidget() == ui->tabLive;
}

void MainWindow::openEventsList()
{
    // The settings group is shown first, so the combo whose list drops down is visible.
    if (ui->groupSettings->isHidden())
        on_btnToggleSettings_clicked(false);
    ui->cmbEvents->showPopup();
}

void MainWindow::focusMainWindow()
{
    setFocus();
}

void MainWindow::closeCurrentTab()
{
    OnTabCloseRequested(ui->tabCentral->currentIndex());
}

// Tabs can be moved, so the live view is known by its page, not by index 0; it is never closed.
void MainWindow::OnTabCloseRequested(int ix)
{
    if (ui->tabCentral->widget(ix) == ui->tabLive) {
        QMessageBox::information(this, tr("Close live view"), tr("You can't close the live view."),
                                 QMessageBox::Ok);
        return;
    }
    // An out-of-range index gives no page and nothing is removed.
    QWidget *page = ui->tabCentral->widget(ix);
    if (!page)
        return;
    ui->tabCentral->removeTab(ix);
    // the key that closed the tab may still be on its way through the page
    page->deleteLater();
}

void MainWindow::showTabSelector()
{
    QStringList names;
    for (int i = 0; i < ui->tabCentral->count(); ++i)
        names << ui->tabCentral->tabText(i);
    // A selector left over from an earlier call is disposed of once control returns to the event
    // loop.
    if (m_tabSelector)
        m_tabSelector->deleteLater();
    m_tabSelector = new TabSelectorDlg(this);
    m_tabSelector->setModal(true);
    m_tabSelector->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_tabSelector->SetTabNames(names);
    m_tabSelector->SetHighlightColour(currentStyle().buttonColour);
    m_tabSelector->SetTabs();
    // exec runs a nested event loop in which the dialog may be deleted; the guarded pointer turns
    // null if so, and the result is then ignored.
    const QPointer<TabSelectorDlg> selector = m_tabSelector;
    const int result = selector->exec();
    if (!selector)
        return;
    if (result == QDialog::Accepted)
        ui->tabCentral->setCurrentIndex(selector->selectedIndex() - 1);
    selector->deleteLater();
    m_tabSelector = nullptr;
}

void MainWindow::selectLaneAbove()
{
    // While the key assistant is open, lane up and down only move focus to its table.
    if (m_keyAssistant) {
        m_keyAssistant->table()->setFocus();
        return;
    }
    setCurrentSelection(KeyCommands::laneAbove(currentSelection()));
}

void MainWindow::selectLaneBelow()
{
    if (m_keyAssistant) {
        m_keyAssistant->table()->setFocus();
        return;
    }
    const OpenTabWidget *tab = currentMeasurementTab();
    // The lane count is the tab's displayed rows, or the row widgets of the live layout.
    const int lanes = tab ? int(tab->displayedRows().size()) : liveLaneCount();
    setCurrentSelection(KeyCommands::laneBelow(currentSelection(), lanes));
}

void MainWindow::deselectLane()
{
    if (m_keyAssistant) {
        closeKeyAssistant();
        return;
    }
    // With the assistant open, this key closes it instead of clearing the lane.
    setCurrentSelection(kNoLaneSelected);
}

// The live view and every opened tab keep a lane selection of their own.
quint8 MainWindow::currentSelection() const
{
    if (const OpenTabWidget *tab = currentMeasurementTab())
        return tab->selectedLane();
    return m_selectedLane;
}

void MainWindow::setCurrentSelection(quint8 lane)
{
    // Only a measurement tab or the live view hold a selection; on any other page nothing changes
    // or is restyled.
    if (OpenTabWidget *tab = currentMeasurementTab())
        tab->setSelectedLane(lane);
    else if (liveViewCurrent())
        m_selectedLane = lane;
    else
        return;
    // Restyling is what makes the new highlight visible.
    ApplyColourStyleSheets();
}

int MainWindow::liveLaneCount() const
{
    const QLayout *rows = m_laneLayout->measurementsLayout();
    int count = 0;
    // Only items holding a widget count, so spacers or nested layouts are not taken for lanes.
    for (int i = 0; i < rows->count(); ++i) {
        if (rows->itemAt(i)->widget())
            ++count;
    }
    return count;
}

// F9 and F10 pick a heat by hand when they move the row.
void MainWindow::selectPreviousEvent()
{
    pickEventRow(KeyCommands::previousEventRow(ui->cmbEvents->currentIndex()));
}

void MainWindow::selectNextEvent()
{
    const int row = ui->cmbEvents->currentIndex();
    // Moving on is allowed only from a row that holds a heat.
    if (m_meet.events().heatAtRow(row))
        pickEventRow(KeyCommands::nextEventRow(row, ui->cmbEvents->count()));
}

void MainWindow::pickEventRow(int row)
{
    // A negative row or the row already shown is ignored, so no refill or heat pick happens.
    if (row < 0 || row == ui->cmbEvents->currentIndex())
        return;
    ui->cmbEvents->setCurrentIndex(row);
    // The row is marked settled before the heat it shows is picked.
    m_listRefill.rowSettled();
    pickShownHeat();
}

KeyAssistantDlg *MainWindow::keyAssistant() const
{
    return m_keyAssistant;
}

void MainWindow::on_actionKey_assistant_triggered()
{
    // The action toggles: a second trigger closes the open assistant.
    if (m_keyAssistant) {
        closeKeyAssistant();
        return;
    }
    m_keyAssistant = new KeyAssistantDlg(this, m_mode);
    // Keys pressed while the assistant has focus pass through m_keyFilter.
    m_keyAssistant->installEventFilter(m_keyFilter);
    // Non-modal and kept on top, so the main window keeps taking keys while the assistant stays in
    // view.
    m_keyAssistant->setModal(false);
    m_keyAssistant->setWindowFlags(m_keyAssistant->windowFlags() | Qt::WindowStaysOnTopHint);
    // closed by its own title bar: released as by the action
    connect(m_keyAssistant, &QDialog::finished, this, &MainWindow::closeKeyAssistant);
    m_keyAssistant->show();
}

void MainWindow::closeKeyAssistant()
{
    // The null check makes a second close, from the action and from finished, do nothing.
    if (!m_keyAssistant)
        return;
    // may run inside one of the assistant's own events
    m_keyAssistant->hide();
    // Deleted later since this may run inside the assistant's own event; the pointer is cleared at
    // once so the next trigger builds a new one.
    m_keyAssistant->deleteLater();
    m_keyAssistant = nullptr;
}
