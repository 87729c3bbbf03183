#pragma once
// One step of the guided tour: what it highlights, what its card says and what it asks of the
// main window when the tour enters it.

#include <QString>
#include <QStringList>

#include <optional>

namespace vm {

// Where the card stands relative to the highlighted area.
enum class CalloutPosition { automatic, below, above, right, center };

struct TourStep
{
    // Anchors left undimmed; empty for a step without a highlight.
    QStringList anchorIDs;
    QString title;
    // Paragraphs separated by an empty line.
    QString body;
    // Tab to request on entry (0 editor, 1 wiring, 2 gear list, 3 summary); none leaves it.
    std::optional<int> navigateTab;
    // "Signal" or "Power" to request on entry; none leaves it.
    std::optional<QString> navigateWiringMode;
    // Section to scroll to on entry; none clears the previous request.
    std::optional<QString> scrollTarget;
    // The one step that moves on by itself once the screen is named.
    bool advanceOnNameChange = false;
    CalloutPosition calloutPosition = CalloutPosition::automatic;
};

} // namespace vm
