#pragma once
// The Signal & Infrastructure card under the statistics grid: its title, the shared group's
// header, one row of two or three cells and, on a group's first screen, the pool section.

#include "model/ScreenWall.h"

#include <QWidget>

#include <array>
#include <vector>

class QGridLayout;
class QLabel;

namespace vm {

class BigStat;
class EditorContext;
class ProcessorPoolSection;

class SignalInfrastructureSection : public QWidget
{
    Q_OBJECT

public:
    SignalInfrastructureSection(EditorContext &context, QWidget *parent = nullptr);

    // Fills the card in place from the edited screen and the project's screens.
    void refresh(const ScreenWall &wall, const std::vector<ScreenWall> &walls);

    QWidget *groupHeader() const { return m_header; }
    QLabel *headerLine() const { return m_headerLine; }
    QLabel *canvasLine() const { return m_canvasLine; }
    ProcessorPoolSection *poolSection() const { return m_pool; }
    // The cells shown now, in order.
    std::vector<BigStat *> cells() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColours();

    QWidget *m_header = nullptr;
    QLabel *m_link = nullptr;
    QLabel *m_headerLine = nullptr;
    QLabel *m_canvasLine = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    std::array<BigStat *, 3> m_cells{};
    int m_cellCount = 0;
    ProcessorPoolSection *m_pool = nullptr;
};

} // namespace vm
