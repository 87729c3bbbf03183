#pragma once
// The guided tour's state: whether it runs, the step shown, and what it asks of the main window
// and its tabs (tab, wiring mode, scroll target, first screen). Observers react to the change
// signals, each emitted only when its value changes.

#include "help/tour/TourStep.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

class WiringModeSetting;

// The tour's waits; tests run them short.
struct TourDelays
{
    // From start until the first step shows.
    std::chrono::milliseconds start{200};
    // From a move's requests to its step index, for a step that scrolls a form...
    std::chrono::milliseconds scrollingStep{100};
    // ...and for any other step.
    std::chrono::milliseconds step{20};
    // From the last change of the screen's name until the naming step moves on.
    std::chrono::milliseconds nameAdvance{2000};
};

class TourManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDimensionsStep = 3;

    // The tour switches the wiring tab through the given setting (not owned).
    explicit TourManager(WiringModeSetting &wiringMode, TourDelays delays = {}, QObject *parent = nullptr);

    // The fourteen steps, built once.
    static const std::vector<TourStep> &makeSteps();
    const std::vector<TourStep> &steps() const { return m_steps; }

    bool isActive() const { return m_isActive; }
    int currentStep() const { return m_currentStep; }
    int requestedTab() const { return m_requestedTab; }
    const QString &requestedWiringMode() const { return m_requestedWiringMode; }
    const std::optional<QString> &scrollTarget() const { return m_scrollTarget; }
    bool shouldSelectFirstWall() const { return m_shouldSelectFirstWall; }
    bool canAdvance() const { return m_canAdvance; }
    int startSignal() const { return m_startSignal; }
    // An automatic advance after naming is waiting.
    bool isNameAdvancePending() const { return m_nameAdvance.isActive(); }

    // Back to step 0 and the first screen of tab 0; the first step shows after the start delay.
    // Neither a running tour nor a pending name advance is looked at.
    void start();
    // Requests the following step's tab, mode and scroll at once and moves to it after its
    // delay; nothing on the last step or while canAdvance is false.
    void next();
    // The same towards the preceding step; nothing on step 0.
    void back();
    // Stops the tour; the step, the requests and a pending name advance stay as they are.
    void end();
    void setActive(bool active);

    // The screen editor reports every change of the screen's name: on the naming step of a
    // running tour a name (spaces count) moves on after the name delay, restarted by each
    // change; an empty name, or any other step, cancels the wait.
    void noteScreenNameChanged(const QString &name);
    // The screen editor reports the screen's size after a width or height entry; a rejected
    // entry reports 0 for its side. On the dimensions step Next follows whether both are above 0.
    void noteDimensionsChanged(int64_t widthPanels, int64_t heightRows);
    // The main window answers the first-screen request by clearing it.
    void setShouldSelectFirstWall(bool select);

    // The start's delayed part: step 0's requests, then the tour shows.
    void applyFirstStep();
    // Requests the step's tab, wiring mode and scroll target; Next is off on the dimensions step.
    void applyStepNavigation(const TourStep &step);
    // The delayed part of a move.
    void setCurrentStep(int index);

signals:
    void isActiveChanged(bool active);
    void currentStepChanged(int index);
    void requestedTabChanged(int tab);
    void requestedWiringModeChanged(const QString &mode);
    void scrollTargetChanged(const std::optional<QString> &target);
    void shouldSelectFirstWallChanged(bool select);
    void canAdvanceChanged(bool canAdvance);
    void startSignalChanged(int count);

private:
    void requestNavigation(const TourStep &step);
    void moveTo(int index);
    void setCanAdvance(bool canAdvance);

    WiringModeSetting &m_wiringMode;
    const TourDelays m_delays;
    const std::vector<TourStep> &m_steps;
    QTimer m_nameAdvance;

    bool m_isActive = false;
    int m_currentStep = 0;
    int m_requestedTab = 0;
    QString m_requestedWiringMode = QStringLiteral("Signal");
    std::optional<QString> m_scrollTarget;
    bool m_shouldSelectFirstWall = false;
    bool m_canAdvance = true;
    int m_startSignal = 0;
};

} // namespace vm
