/*
 * Runs the tour as a step index plus requests that the window and its tabs follow. A move sends
 * the step's requests at once and changes the index after a delay, when setCurrentStep also resets
 * whether Next is allowed. The delayed parts hang on timers, so they need a running event loop.
 */
#include "help/tour/TourManager.h"

#include "app/WiringModeSetting.h"

namespace vm {

namespace {

// Writes a property and emits its signal, only when the value changes.
template <typename T, typename Signal>
void assign(TourManager *manager, T &field, const T &value, Signal signal)
{
    if (field == value)
        return;
    // The field is written before the signal, so a slot that reads the manager back sees the new
    // value.
    field = value;
    emit(manager->*signal)(field);
}

} // namespace

TourManager::TourManager(WiringModeSetting &wiringMode, TourDelays delays, QObject *parent)
    : QObject(parent)
    , m_wiringMode(wiringMode)
    , m_delays(delays)
    , m_steps(makeSteps())
{
    m_nameAdvance.setSingleShot(true);
    m_nameAdvance.setTimerType(Qt::PreciseTimer);
    m_nameAdvance.setInterval(m_delays.nameAdvance);
    connect(&m_nameAdvance, &QTimer::timeout, this, [this] {
        // Checked again at the timeout, because end and step moves leave this timer running.
        if (m_isActive && m_currentStep < int(m_steps.size()) && m_steps[m_currentStep].advanceOnNameChange)
            next();
    });
}

void TourManager::start()
{
    assign(this, m_currentStep, 0, &TourManager::currentStepChanged);
    assign(this, m_requestedTab, 0, &TourManager::requestedTabChanged);
    assign(this, m_shouldSelectFirstWall, true, &TourManager::shouldSelectFirstWallChanged);
    // The count differs on each start, so this signal fires even when the step, tab and flag
    // already hold their start values.
    assign(this, m_startSignal, m_startSignal + 1, &TourManager::startSignalChanged);
    QTimer::singleShot(m_delays.start, this, &TourManager::applyFirstStep);
}

void TourManager::applyFirstStep()
{
    applyStepNavigation(m_steps.front());
    setActive(true);
}

void TourManager::applyStepNavigation(const TourStep &step)
{
    requestNavigation(step);
    setCanAdvance(m_currentStep != kDimensionsStep);
}

void TourManager::requestNavigation(const TourStep &step)
{
    if (step.navigateTab)
        assign(this, m_requestedTab, *step.navigateTab, &TourManager::requestedTabChanged);
    if (step.navigateWiringMode) {
        assign(this, m_requestedWiringMode, *step.navigateWiringMode, &TourManager::requestedWiringModeChanged);
        m_wiringMode.setText(*step.navigateWiringMode);
    }
    assign(this, m_scrollTarget, step.scrollTarget, &TourManager::scrollTargetChanged);
}

void TourManager::next()
{
    // With 14 steps, index 13 is the last: 13 + 1 equals the size and nothing moves.
    if (m_currentStep + 1 == int(m_steps.size()) || !m_canAdvance)
        return;
    moveTo(m_currentStep + 1);
}

void TourManager::back()
{
    if (m_currentStep <= 0)
        return;
    moveTo(m_currentStep - 1);
}

void TourManager::moveTo(int index)
{
    // The index is taken now and applied later: presses before it lands all lead to one step.
    const TourStep &step = m_steps[index];
    requestNavigation(step);
    const auto delay = step.scrollTarget ? m_delays.scrollingStep : m_delays.step;
    QTimer::singleShot(delay, this, [this, index] { setCurrentStep(index); });
}

void TourManager::setCurrentStep(int index)
{
    assign(this, m_currentStep, index, &TourManager::currentStepChanged);
    // Arriving at the dimensions step from either side turns Next off until noteDimensionsChanged
    // reports a usable size.
    setCanAdvance(index != kDimensionsStep);
}

void TourManager::end()
{
    setActive(false);
}

void TourManager::setActive(bool active)
{
    assign(this, m_isActive, active, &TourManager::isActiveChanged);
}

void TourManager::noteScreenNameChanged(const QString &name)
{
    // Stopped before the checks, so an emptied name cancels the wait and a further change restarts
    // it in full.
    m_nameAdvance.stop();
    if (!m_isActive || m_currentStep >= int(m_steps.size()) || !m_steps[m_currentStep].advanceOnNameChange
        || name.isEmpty())
        return;
    m_nameAdvance.start();
}

void TourManager::noteDimensionsChanged(int64_t widthPanels, int64_t heightRows)
{
    // A report of 12 by 0 turns Next off again; 12 by 6 turns it on.
    if (m_currentStep == kDimensionsStep)
        setCanAdvance(widthPanels > 0 && heightRows > 0);
}

void TourManager::setShouldSelectFirstWall(bool select)
{
    assign(this, m_shouldSelectFirstWall, select, &TourManager::shouldSelectFirstWallChanged);
}

void TourManager::setCanAdvance(bool canAdvance)
{
    assign(this, m_canAdvance, canAdvance, &TourManager::canAdvanceChanged);
}

} // namespace vm
