#pragma once
// The floating bar over the wiring canvas while panels are selected: how many, "Route", a
// button that unwires them and one that clears the selection.

#include "wiring/router/WiringMode.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QAbstractButton;
class QLabel;

namespace vm {

class PanelShadow;

// "1 panel selected", "12 panels selected".
QString selectedPanelsText(int64_t count);
// The help of "Route" in the mode, with or without a highlighted port or circuit.
QString routeButtonHelp(WiringMode mode, bool highlighted);

class SelectionBar : public QWidget
{
    Q_OBJECT

public:
    explicit SelectionBar(QWidget *parent = nullptr);

    void setCount(int64_t count);
    // "Route" waits for a highlighted circuit in power mode.
    void setRouteState(WiringMode mode, bool highlighted);
    QString text() const;
    QAbstractButton *routeButton() const { return m_route; }
    QAbstractButton *trashButton() const { return m_trash; }
    QAbstractButton *clearButton() const { return m_clear; }
    // The shadow the bar casts on the canvas, a sibling beneath it.
    PanelShadow *shadow() const { return m_shadow; }

signals:
    void routeRequested();
    void removeRequested();
    void clearRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColours();

    QLabel *m_text = nullptr;
    QAbstractButton *m_route = nullptr;
    QAbstractButton *m_trash = nullptr;
    QAbstractButton *m_clear = nullptr;
    PanelShadow *m_shadow = nullptr;
};

} // namespace vm
