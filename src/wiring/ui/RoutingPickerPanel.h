#pragma once
// The strip of eight drawn buttons at the bottom of the wiring canvas that sets the routing
// direction of the primary screen. Seen from the rear (the default) every direction is shown
// mirrored: the highlighted button is the one the user clicked, the stored direction the
// front-view one.

#include "model/WiringRoutingMode.h"

#include <QWidget>

#include <vector>

class QAbstractButton;
class QScrollArea;

namespace vm {

class PanelShadow;

class RoutingPickerPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 518;
    static constexpr int kCornerRadius = 14;
    static constexpr int kButtonSpacing = 6;

    explicit RoutingPickerPanel(QWidget *parent = nullptr);

    // The stored direction, as seen from the front.
    WiringRoutingMode selected() const { return m_selected; }
    void setSelected(WiringRoutingMode mode);
    bool viewFromFront() const { return m_viewFromFront; }
    void setViewFromFront(bool front);
    // The direction the highlighted button shows.
    WiringRoutingMode displayMode() const;

    // One button per direction, in case order; each shows and describes its own direction.
    QAbstractButton *button(int index) const { return m_buttons.at(static_cast<size_t>(index)); }
    QScrollArea *scrollArea() const { return m_scroll; }

    QSize sizeHint() const override;

signals:
    // A button was clicked; the front-view direction it stands for.
    void selectedChanged(WiringRoutingMode mode);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyLook();

    WiringRoutingMode m_selected = WiringRoutingMode::brColMajor;
    bool m_viewFromFront = false;
    QScrollArea *m_scroll = nullptr;
    PanelShadow *m_shadow = nullptr;
    std::vector<QAbstractButton *> m_buttons;
};

} // namespace vm
