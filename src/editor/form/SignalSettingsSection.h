#pragma once
// The "Signal Settings" section: frequency and bit depth, both written into every member of
// the screen's processor group, and the "Max Panels/Port" read-out.

#include "editor/form/FormSection.h"
#include "model/ProcessorType.h"

#include <optional>
#include <vector>

namespace vm {

class DropdownButton;
class EditorContext;
class ToneLabel;
struct ScreenWall;

class SignalSettingsSection : public FormSection
{
    Q_OBJECT

public:
    SignalSettingsSection(EditorContext &context, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);

    DropdownButton *frequencyMenu() const { return m_frequency; }
    DropdownButton *bitDepthMenu() const { return m_bitDepth; }
    // The single figure, hidden while the group's products are listed row by row.
    ToneLabel *panelsPerPortFigure() const { return m_figure; }
    // The rows' labels and figures, in order.
    const std::vector<std::pair<ToneLabel *, ToneLabel *>> &panelsPerPortRows() const { return m_rows; }

private:
    EditorContext &m_context;
    DropdownButton *m_frequency = nullptr;
    DropdownButton *m_bitDepth = nullptr;
    std::optional<ProcessorType> m_bitDepthsOf;
    ToneLabel *m_figure = nullptr;
    QWidget *m_rowsBox = nullptr;
    std::vector<std::pair<ToneLabel *, ToneLabel *>> m_rows;
};

} // namespace vm
