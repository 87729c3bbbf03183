#pragma once
// Small pieces the canvas blocks of the form share with the group's member blocks: the
// "Canvas Remap" header with its orange reset button, the reset label, and the canvas output badge.

#include "model/CanvasSplit.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace vm {

class ToneLabel;

// The reset label: the counter-clockwise arrow and the title, in caption-2 size, orange.
void resetActionLabel(QPushButton *button, const QString &title);

// A plain orange button carrying resetActionLabel.
QPushButton *orangeResetButton(const QString &title, QWidget *parent);

// "CANVAS REMAP", a spacer and, while active, the reset button.
class CanvasRemapHeader : public QWidget
{
    Q_OBJECT

public:
    CanvasRemapHeader(const QString &buttonTitle, QWidget *parent = nullptr);

    void setActive(bool active);
    QPushButton *button() const { return m_button; }

private:
    QPushButton *m_button = nullptr;
};

// "Canvas output: 3000×2000px", orange when it fits, else red behind a warning triangle.
class CanvasOutputBadge : public QWidget
{
    Q_OBJECT

public:
    explicit CanvasOutputBadge(QWidget *parent = nullptr);

    void set(bool fits, const CanvasOutput &output);
    QString text() const;
    bool warns() const;

private:
    void applySymbol();

    QLabel *m_symbol = nullptr;
    QLabel *m_text = nullptr;
};

} // namespace vm
