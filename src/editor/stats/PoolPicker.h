#pragma once
// The Share Processor picker: a pop-up beside the pool section listing the groups that may
// share a processor unit with the edited screen's group. Choosing one reports it; a click
// outside closes the picker and changes nothing.

#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"

#include <QWidget>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace vm {

class HoverButton;

class PoolPicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinWidth = 260;

    explicit PoolPicker(QWidget *parent = nullptr);

    // The title and prompt for the screen's pool state and processor, and one row per group.
    void setContent(bool inPool, ProcessorType processor, const std::vector<ProcessorGroup> &groups);
    // Opens beside the anchor, on its trailing side, kept on the screen.
    void openBeside(QWidget *anchor);

    QLabel *title() const { return m_title; }
    // The rows shown now, in list order.
    std::vector<HoverButton *> rows() const;

signals:
    void chosen(int index);
    void closed();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QLabel *m_title = nullptr;
    QLabel *m_prompt = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    std::vector<HoverButton *> m_rows;
    int m_shown = 0;
};

} // namespace vm
