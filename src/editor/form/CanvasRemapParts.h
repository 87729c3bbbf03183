#pragma once
// Small pieces the canvas blocks of the form share with the group's member blocks: the
// "Canvas Remap" header with its orange reset button, the reset label, and the canvas output badge.

#include "model/CanvasSplit.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace vm {

class ToneLabel;

// The reset label: the counter-clockwise arrow and the title, in caption-2 size, orange.
void resetActionLabel(QPushButton *button, const QString &title);

// A plain orange button carrying resetActionLabel.
QPushButton *orangeResetButton(const QString &title, QWidget *parent);

// The small "−" or "+" button of a section stepper.
QToolButton *sectionStepButton(const QString &text, QWidget *parent);

// The section lines in the box's layout, the first orange, the others secondary; lines are kept
// in place and only their number follows the texts.
void showSectionLines(QWidget *box, std::vector<ToneLabel *> &lines, const QStringList &texts);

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
