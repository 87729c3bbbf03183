#pragma once
// The wiring tab's segmented picker of its two modes, "Signal" and "Power", 240 wide; it shows
// the mode it is given and reports the segment the user picks.

#include "wiring/router/WiringMode.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>

namespace vm {

class ModePicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 240;

    explicit ModePicker(QWidget *parent = nullptr);

    WiringMode mode() const { return m_mode; }
    void setMode(WiringMode mode);
    QAbstractButton *segment(WiringMode mode) const;

signals:
    void picked(WiringMode mode);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WiringMode m_mode = WiringMode::signal;
    std::array<QAbstractButton *, 2> m_segments{};
};

} // namespace vm
